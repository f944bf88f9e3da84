#include "services/SettingValue.h"

#include "AppLogging.h"
#include "services/Settings.h"
#include "settings/AppSettings.h"

#include <QJsonObject>


SettingValue::SettingValue(QObject *parent)
    : QObject(parent)
{
}

void SettingValue::setSettings(Settings *settings)
{
    if (m_settings == settings)
        return;
    disconnect(m_storeConnection);
    m_settings = settings;
    if (m_settings) {
        m_storeConnection = connect(&m_settings->store(), &AppSettingsStore::changed, this, [this](const QString &key) {
            if (!m_key.isEmpty() && key == m_key)
                Q_EMIT valueChanged();
        });
    }
    Q_EMIT settingsChanged();
    Q_EMIT valueChanged();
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
    if (m_key.isEmpty() || !m_settings)
        return m_fallback;
    const QJsonValue stored = m_settings->store().value(m_key);
    switch (m_fallback.typeId()) {
    case QMetaType::Bool:
        return AppSettings::toBool(stored, m_fallback.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
        return AppSettings::toInt(stored, m_fallback.toInt());
    case QMetaType::Double:
        return AppSettings::toDouble(stored, m_fallback.toDouble());
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
        return AppSettings::toStringList(stored, m_fallback.toStringList());
    case QMetaType::QVariantMap:
        return AppSettings::toMap(stored, QJsonObject::fromVariantMap(m_fallback.toMap())).toVariantMap();
    default:
        return AppSettings::toString(stored, m_fallback.toString());
    }
}

void SettingValue::setValue(const QVariant &value)
{
    if (m_key.isEmpty() || !m_settings)
        return;
    AppSettingsStore &store = m_settings->store();
    switch (m_fallback.typeId()) {
    case QMetaType::Bool:
        AppSettings::setBool(store, m_key, value.toBool());
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
        AppSettings::setInt(store, m_key, value.toInt());
        break;
    case QMetaType::Double:
        AppSettings::setDouble(store, m_key, value.toDouble());
        break;
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
        AppSettings::setStringList(store, m_key, value.toStringList());
        break;
    case QMetaType::QVariantMap:
        AppSettings::setMap(store, m_key, QJsonObject::fromVariantMap(value.toMap()));
        break;
    default:
        AppSettings::setString(store, m_key, value.toString());
        break;
    }
}
