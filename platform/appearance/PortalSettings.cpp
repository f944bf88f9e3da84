#include "appearance/PortalSettings.h"

#include <QDBusMessage>
#include <QDBusVariant>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");

} // namespace

namespace PortalSettings {

std::optional<QVariant> read(const QDBusConnection &connection, const QString &ns, const QString &key, int timeoutMs)
{
    if (!connection.isConnected())
        return std::nullopt;
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    message << ns << key;
    const QDBusMessage reply = connection.call(message, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return unwrap(reply.arguments().constFirst());
}

QVariant unwrap(QVariant value)
{
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

void watch(QDBusConnection &connection, QObject *receiver, const char *slot)
{
    if (connection.isConnected())
        connection.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), receiver, slot);
}

} // namespace PortalSettings
