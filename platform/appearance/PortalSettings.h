#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// The desktop portal's settings (org.freedesktop.portal.Settings), shared by
// the readers of single desktop preferences.
namespace PortalSettings {

// Asks for `key` of `ns` once, without waiting: a portal that is slow to answer
// must not hold up the window. `done` runs later on `context`'s thread with the
// value, or with nothing when there is no session bus, no portal, no such
// setting or no answer within `timeoutMs`; never after `context` is gone. The
// value comes unwrapped from the variants the portal puts around it.
void readLater(const QDBusConnection &connection, const QString &ns, const QString &key, int timeoutMs,
               QObject *context, std::function<void(std::optional<QVariant>)> done);

// The value inside however many variants the portal wrapped it in (one or two,
// depending on its version).
QVariant unwrap(QVariant value);

// Calls `slot` of `receiver` (signature (QString, QString, QDBusVariant)) on
// every change the portal announces.
void watch(QDBusConnection &connection, QObject *receiver, const char *slot);

} // namespace PortalSettings
