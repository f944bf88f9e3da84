#pragma once

#include <QDateTime>

// A card on a page that ticks once a second reads only the day from the
// page's clock, so it is recomputed only when the day turns.
namespace PageClock {

// Moves `clock` to `now`: `moved` runs whenever the moment differs, `dayTurned`
// after it when the local day is another one (and the first time a clock is set).
template <typename Moved, typename DayTurned>
void advance(QDateTime &clock, const QDateTime &now, Moved moved, DayTurned dayTurned)
{
    if (now == clock)
        return;
    const bool newDay = !clock.isValid() || now.toLocalTime().date() != clock.toLocalTime().date();
    clock = now;
    moved();
    if (newDay)
        dayTurned();
}

} // namespace PageClock
