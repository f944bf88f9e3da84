/*
 * Checks how school days become timed reminders: which blocks get one, when it fires, and what its
 * id, title and body say. The cases build days with block() or monday() and pass them to
 * BlockReminders::plan with a lead in minutes, the current time, quiet hours and muted courses.
 * Because the current time is an argument, the results don't depend on when the tests run.
 */
#include "notifications/BlockReminders.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

using TestEnvironment::local;

// Without a room, the reminder's body leaves that part out, as Period 2 shows in WorkedExample.
BellBlock block(const QString &name, const QDateTime &start, const QString &course,
                const QString &room = {})
{
    return BellBlock{name, start, start.addSecs(45 * 60), course, QStringLiteral("Teacher"), room};
}

// Monday 14 September 2026.
DaySchedule monday()
{
    // Period 1 starts at 8:01, so with a 2-minute lead it would fire at 7:59 and is already past
    // for cases that plan at 8:00. Three of the four blocks remain. Lunch has no course, so its
    // title falls back to the block's name.
    return DaySchedule(local(2026, 9, 14, 8), QStringLiteral("A"),
                       {block("Period 1", local(2026, 9, 14, 8, 1), "Algebra II", "214"),
                        block("Period 2", local(2026, 9, 14, 8, 50), "AP Chemistry"),
                        block("Period 3", local(2026, 9, 14, 9, 40), "English 11", "108"),
                        block("Lunch", local(2026, 9, 14, 11, 30), "")});
}

const QuietHours nightQuiet{true, 22, 7, false};

} // namespace

TEST(BlockRemindersTest, WorkedExample)
{
    const QList<PlannedReminder> plan =
        BlockReminders::plan({monday()}, 2, local(2026, 9, 14, 8, 0), nightQuiet, {});
    const QList<PlannedReminder> expected{
        {"brevant.block.Period 2-" + QString::number(local(2026, 9, 14, 8, 50).toSecsSinceEpoch()) + ".0",
         local(2026, 9, 14, 8, 48), "AP Chemistry in 2 minutes",
         QStringLiteral("Period 2 \u00B7 starts at 8:50 AM")},
        {"brevant.block.Period 3-" + QString::number(local(2026, 9, 14, 9, 40).toSecsSinceEpoch()) + ".0",
         local(2026, 9, 14, 9, 38), "English 11 in 2 minutes",
         QStringLiteral("Period 3 \u00B7 Room 108 \u00B7 starts at 9:40 AM")},
        {"brevant.block.Lunch-" + QString::number(local(2026, 9, 14, 11, 30).toSecsSinceEpoch()) + ".0",
         local(2026, 9, 14, 11, 28), "Lunch in 2 minutes",
         QStringLiteral("Lunch \u00B7 starts at 11:30 AM")},
    };
    EXPECT_EQ(plan, expected);
    // The ids above are computed from local(); this literal pins the number itself. 1789390200 is
    // 12:50 UTC, so it holds only while local() is four hours behind UTC on that date.
    EXPECT_EQ(plan.first().id, "brevant.block.Period 2-1789390200.0");
}

TEST(BlockRemindersTest, QuietHoursAndWeekendsSilence)
{
    const QDateTime now = local(2026, 9, 14, 8, 0);
    // The three reminders still ahead fire at 8:48, 9:38 and 11:28, all between 8 and 12.
    EXPECT_TRUE(BlockReminders::plan({monday()}, 2, now, {true, 8, 12, false}, {}).isEmpty());
    // Equal hours silence nothing, even when enabled.
    EXPECT_EQ(BlockReminders::plan({monday()}, 2, now, {true, 8, 8, false}, {}).size(), 3);

    DaySchedule saturday = monday();
    saturday.date = local(2026, 9, 19, 8);
    for (BellBlock &b : saturday.blocks)
        b.start = b.start.addDays(5);
    // The weekend switch silences Saturday even with the quiet hours turned off.
    EXPECT_TRUE(BlockReminders::plan({saturday}, 2, now, {false, 8, 8, true}, {}).isEmpty());
    // Now is still Monday, so Saturday's 7:59 reminder for Period 1 lies ahead and counts too:
    // four, not three.
    EXPECT_EQ(BlockReminders::plan({saturday}, 2, now, nightQuiet, {}).size(), 4);
}

