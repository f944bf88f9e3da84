#include "WallClock.h"

namespace WallClock {

std::optional<QDateTime> onDay(const QDate &day, const QTime &time, const QTimeZone &zone)
{
    if (!day.isValid() || !time.isValid() || !zone.isValid())
        return std::nullopt;
    const QDateTime asUtc(day, time, QTimeZone::utc());
    // A day has at most the offsets in force at its start and its end; try each
    // and keep the earliest instant whose local reading is the wanted one.
    const QDateTime dayStart(day, QTime(0, 0), QTimeZone::utc());
    const int offsets[] = {zone.offsetFromUtc(dayStart.addSecs(-zone.offsetFromUtc(dayStart))),
                           zone.offsetFromUtc(dayStart.addDays(1)), zone.offsetFromUtc(asUtc)};
    std::optional<QDateTime> earliest;
    for (int offset : offsets) {
        const QDateTime candidate = asUtc.addSecs(-offset);
        const QDateTime local = candidate.toTimeZone(zone);
        if (local.date() == day && local.time() == time && (!earliest || candidate < *earliest))
            earliest = candidate;
    }
    if (earliest)
        return earliest->toTimeZone(zone);
    // Skipped by a jump forward: the jump itself is the next time that exists.
    const QTimeZone::OffsetData jump = zone.nextTransition(dayStart.addSecs(-offsets[0] - 1));
    if (jump.atUtc.isValid() && jump.atUtc.toTimeZone(zone).date() == day)
        return jump.atUtc.toTimeZone(zone);
    return std::nullopt;
}

} // namespace WallClock
