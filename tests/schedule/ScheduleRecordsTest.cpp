/*
 * Checks the rules that BellBlock and DaySchedule keep as plain values: what is read out of a
 * block's name, how the id is written, how a day orders its blocks, and which JSON is accepted.
 * The blocks come from one helper that leaves course, teacher and room empty, so a test names only
 * what it is about.
 */
#include "models/Schedule.h"

#include "support/TestEnvironment.h"

#include <QJsonDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

BellBlock named(const QString &name, const QDateTime &start = TestEnvironment::local(2026, 9, 14, 8))
{
    return BellBlock{name, start, start.addSecs(3000), QString(), QString(), QString()};
}

} // namespace

TEST(ScheduleRecords, NumberIsTheFirstRunOfDigits)
{
    // In "Block 3B12" the run ends at the B, giving 3, not 312. Twenty nines do not fit in a
    // qint64, so the result is no number instead of a wrapped one.
    const struct {
        const char *name;
        std::optional<qint64> number;
    } cases[] = {
        {"Period 3", 3},   {"Block 3B12", 3},  {"Period 10", 10},
        {"Homeroom", std::nullopt},             {"Block 99999999999999999999", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(named(QString::fromUtf8(c.name)).number(), c.number) << c.name;
    // The argument is the block before the gap. "3A" counts through its number 3, while "Lunch"
    // has no digits and so does not count.
    EXPECT_FALSE(DaySchedule::isLunchGap(named(QStringLiteral("Lunch"))));
    EXPECT_TRUE(DaySchedule::isLunchGap(named(QStringLiteral("3A"))));
}

TEST(ScheduleRecords, IdentityWritesSecondsWithAFraction)
{
    const QDateTime start = QDateTime::fromSecsSinceEpoch(1757595600, QTimeZone::utc());
    EXPECT_EQ(named(QStringLiteral("Period 1"), start).id(), QStringLiteral("Period 1-1757595600.0"));
    EXPECT_EQ(named(QStringLiteral("Period 1"), start.addMSecs(500)).id(), QStringLiteral("Period 1-1757595600.5"));
}

TEST(ScheduleRecords, DaySortsBlocksStablyByStart)
{
    const QDateTime eight = TestEnvironment::local(2026, 9, 14, 8);
    const BellBlock late = named(QStringLiteral("Late"), eight.addSecs(3600));
    const BellBlock first = named(QStringLiteral("First"), eight);
    const BellBlock second = named(QStringLiteral("Second"), eight);
    // First and Second both start at 8:00 and must keep their given order; an unstable sort could
    // swap them.
    const DaySchedule day(eight, std::nullopt, {late, first, second});
    EXPECT_EQ(day.blocks, (QList<BellBlock>{first, second, late}));
    EXPECT_TRUE(day.isSchoolDay());
    EXPECT_FALSE(DaySchedule(eight, std::nullopt, {}).isSchoolDay());
    EXPECT_NE(DaySchedule(eight, std::nullopt, {}), DaySchedule(eight, QStringLiteral("A"), {}));
}

TEST(ScheduleRecords, JsonLetterIsOptionalAndBlockKeysRequired)
{
    // Text that does not parse becomes an empty object here, so a typo in a test's JSON would look
    // like a rejected day.
    const auto read = [](const char *json) {
        return DaySchedule::fromJson(QJsonDocument::fromJson(json).object());
    };
    const char *block = R"({"name":"P1","start":"2026-09-14T12:00:00Z","end":"2026-09-14T12:50:00Z",
                            "course":"Art","teacher":"Lee","room":"12"})";
    const auto withNull = read(QByteArray(R"({"date":"2026-09-14T04:00:00Z","letter":null,"blocks":[)") + block + "]}");
    ASSERT_TRUE(withNull);
    EXPECT_FALSE(withNull->letter);
    ASSERT_EQ(withNull->blocks.size(), 1);
    EXPECT_EQ(withNull->blocks[0].room, QStringLiteral("12"));
    EXPECT_FALSE(read(R"({"date":"2026-09-14T04:00:00Z","blocks":[]})")->letter);
    // The block lacks "room", and that rejects the whole day, not just the block.
    EXPECT_FALSE(read(R"({"date":"2026-09-14T04:00:00Z","blocks":[{"name":"P1","start":"2026-09-14T12:00:00Z",
                          "end":"2026-09-14T12:50:00Z","course":"Art","teacher":"Lee"}]})"));

    const DaySchedule day(TestEnvironment::local(2026, 9, 14), QStringLiteral("B"),
                          {named(QStringLiteral("P1"), TestEnvironment::local(2026, 9, 14, 8))});
    EXPECT_EQ(DaySchedule::fromJson(day.toJson()), day);
}
