/*
 * Signs two accounts in by turns on one profile and checks that a single ScheduleCache reads and
 * writes a different file for each. The account changes only through the username setting, so the
 * cache has to look it up on use; a file name fixed at construction would fail here.
 */
#include "data/ScheduleCache.h"

#include "data/Credentials.h"
#include "support/TestEnvironment.h"
#include "support/TestProfile.h"

#include <gtest/gtest.h>

TEST(ScheduleCacheAccounts, EachAccountSeesOnlyItsOwnDays)
{
    TestProfile profile;
    const ScheduleCache cache(profile.profile());
    const auto signIn = [&](const QString &username) {
        profile.profile().settings().setValue(Credentials::usernameKey, username);
    };
    const auto dayOn = [](int dayOfMonth) {
        const QDateTime date = TestEnvironment::local(2026, 9, dayOfMonth);
        return DaySchedule(date, QStringLiteral("A"),
                           {BellBlock{QStringLiteral("Period 1"), date.addSecs(8 * 3600), date.addSecs(9 * 3600),
                                      QStringLiteral("Art"), QStringLiteral("Lee"), QStringLiteral("12")}});
    };

    signIn(QStringLiteral("first@example.org"));
    cache.merge({dayOn(14)});
    const QString firstFile = cache.file();

    signIn(QStringLiteral("second@example.org"));
    EXPECT_NE(cache.file(), firstFile);
    EXPECT_TRUE(cache.load().isEmpty());
    cache.merge({dayOn(15)});
    EXPECT_EQ(cache.load(), QList<DaySchedule>{dayOn(15)});

    // Back on the first account, day 14 alone shows that the second account's merge left the first
    // file untouched.
    signIn(QStringLiteral("first@example.org"));
    EXPECT_EQ(cache.load(), QList<DaySchedule>{dayOn(14)});
}
