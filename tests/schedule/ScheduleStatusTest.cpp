/*
 * Asks ScheduleStatus::at for the status of a day at chosen minutes and compares whole values, so
 * the kind, the block, the next block and the start of a gap must all match. The helpers put
 * blocks and moments on the same date, which leaves only the clock time to vary. The cases cover
 * ordinary days, touching blocks, split blocks and blocks that overlap.
 */
#include "data/ScheduleStatus.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using TestEnvironment::local;

BellBlock block(const QString &name, int startHour, int startMinute, int endHour, int endMinute)
{
    return BellBlock{name, local(2026, 9, 14, startHour, startMinute), local(2026, 9, 14, endHour, endMinute),
                     QStringLiteral("Course"), QStringLiteral("Teacher"), QStringLiteral("101")};
}

QDateTime at(int hour, int minute)
{
    return local(2026, 9, 14, hour, minute);
}

} // namespace

// Readable failures: the case and the blocks' names.
void PrintTo(const ScheduleStatus &status, std::ostream *out)
{
    // Indexed by the numeric value of the kind, so the names must stand in the enum's order and a
    // new kind needs an entry here.
    static const char *kinds[] = {"beforeSchool", "inBlock", "passing", "lunch", "noSchool", "afterSchool"};
    *out << kinds[int(status.kind)];
    if (status.block)
        *out << " block=" << status.block->name.toStdString();
    if (status.next)
        *out << " next=" << status.next->name.toStdString();
    if (status.from)
        *out << " from=" << status.from->toString(Qt::ISODate).toStdString();
}

TEST(ScheduleStatus, FourBlockDayAtEveryBoundary)
{
    const BellBlock b1 = block(QStringLiteral("Period 1"), 8, 0, 8, 50);
    const BellBlock b2 = block(QStringLiteral("Period 2"), 8, 55, 9, 45);
    const BellBlock b3 = block(QStringLiteral("Period 3"), 9, 50, 10, 40);
    const BellBlock b4 = block(QStringLiteral("Period 4"), 11, 15, 12, 5);
    // Given out of order: the day sorts its blocks by start.
    const DaySchedule day(local(2026, 9, 14), QStringLiteral("A"), {b3, b1, b4, b2});

    // A block includes its start and excludes its end: 8:49 is still in Period 1, 8:50 is already
    // passing. A gap carries the coming block and the end of the one before, so 8:50 and 8:54 give
    // the same value. The gap after Period 3, from 10:40 to 11:15, is lunch. In the last block
    // there is no next one, and from its end at 12:05 school is over.
    const struct {
        int hour;
        int minute;
        ScheduleStatus expected;
    } cases[] = {
        {0, 0, ScheduleStatus::beforeSchool(b1)},
        {7, 59, ScheduleStatus::beforeSchool(b1)},
        {8, 0, ScheduleStatus::inBlock(b1, b2)},
        {8, 49, ScheduleStatus::inBlock(b1, b2)},
        {8, 50, ScheduleStatus::passing(b2, b1.end)},
        {8, 54, ScheduleStatus::passing(b2, b1.end)},
        {8, 55, ScheduleStatus::inBlock(b2, b3)},
        {9, 45, ScheduleStatus::passing(b3, b2.end)},
        {9, 50, ScheduleStatus::inBlock(b3, b4)},
        {10, 40, ScheduleStatus::lunch(b4, b3.end)},
        {11, 0, ScheduleStatus::lunch(b4, b3.end)},
        {11, 15, ScheduleStatus::inBlock(b4, std::nullopt)},
        {12, 4, ScheduleStatus::inBlock(b4, std::nullopt)},
        {12, 5, ScheduleStatus::afterSchool()},
        {23, 59, ScheduleStatus::afterSchool()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ScheduleStatus::at(at(c.hour, c.minute), day), c.expected) << c.hour << ":" << c.minute;

    // A day without blocks is noSchool at 10:00, not beforeSchool or afterSchool.
    EXPECT_EQ(ScheduleStatus::at(at(10, 0), DaySchedule(local(2026, 9, 14), std::nullopt, {})),
              ScheduleStatus::noSchool());
}

TEST(ScheduleStatus, TouchingBlocksAndGapsWithoutLunch)
{
    const BellBlock b3 = block(QStringLiteral("Period 3"), 9, 0, 9, 50);
    const BellBlock b4 = block(QStringLiteral("Period 4"), 9, 50, 10, 40);
    const DaySchedule touching(local(2026, 9, 14), std::nullopt, {b3, b4});
    // 9:50 is both the end of Period 3 and the start of Period 4; the starting block wins and no
    // passing moment appears between them.
    EXPECT_EQ(ScheduleStatus::at(at(9, 50), touching), ScheduleStatus::inBlock(b4, std::nullopt));

    // A label without digits before a gap is passing time, never lunch.
    const BellBlock homeroom = block(QStringLiteral("Homeroom"), 8, 0, 8, 10);
    const BellBlock b1 = block(QStringLiteral("Period 1"), 8, 15, 9, 0);
    const DaySchedule noDigits(local(2026, 9, 14), std::nullopt, {homeroom, b1});
    EXPECT_EQ(ScheduleStatus::at(at(8, 12), noDigits), ScheduleStatus::passing(b1, homeroom.end));

    // Both halves of a split third block are followed by lunch.
    const BellBlock b3a = block(QStringLiteral("3A"), 10, 0, 10, 30);
    const BellBlock b3b = block(QStringLiteral("3B"), 10, 40, 11, 0);
    const BellBlock b5 = block(QStringLiteral("Period 5"), 11, 30, 12, 0);
    const DaySchedule split(local(2026, 9, 14), std::nullopt, {b3a, b3b, b5});
    // The gap from 10:30 to 10:40 lasts ten minutes and is still lunch: the label before the gap
    // decides, not its length.
    EXPECT_EQ(ScheduleStatus::at(at(10, 35), split), ScheduleStatus::lunch(b3b, b3a.end));
    EXPECT_EQ(ScheduleStatus::at(at(11, 10), split), ScheduleStatus::lunch(b5, b3b.end));
}

TEST(ScheduleStatus, LastListedBlockEndsTheDay)
{
    const BellBlock longBlock = block(QStringLiteral("Period 1"), 8, 0, 13, 0);
    const BellBlock shortBlock = block(QStringLiteral("Period 2"), 9, 0, 10, 0);
    const DaySchedule day(local(2026, 9, 14), std::nullopt, {longBlock, shortBlock});
    // Both blocks are running at 9:30. The one that starts first is reported, and the other is its
    // next block although it began at 9:00.
    EXPECT_EQ(ScheduleStatus::at(at(9, 30), day), ScheduleStatus::inBlock(longBlock, shortBlock));
    // Period 2 starts last, so its end at 10:00 closes the day even though Period 1 is listed
    // until 13:00.
    EXPECT_EQ(ScheduleStatus::at(at(10, 0), day), ScheduleStatus::afterSchool());
    EXPECT_EQ(ScheduleStatus::at(at(12, 0), day), ScheduleStatus::afterSchool());
}
