#pragma once

#include "models/Schedule.h"

#include <QList>
#include <QString>

#include <optional>

// Every bell-schedule day fetched for the signed-in portal account, kept in one
// JSON file per account so that schedules show without a portal session. No
// state in memory; no operation reports a failure.
namespace ScheduleCache {

// When set, the cache file lies directly in this folder (tests).
inline std::optional<QString> directoryOverride;

// The folder (the override, else the program folder) + "schedule-<account key>.json",
// worked out anew on every use.
QString file();

// The stored days exactly as stored; empty when the file is missing, unreadable or
// not an array of valid days (one bad day spoils the whole file).
QList<DaySchedule> load();

// Writes the list as the whole file, atomically; an empty list writes nothing.
void save(const QList<DaySchedule> &days);

// Merges fresh days into the stored ones (one day per calendar day, a fresh day
// replacing the stored one whole), sorts them by date and saves them.
void merge(const QList<DaySchedule> &fresh);

} // namespace ScheduleCache
