#pragma once

#include "models/Schedule.h"
#include "services/Settings.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

// The Today page's texts that other screens share: the countdown figure, the
// next-school-day sentence and the next-block footer.
namespace TodayFormat {

// The countdown, always rounded up so it never shows less time than is left:
// "23:14" / "1:00:00" with seconds, "24 min" / "2:03 h" without. Negative or
// non-finite durations, and any beyond the integer range, read as zero.
QString clock(double seconds, bool showSeconds);
// The same with the "show seconds" setting.
QString clock(double seconds, const Settings &settings);

// "Tomorrow is B Day. First up: Chemistry at 7:45 AM." for the first school
// day in `days` on a later calendar day than `date` ("Tomorrow" when that day
// is the day after `now`, else its weekday name), the time in the settings'
// format; nullopt when none is listed.
std::optional<QString> nextSchoolDayLine(const QDateTime &date, const QList<DaySchedule> &days, const QDateTime &now,
                                         const Settings &settings, const QLocale &locale = QLocale());

// What a block is called where one name stands for it: its class, or the
// block's own name when the portal lists it without one (Homeroom, an assembly).
QString blockTitle(const BellBlock &block);
// " · World History", the class that follows a block's name; empty for a block
// without a class, whose name then says all there is.
QString classAfterName(const BellBlock &block);

// "Next: Block 4 · World History in Room 122, after lunch at 12:22 PM".
QString nextLine(const BellBlock &next, const BellBlock &current, const Settings &settings);

} // namespace TodayFormat
