#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

// Calendar days as the app writes them, in fixed English patterns whatever
// locale the process runs under, so one day reads the same on every screen.
namespace DayText {

// "Wed 12/16": abbreviated weekday, month and day, the form the portal's own
// due dates take. Empty for an invalid date.
QString shortDate(const QDate &date);

// "12/16/2025": how a date field shows its day. Empty for an invalid date.
QString field(const QDate &date);

// Reads a day typed into a date field: month/day/year ("12/16/2025", a
// two-digit year as 20yy), month/day in the year of `reference` ("12/16"), or
// year-month-day ("2025-12-16"); "/", "-" and "." separate, blanks around the
// text and its separators are ignored. Nothing for any other text or a day the
// calendar does not have ("2/30/2025").
std::optional<QDate> readField(QStringView text, const QDate &reference);

} // namespace DayText
