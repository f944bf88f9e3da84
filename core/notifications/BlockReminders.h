#pragma once

#include "models/Schedule.h"
#include "settings/QuietHours.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

// One block reminder to schedule.
struct PlannedReminder {
    QString id;
    QDateTime fireDate;
    QString title;
    QString body;

    bool operator==(const PlannedReminder &) const = default;
};

// Decides which reminders before the blocks of the school day exist.
namespace BlockReminders {

// Every block-reminder identifier begins with this, and nothing else uses it.
inline const QString idPrefix = QStringLiteral("brevant.block.");

// The most reminders one scheduling pass keeps.
inline constexpr int maxReminders = 50;

// The reminders that fire `leadMinutes` before each block still ahead of `now`
// and outside quiet time (taken in the system time zone), skipping muted
// courses; one per block name and start, the 50 earliest, ordered by fire time.
// Texts give the start as AppSettings::time does, on a 24-hour clock when
// `use24Hour` (the setting's default is the 12-hour one).
QList<PlannedReminder> plan(const QList<DaySchedule> &days, int leadMinutes, const QDateTime &now,
                            const QuietHours &quiet, const QSet<QString> &muted, bool use24Hour = false);

} // namespace BlockReminders
