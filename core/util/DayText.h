#pragma once

#include <QDate>
#include <QDateTime>
#include <QFlags>
#include <QString>
#include <QStringView>

#include <optional>

// Calendar days, and the moments on them, as the app writes them, each through
// one formatter so a day reads the same on every screen.
namespace DayText {

// The short date: abbreviated weekday, month and day as numbers, no year,
// arranged as the default locale arranges them ("Wed 12/16" in the United
// States and under the C locale, "Wed 16/12" in Britain, "Mi. 16.12." in
// Germany, "12/16(水)" in Japan). Empty for an invalid date.
QString shortDate(const QDate &date);
// The short date read against `today`: with the year where the text without it
// would be read as another day, that is when the date lies more than six months
// from today's month ("Sat 1/8/2028" in December 2026, "Fri 1/8" for the coming
// January), arranged as the locale arranges its short date ("Sa. 8.1.2028").
QString shortDate(const QDate &date, const QDate &today);

// Which fields a long date shows besides its month and day.
enum LongDateField {
    Weekday = 1, // the weekday in full
    Year = 2, // the year in its own digits
    ShortMonth = 4, // the month's abbreviated name instead of its full one
};
Q_DECLARE_FLAGS(LongDateFields, LongDateField)

// A date with its month by name, arranged as the default locale arranges its long
// date: "Wednesday, December 16" in the United States and under the C locale,
// "Mittwoch, 16. Dezember" in Germany, "12月16日水曜日" in Japan; with ShortMonth
// and Year "Dec 16, 2025" or "16. Dez. 2025". Empty for an invalid date.
QString longDate(const QDate &date, LongDateFields fields);

// `text` between first-strong isolate marks (U+2068 ... U+2069) when it reads
// right to left, unchanged otherwise. A day in Arabic or Persian ("ديسمبر ١٦")
// followed by a time the app writes left to right ("11:54 PM") is otherwise
// drawn as one right-to-left run, "PM 11:54 ,١٦ ديسمبر"; isolated, the day keeps
// its place and the time reads "11:54 PM".
QString isolated(const QString &text);

// The local time of day of `moment` on the 12-hour clock, always marked AM or PM
// whatever the locale: "3:05 PM", "12:00 AM".
QString timeOfDay(const QDateTime &moment);

// A past moment as the change feed dates it: the local day with the month's
// abbreviated name in the user's language (isolated, as above), then the time
// of day: "Mar 5, 2:07 PM", "März 5, 2:07 PM".
QString dayAndTime(const QDateTime &moment);

// A moment read against `now`, as the last sync is named: "Today, 3:05 PM" on
// its own local day, "Yesterday, 3:05 PM" on the next, and on any other day the
// change feed's day and time ("Dec 12, 3:05 PM"), with the year when it is
// another year's ("Dec 12, 2025, 3:05 PM" in the United States), so a sync of a
// year ago never reads as one of today's date. A moment on a day after `now`'s
// (a clock set back) is dated the same way rather than called today.
QString relativeMoment(const QDateTime &moment, const QDateTime &now);

// "12/16/2025": how a date field shows its day, in a fixed pattern whatever the locale. Empty for an invalid date.
QString field(const QDate &date);

// Reads a day typed into a date field: month/day/year ("12/16/2025", a
// two-digit year as 20yy), month/day in the year that puts that month within six
// months of `reference` ("12/16"; "1/6" typed in December is the next January), or
// year-month-day ("2025-12-16"); "/", "-" and "." separate, blanks around the
// text and its separators are ignored. Nothing for any other text or a day the
// calendar does not have ("2/30/2025").
std::optional<QDate> readField(QStringView text, const QDate &reference);

} // namespace DayText

Q_DECLARE_OPERATORS_FOR_FLAGS(DayText::LongDateFields)
