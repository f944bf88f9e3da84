#include "notifications/RecapWeek.h"

#include <gtest/gtest.h>

TEST(RecapWeekKey, CountsWeeksLikeTheUserCalendar)
{
    struct Case {
        QDate date;
        Qt::DayOfWeek firstDay;
        int minimumDays;
        int expected;
    };
    const Case cases[] = {
        // United States: weeks from Sunday, week 1 holds January 1st.
        {QDate(2025, 12, 28), Qt::Sunday, 1, 202601},
        {QDate(2025, 12, 27), Qt::Sunday, 1, 202552},
        {QDate(2026, 1, 3), Qt::Sunday, 1, 202601},
        {QDate(2026, 1, 4), Qt::Sunday, 1, 202602},
        {QDate(2026, 2, 15), Qt::Sunday, 1, 202608},
        // Monday weeks with four days in the first week agree with ISO 8601.
        {QDate(2025, 12, 28), Qt::Monday, 4, 202552},
        {QDate(2021, 1, 3), Qt::Monday, 4, 202053},
        {QDate(2026, 12, 31), Qt::Monday, 4, 202653},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(RecapWeek::key(c.date, c.firstDay, c.minimumDays), c.expected)
            << c.date.toString(Qt::ISODate).toStdString();
        if (c.firstDay == Qt::Monday && c.minimumDays == 4) {
            int isoYear = 0;
            const int week = c.date.weekNumber(&isoYear);
            EXPECT_EQ(c.expected, isoYear * 100 + week);
        }
    }
}

TEST(RecapWeekKey, UsesTheLocaleFirstWeekday)
{
    // A Sunday that US calendars put in week 1 of 2026 while ISO keeps it in 2025.
    const QDateTime sunday(QDate(2025, 12, 28), QTime(16, 0));
    EXPECT_EQ(RecapWeek::key(sunday, QLocale(QLocale::English, QLocale::UnitedStates)), 202601);
    EXPECT_EQ(RecapWeek::key(sunday, QLocale(QLocale::German, QLocale::Germany)), 202552);
}
