#include "store/ScheduleBrowser.h"

#include "data/Credentials.h"
#include "data/GenesisError.h"
#include "data/ScheduleCache.h"
#include "settings/Profile.h"
#include "store/BrevantStore.h"

#include <QPointer>

#include <algorithm>

namespace {

QDateTime startOfDay(const QDateTime &moment)
{
    return moment.toLocalTime().date().startOfDay();
}

bool sameDay(const QDateTime &a, const QDateTime &b)
{
    return a.toLocalTime().date() == b.toLocalTime().date();
}

// The day of `days` that falls on the day of `moment`, if any.
std::optional<DaySchedule> dayIn(const QList<DaySchedule> &days, const QDateTime &moment)
{
    const auto found = std::find_if(days.cbegin(), days.cend(),
                                    [&](const DaySchedule &candidate) { return sameDay(candidate.date, moment); });
    return found == days.cend() ? std::nullopt : std::optional<DaySchedule>(*found);
}

// Days of `fresh` replace the same days of `kept` whole; the result is in date order.
QList<DaySchedule> merged(const QList<DaySchedule> &kept, const QList<DaySchedule> &fresh)
{
    QMap<QDateTime, DaySchedule> byDay;
    for (const DaySchedule &day : kept)
        byDay.insert(startOfDay(day.date), day);
    for (const DaySchedule &day : fresh)
        byDay.insert(startOfDay(day.date), day);
    QList<DaySchedule> days = byDay.values();
    std::stable_sort(days.begin(), days.end(), [](const DaySchedule &a, const DaySchedule &b) { return a.date < b.date; });
    return days;
}

} // namespace

ScheduleBrowser::ScheduleBrowser(BrevantStore &store, Fetch fetch, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_fetch(std::move(fetch))
{
}

const QList<DaySchedule> &ScheduleBrowser::cachedDays() const
{
    if (!m_cache)
        m_cache = m_store.scheduleCache().load();
    return *m_cache;
}

void ScheduleBrowser::syncStored(const QList<DaySchedule> &days)
{
    if (m_cache)
        m_cache = merged(*m_cache, days);
}

QList<DaySchedule> ScheduleBrowser::knownScheduleDays() const
{
    return merged(merged(cachedDays(), m_browsed.values()), m_store.data().schedule);
}

QList<DaySchedule> ScheduleBrowser::accountScheduleDays() const
{
    if (m_store.isLive())
        return knownScheduleDays();
    return merged(cachedDays(), m_browsed.values());
}

const QList<DaySchedule> &ScheduleBrowser::syncedDays() const
{
    static const QList<DaySchedule> none;
    return m_store.isGenesisSource() && !m_store.hasLiveData() ? none : m_store.data().schedule;
}

std::optional<DaySchedule> ScheduleBrowser::schedule(const QDateTime &date) const
{
    const QDateTime day = startOfDay(date);
    if (std::optional<DaySchedule> synced = dayIn(syncedDays(), day))
        return synced;
    if (m_store.isDemo())
        return std::nullopt;
    const auto browsed = m_browsed.constFind(day);
    if (browsed != m_browsed.cend())
        return *browsed;
    return dayIn(cachedDays(), day);
}

QCoro::Task<> ScheduleBrowser::loadSchedule(const QDateTime &date)
{
    const QDateTime day = startOfDay(date);
    // A day of the made-up student still on screen before the first sync counts
    // as known too: that sync brings the account's days, with no second sign-in.
    if (schedule(day) || dayIn(m_store.data().schedule, day))
        co_return;
    // The saved account's days, also while its first sync is still on the way.
    if (!m_store.isGenesisSource() || m_loadingDay)
        co_return;
    const QString username = Credentials::username(m_store.profile().settings());
    if (username.isEmpty())
        co_return;
    std::optional<QString> password;
    try {
        password = Credentials::loadPassword(m_store.keyring(), username);
    } catch (const Credentials::CredentialError &) {
        co_return;
    }
    if (!password)
        co_return;

    setLoadingScheduleDay(day);
    setScheduleError(std::nullopt);
    const quint64 accountGeneration = m_store.accountGeneration();
    // The program may quit while the portal answers: the answer then finds no browser.
    const QPointer<ScheduleBrowser> self(this);
    try {
        const QList<QDateTime> dates{day};
        auto fetch = m_fetch(Credentials::host(m_store.profile().settings()), username, *password, dates);
        const QList<DaySchedule> days = co_await std::move(fetch);
        if (!self)
            co_return;
        // The day is kept only for the account it was fetched for: not after a
        // sign-out, nor after another account was saved meanwhile.
        if (accountGeneration == m_store.accountGeneration()) {
            for (const DaySchedule &fetched : days)
                m_browsed.insert(startOfDay(fetched.date), fetched);
            m_store.scheduleCache().merge(days);
            if (m_cache)
                m_cache = merged(*m_cache, days);
            Q_EMIT browsedScheduleChanged();
        }
    } catch (const GenesisError &error) {
        if (!self)
            co_return;
        setScheduleError(QString::fromUtf8("Couldn't load that day from Genesis. ") + error.message());
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        setScheduleError(QString::fromUtf8("Couldn't load that day from Genesis. ") + QString::fromUtf8(error.what()));
    }
    setLoadingScheduleDay(std::nullopt);
}

void ScheduleBrowser::forgetAccount()
{
    m_cache.reset();
    m_browsed.clear();
    Q_EMIT browsedScheduleChanged();
}

void ScheduleBrowser::setLoadingScheduleDay(const std::optional<QDateTime> &day)
{
    if (m_loadingDay == day)
        return;
    m_loadingDay = day;
    Q_EMIT loadingScheduleDayChanged();
}

void ScheduleBrowser::setScheduleError(const std::optional<QString> &text)
{
    if (m_error == text)
        return;
    m_error = text;
    Q_EMIT scheduleErrorChanged();
}

QVariant ScheduleBrowser::loadingScheduleDayVariant() const
{
    return m_loadingDay ? QVariant(*m_loadingDay) : QVariant();
}

QVariant ScheduleBrowser::scheduleErrorVariant() const
{
    return m_error ? QVariant(*m_error) : QVariant();
}
