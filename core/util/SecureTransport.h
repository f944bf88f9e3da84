#pragma once

#include <QString>
#include <QUrl>

// Which addresses the program may send requests to. Everything goes over HTTPS;
// plain HTTP is allowed to this machine only, so local stand-in servers work.
namespace SecureTransport {

// Whether `host` names this machine: "localhost" (any letter case), 127.0.0.0/8 or ::1.
bool isLoopbackHost(const QString &host);

// Whether `url` is https, or plain http to a loopback host.
bool isAllowed(const QUrl &url);

} // namespace SecureTransport
