/*
 * Drives ReminderScheduler through its pending file and a clock the tests control. Each test adds
 * timed requests, moves the clock or starts a running one, calls checkDue() and compares what the
 * fired signal carried with what is still pending. A restart is played by destroying one scheduler
 * and building another on the same path, so the file is all they share.
 */
#include "notifications/ReminderScheduler.h"
#include "support/TestEnvironment.h"
#include "support/ManualWallClock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>

#include "util/FileIO.h"

#include <gtest/gtest.h>

namespace {

using TestEnvironment::local;

NotificationRequest timed(const QString &id, const QDateTime &at)
{
    return NotificationRequest{id, "Band in 2 minutes", QStringLiteral("Period 9 \u00B7 starts at 4:00 PM"),
                               true, NotificationRequest::Level::timeSensitive, at};
}

class ReminderSchedulerTest : public ::testing::Test
{
protected:
    // The schedulers' clock: the manual one, or the running one a test sets.
    Profile::NowSource now()
    {
        // Reads `running` at each call, so a scheduler built while the manual clock ruled follows
        // the running one as soon as a test sets it.
        return [this] { return running ? running() : wallClock.now(); };
    }

    QStringList firedIds(const QSignalSpy &spy)
    {
        QStringList ids;
        for (const QList<QVariant> &args : spy)
            ids.append(args.at(0).value<NotificationRequest>().identifier);
        return ids;
    }

    const QString path = TestEnvironment::freshFolder("scheduler") + "/Brevant/pending.json";
    ManualWallClock wallClock{local(2026, 9, 16, 8, 0)};
    Profile::NowSource running;
};

} // namespace

TEST_F(ReminderSchedulerTest, PendingRequestsSurviveARestartAndFireAtTheirTime)
{
    {
        ReminderScheduler scheduler(path, now());
        scheduler.add(timed("brevant.block.A-1.0", local(2026, 9, 16, 8, 48)));
        scheduler.add(timed("brevant.block.B-2.0", local(2026, 9, 16, 9, 38)));
        scheduler.add(timed("other", local(2026, 9, 16, 10, 0)));
        scheduler.remove({"other"});
        // In QFileDevice's flags 0x0070 covers the group and 0x0007 all others, so the file must
        // be open to its owner alone.
        EXPECT_EQ(QFile::permissions(path) & 0x0077, QFileDevice::Permissions());
    }
    ReminderScheduler scheduler(path, now());
    EXPECT_EQ(scheduler.pendingIdentifiers(), (QStringList{"brevant.block.A-1.0", "brevant.block.B-2.0"}));
    EXPECT_EQ(scheduler.pending().first(), timed("brevant.block.A-1.0", local(2026, 9, 16, 8, 48)));

    QSignalSpy fired(&scheduler, &ReminderScheduler::fired);
    scheduler.checkDue();
    EXPECT_EQ(fired.count(), 0);

    // A running clock 0.3 s before the first fire time: the timer fires it unasked.
    const QDateTime base = local(2026, 9, 16, 8, 47, 59).addMSecs(700);
    QElapsedTimer elapsed;
    elapsed.start();
    // Captures by value: the timer has to be started before this line, since the lambda keeps its
    // own copy.
    running = [=] { return base.addMSecs(elapsed.elapsed()); };
    scheduler.checkDue();
    ASSERT_TRUE(fired.wait(2000));
    EXPECT_EQ(firedIds(fired), QStringList{"brevant.block.A-1.0"});
    EXPECT_EQ(scheduler.pendingIdentifiers(), QStringList{"brevant.block.B-2.0"});
    // A further scheduler reads the file while the second one still lives, which proves that
    // firing had already been saved.
    EXPECT_EQ(ReminderScheduler(path, now()).pendingIdentifiers(), QStringList{"brevant.block.B-2.0"});
}

TEST_F(ReminderSchedulerTest, MissedByMoreThanAMinuteIsDropped)
{
    ReminderScheduler scheduler(path, now());
    scheduler.add(timed("late", local(2026, 9, 16, 8, 10)));
    scheduler.add(timed("in-grace", local(2026, 9, 16, 8, 11)));
    scheduler.add(timed("future", local(2026, 9, 16, 9, 0)));
    QSignalSpy fired(&scheduler, &ReminderScheduler::fired);
    // At 8:12:00 "late" is 120 s overdue and is dropped, "in-grace" is exactly 60 s overdue and
    // still fires, and "future" stays pending.
    wallClock.set(local(2026, 9, 16, 8, 12, 0));
    scheduler.checkDue();
    EXPECT_EQ(firedIds(fired), QStringList{"in-grace"});
    EXPECT_EQ(scheduler.pendingIdentifiers(), QStringList{"future"});
}

TEST_F(ReminderSchedulerTest, ReplacesTheSameIdentifierAndKeepsUnreadableFilesAside)
{
    {
        ReminderScheduler scheduler(path, now());
        scheduler.add(timed("a", local(2026, 9, 16, 9)));
        scheduler.add(timed("a", local(2026, 9, 16, 10)));
        ASSERT_EQ(scheduler.pending().size(), 1);
        EXPECT_EQ(scheduler.pending().first().fireDate, local(2026, 9, 16, 10));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("{not json");
    file.close();
    ReminderScheduler scheduler(path, now());
    EXPECT_TRUE(scheduler.pendingIdentifiers().isEmpty());
    // The broken text must survive as one kept copy, not just give way to an empty list.
    EXPECT_EQ(FileIO::keptCopies(path).size(), 1);
}
