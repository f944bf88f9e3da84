#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

// The desktop portal's settings (org.freedesktop.portal.Settings), shared by
// the readers of single desktop preferences.
namespace PortalSettings {

// Reads `key` of `ns` once, waiting at most `timeoutMs`. Nothing without a
// session bus, a portal or the setting. The value comes unwrapped from the
// variants the portal puts around it.
std::optional<QVariant> read(const QDBusConnection &connection, const QString &ns, const QString &key,
                             int timeoutMs);

// The value inside however many variants the portal wrapped it in (one or two,
// depending on its version).
QVariant unwrap(QVariant value);

// Calls `slot` of `receiver` (signature (QString, QString, QDBusVariant)) on
// every change the portal announces.
void watch(QDBusConnection &connection, QObject *receiver, const char *slot);

} // namespace PortalSettings
