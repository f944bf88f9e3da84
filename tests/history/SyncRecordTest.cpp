// The history work of a sync, done on the history's worker: what it writes and hands back,
// its order among other writes, and the caller's thread staying free while it runs.
#include "data/History.h"

#include "support/AwaitTask.h"
#include "support/GradeBuilders.h"
#include "support/TestEnvironment.h"
#include "util/FileIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>

#include <sys/resource.h>

namespace {

// The data folder these tests keep the history in, as a profile names it.
const QString &folder()
{
    static const QString path = TestEnvironment::freshFolder(QStringLiteral("data"));
    return path;
}

QList<Course> courses(double shift)
{
    return {TestData::course(QStringLiteral("Chemistry")).average(90 + shift).build(),
            TestData::course(QStringLiteral("Art")).average(95).build(),
            TestData::course(QStringLiteral("History")).average(82 - shift).build()};
}

QList<Assignment> assignments(int count, int shift)
{
    QList<Assignment> list;
    for (int i = 0; i < count; ++i) {
        auto a = TestData::assignment(QStringLiteral("Lab %1").arg(i)).course(i % 2 ? QStringLiteral("Art")
                                                                                     : QStringLiteral("Chemistry"));
        list.append((i % 7 == 0 ? a.status(AssignmentStatus::missing) : a.graded((i + shift) % 11, 10)).build());
    }
    return list;
}

QDateTime at(int hour)
{
    return TestEnvironment::local(2026, 3, 5, hour, 7, 30);
}

// A feed's events without their ids, which every read makes anew.
QJsonArray withoutIds(const QList<ChangeEvent> &events)
{
    QJsonArray out;
    for (const ChangeEvent &event : events) {
        QJsonObject object = event.toJson();
        object.remove(QStringLiteral("id"));
        out.append(object);
    }
    return out;
}

QJsonArray withoutIds(const QByteArray &feedFile)
{
    QJsonArray out;
    for (const QJsonValue &value : QJsonDocument::fromJson(feedFile).array()) {
        QJsonObject object = value.toObject();
        object.remove(QStringLiteral("id"));
        out.append(object);
    }
    return out;
}

QList<std::pair<QString, double>> points(const QList<TrendPoint> &trend)
{
    QList<std::pair<QString, double>> out;
    for (const TrendPoint &point : trend)
        out.append({point.label, point.value});
    return out;
}

// What a sync recorded before the work moved to the worker: each step on the caller's thread.
History::SyncRecord recordedInPlace(QList<Course> synced, double overall, const QList<Assignment> &list,
                                    const QDateTime &takenAt, bool record)
{
    History::SyncRecord recorded;
    if (const auto previous = History::latest(folder())) {
        for (Course &course : synced) {
            const auto stored = previous->courseAverages.constFind(course.name);
            if (stored != previous->courseAverages.cend() && course.average > 0)
                course.change = std::round((course.average - *stored) * 10) / 10;
        }
    }
    const Snapshot snapshot = Snapshot::build(overall, synced, list, takenAt);
    const QList<ChangeEvent> events = History::diff(History::latest(folder()), snapshot);
    if (record) {
        History::append(folder(), snapshot, takenAt);
        recorded.changes = History::accumulate(folder(), events, takenAt);
    }
    recorded.courses = synced;
    recorded.trend = History::trendSeries(History::loadSnapshots(folder()));
    return recorded;
}

class SyncRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        History::clear(folder());
        QDir(folder()).removeRecursively();
    }
    void TearDown() override
    {
        History::clear(folder());
    }

    // Two earlier syncs in both files.
    static void seed()
    {
        for (int sync = 0; sync < 2; ++sync) {
            const Snapshot snapshot =
                Snapshot::build(85 + sync, courses(-1 - sync), assignments(12, sync), at(8 + sync));
            History::accumulate(folder(), History::diff(History::latest(folder()), snapshot), at(15));
            History::append(folder(), snapshot, at(15));
        }
    }
};

} // namespace

