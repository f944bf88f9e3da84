/*
 * Decides quiet time from the local weekday first, then the hour.
 */
#include "QuietHours.h"

bool QuietHours::isQuiet(const QDateTime &at) const
{
    const QDateTime local = at.toLocalTime();
    if (skipWeekends && local.date().dayOfWeek() >= Qt::Saturday)
        return true;
    if (!enabled || startHour == endHour)
        return false;
    const int hour = local.time().hour();
    if (startHour < endHour)
        return startHour <= hour && hour < endHour;
    // With 22 to 7, hours 23 and 6 are quiet, 7 is not.
    return hour >= startHour || hour < endHour;
}
