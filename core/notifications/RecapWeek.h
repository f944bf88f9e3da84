#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>

// The key of the calendar week a weekly recap belongs to: week-year × 100 +
// week of the year, counted the way the user's calendar counts weeks (its
// first weekday), not by ISO 8601.
namespace RecapWeek {

// Weeks start on `firstDay`; week 1 is the first week holding at least
// `minimumDaysInFirstWeek` days of its year, and the week-year is the year
// that owns the week (around New Year it can differ from the calendar year).
int key(QDate date, Qt::DayOfWeek firstDay, int minimumDaysInFirstWeek);

// The key of `moment` in the system time zone for the locale's week rules:
// its first weekday, and a first week of at least four days where weeks start
// on Monday (as in Europe) or of one day elsewhere (as in the United States).
int key(const QDateTime &moment, const QLocale &locale = QLocale());

} // namespace RecapWeek