TEST_F(SyncRecord, WritesAndReturnsWhatTheSyncRecordedInPlace)
{
    for (const bool record : {true, false}) {
        SCOPED_TRACE(record ? "recorded" : "not recorded (signed out meanwhile)");
        History::clear(folder());
        seed();
        const QByteArray seededSnapshots = FileIO::readAll(History::snapshotsFile(folder()));
        const QByteArray seededFeed = FileIO::readAll(History::eventsFile(folder()));

        const History::SyncRecord expected = recordedInPlace(courses(0.5), 87.25, assignments(15, 3), at(15), record);
        const QByteArray expectedSnapshots = FileIO::readAll(History::snapshotsFile(folder()));
        const QByteArray expectedFeed = FileIO::readAll(History::eventsFile(folder()));

        // The same state again, read from disk as at the start of a run.
        History::clear(folder());
        ASSERT_TRUE(FileIO::writeAtomically(History::snapshotsFile(folder()), seededSnapshots, true));
        ASSERT_TRUE(FileIO::writeAtomically(History::eventsFile(folder()), seededFeed, true));
        const History::SyncRecord recorded =
            AwaitTask::run(History::recordSync(folder(), courses(0.5), 87.25, assignments(15, 3), at(15), record));

        EXPECT_EQ(FileIO::readAll(History::snapshotsFile(folder())), expectedSnapshots);
        EXPECT_EQ(withoutIds(FileIO::readAll(History::eventsFile(folder()))), withoutIds(expectedFeed));
        EXPECT_EQ(recorded.courses, expected.courses);
        EXPECT_EQ(withoutIds(recorded.changes), withoutIds(expected.changes));
        EXPECT_EQ(points(recorded.trend), points(expected.trend));
        ASSERT_EQ(recorded.trend.size(), record ? 3 : 2);
        EXPECT_EQ(recorded.courses.first().change, std::optional<double>(2.5)) << "against the latest snapshot";
        EXPECT_TRUE(recorded.saved) << "nothing failed";
    }
}

// Something else stands where the data folder or one of the two files belongs (a disk or
// folder that cannot be written): the sync says its record was not kept, and the next
// sync that can write records again, from the baseline when no snapshot was kept.
TEST_F(SyncRecord, ARecordThatCannotBeWrittenIsReportedAndTheNextSyncRecordsAgain)
{
    struct Case {
        const char *name;
        QString blocked;
        bool withAFile; // a file where a folder belongs, else a folder where a file does
        bool snapshotKept;
    };
    const Case cases[] = {
        {"a file in place of the data folder", folder(), true, false},
        {"a folder in place of history.json", History::snapshotsFile(folder()), false, false},
        {"a folder in place of changes.json", History::eventsFile(folder()), false, true},
    };
    const QString baseline = QStringLiteral(u"First Genesis sync — baseline recorded");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        History::clear(folder());
        QDir(folder()).removeRecursively();
        if (c.withAFile)
            ASSERT_TRUE(FileIO::writeAtomically(c.blocked, "not a folder"));
        else
            ASSERT_TRUE(QDir().mkpath(c.blocked));

        const History::SyncRecord failed =
            AwaitTask::run(History::recordSync(folder(), courses(0), 87, assignments(12, 1), at(15), true));
        EXPECT_FALSE(failed.saved);
        EXPECT_EQ(History::loadSnapshots(folder()).size(), c.snapshotKept ? 1 : 0);
        ASSERT_EQ(failed.changes.size(), 1);
        EXPECT_EQ(failed.changes.first().title, baseline);

        if (c.withAFile)
            ASSERT_TRUE(QFile::remove(c.blocked));
        else
            ASSERT_TRUE(QDir(c.blocked).removeRecursively());
        const History::SyncRecord next =
            AwaitTask::run(History::recordSync(folder(), courses(1), 88, assignments(12, 2), at(16), true));
        EXPECT_TRUE(next.saved);
        EXPECT_EQ(History::loadSnapshots(folder()).size(), c.snapshotKept ? 2 : 1);
        EXPECT_EQ(withoutIds(History::loadEvents(folder())), withoutIds(next.changes));
        ASSERT_FALSE(next.changes.isEmpty());
        EXPECT_EQ(next.changes.first().title == baseline, !c.snapshotKept);
    }
}

