#include "support/TestEnvironment.h"
#include "util/RelativeTime.h"

#include <gtest/gtest.h>

TEST(RelativeTimeTest, NamesTheLargestWholeCalendarUnit)
{
    const QDateTime now = TestEnvironment::local(2025, 10, 15, 12, 0);
    struct Case {
        QDateTime moment;
        const char *text;
    };
    const Case cases[] = {
        {now, "now"},
        {now.addSecs(-1), "1 second ago"},
        {now.addSecs(-59), "59 seconds ago"},
        {now.addSecs(-60), "1 minute ago"},
        {now.addSecs(-3599), "59 minutes ago"},
        {now.addSecs(-3 * 3600), "3 hours ago"},
        {now.addSecs(-23 * 3600), "23 hours ago"},
        {now.addSecs(-25 * 3600), "yesterday"},
        {now.addDays(-2), "2 days ago"},
        {now.addDays(-6), "6 days ago"},
        {now.addDays(-7), "last week"},
        {now.addDays(-15), "2 weeks ago"},
        {now.addMonths(-1), "last month"},
        {now.addMonths(-5), "5 months ago"},
        {now.addYears(-1), "last year"},
        {now.addYears(-3), "3 years ago"},
        {now.addSecs(30), "in 30 seconds"},
        {now.addSecs(2 * 3600), "in 2 hours"},
        {now.addDays(1), "tomorrow"},
        {now.addDays(8), "next week"},
        {TestEnvironment::local(2025, 11, 1, 12, 0), "in 2 weeks"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RelativeTime::named(c.moment, now), QString::fromLatin1(c.text)) << c.text;
    // Across the end of daylight saving (Nov 2): still whole days of the calendar.
    const QDateTime afterChange = TestEnvironment::local(2025, 11, 3, 12, 0);
    EXPECT_EQ(RelativeTime::named(TestEnvironment::local(2025, 11, 1, 12, 0), afterChange), QStringLiteral("2 days ago"));
}
