#include "data/History.h"

#include "support/AwaitTask.h"
#include "support/TestEnvironment.h"
#include "util/FileIO.h"
#include "util/OrderedJson.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

namespace {

Snapshot snapshot(int sync, int assignments = 3)
{
    Snapshot s;
    s.takenAt = TestEnvironment::local(2026, 3, 1, 8, 0).addSecs(sync * 3600);
    s.overallAverage = 80 + sync * 0.25;
    s.courseAverages = {{QStringLiteral("Chemistry"), 90 - sync * 0.5}, {QStringLiteral("Art"), 95}};
    for (int i = 0; i < assignments; ++i)
        s.assignmentResults.insert(QStringLiteral("Chemistry|Lab \"%1\"").arg(i),
                                   QStringLiteral("Graded|%1 / 10").arg((i + sync) % 11));
    return s;
}

// The file as the one-piece writer lays it out: every snapshot serialised, then indented.
QByteArray wholeFile(const QList<Snapshot> &snapshots)
{
    QList<QByteArray> elements;
    for (const Snapshot &s : snapshots)
        elements.append(*s.toJson());
    return OrderedJson::indented(OrderedJson::array(elements));
}

class HistoryKeptCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(History::directory()).removeRecursively();
    }
    void TearDown() override
    {
        History::clear();
    }

    // When the writes happen; an unreadable file kept aside is stamped with it.
    static QDateTime writtenAt() { return TestEnvironment::local(2026, 3, 5, 14, 7, 30); }
};

} // namespace

TEST_F(HistoryKeptCopy, AppendWritesTheSameFileAsTheWholeWriter)
{
    QList<Snapshot> all;
    for (int sync = 0; sync < 3; ++sync)
        all.append(snapshot(sync));
    History::save(all, writtenAt());
    EXPECT_EQ(FileIO::readAll(History::snapshotsFile()), wholeFile(all));

    // Appends reuse what the file holds and drop the oldest beyond 90.
    for (int sync = 3; sync < History::maxSnapshots + 4; ++sync) {
        all.append(snapshot(sync, 1 + sync % 4));
        History::append(all.last(), writtenAt());
    }
    const QList<Snapshot> kept = all.mid(all.size() - History::maxSnapshots);
    EXPECT_EQ(FileIO::readAll(History::snapshotsFile()), wholeFile(kept));
    EXPECT_EQ(History::loadSnapshots().size(), History::maxSnapshots);
    EXPECT_EQ(History::loadSnapshots().first().takenAt, kept.first().takenAt);

    // A list that is not the stored one plus one is written whole, and just as well.
    const QList<Snapshot> other{snapshot(200), kept.at(5), snapshot(201)};
    History::save(other, writtenAt());
    EXPECT_EQ(FileIO::readAll(History::snapshotsFile()), wholeFile(other));
    History::save({}, writtenAt());
    EXPECT_EQ(FileIO::readAll(History::snapshotsFile()), QByteArray("[]\n"));
}

TEST_F(HistoryKeptCopy, OwnWritesAreServedFromMemory)
{
    History::append(snapshot(0), writtenAt());
    History::append(snapshot(1), writtenAt());
    const QList<Snapshot> first = History::loadSnapshots();
    EXPECT_TRUE(first.isSharedWith(History::loadSnapshots()));
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(History::latest()->overallAverage, snapshot(1).overallAverage);
    // The feed too, though every read hands out new ids.
    History::accumulate({ChangeEvent{QUuid::createUuid(), QStringLiteral("Lab graded"), QStringLiteral("Mar 5, 2:07 PM"),
                                     QStringLiteral("star.fill"), Tint::green}}, writtenAt());
    EXPECT_EQ(History::loadEvents().first().title, QStringLiteral("Lab graded"));
}

TEST_F(HistoryKeptCopy, ChangesOnDiskAreRead)
{
    History::append(snapshot(0), writtenAt());
    ASSERT_EQ(History::loadSnapshots().size(), 1);

    // Rewritten in place by someone else, at the same size; the file's time tells. (Within
    // one tick of the file clock after our own write, a same-size rewrite would not.)
    QByteArray text = FileIO::readAll(History::snapshotsFile());
    const QByteArray rewritten = QByteArray(text).replace("\"Art\": 95", "\"Art\": 97");
    ASSERT_EQ(rewritten.size(), text.size());
    {
        QFile file(History::snapshotsFile());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(rewritten);
        file.flush();
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(History::latest()->courseAverages.value(QStringLiteral("Art")), 97);

    // Replaced, then removed.
    ASSERT_TRUE(FileIO::writeAtomically(History::snapshotsFile(), wholeFile({snapshot(0), snapshot(1)}), true));
    EXPECT_EQ(History::loadSnapshots().size(), 2);
    QFile::remove(History::snapshotsFile());
    EXPECT_TRUE(History::loadSnapshots().isEmpty());
}

TEST_F(HistoryKeptCopy, PreloadDecodesOffTheCallersThread)
{
    const QList<Snapshot> stored{snapshot(0), snapshot(1, 40)};
    ASSERT_TRUE(FileIO::writeAtomically(History::snapshotsFile(), wholeFile(stored), true));
    AwaitTask::run(History::preload());
    ASSERT_EQ(History::loadSnapshots().size(), 2);
    EXPECT_EQ(History::loadSnapshots().last().assignmentResults, stored.last().assignmentResults);
    History::append(snapshot(2), writtenAt());
    EXPECT_EQ(FileIO::readAll(History::snapshotsFile()), wholeFile({snapshot(0), snapshot(1, 40), snapshot(2)}));

    // Nothing to read: finishes at once.
    History::clear();
    AwaitTask::run(History::preload());
    EXPECT_TRUE(History::loadSnapshots().isEmpty());
}

TEST_F(HistoryKeptCopy, AppendInBackgroundWritesWhatAppendWrites)
{
    const QList<Snapshot> stored{snapshot(0), snapshot(1, 40)};
    ASSERT_TRUE(FileIO::writeAtomically(History::snapshotsFile(), wholeFile(stored), true));
    AwaitTask::run(History::appendInBackground(snapshot(2), writtenAt()));
    EXPECT_EQ(FileIO::readAll(History::snapshotsFile()), wholeFile({snapshot(0), snapshot(1, 40), snapshot(2)}));
    ASSERT_EQ(History::loadSnapshots().size(), 3);
    EXPECT_EQ(History::latest()->assignmentResults, snapshot(2).assignmentResults);

    // A snapshot that cannot be written leaves the file as it was.
    Snapshot broken = snapshot(3);
    broken.overallAverage = std::nan("");
    AwaitTask::run(History::appendInBackground(broken, writtenAt()));
    EXPECT_EQ(History::loadSnapshots().size(), 3);

    // Clearing while the write is under way leaves no history behind, whichever comes first.
    QCoro::Task<> writing = History::appendInBackground(snapshot(4), writtenAt());
    History::clear();
    AwaitTask::run(std::move(writing));
    EXPECT_FALSE(QFile::exists(History::snapshotsFile()));
    EXPECT_TRUE(History::loadSnapshots().isEmpty());
}