// A disk with room for the small feed but not for the large history (a file-size limit
// plays the full disk): the syncs that cannot keep their snapshot leave the stored feed
// alone, so the sync that can records each change once; their events were measured
// against a snapshot they could not replace, and every sync after them measures them again.
TEST_F(SyncRecord, SyncsThatCannotKeepTheirSnapshotLeaveTheFeedToTheNextOne)
{
    const auto work = [](double quiz) {
        QList<Assignment> list = assignments(300, 0);
        list.append(TestData::assignment(QStringLiteral("Quiz 4")).course(QStringLiteral("Chemistry")).graded(quiz, 10)
                        .build());
        return list;
    };
    AwaitTask::run(History::recordSync(folder(), courses(0), 87, work(6), at(8), true));
    ASSERT_EQ(History::loadSnapshots(folder()).size(), 1);
    const qint64 feedSize = QFileInfo(History::eventsFile(folder())).size();
    const qint64 historySize = QFileInfo(History::snapshotsFile(folder())).size();
    ASSERT_LT(4 * feedSize, historySize) << "the fixture needs a history much larger than its feed";

    rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = before;
    full.rlim_cur = rlim_t(historySize + historySize / 2);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    // The quiz is graded anew, then once more, while the history cannot grow.
    const History::SyncRecord first = AwaitTask::run(History::recordSync(folder(), courses(0), 87, work(8), at(9), true));
    const History::SyncRecord second = AwaitTask::run(History::recordSync(folder(), courses(0), 87, work(9), at(10), true));
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, ignored);

    EXPECT_FALSE(first.saved);
    EXPECT_FALSE(second.saved);
    EXPECT_EQ(History::loadSnapshots(folder()).size(), 1);
    // Each shows what moved since the kept snapshot, above the stored feed.
    const QString baseline = QStringLiteral(u"First Genesis sync — baseline recorded");
    ASSERT_EQ(second.changes.size(), 2);
    EXPECT_EQ(second.changes.at(0).title, QStringLiteral(u"Quiz 4 updated — 9 / 10"));
    EXPECT_EQ(second.changes.at(1).title, baseline);

    const History::SyncRecord next = AwaitTask::run(History::recordSync(folder(), courses(0), 87, work(9), at(11), true));
    EXPECT_TRUE(next.saved);
    QStringList titles;
    for (const ChangeEvent &event : History::loadEvents(folder()))
        titles.append(event.title);
    EXPECT_EQ(titles, (QStringList{QStringLiteral(u"Quiz 4 updated — 9 / 10"), baseline}));
    EXPECT_EQ(withoutIds(next.changes), withoutIds(History::loadEvents(folder())));
}

TEST_F(SyncRecord, SyncsAskedForBackToBackRunOneAfterTheOther)
{
    seed();
    // Both are queued before either runs; the second must see the first's snapshot and feed.
    QCoro::Task<History::SyncRecord> first = History::recordSync(folder(), courses(0), 87, assignments(12, 5), at(15), true);
    QCoro::Task<History::SyncRecord> second = History::recordSync(folder(), courses(1), 88, assignments(12, 6), at(16), true);
    const History::SyncRecord later = AwaitTask::run(std::move(second));
    const History::SyncRecord earlier = AwaitTask::run(std::move(first));

    const QList<Snapshot> stored = History::loadSnapshots(folder());
    ASSERT_EQ(stored.size(), 4);
    EXPECT_EQ(stored.at(2).takenAt, at(15));
    EXPECT_EQ(stored.at(3).takenAt, at(16));
    EXPECT_EQ(later.courses.first().change, std::optional<double>(1.0)) << "the delta is taken against the first";
    const qsizetype ownEvents = later.changes.size() - earlier.changes.size();
    ASSERT_GT(ownEvents, 0);
    EXPECT_EQ(withoutIds(later.changes.mid(ownEvents)), withoutIds(earlier.changes));
    EXPECT_EQ(withoutIds(History::loadEvents(folder())), withoutIds(later.changes));
    EXPECT_EQ(later.trend.size(), 4);

    // A clear asked for after a queued sync comes after its writes, and leaves nothing.
    QCoro::Task<History::SyncRecord> third = History::recordSync(folder(), courses(2), 89, assignments(12, 7), at(17), true);
    History::clear(folder());
    AwaitTask::run(std::move(third));
    EXPECT_FALSE(QFile::exists(History::snapshotsFile(folder())));
    EXPECT_FALSE(QFile::exists(History::eventsFile(folder())));
    EXPECT_TRUE(History::loadSnapshots(folder()).isEmpty());
}

TEST_F(SyncRecord, CallersThreadKeepsRunningItsEventsMeanwhile)
{
    // A full history of a large student, written by an earlier run: nothing of it is in memory.
    QList<Snapshot> full;
    for (int sync = 0; sync < History::maxSnapshots; ++sync)
        full.append(Snapshot::build(85, courses(0), assignments(600, sync), at(8).addDays(-sync)));
    History::save(folder(), full, at(15));
    const QByteArray file = FileIO::readAll(History::snapshotsFile(folder()));
    History::clear(folder());
    ASSERT_TRUE(FileIO::writeAtomically(History::snapshotsFile(folder()), file, true));

    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] { ++ticks; });
    ticker.start(0);
    const History::SyncRecord recorded =
        AwaitTask::run(History::recordSync(folder(), courses(0), 86, assignments(600, 99), at(15), true));
    ticker.stop();

    // Done here, the work would have held the loop for its whole length: a tick or two at most.
    EXPECT_GT(ticks, 10);
    EXPECT_EQ(History::loadSnapshots(folder()).size(), History::maxSnapshots);
    EXPECT_EQ(History::loadSnapshots(folder()).last().takenAt, at(15));
    EXPECT_FALSE(recorded.changes.isEmpty());
}
