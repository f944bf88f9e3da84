#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <optional>

// Placing a wall-clock time on a calendar day, as the school's bell times are.
namespace WallClock {

// The instant at which `zone`'s clocks show `time` on `day`. A time that occurs
// twice (clocks turned back) gives the first occurrence; a time skipped when
// the clocks jump forward gives the moment of the jump, the next time that
// exists. nullopt when the day or time is invalid.
std::optional<QDateTime> onDay(const QDate &day, const QTime &time, const QTimeZone &zone);

} // namespace WallClock
