/*
 * Fetches one desktop setting over D-Bus and subscribes to later changes. readLater sends the call
 * without blocking and passes the answer through unwrap before handing it to the callback, while
 * watch connects the portal's signal straight to the receiver's slot, so values arriving there are
 * still wrapped. No state is kept between calls.
 */
#include "appearance/PortalSettings.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QTimer>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");

} // namespace

namespace PortalSettings {

void readLater(const QDBusConnection &connection, const QString &ns, const QString &key, int timeoutMs,
               QObject *context, std::function<void(std::optional<QVariant>)> done)
{
    if (!connection.isConnected()) {
        // Still later, never inside the caller's constructor.
        QTimer::singleShot(0, context, [done = std::move(done)] { done(std::nullopt); });
        return;
    }
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    message << ns << key;
    // The watcher is a child of context, which is also the receiver of the connection, so
    // destroying context drops the pending answer along with the callback.
    auto *watcher = new QDBusPendingCallWatcher(connection.asyncCall(message, timeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, done = std::move(done)] {
                         watcher->deleteLater();
                         const QDBusMessage reply = watcher->reply();
                         if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
                             done(std::nullopt);
                         else
                             done(unwrap(reply.arguments().constFirst()));
                     });
}

QVariant unwrap(QVariant value)
{
    // A boolean wrapped twice takes two rounds; a value without a wrapper comes back unchanged.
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