TEST(BlockRemindersTest, FireTimeMustBeStrictlyAfterNow)
{
    const QDateTime start = local(2026, 9, 14, 8, 50);
    const DaySchedule day(start, std::nullopt, {block("Period 2", start, "AP Chemistry")});
    // The reminder is due at 8:48:00. Planning at that very second gives nothing; one second
    // earlier gives one.
    EXPECT_TRUE(BlockReminders::plan({day}, 2, start.addSecs(-120), {}, {}).isEmpty());
    EXPECT_EQ(BlockReminders::plan({day}, 2, start.addSecs(-121), {}, {}).size(), 1);
    // Zero lead fires at the start itself.
    const auto zero = BlockReminders::plan({day}, 0, start.addSecs(-1), {}, {});
    ASSERT_EQ(zero.size(), 1);
    EXPECT_EQ(zero.first().fireDate, start);
    EXPECT_EQ(zero.first().title, "AP Chemistry in 0 minutes");
    EXPECT_EQ(BlockReminders::plan({day}, 1, start.addSecs(-61), {}, {}).first().title,
              "AP Chemistry in 1 minute");
}

TEST(BlockRemindersTest, DuplicatesMutingAndEmptyNames)
{
    const QDateTime start = local(2026, 9, 14, 10, 0);
    const DaySchedule day(start, std::nullopt,
                          {block("Period 4", start, "Chemistry Honors"), block("Period 4", start, "Other"),
                           block("Period 5", start, "Biology"), block("", start, "")});
    const QDateTime now = local(2026, 9, 14, 7, 0);
    // The day is passed twice and holds Period 4 twice at one start. Ids are made of name and
    // start, so these collide and the first one wins.
    const auto plan = BlockReminders::plan({day, day}, 2, now, {}, {});
    ASSERT_EQ(plan.size(), 3);
    EXPECT_EQ(plan.at(0).title, "Chemistry Honors in 2 minutes");
    EXPECT_EQ(plan.at(1).title, "Biology in 2 minutes");
    EXPECT_EQ(plan.at(2).title, " in 2 minutes");
    EXPECT_EQ(plan.at(2).body, QStringLiteral(" \u00B7 starts at 10:00 AM"));

    // Muted blocks go before duplicates do: with Chemistry Honors muted, the second Period 4 takes
    // its place.
    const auto muted = BlockReminders::plan({day}, 2, now, {}, {"chemistry", "???"});
    ASSERT_EQ(muted.size(), 3);
    EXPECT_EQ(muted.at(0).title, "Other in 2 minutes");
}

TEST(BlockRemindersTest, KeepsTheFiftyEarliestAcrossDaysInAnyOrder)
{
    QList<DaySchedule> days;
    // Six days of ten blocks make 60 reminders, handed over latest day first. Cutting to 50 before
    // sorting would lose the 14th instead of the 19th. The right cut ends with the 17:00 block of
    // the 18th, at 16:58.
    for (int d = 5; d >= 0; --d) {
        QList<BellBlock> blocks;
        for (int b = 0; b < 10; ++b)
            blocks.append(block(QStringLiteral("Period %1").arg(b), local(2026, 9, 14 + d, 8 + b), "Course"));
        days.append(DaySchedule(local(2026, 9, 14 + d, 8), std::nullopt, blocks));
    }
    const auto plan = BlockReminders::plan(days, 2, local(2026, 9, 13), {}, {});
    ASSERT_EQ(plan.size(), 50);
    EXPECT_EQ(plan.first().fireDate, local(2026, 9, 14, 7, 58));
    EXPECT_EQ(plan.last().fireDate, local(2026, 9, 18, 16, 58));
    EXPECT_TRUE(std::is_sorted(plan.begin(), plan.end(),
                               [](const auto &a, const auto &b) { return a.fireDate < b.fireDate; }));
}

TEST(BlockRemindersTest, TwentyFourHourTimesAndHugeLeads)
{
    const auto plan = BlockReminders::plan({monday()}, 2, local(2026, 9, 14, 8, 0), nightQuiet, {}, true);
    ASSERT_FALSE(plan.isEmpty());
    EXPECT_EQ(plan.first().body, QStringLiteral("Period 2 \u00B7 starts at 08:50"));
    // A lead of billions of minutes neither overflows nor plans anything.
    EXPECT_TRUE(BlockReminders::plan({monday()}, std::numeric_limits<int>::max(),
                                     local(2026, 9, 14, 8, 0), {}, {}).isEmpty());
}
