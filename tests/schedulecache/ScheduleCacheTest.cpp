/*
 * Exercises the schedule cache through its real file: where it lies, which contents load, and how
 * merge and save differ. Each test starts signed in, because the file name depends on the account.
 * Tests that look at the raw bytes first wait for pending writes.
 */
#include "data/ScheduleCache.h"

#include "ai/AccountKey.h"
#include "data/Credentials.h"
#include "support/TestEnvironment.h"
#include "support/TestProfile.h"
#include "util/FileIO.h"

#include <gtest/gtest.h>

namespace {

// Blocks start an hour apart from the given hour and last 3000 seconds, or 50 minutes: hour 10
// with two blocks gives 10:00 to 10:50 and 11:00 to 11:50. A null letter makes a day without one.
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
    void SetUp() override { signIn(QStringLiteral("maya.rivera@example.org")); }
    void signIn(const QString &username) { profile.profile().settings().setValue(Credentials::usernameKey, username); }
    void writeFile(const QByteArray &bytes) { ASSERT_TRUE(FileIO::writeAtomically(cache.file(), bytes, false)); }

    // Must stay declared before the cache, whose initializer uses it; members are built in
    // declaration order.
    TestProfile profile;
    ScheduleCache cache{profile.profile()};
};

TEST_F(ScheduleCacheTest, FileIsNamedByAccountInsideTheDataFolder)
{
    EXPECT_EQ(cache.file(), profile.profile().dataFolder() + QStringLiteral("/schedule-")
                                + AccountKey::current(profile.profile()) + QStringLiteral(".json"));
}

TEST_F(ScheduleCacheTest, UnreadableFilesLoadEmpty)
{
    EXPECT_TRUE(cache.load().isEmpty());
    const QByteArray valid = R"({"date":"2026-12-14T05:00:00Z","letter":"A","blocks":[]})";
    // The last content holds one good day and one without "blocks"; the bad entry makes the good
    // one unavailable too.
    for (const QByteArray &content : {QByteArray("{}"), QByteArray("not json"),
                                      "[" + valid + R"(,{"date":"2026-12-15T05:00:00Z"}])"}) {
        writeFile(content);
        EXPECT_TRUE(cache.load().isEmpty()) << content.constData();
    }
    // The same good day loads alone, so the empty result above was due to its neighbour.
    writeFile("[" + valid + "]");
    EXPECT_EQ(cache.load().size(), 1);
}

TEST_F(ScheduleCacheTest, MergeKeepsOneDayPerCalendarDayInDateOrder)
{
    cache.merge({day(12, 16, 0, "C"), day(12, 14, 0, "A"), day(12, 15, 0, "B")});
    QList<DaySchedule> stored = cache.load();
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[0], day(12, 14, 0, "A"));
    EXPECT_EQ(stored[2], day(12, 16, 0, "C"));
    FileIO::waitForWrites();
    EXPECT_FALSE(FileIO::readAll(cache.file()).contains('\n')); // compact

    // A fresh day replaces the stored one whole, even without blocks; of two fresh
    // entries for one day the later wins, with its own time of day.
    cache.merge({day(12, 15, 9, "D", 0), day(12, 16, 8, nullptr), day(12, 16, 10, "B", 2)});
    stored = cache.load();
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[1], day(12, 15, 9, "D", 0));
    EXPECT_EQ(stored[2], day(12, 16, 10, "B", 2));

    // Another account has a file of its own.
    signIn(QStringLiteral("sam@example.org"));
    EXPECT_TRUE(cache.load().isEmpty());
}

TEST_F(ScheduleCacheTest, EmptyMergeRewritesSortedAndEmptySaveWritesNothing)
{
    cache.save({day(12, 16, 0, "C"), day(12, 14, 0, "A"), day(12, 14, 9, "B")});
    EXPECT_EQ(cache.load().size(), 3); // stored as given
    cache.merge({});
    // Merging nothing still tidies the stored list: the two entries for December 14 shrink to B,
    // and the days come out in order.
    EXPECT_EQ(cache.load(), (QList<DaySchedule>{day(12, 14, 9, "B"), day(12, 16, 0, "C")}));

    FileIO::waitForWrites();
    const QByteArray before = FileIO::readAll(cache.file());
    cache.save({});
    // Without this wait, a write wrongly queued by the empty save could land after the comparison
    // and go unnoticed.
    FileIO::waitForWrites();
    EXPECT_EQ(FileIO::readAll(cache.file()), before);
}

} // namespace
