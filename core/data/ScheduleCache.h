#pragma once

#include "models/Schedule.h"

#include <QList>
#include <QString>

class Profile;

// Every bell-schedule day fetched for the profile's signed-in portal account, kept
// in one JSON file per account so that schedules show without a portal session. No
// state in memory besides the profile; no operation reports a failure.
class ScheduleCache
{
public:
    // The profile must outlive the cache.
    explicit ScheduleCache(const Profile &profile);

    // The profile's data folder + "schedule-<account key>.json", worked out anew on every use.
    QString file() const;

    // The stored days exactly as stored; empty when the file is missing, unreadable or
    // not an array of valid days (one bad day spoils the whole file).
    QList<DaySchedule> load() const;

    // Writes the list as the whole file, atomically; an empty list writes nothing.
    void save(const QList<DaySchedule> &days) const;

    // Merges fresh days into the stored ones (one day per calendar day, a fresh day
    // replacing the stored one whole), sorts them by date and saves them.
    void merge(const QList<DaySchedule> &fresh) const;

private:
    const Profile &m_profile;
};
