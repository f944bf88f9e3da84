/*
 * Checks how a moment is put into words relative to now, and when those words next change. Both
 * tests run tables of moments around a fixed noon, and each ends with a case across the end of
 * daylight saving, where a calendar day and 24 hours differ. The second test also feeds the time
 * it gets back into the naming function, so the two functions are held to agree.
 */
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
    // Units count in whole steps and the rest is dropped: 3599 seconds are 59 minutes, 15 days are
    // 2 weeks, and the 17 days to Nov 1 are also 2 weeks. A single day, week, month or year has a
    // word of its own instead of a number.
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

TEST(RelativeTimeTest, NextChangeIsWhenTheTextFirstReadsDifferently)
{
    const QDateTime now = TestEnvironment::local(2025, 10, 15, 12, 0);
    struct Case {
        QDateTime moment;
        QDateTime next;
    };
    // The next change is where the next whole unit fills up. At 3 hours and 10 minutes the text
    // holds until 4 hours, 3000 seconds on; at 25 hours, "yesterday" holds until 48, another 23
    // hours.
    const Case cases[] = {
        {now, now.addSecs(1)},
        {now.addSecs(-59), now.addSecs(1)},
        {now.addSecs(-60), now.addSecs(60)},
        {now.addSecs(-(3 * 3600 + 600)), now.addSecs(3000)},
        {now.addSecs(-23 * 3600), now.addSecs(3600)},
        {now.addSecs(-25 * 3600), now.addSecs(23 * 3600)},
        {now.addDays(-6), now.addDays(1)},
        {now.addDays(-7), now.addDays(7)},
        // Four weeks and a day, but not yet a month: "last month" comes before "5 weeks ago".
        {TestEnvironment::local(2025, 9, 16, 12, 0), TestEnvironment::local(2025, 10, 16, 12, 0)},
        {now.addYears(-2), now.addYears(1)},
        {now.addSecs(90), now.addSecs(1)},
    };
    for (const Case &c : cases) {
        const QDateTime next = RelativeTime::nextChange(c.moment, now);
        EXPECT_EQ(next, c.next) << RelativeTime::named(c.moment, now).toStdString();
        // The moment ahead of now is checked by its time alone, which is simply one second on.
        if (c.moment <= now) {
            // One millisecond earlier the text is still the same, so the change is neither early
            // nor late.
            EXPECT_EQ(RelativeTime::named(c.moment, next.addMSecs(-1)), RelativeTime::named(c.moment, now));
            EXPECT_NE(RelativeTime::named(c.moment, next), RelativeTime::named(c.moment, now));
        }
    }
    // The day that daylight saving ends has 25 hours: "24 hours ago" lasts until noon.
    const QDateTime saturday = TestEnvironment::local(2025, 11, 1, 12, 0);
    // At 11:30, 24.5 hours have passed since Saturday noon, because the clock went back in
    // between.
    EXPECT_EQ(RelativeTime::nextChange(saturday, TestEnvironment::local(2025, 11, 2, 11, 30)),
              TestEnvironment::local(2025, 11, 2, 12, 0));
}
