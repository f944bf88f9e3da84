#include "FakeDesktopPortal.h"

#include <QCoreApplication>
#include <QDBusError>
#include <QDeadlineTimer>
#include <QUuid>

namespace {
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
} // namespace

FakeDesktopPortal::FakeDesktopPortal(QObject *parent)
    : QObject(parent)
    , m_server(std::make_unique<QDBusServer>())
    , m_clientName(QStringLiteral("fake-portal-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    QObject::connect(m_server.get(), &QDBusServer::newConnection, this, [this](const QDBusConnection &accepted) {
        QDBusConnection connection(accepted);
        connection.registerObject(kPath, this, QDBusConnection::ExportAllSlots);
        m_accepted.append(connection);
    });
}

FakeDesktopPortal::~FakeDesktopPortal()
{
    QDBusConnection::disconnectFromPeer(m_clientName);
    for (const QDBusConnection &connection : std::as_const(m_accepted))
        QDBusConnection::disconnectFromPeer(connection.name());
}

QDBusConnection FakeDesktopPortal::connect()
{
    QDBusConnection client = QDBusConnection::connectToPeer(m_server->address(), m_clientName);
    QDeadlineTimer deadline(5000);
    while (m_accepted.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return client;
}

void FakeDesktopPortal::setValue(const QString &ns, const QString &key, const QVariant &value)
{
    m_values.insert(ns + QLatin1Char('\n') + key, value);
}

void FakeDesktopPortal::announce(const QString &ns, const QString &key, const QVariant &value)
{
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
    signal << ns << key << QVariant::fromValue(QDBusVariant(value));
    for (const QDBusConnection &connection : std::as_const(m_accepted))
        QDBusConnection(connection).send(signal);
}

QDBusVariant FakeDesktopPortal::Read(const QString &ns, const QString &key, const QDBusMessage &message)
{
    ++m_reads;
    if (silent) {
        message.setDelayedReply(true);
        m_unanswered.append(message);
        return {};
    }
    const auto found = m_values.constFind(ns + QLatin1Char('\n') + key);
    if (found == m_values.cend()) {
        message.setDelayedReply(true);
        if (!m_accepted.isEmpty())
            QDBusConnection(m_accepted.first()).send(message.createErrorReply(
                QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("Requested setting not found")));
        return {};
    }
    // The portal wraps the value in a variant inside the variant reply.
    return QDBusVariant(QVariant::fromValue(QDBusVariant(*found)));
}
