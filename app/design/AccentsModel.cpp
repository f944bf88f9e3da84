/*
 * Presents the list from Appearance::accents() as a flat list model; it keeps no rows of its own,
 * so a row number is simply a position in that fixed list.
 */
#include "design/AccentsModel.h"

#include "design/Appearance.h"

AccentsModel::AccentsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int AccentsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(Appearance::accents().size());
}

QVariant AccentsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Appearance::Accent &accent = Appearance::accents().at(index.row());
    switch (role) {
    case AccentIdRole:
        return accent.id;
    case Qt::DisplayRole:
    case NameRole:
        return accent.name;
    case ColorRole: {
        // The `dark` argument is left at false, so this is the light shade even while the
        // application is dark. The default accent gives a null variant.
        const std::optional<QColor> color = Appearance::accent(accent.id);
        return color ? QVariant(*color) : QVariant::fromValue(nullptr);
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> AccentsModel::roleNames() const
{
    return {{AccentIdRole, "accentId"}, {NameRole, "name"}, {ColorRole, "color"}};
}
