#include "services/SettingValue.h"

#include "AppLogging.h"
#include "services/Settings.h"
#include "settings/AppSettings.h"

#include <QJsonObject>


SettingValue::SettingValue(QObject *parent)
    : QObject(parent)
{
    connect(&AppSettings::defaults(), &AppSettingsStore::changed, this, [this](const QString &key) {
        if (!m_key.isEmpty() && key == m_key)
            Q_EMIT valueChanged();
    });
}

void SettingValue::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    m_key = Settings::keyFor(name).value_or(QString());
    if (m_key.isEmpty())
        qCWarning(lcUi) << "SettingValue: no setting named" << name;
    Q_EMIT nameChanged();
    Q_EMIT valueChanged();
}

void SettingValue::setFallback(const QVariant &fallback)
{
    if (m_fallback == fallback)
        return;
    m_fallback = fallback;
    Q_EMIT fallbackChanged();
    Q_EMIT valueChanged();
}

QVariant SettingValue::value() const
{
    if (m_key.isEmpty())
        return m_fallback;
    switch (m_fallback.typeId()) {
    case QMetaType::Bool:
        return AppSettings::boolValue(m_key, m_fallback.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
        return AppSettings::intValue(m_key, m_fallback.toInt());
    case QMetaType::Double:
        return AppSettings::doubleValue(m_key, m_fallback.toDouble());
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
        return AppSettings::stringListValue(m_key, m_fallback.toStringList());
    case QMetaType::QVariantMap:
        return AppSettings::mapValue(m_key, QJsonObject::fromVariantMap(m_fallback.toMap())).toVariantMap();
    default:
        return AppSettings::stringValue(m_key, m_fallback.toString());
    }
}

void SettingValue::setValue(const QVariant &value)
{
    if (m_key.isEmpty())
        return;
    switch (m_fallback.typeId()) {
    case QMetaType::Bool:
        AppSettings::setBool(m_key, value.toBool());
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
        AppSettings::setInt(m_key, value.toInt());
        break;
    case QMetaType::Double:
        AppSettings::setDouble(m_key, value.toDouble());
        break;
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
        AppSettings::setStringList(m_key, value.toStringList());
        break;
    case QMetaType::QVariantMap:
        AppSettings::setMap(m_key, QJsonObject::fromVariantMap(value.toMap()));
        break;
    default:
        AppSettings::setString(m_key, value.toString());
        break;
    }
}
