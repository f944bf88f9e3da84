#include "services/NotificationManager.h"

#include "AppLogging.h"
#include "notifications/BlockReminders.h"
#include "notifications/RecapWeek.h"

#include <QUuid>

namespace {

QString newUuidText()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

NotificationRequest immediate(const QString &identifier, const QString &title, const QString &body,
                              bool quiet)
{
    NotificationRequest request;
    request.identifier = identifier;
    request.title = title;
    request.body = body;
    request.sound = !quiet;
    request.level = quiet ? NotificationRequest::Level::passive : NotificationRequest::Level::active;
    return request;
}

// A calendar trigger fires on a whole second. The moment is cut on the instant, not
// rebuilt from its local date and time: in the hour the clocks go back that local
// time names two moments, and the rebuilt one could be an hour late.
QDateTime toWholeSeconds(const QDateTime &moment)
{
    const qint64 msecs = moment.toMSecsSinceEpoch();
    const qint64 intoSecond = ((msecs % 1000) + 1000) % 1000;
    return QDateTime::fromMSecsSinceEpoch(msecs - intoSecond);
}

} // namespace

NotificationManager::NotificationManager(Settings &settings, NotificationCenter *center, Profile::NowSource now,
                                         QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_center(center)
    , m_now(std::move(now))
{
}

bool NotificationManager::centerReady() const
{
    return m_center && m_center->available();
}

void NotificationManager::setPermission(Permission permission)
{
    if (m_permission == permission)
        return;
    m_permission = permission;
    Q_EMIT permissionChanged();
}

NotificationManager::Permission NotificationManager::permissionFrom(NotificationCenter::Authorization status)
{
    switch (status) {
    case NotificationCenter::Authorization::authorized:
    case NotificationCenter::Authorization::provisional:
        return Permission::allowed;
    case NotificationCenter::Authorization::denied:
        return Permission::denied;
    case NotificationCenter::Authorization::notDetermined:
        return Permission::unknown;
    }
    return Permission::unknown;
}

void NotificationManager::start()
{
    // Runs on its own; the task frees itself when the answer has come.
    refreshPermission();
}

QCoro::Task<> NotificationManager::refreshPermission()
{
    if (!centerReady())
        co_return;
    setPermission(permissionFrom(co_await m_center->authorizationStatus()));
}

QCoro::Task<> NotificationManager::ask()
{
    if (!centerReady())
        co_return;
    co_await m_center->requestAuthorization();
    co_await refreshPermission();
}

QString NotificationManager::summarySentence(const QList<GradeAlert> &alerts)
{
    qsizetype changed = 0;
    for (const GradeAlert &alert : alerts) {
        if (alert.kind != GradeAlert::Kind::missing)
            ++changed;
    }
    const qsizetype missing = alerts.size() - changed;
    QStringList parts;
    if (changed >= 1)
        parts.append(QString::number(changed) + QStringLiteral(" new or changed grade")
                     + (changed == 1 ? QString() : QStringLiteral("s")));
    if (missing >= 1)
        parts.append(QString::number(missing) + QStringLiteral(" assignment")
                     + (missing == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" marked missing"));
    return parts.join(QStringLiteral(" and ")) + QLatin1Char('.');
}

QString NotificationManager::recapSentence(const QString &headline)
{
    if (headline.isEmpty())
        return QStringLiteral(".");
    // Upper-case the first character as a whole code point, leave the rest.
    const qsizetype width = headline.at(0).isHighSurrogate() && headline.size() > 1 ? 2 : 1;
    return headline.left(width).toUpper() + headline.mid(width) + QLatin1Char('.');
}

QCoro::Task<> NotificationManager::deliver(QList<GradeAlert> alerts)
{
    if (!centerReady() || alerts.isEmpty())
        co_return;
    // The alerts name the grades of the account signed in now: once it is gone
    // (while the permission question waits for its answer, say) none is posted.
    const quint64 account = m_account;
    if (m_permission == Permission::unknown)
        co_await ask();
    if (m_permission != Permission::allowed || account != m_account)
        co_return;

    const bool quiet = m_settings.quietHours().isQuiet(m_now());
    const bool includeScore = m_settings.notifyIncludeScore();

    if (alerts.size() < summaryThreshold) {
        for (const GradeAlert &alert : alerts) {
            if (!centerReady() || account != m_account)
                co_return;
            // A failed post is ignored; the next alert is still posted.
            co_await m_center->add(immediate(QStringLiteral("brevant.grade.") + newUuidText(),
                                             alert.headline(), alert.body(includeScore), quiet));
        }
        co_return;
    }
    if (!centerReady())
        co_return;
    co_await m_center->add(immediate(QStringLiteral("brevant.grades.summary.") + newUuidText(),
                                     QStringLiteral("Genesis updated"), summarySentence(alerts), quiet));
}

QCoro::Task<> NotificationManager::deliverWeeklyRecapIfDue(GradeMath::WeeklyRecap recap, QDateTime now)
{
    if (!m_settings.notifyWeeklyRecap())
        co_return;
    const QDateTime local = now.toLocalTime();
    if (local.date().dayOfWeek() != Qt::Sunday || local.time().hour() < 16)
        co_return;
    const int week = RecapWeek::key(now);
    if (week == m_settings.lastRecapWeek())
        co_return;
    if (!centerReady())
        co_return;
    // The headline counts the grades of the account signed in now: nothing is
    // posted, nor the week taken, once it is gone.
    const quint64 account = m_account;
    if (m_permission == Permission::unknown)
        co_await ask();
    if (m_permission != Permission::allowed || !centerReady() || account != m_account)
        co_return;
    // Stored before posting, so a recap whose post fails is not retried this week.
    m_settings.setLastRecapWeek(week);
    co_await m_center->add(immediate(QStringLiteral("brevant.recap.") + QString::number(week),
                                     QStringLiteral("Your week in Brevant"), recapSentence(recap.headline()),
                                     false));
}

QCoro::Task<> NotificationManager::sendTest()
{
    if (!centerReady())
        co_return;
    if (m_permission != Permission::allowed)
        co_await ask();
    if (!centerReady())
        co_return;
    co_await m_center->add(immediate(QStringLiteral("brevant.test"), QStringLiteral("Notifications are on"),
                                     QStringLiteral("This is how Brevant will tell you about new grades."),
                                     false));
}

QCoro::Task<> NotificationManager::forgetAccount()
{
    // Alerts and plans still on their way (waiting for the permission answer, say)
    // name the grades and classes of the account that is gone: they add nothing more.
    ++m_account;
    ++m_blockPlan;
    co_await removePendingBlocks();
}

QCoro::Task<> NotificationManager::removePendingBlocks()
{
    if (!centerReady())
        co_return;
    const QStringList pending = co_await m_center->pendingIdentifiers();
    QStringList stale;
    for (const QString &identifier : pending) {
        if (identifier.startsWith(BlockReminders::idPrefix))
            stale.append(identifier);
    }
    m_center->removePending(stale);
}

QCoro::Task<> NotificationManager::rescheduleBlocks(QList<DaySchedule> days)
{
    if (!centerReady())
        co_return;
    // Only the latest plan adds reminders: a newer one, or forgetAccount(), ends this one.
    const quint64 plan = ++m_blockPlan;
    co_await removePendingBlocks();

    if (!m_settings.notifyBlocks())
        co_return;
    if (m_permission == Permission::unknown)
        co_await ask();
    if (m_permission != Permission::allowed || plan != m_blockPlan)
        co_return;

    const QList<PlannedReminder> reminders =
        BlockReminders::plan(days, m_settings.notifyBlockLead(), m_now(), m_settings.quietHours(),
                             m_settings.mutedCourseSet(), m_settings.use24Hour());
    for (const PlannedReminder &reminder : reminders) {
        if (!centerReady() || plan != m_blockPlan)
            co_return;
        NotificationRequest request;
        request.identifier = reminder.id;
        request.title = reminder.title;
        request.body = reminder.body;
        request.sound = true;
        request.level = NotificationRequest::Level::timeSensitive;
        request.fireDate = toWholeSeconds(reminder.fireDate);
        if (!co_await m_center->add(request))
            qCInfo(lcNotify) << "block reminder not scheduled";
    }
}

void NotificationManager::openSystemSettings()
{
    if (m_center)
        m_center->openSystemSettings();
}
