#include "data/ScheduleCache.h"

#include "ai/AccountKey.h"
#include "settings/Storage.h"
#include "support/TestEnvironment.h"
#include "util/FileIO.h"


#include <gtest/gtest.h>

namespace {

DaySchedule day(int month, int dayOfMonth, int hour, const char *letter, int blocks = 1)
{
    const QDateTime date = TestEnvironment::local(2026, month, dayOfMonth, hour);
    QList<BellBlock> list;
    for (int i = 0; i < blocks; ++i) {
        list.append({QStringLiteral("Period %1").arg(i + 1), date.addSecs(3600 * i), date.addSecs(3600 * i + 3000),
                     QStringLiteral("AP Biology"), QStringLiteral("Chen, Lena"), QStringLiteral("214")});
    }
    return DaySchedule(date, letter ? std::optional<QString>(QString::fromLatin1(letter)) : std::nullopt, list);
}

class ScheduleCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScheduleCache::directoryOverride = TestEnvironment::freshFolder(QStringLiteral("schedule"));
        ChatStore::accountOverride = QStringLiteral("maya.rivera@example.org");
    }
    void TearDown() override
    {
        ScheduleCache::directoryOverride.reset();
        ChatStore::accountOverride.reset();
    }
    static void writeFile(const QByteArray &bytes) { ASSERT_TRUE(FileIO::writeAtomically(ScheduleCache::file(), bytes, false)); }
};

TEST_F(ScheduleCacheTest, FileIsNamedByAccountInsideTheOverrideFolder)
{
    EXPECT_EQ(ScheduleCache::file(),
              *ScheduleCache::directoryOverride + QStringLiteral("/schedule-") + ChatStore::accountKey() + QStringLiteral(".json"));
    ScheduleCache::directoryOverride.reset();
    EXPECT_EQ(ScheduleCache::file(), Storage::appSupport() + QStringLiteral("/schedule-") + ChatStore::accountKey() + QStringLiteral(".json"));
}

TEST_F(ScheduleCacheTest, UnreadableFilesLoadEmpty)
{
    EXPECT_TRUE(ScheduleCache::load().isEmpty());
    const QByteArray valid = R"({"date":"2026-12-14T05:00:00Z","letter":"A","blocks":[]})";
    for (const QByteArray &content : {QByteArray("{}"), QByteArray("not json"),
                                      "[" + valid + R"(,{"date":"2026-12-15T05:00:00Z"}])"}) {
        writeFile(content);
        EXPECT_TRUE(ScheduleCache::load().isEmpty()) << content.constData();
    }
    writeFile("[" + valid + "]");
    EXPECT_EQ(ScheduleCache::load().size(), 1);
}

TEST_F(ScheduleCacheTest, MergeKeepsOneDayPerCalendarDayInDateOrder)
{
    ScheduleCache::merge({day(12, 16, 0, "C"), day(12, 14, 0, "A"), day(12, 15, 0, "B")});
    QList<DaySchedule> stored = ScheduleCache::load();
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[0], day(12, 14, 0, "A"));
    EXPECT_EQ(stored[2], day(12, 16, 0, "C"));
    EXPECT_FALSE(FileIO::readAll(ScheduleCache::file()).contains('\n')); // compact

    // A fresh day replaces the stored one whole, even without blocks; of two fresh
    // entries for one day the later wins, with its own time of day.
    ScheduleCache::merge({day(12, 15, 9, "D", 0), day(12, 16, 8, nullptr), day(12, 16, 10, "B", 2)});
    stored = ScheduleCache::load();
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[1], day(12, 15, 9, "D", 0));
    EXPECT_EQ(stored[2], day(12, 16, 10, "B", 2));

    // Another account has a file of its own.
    ChatStore::accountOverride = QStringLiteral("sam@example.org");
    EXPECT_TRUE(ScheduleCache::load().isEmpty());
}

TEST_F(ScheduleCacheTest, EmptyMergeRewritesSortedAndEmptySaveWritesNothing)
{
    ScheduleCache::save({day(12, 16, 0, "C"), day(12, 14, 0, "A"), day(12, 14, 9, "B")});
    EXPECT_EQ(ScheduleCache::load().size(), 3); // stored as given
    ScheduleCache::merge({});
    EXPECT_EQ(ScheduleCache::load(), (QList<DaySchedule>{day(12, 14, 9, "B"), day(12, 16, 0, "C")}));

    const QByteArray before = FileIO::readAll(ScheduleCache::file());
    ScheduleCache::save({});
    EXPECT_EQ(FileIO::readAll(ScheduleCache::file()), before);
}

} // namespace
