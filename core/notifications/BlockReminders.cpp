/*
 * Works out the block reminders from the schedule and the settings passed in. Each block runs
 * through the mute, time, quiet and duplicate checks, and the survivors get their texts. The
 * result is then sorted by fire time and cut to the cap.
 */
#include "BlockReminders.h"

#include "notifications/CourseMute.h"
#include "settings/AppSettings.h"

#include <algorithm>

namespace BlockReminders {

QList<PlannedReminder> plan(const QList<DaySchedule> &days, int leadMinutes, const QDateTime &now,
                            const QuietHours &quiet, const QSet<QString> &muted, bool use24Hour)
{
    QList<DaySchedule> sorted = days;
    // Date order decides which of two blocks with the same id is kept: the one from the earlier
    // day.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const DaySchedule &a, const DaySchedule &b) { return a.date < b.date; });

    // In 64 bits the minutes of any stored setting cannot overflow as seconds.
    const qint64 leadSeconds = qint64(leadMinutes) * 60;
    const QString lead = leadMinutes == 1 ? QStringLiteral("1 minute")
                                          : QString::number(leadMinutes) + QStringLiteral(" minutes");
    const QString separator = QStringLiteral(" \u00B7 ");

    QSet<QString> seen;
    QList<PlannedReminder> reminders;
    for (const DaySchedule &day : sorted) {
        for (const BellBlock &block : day.blocks) {
            if (CourseMute::isMuted(block.course, muted))
                continue;
            // A block at 8:00 with a lead of 5 fires at 7:55. When now is exactly 7:55 it is
            // dropped, as the fire time must be strictly later.
            const QDateTime fire = block.start.addSecs(-leadSeconds);
            // An absurd lead can push the time out of range; such a block gets nothing.
            if (!fire.isValid() || !(fire > now))
                continue;
            // The fire time is tested, not the block's start, so a block starting after quiet time
            // can still lose its reminder.
            if (quiet.isQuiet(fire))
                continue;
            const QString id = idPrefix + block.id();
            if (seen.contains(id))
                continue;
            seen.insert(id);

            QStringList details;
            if (!block.room.isEmpty())
                details.append(QStringLiteral("Room ") + block.room);
            details.append(QStringLiteral("starts at ") + AppSettings::time(block.start, use24Hour));

            PlannedReminder reminder;
            reminder.id = id;
            reminder.fireDate = fire;
            // Reads like "Chemistry in 5 minutes", with the block's name standing in when it has
            // no course.
            reminder.title = (block.course.isEmpty() ? block.name : block.course)
                + QStringLiteral(" in ") + lead;
            reminder.body = block.name + separator + details.join(separator);
            reminders.append(reminder);
        }
    }
    // Must come before the cut below, which drops from the end and so has to find the latest
    // reminders there.
    std::stable_sort(reminders.begin(), reminders.end(),
                     [](const PlannedReminder &a, const PlannedReminder &b) {
                         return a.fireDate < b.fireDate;
                     });
    if (reminders.size() > maxReminders)
        reminders.resize(maxReminders);
    return reminders;
}

} // namespace BlockReminders
