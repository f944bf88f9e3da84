/*
 * Holds timed requests in memory, mirrors changes to a JSON file and emits `fired` when a moment
 * comes. add, remove and checkDue work in the same order: change m_pending, save it, then aim the
 * single timer at the earliest date left. Two gates, in add and load, keep undated requests out of
 * m_pending, so the other methods read fireDate without testing it. The list stays in insertion
 * order, not by date.
 */
#include "notifications/ReminderScheduler.h"

#include "util/FileIO.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcScheduler, "brevant.notify.scheduler")

namespace {
// The timer never sleeps longer than this, so a wall-clock jump (a resume from
// suspend, a changed time) is noticed soon; QTimer itself does not count suspend.
constexpr qint64 maxWaitMs = 15'000;
} // namespace

ReminderScheduler::ReminderScheduler(const QString &path, Profile::NowSource now, QObject *parent)
    : QObject(parent)
    , m_path(path)
    , m_now(std::move(now))
{
    // Single shot, because rearm works out a new wait after each check.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ReminderScheduler::checkDue);
    load();
    // The first check runs from the event loop, once the owner has connected to `fired`.
    rearm();
}

ReminderScheduler::~ReminderScheduler()
{
    FileIO::waitForWrites();
}

QString ReminderScheduler::pathIn(const QString &folder)
{
    return folder + QStringLiteral("/pending-notifications.json");
}

void ReminderScheduler::add(const NotificationRequest &request)
{
    // An undated request must not enter m_pending: checkDue and rearm dereference fireDate
    // unchecked.
    if (!request.fireDate)
        return;
    // Removing first keeps identifiers unique; the replacement goes to the end of the list.
    m_pending.removeIf([&](const NotificationRequest &r) { return r.identifier == request.identifier; });
    m_pending.append(request);
    save();
    rearm();
}

QStringList ReminderScheduler::pendingIdentifiers() const
{
    QStringList identifiers;
    for (const NotificationRequest &r : m_pending)
        identifiers.append(r.identifier);
    return identifiers;
}

QList<NotificationRequest> ReminderScheduler::pending() const
{
    return m_pending;
}

void ReminderScheduler::remove(const QStringList &identifiers)
{
    const qsizetype removed = m_pending.removeIf(
        [&](const NotificationRequest &r) { return identifiers.contains(r.identifier); });
    // Unknown identifiers change nothing, so file and timer are left alone.
    if (removed > 0) {
        save();
        rearm();
    }
}

void ReminderScheduler::checkDue()
{
    // One clock reading serves the whole pass, so all requests are judged against the same moment.
    const QDateTime now = m_now();
    QList<NotificationRequest> due;
    qsizetype dropped = 0;
    // The index moves on only past a kept request; removeAt shifts the next one into the current
    // place.
    for (qsizetype i = 0; i < m_pending.size();) {
        const QDateTime fire = *m_pending.at(i).fireDate;
        if (fire > now) {
            ++i;
            continue;
        }
        // Exactly 60 seconds late still fires, 61 is dropped.
        if (fire.secsTo(now) > graceSeconds)
            ++dropped;
        else
            due.append(m_pending.at(i));
        m_pending.removeAt(i);
    }
    if (!due.isEmpty() || dropped > 0)
        save();
    if (dropped > 0)
        qCInfo(lcScheduler) << "dropped" << dropped << "missed notifications";
    // List, file and timer are settled before the first signal, and the loop below walks the local
    // `due`. A slot may therefore call add or remove without disturbing it.
    rearm();
    std::stable_sort(due.begin(), due.end(), [](const auto &a, const auto &b) {
        return *a.fireDate < *b.fireDate;
    });
    for (const NotificationRequest &request : due)
        Q_EMIT fired(request);
}

void ReminderScheduler::load()
{
    // A list saved by an earlier scheduler may still be on its way to the disk.
    const std::optional<QByteArray> pending = FileIO::pendingWrite(m_path);
    bool ok = true;
    const QByteArray bytes = pending ? *pending : FileIO::readAll(m_path, &ok);
    if (!ok)
        return;
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject() || !document.object().value(QStringLiteral("pending")).isArray()) {
        qCWarning(lcScheduler) << "pending notifications unreadable, kept aside";
        FileIO::keepUnreadable(m_path, m_now());
        return;
    }
    for (const QJsonValue &value : document.object().value(QStringLiteral("pending")).toArray()) {
        const auto request = NotificationRequest::fromJson(value.toObject());
        // A bad or undated entry is skipped on its own; the rest still load.
        if (request && request->fireDate)
            m_pending.append(*request);
    }
}

void ReminderScheduler::save() const
{
    QJsonArray list;
    for (const NotificationRequest &r : m_pending)
        list.append(r.toJson());
    const QByteArray bytes = QJsonDocument(QJsonObject{{QStringLiteral("pending"), list}}).toJson();
    // Saved at the end of every sync, on the window's thread: the disk is left to the writer.
    FileIO::writeBehind(m_path, bytes);
}

void ReminderScheduler::rearm()
{
    if (m_pending.isEmpty()) {
        m_timer.stop();
        return;
    }
    QDateTime next = *m_pending.first().fireDate;
    for (const NotificationRequest &r : m_pending)
        next = std::min(next, *r.fireDate);
    // An overdue date gives 0 and fires on the next turn of the event loop. One an hour away gives
    // 15000: checkDue then finds nothing due and arms the timer again.
    const qint64 wait = std::clamp<qint64>(m_now().msecsTo(next), 0, maxWaitMs);
    m_timer.start(std::chrono::milliseconds(wait));
}
