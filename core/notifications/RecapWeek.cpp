/*
 * Numbers calendar weeks by finding the start of the date's week and counting whole weeks from the
 * first week of the year that owns it.
 */
#include "RecapWeek.h"

namespace {

QDate weekStart(QDate date, Qt::DayOfWeek firstDay)
{
    // Adding 7 keeps the remainder non-negative: Wednesday (3) with Sunday (7) as first day gives
    // 3 days back.
    return date.addDays(-((date.dayOfWeek() - int(firstDay) + 7) % 7));
}

QDate firstWeekStart(int year, Qt::DayOfWeek firstDay, int minimumDays)
{
    const QDate january1(year, 1, 1);
    const QDate start = weekStart(january1, firstDay);
    const qint64 daysInYear = 7 - start.daysTo(january1);
    return daysInYear >= minimumDays ? start : start.addDays(7);
}

} // namespace

namespace RecapWeek {

int key(QDate date, Qt::DayOfWeek firstDay, int minimumDaysInFirstWeek)
{
    const int minimumDays = qBound(1, minimumDaysInFirstWeek, 7);
    int weekYear = date.year();
    // Week 1 can begin in December: with Monday weeks and a minimum of 4, 30 December 2024 gives
    // 202501.
    if (date >= firstWeekStart(weekYear + 1, firstDay, minimumDays))
        ++weekYear;
    else if (date < firstWeekStart(weekYear, firstDay, minimumDays))
        --weekYear;
    const qint64 days = firstWeekStart(weekYear, firstDay, minimumDays)
                            .daysTo(weekStart(date, firstDay));
    return weekYear * 100 + int(days / 7) + 1;
}

int key(const QDateTime &moment, const QLocale &locale)
{
    const Qt::DayOfWeek firstDay = locale.firstDayOfWeek();
    return key(moment.toLocalTime().date(), firstDay, firstDay == Qt::Monday ? 4 : 1);
}

} // namespace RecapWeek
