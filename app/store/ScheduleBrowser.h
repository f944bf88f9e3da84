#pragma once

#include "models/Models.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class BrevantStore;

// The school days the screens can look at beyond the synced ones: the
// schedule cache of earlier syncs and the days fetched on demand while
// browsing. The cache file is read once per account and the copy kept up to
// date with every sync and every fetched day. Owned by the store; a sign-out
// forgets both the browsed days and the kept copy.
class ScheduleBrowser : public QObject
{
    Q_OBJECT
    // QML reaches the one object as the singleton Schedule.
    QML_ANONYMOUS
    // The day being fetched, or null.
    Q_PROPERTY(QVariant loadingScheduleDay READ loadingScheduleDayVariant NOTIFY loadingScheduleDayChanged)
    // Why the last fetch failed, or null.
    Q_PROPERTY(QVariant scheduleError READ scheduleErrorVariant NOTIFY scheduleErrorChanged)

public:
    using Fetch = std::function<QCoro::Task<QList<DaySchedule>>(QString host, QString username, QString password,
                                                                QList<QDateTime> dates)>;

    ScheduleBrowser(BrevantStore &store, Fetch fetch, QObject *parent = nullptr);

    const QMap<QDateTime, DaySchedule> &browsedSchedule() const { return m_browsed; }
    const std::optional<QDateTime> &loadingScheduleDay() const { return m_loadingDay; }
    const std::optional<QString> &scheduleError() const { return m_error; }

    // Every school day known: cache, then browsed days, then synced data (a
    // later source wins for the same day), in date order.
    QList<DaySchedule> knownScheduleDays() const;
    // The same, but only the saved account's: while the made-up student is on
    // screen (before a sign-in, after a sign-out, before an account's first
    // sync) its classes are left out, so no reminder announces them.
    QList<DaySchedule> accountScheduleDays() const;
    // The synced days, but none while the saved account's first sync has not
    // come in (at launch, or when the portal is down then): the data on screen
    // is still the made-up student's, whose days are not the account's.
    const QList<DaySchedule> &syncedDays() const;
    // The saved account's schedule cache: read on first use after a start or a
    // change of account, then kept up to date with every sync and fetched day.
    const QList<DaySchedule> &cachedDays() const;
    // The day from the synced days, else (outside the demo) a browsed day,
    // else the cache; none when no source has it.
    std::optional<DaySchedule> schedule(const QDateTime &date) const;
    // Fetches a day nobody has, for a live account, one day at a time;
    // failures end up in scheduleError.
    QCoro::Task<> loadSchedule(const QDateTime &date);

    // A sign-out or another account saved: one account's days must never show for the next one.
    void forgetAccount();
    // A sync of the saved account brought `days` and stored them in its cache file: the
    // kept copy follows without reading the file again. Only a sync's days belong
    // there, never the made-up student's that the demo or the sample data put on screen.
    void syncStored(const QList<DaySchedule> &days);

Q_SIGNALS:
    void browsedScheduleChanged();
    void loadingScheduleDayChanged();
    void scheduleErrorChanged();

private:
    void setLoadingScheduleDay(const std::optional<QDateTime> &day);
    void setScheduleError(const std::optional<QString> &text);
    QVariant loadingScheduleDayVariant() const;
    QVariant scheduleErrorVariant() const;

    BrevantStore &m_store;
    Fetch m_fetch;
    QMap<QDateTime, DaySchedule> m_browsed;
    mutable std::optional<QList<DaySchedule>> m_cache;
    std::optional<QDateTime> m_loadingDay;
    std::optional<QString> m_error;
};
