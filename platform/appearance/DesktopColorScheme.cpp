#include "appearance/DesktopColorScheme.h"

#include "appearance/PortalSettings.h"

namespace {

const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

uint numberIn(const QVariant &value)
{
    bool ok = false;
    const uint result = value.toUInt(&ok);
    return ok ? result : 0;
}

} // namespace

DesktopColorScheme::DesktopColorScheme(const QDBusConnection &connection, QObject *parent)
    : QObject(parent), m_connection(connection)
{
    if (!m_connection.isConnected())
        return;
    if (const auto value = PortalSettings::read(m_connection, kNamespace, kKey, callTimeoutMs))
        m_preference = fromPortalValue(numberIn(*value));
    PortalSettings::watch(m_connection, this, SLOT(onSettingChanged(QString, QString, QDBusVariant)));
}

DesktopColorScheme::Preference DesktopColorScheme::fromPortalValue(uint value)
{
    switch (value) {
    case 1:
        return Preference::dark;
    case 2:
        return Preference::light;
    default:
        return Preference::none;
    }
}

void DesktopColorScheme::onSettingChanged(const QString &ns, const QString &key, const QDBusVariant &value)
{
    if (ns == kNamespace && key == kKey)
        setPreference(fromPortalValue(numberIn(PortalSettings::unwrap(value.variant()))));
}

void DesktopColorScheme::setPreference(Preference preference)
{
    if (preference == m_preference)
        return;
    m_preference = preference;
    Q_EMIT changed();
}
