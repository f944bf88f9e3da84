/*
 * Turns a list model into JSON that stays the same from run to run, then hands it to
 * FixtureSnapshot for the comparison. Each role value of each row passes through one recursive
 * converter, so a date or id nested in a gadget, list or map is normalised like one at the top
 * level.
 */
#include "ModelSnapshot.h"

#include "FixtureSnapshot.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QUrl>
#include <QUuid>

#include <algorithm>

namespace ModelSnapshot {

namespace {

QJsonValue toJson(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QJsonValue::Null;
    const QMetaType type = value.metaType();
    // Enums and gadgets are told by their type flags before the switch, whose cases cover only
    // Qt's built-in types.
    if (type.flags().testFlag(QMetaType::IsEnumeration)) {
        if (const QMetaObject *scope = type.metaObject()) {
            QByteArray name(type.name());
            // The type name carries its scope but the lookup wants the bare name: in "Ns::Kind"
            // the last colon is at 3, so mid(4) leaves "Kind". Without a colon, -1 + 1 keeps the
            // whole name.
            name = name.mid(name.lastIndexOf(':') + 1);
            const QMetaEnum metaEnum = scope->enumerator(scope->indexOfEnumerator(name.constData()));
            if (metaEnum.isValid())
                return QString::fromLatin1(metaEnum.valueToKey(value.toInt()));
        }
        // Reached when the enum's scope is not known to the meta-object system or does not list
        // it.
        return value.toInt();
    }
    if (type.flags().testFlag(QMetaType::IsGadget) && type.metaObject()) {
        const QMetaObject *meta = type.metaObject();
        QJsonObject object;
        // Starting at the offset leaves out properties inherited from a base gadget.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            object.insert(QString::fromLatin1(property.name()), toJson(property.readOnGadget(value.constData())));
        }
        return object;
    }
    switch (type.id()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(Qt::ISODate);
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QColor:
        // Alpha comes first, so opaque red reads "#ffff0000" and a change of opacity alone changes
        // the snapshot.
        return value.value<QColor>().name(QColor::HexArgb);
    case QMetaType::QUrl:
        return value.toUrl().toString();
    case QMetaType::QUuid:
        return QStringLiteral("<id>");
    case QMetaType::QString:
        // Every run makes fresh ids (the sample data and the test builders do), so
        // an id read as text would make each snapshot differ from the last.
        if (!QUuid::fromString(value.toString()).isNull())
            return QStringLiteral("<id>");
        return value.toString();
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QJsonArray array;
        for (const QVariant &item : value.toList())
            array.append(toJson(item));
        return array;
    }
    case QMetaType::QVariantMap: {
        QJsonObject object;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            object.insert(it.key(), toJson(it.value()));
        return object;
    }
    default:
        return QJsonValue::fromVariant(value);
    }
}

} // namespace

QJsonArray rows(const QAbstractItemModel &model)
{
    const QHash<int, QByteArray> names = model.roleNames();
    QList<int> roles = names.keys();
    // A QHash has no fixed order. Sorting asks for the roles in number order, and where two share
    // a name the higher number is the one kept.
    std::sort(roles.begin(), roles.end());
    QJsonArray result;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        QJsonObject object;
        for (int role : roles)
            object.insert(QString::fromUtf8(names.value(role)), toJson(model.data(index, role)));
        result.append(object);
    }
    return result;
}

::testing::AssertionResult matches(const QAbstractItemModel &model, const QString &name)
{
    // The macro must be a string literal, since it is joined to "/models/" at compile time.
    return FixtureSnapshot::matchesExpected(QStringLiteral(BREVANT_FIXTURES_DIR "/models/") + name, rows(model));
}

} // namespace ModelSnapshot
