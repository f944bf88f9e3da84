#include "notifications/DBusNotificationCenter.h"

#include <QCoroSignal>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QLoggingCategory>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QVariantMap>

Q_LOGGING_CATEGORY(lcDBusNotify, "brevant.notify.dbus")

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// Urgency hint values of the freedesktop notification protocol.
constexpr uchar kUrgencyLow = 0;
constexpr uchar kUrgencyNormal = 1;

// Sends `message` and waits for the answer without blocking the event loop.
QCoro::Task<QDBusMessage> call(QDBusConnection connection, QDBusMessage message)
{
    QDBusPendingCallWatcher watcher(
        connection.asyncCall(message, DBusNotificationCenter::callTimeoutMs));
    if (!watcher.isFinished())
        co_await qCoro(&watcher, &QDBusPendingCallWatcher::finished);
    co_return watcher.reply();
}

} // namespace

std::unique_ptr<NotificationCenter> NotificationCenter::system(const QString &appIdentity, const Profile &profile)
{
    return std::make_unique<DBusNotificationCenter>(appIdentity, QDBusConnection::sessionBus(),
                                                    ReminderScheduler::pathIn(profile.dataFolder()),
                                                    profile.nowSource());
}

DBusNotificationCenter::DBusNotificationCenter(const QString &appIdentity,
                                               const QDBusConnection &connection,
                                               const QString &schedulerPath, Profile::NowSource now,
                                               QObject *parent)
    : QObject(parent)
    , m_appIdentity(appIdentity)
    , m_connection(connection)
{
    if (!available())
        return;
    m_scheduler = std::make_unique<ReminderScheduler>(schedulerPath, std::move(now));
    connect(m_scheduler.get(), &ReminderScheduler::fired, this,
            [this](const NotificationRequest &request) {
                NotificationRequest now = request;
                now.fireDate.reset();
                // Fire and forget: nobody waits for a timed request's delivery.
                post(now);
            });
}

bool DBusNotificationCenter::available() const
{
    return !m_appIdentity.isEmpty() && m_connection.isConnected();
}

QCoro::Task<NotificationCenter::Authorization> DBusNotificationCenter::authorizationStatus()
{
    if (!available())
        co_return Authorization::notDetermined;
    const QDBusMessage reply = co_await call(
        m_connection,
        QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                       QStringLiteral("GetServerInformation")));
    co_return reply.type() == QDBusMessage::ReplyMessage ? Authorization::authorized
                                                         : Authorization::notDetermined;
}

QCoro::Task<bool> DBusNotificationCenter::requestAuthorization()
{
    // A freedesktop server never asks the user: it either shows notifications or is not there.
    co_return (co_await authorizationStatus()) == Authorization::authorized;
}

QCoro::Task<QStringList> DBusNotificationCenter::pendingIdentifiers()
{
    co_return m_scheduler ? m_scheduler->pendingIdentifiers() : QStringList();
}

void DBusNotificationCenter::removePending(const QStringList &identifiers)
{
    if (m_scheduler)
        m_scheduler->remove(identifiers);
}

QCoro::Task<bool> DBusNotificationCenter::add(NotificationRequest request)
{
    if (!available())
        co_return false;
    if (request.fireDate) {
        m_scheduler->add(request);
        co_return true;
    }
    co_return co_await post(std::move(request));
}

QCoro::Task<bool> DBusNotificationCenter::bodyMarkup()
{
    if (m_bodyMarkup)
        co_return *m_bodyMarkup;
    const QPointer<DBusNotificationCenter> self(this);
    const QDBusMessage reply = co_await call(
        m_connection, QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                     QStringLiteral("GetCapabilities")));
    if (!self)
        co_return false;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        co_return false; // asked again next time: the server may not be up yet
    m_bodyMarkup = reply.arguments().constFirst().toStringList().contains(QStringLiteral("body-markup"));
    co_return *m_bodyMarkup;
}

QCoro::Task<bool> DBusNotificationCenter::post(NotificationRequest request)
{
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"),
                 QVariant::fromValue(request.level == NotificationRequest::Level::passive
                                         ? kUrgencyLow
                                         : kUrgencyNormal));
    hints.insert(QStringLiteral("desktop-entry"), m_appIdentity);
    if (!request.sound)
        hints.insert(QStringLiteral("suppress-sound"), true);

    // Portal texts ("Q&A <draft>") must not be read as markup. The summary is
    // plain text in the protocol, so only the body is escaped.
    // A posted request is not awaited by anyone (timed ones fire and forget):
    // the center may be gone when an answer arrives.
    const QPointer<DBusNotificationCenter> self(this);
    const bool markup = co_await bodyMarkup();
    if (!self)
        co_return false;
    const QString body = markup ? request.body.toHtmlEscaped() : request.body;
    const uint replaces = m_shownIds.value(request.identifier, 0);

    QDBusMessage message =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // The installed icon carries the desktop entry's name, so both name the same picture.
    message << QStringLiteral("Brevant") << replaces << m_appIdentity << request.title << body
            << QStringList() << hints << int(-1);
    const QDBusMessage reply = co_await call(m_connection, message);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qCInfo(lcDBusNotify) << "notification not posted:" << reply.errorName();
        co_return false;
    }
    if (self && !request.identifier.isEmpty() && !reply.arguments().isEmpty())
        m_shownIds.insert(request.identifier, reply.arguments().constFirst().toUInt());
    co_return true;
}

void DBusNotificationCenter::openSystemSettings()
{
    // The desktops with a notification settings page of their own; the first
    // one installed is opened, and nothing happens when there is none.
    const QList<QStringList> candidates{
        {QStringLiteral("gnome-control-center"), QStringLiteral("notifications")},
        {QStringLiteral("systemsettings"), QStringLiteral("kcm_notifications")},
    };
    for (const QStringList &candidate : candidates) {
        const QString program = QStandardPaths::findExecutable(candidate.first());
        if (!program.isEmpty() && QProcess::startDetached(program, candidate.mid(1)))
            return;
    }
}
