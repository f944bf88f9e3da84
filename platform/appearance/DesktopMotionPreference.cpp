#include "appearance/DesktopMotionPreference.h"

#include "appearance/PortalSettings.h"

namespace {

const QString kNamespace = QStringLiteral("org.gnome.desktop.interface");
const QString kKey = QStringLiteral("enable-animations");

} // namespace

DesktopMotionPreference::DesktopMotionPreference(const QDBusConnection &connection, QObject *parent)
    : QObject(parent), m_connection(connection)
{
    if (const auto value = PortalSettings::read(m_connection, kNamespace, kKey, callTimeoutMs))
        m_reduceMotion = reducesMotion(*value);
    PortalSettings::watch(m_connection, this, SLOT(onSettingChanged(QString, QString, QDBusVariant)));
}

bool DesktopMotionPreference::reducesMotion(const QVariant &portalValue)
{
    const QVariant value = PortalSettings::unwrap(portalValue);
    return value.userType() == QMetaType::Bool && !value.toBool();
}

void DesktopMotionPreference::onSettingChanged(const QString &ns, const QString &key, const QDBusVariant &value)
{
    if (ns == kNamespace && key == kKey)
        setReduceMotion(reducesMotion(value.variant()));
}

void DesktopMotionPreference::setReduceMotion(bool value)
{
    if (value == m_reduceMotion)
        return;
    m_reduceMotion = value;
    Q_EMIT changed();
}
