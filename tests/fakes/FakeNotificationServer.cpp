/*
 * Takes the desktop notification service's name on the session bus and records what clients send
 * to it. start() opens a private connection, exports this object's slots and waits until it owns
 * the name; from then on calls to Notify are logged, given an id and announced by a signal. The
 * destructor gives the name back and closes the connection.
 */
#include "FakeNotificationServer.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QThread>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
} // namespace

// The object's address in the connection name keeps fakes that live side by side in one process
// from sharing a connection.
FakeNotificationServer::FakeNotificationServer(QObject *parent)
    : QObject(parent)
    , m_connectionName(QStringLiteral("brevant-fake-notifications-%1").arg(quintptr(this), 0, 16))
{
}

FakeNotificationServer::~FakeNotificationServer()
{
    QDBusConnection connection(m_connectionName);
    if (connection.isConnected()) {
        connection.unregisterObject(kPath);
        connection.interface()->unregisterService(kService);
    }
    QDBusConnection::disconnectFromBus(m_connectionName);
}

bool FakeNotificationServer::start()
{
    QDBusConnection connection =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName);
    if (!connection.isConnected())
        return false;
    // Exported before the name is requested, so a client that finds the service also finds the
    // object.
    if (!connection.registerObject(kPath, this, QDBusConnection::ExportAllSlots))
        return false;
    // Test processes run in parallel on one bus: wait in the queue for the name
    // instead of failing while another process's fake holds it.
    QDBusConnectionInterface *bus = connection.interface();
    const auto reply = bus->registerService(kService, QDBusConnectionInterface::QueueService,
                                            QDBusConnectionInterface::DontAllowReplacement);
    // A valid reply may only mean a place in the queue, so ownership is checked in the loop below.
    if (!reply.isValid())
        return false;
    QDeadlineTimer deadline(120'000);
    while (!deadline.hasExpired()) {
        // Compares the owner's unique bus name with this connection's own, since another process
        // may hold the service meanwhile.
        if (bus->serviceOwner(kService).value() == connection.baseService())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return false;
}

uint FakeNotificationServer::Notify(const QString &app_name, uint replaces_id, const QString &app_icon,
                                    const QString &summary, const QString &body,
                                    const QStringList &actions, const QVariantMap &hints,
                                    int expire_timeout)
{
    // Calls and ids are appended in step, so equal indexes belong together, and both are in place
    // before notified() fires. Replacing id 7 returns 7 and uses up no new id.
    m_calls.append({app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout});
    // A server keeps the id of the notification it replaces.
    const uint id = replaces_id != 0 ? replaces_id : m_nextId++;
    m_ids.append(id);
    Q_EMIT notified();
    return id;
}

QString FakeNotificationServer::GetServerInformation(QString &vendor, QString &version,
                                                     QString &spec_version)
{
    vendor = QStringLiteral("Brevant tests");
    version = QStringLiteral("1.0");
    spec_version = QStringLiteral("1.2");
    return QStringLiteral("fake-notification-server");
}

QStringList FakeNotificationServer::GetCapabilities()
{
    return m_capabilities;
}

void FakeNotificationServer::CloseNotification(uint)
{
}
