#include "data/ScheduleCache.h"

#include "ai/AccountKey.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

TEST(ScheduleCacheAccounts, EachAccountSeesOnlyItsOwnDays)
{
    ScheduleCache::directoryOverride = TestEnvironment::freshFolder(QStringLiteral("accounts"));
    const auto dayOn = [](int dayOfMonth) {
        const QDateTime date = TestEnvironment::local(2026, 9, dayOfMonth);
        return DaySchedule(date, QStringLiteral("A"),
                           {BellBlock{QStringLiteral("Period 1"), date.addSecs(8 * 3600), date.addSecs(9 * 3600),
                                      QStringLiteral("Art"), QStringLiteral("Lee"), QStringLiteral("12")}});
    };

    ChatStore::accountOverride = QStringLiteral("first@example.org");
    ScheduleCache::merge({dayOn(14)});
    const QString firstFile = ScheduleCache::file();

    ChatStore::accountOverride = QStringLiteral("second@example.org");
    EXPECT_NE(ScheduleCache::file(), firstFile);
    EXPECT_TRUE(ScheduleCache::load().isEmpty());
    ScheduleCache::merge({dayOn(15)});
    EXPECT_EQ(ScheduleCache::load(), QList<DaySchedule>{dayOn(15)});

    ChatStore::accountOverride = QStringLiteral("first@example.org");
    EXPECT_EQ(ScheduleCache::load(), QList<DaySchedule>{dayOn(14)});

    ChatStore::accountOverride.reset();
    ScheduleCache::directoryOverride.reset();
}
