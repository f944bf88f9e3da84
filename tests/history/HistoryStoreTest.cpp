/*
 * Checks what the snapshot history and the change feed write to disk, what they read back, and
 * what becomes of a stored file they cannot read. The tests write through History or put raw bytes
 * in place, then look at the result through the load functions or at the file itself. They share
 * one data folder, which the fixture removes before each test. Course changes are tested through a
 * sync run to its end with recording turned off, so it compares against the stored history without
 * adding to it.
 */
#include "data/History.h"

#include "support/AwaitTask.h"
#include "support/TestEnvironment.h"
#include "util/FileIO.h"
#include "support/GradeBuilders.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// The data folder these tests keep the history in, as a profile names it.
const QString &folder()
{
    // Made once, on the first call, so every helper and test in this file works on the same path.
    static const QString path = TestEnvironment::freshFolder(QStringLiteral("data"));
    return path;
}

// `courses` as a sync returns them, each with its change since the stored history;
// the sync is not recorded.
QList<Course> synced(QList<Course> courses)
{
    // The 90, the empty assignment list and the null time only fill the signature: with the last
    // argument false none of them is stored, and only the courses of the result are used.
    return AwaitTask::run(History::recordSync(folder(), std::move(courses), 90, {}, QDateTime(), false)).courses;
}

Course course(const QString &name, double average, std::optional<double> change = std::nullopt)
{
    return TestData::course(name).average(average).change(change);
}

// Takes the course before the title, though the builder starts from the title; both are strings,
// so swapped arguments would still compile.
Assignment assignment(const QString &course, const QString &title, AssignmentStatus status,
                      std::optional<double> earned = std::nullopt, std::optional<double> possible = std::nullopt)
{
    return TestData::assignment(title).course(course).status(status).points(earned, possible);
}

// Snapshots made without a time all carry the same one, so tests that store several rely on their
// place in the list, not on takenAt.
Snapshot snapshot(double overall, QMap<QString, double> courses = {}, QMap<QString, QString> results = {},
                  const QDateTime &takenAt = TestEnvironment::local(2026, 3, 5, 14, 7))
{
    return Snapshot{takenAt, overall, std::move(courses), std::move(results)};
}

// Each call makes a fresh id, so two events with the same title are still distinct.
ChangeEvent changeEvent(const QString &title)
{
    return ChangeEvent{QUuid::createUuid(), title, QStringLiteral("Mar 5, 2:07 PM"), QStringLiteral("star.fill"),
                       Tint::green};
}

// Goes round History's own writer, so a file can hold text that writer would not produce. The
// folder is created first because SetUp has removed it. A failed ASSERT_TRUE leaves only this
// helper, not the calling test. The file is closed on return, so the bytes are there for the next
// read.
void writeRaw(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class HistoryStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is not made again here: a test starts without it, and the first write has to
        // create it.
        QDir(folder()).removeRecursively();
    }

    // When the writes happen; an unreadable file kept aside is stamped with it.
    static QDateTime writtenAt() { return TestEnvironment::local(2026, 3, 5, 14, 7, 30); }
};

} // namespace

// Pins the literal file names. The other tests here ask History for the paths and would not notice
// a changed name.
TEST_F(HistoryStore, FilesLieInTheNamedFolder)
{
    EXPECT_EQ(History::snapshotsFile(folder()), folder() + QStringLiteral("/history.json"));
    EXPECT_EQ(History::eventsFile(folder()), folder() + QStringLiteral("/changes.json"));
}

TEST_F(HistoryStore, NothingStoredReadsAsEmpty)
{
    EXPECT_TRUE(History::loadSnapshots(folder()).isEmpty());
    EXPECT_FALSE(History::latest(folder()).has_value());
    EXPECT_TRUE(History::loadEvents(folder()).isEmpty());

    // With no snapshot to compare against, a course keeps what it came with: 1.5 stays 1.5, and no
    // change stays no change.
    const QList<Course> courses = synced({course(QStringLiteral("Chemistry"), 91, 1.5), course(QStringLiteral("Art"), 80)});
    EXPECT_EQ(courses[0].change, 1.5);
    EXPECT_FALSE(courses[1].change.has_value());

    History::clear(folder()); // nothing there: no effect, no report
    // Shows too that neither the reads nor the unrecorded sync above created the folder.
    EXPECT_FALSE(QFileInfo::exists(folder()));
}

// Both lists hold two entries under one key, and each map has room for one: 91.24 wins over 50,
// and the graded lab over the missing one. The average is stored unrounded.
TEST_F(HistoryStore, BuildTakesItsTimeAndFirstOfDuplicates)
{
    const QList<Course> courses{course(QStringLiteral("Chemistry"), 91.24), course(QStringLiteral("Chemistry"), 50)};
    const QList<Assignment> assignments{
        assignment(QStringLiteral("Chemistry"), QStringLiteral("Lab 3"), AssignmentStatus::graded, 18, 20),
        assignment(QStringLiteral("Chemistry"), QStringLiteral("Lab 3"), AssignmentStatus::missing),
    };
    const Snapshot s = Snapshot::build(88.5, courses, assignments, writtenAt());
    EXPECT_EQ(s.takenAt, writtenAt());
    EXPECT_EQ(s.overallAverage, 88.5);
    EXPECT_EQ(s.courseAverages, (QMap<QString, double>{{QStringLiteral("Chemistry"), 91.24}}));
    EXPECT_EQ(s.assignmentResults,
              (QMap<QString, QString>{{QStringLiteral("Chemistry|Lab 3"), QStringLiteral("Graded|18 / 20")}}));
}

TEST_F(HistoryStore, ResultValueForms)
{
    // The text is the status, a bar, then the result. Points show whenever they were earned, even
    // under "Not yet graded"; without earned points a graded assignment still reads "Not yet
    // graded" after the bar. A missing one gets its fixed wording, although 0 of 10 is given here.
    const struct {
        Assignment assignment;
        const char *expected;
    } cases[] = {
        {assignment("C", "T", AssignmentStatus::graded, 18, 20), "Graded|18 / 20"},
        {assignment("C", "T", AssignmentStatus::graded, 18.5, 20), "Graded|18.5 / 20"},
        {assignment("C", "T", AssignmentStatus::graded, std::nullopt, 20), "Graded|Not yet graded"},
        {assignment("C", "T", AssignmentStatus::notGraded), "Not yet graded|Not yet graded"},
        {assignment("C", "T", AssignmentStatus::notGraded, 9.5, 10), "Not yet graded|9.5 / 10"},
        {assignment("C", "T", AssignmentStatus::missing, 0, 10), "Missing|Marked missing in Genesis"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Snapshot::resultValue(c.assignment).toStdString(), c.expected);
    // Bars inside the names are not escaped, so a key cannot be split back into course and title.
    EXPECT_EQ(Snapshot::key(assignment("A|B", "Lab|1", AssignmentStatus::graded)), QStringLiteral("A|B|Lab|1"));
}

TEST_F(HistoryStore, FileIsOwnerOnlyPrettyJsonInFixedMemberOrder)
{
    // 14:07 local time is 19:07 UTC on this date, which the file text below must show. The 250 ms
    // are there to be dropped.
    const QDateTime taken = TestEnvironment::local(2026, 3, 5, 14, 7, 0).addMSecs(250);
    History::append(folder(), snapshot(88.25, {{QStringLiteral("Chemistry"), 91.5}},
                             {{QStringLiteral("Chemistry|Lab 3"), QStringLiteral("Graded|18 / 20")}}, taken), writtenAt());

    const QString path = History::snapshotsFile(folder());
    // Qt reports the owner's rights twice, as Owner and as User, when the caller owns the file.
    // Full equality also rules out execute rights and anything for group or others.
    EXPECT_EQ(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    const QByteArray text = FileIO::readAll(path);
    EXPECT_TRUE(text.contains("\n    {\n        \"takenAt\": \"2026-03-05T19:07:00Z\",\n"));
    const qsizetype takenAt = text.indexOf("\"takenAt\"");
    const qsizetype overall = text.indexOf("\"overallAverage\": 88.25");
    const qsizetype courses = text.indexOf("\"courseAverages\"");
    const qsizetype results = text.indexOf("\"assignmentResults\"");
    // indexOf gives -1 for absent text, so a first position of at least 0 and strictly rising ones
    // after it prove that all four members are present and in order.
    EXPECT_TRUE(takenAt >= 0 && takenAt < overall && overall < courses && courses < results) << text.constData();

    const auto stored = History::latest(folder());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->takenAt, taken.addMSecs(-250)); // whole seconds only
    EXPECT_EQ(stored->overallAverage, 88.25);
    EXPECT_EQ(stored->courseAverages.value(QStringLiteral("Chemistry")), 91.5);
    EXPECT_EQ(stored->assignmentResults.value(QStringLiteral("Chemistry|Lab 3")), QStringLiteral("Graded|18 / 20"));
}

TEST_F(HistoryStore, ReadsAnyMemberOrderAndIgnoresUnknownMembers)
{
    // takenAt comes last here and first in the files History writes, so members must be found by
    // name, not by position.
    writeRaw(History::snapshotsFile(folder()), R"([{"extra": true, "assignmentResults": {}, "courseAverages": {"Art": 90},
        "overallAverage": 90, "takenAt": "2026-03-05T19:07:00Z"}])");
    const auto snapshots = History::loadSnapshots(folder());
    ASSERT_EQ(snapshots.size(), 1);
    EXPECT_EQ(snapshots[0].courseAverages.value(QStringLiteral("Art")), 90);
}

TEST_F(HistoryStore, AppendKeepsTheNewest90)
{
    QList<Snapshot> ninety;
    // The overall average doubles as a serial number, 0 to 89, to tell below which snapshot was
    // dropped.
    for (int i = 0; i < History::maxSnapshots; ++i)
        ninety.append(snapshot(i));
    History::save(folder(), ninety, writtenAt());
    const QList<Snapshot> returned = History::append(folder(), snapshot(1000), writtenAt());
    // The returned list is not trimmed: it has all 90 and the new one, while the file keeps 90.
    // Snapshot 0 falls out, so the stored ones start at 1.
    EXPECT_EQ(returned.size(), 91);

    const QList<Snapshot> stored = History::loadSnapshots(folder());
    ASSERT_EQ(stored.size(), 90);
    EXPECT_EQ(stored.first().overallAverage, 1);
    EXPECT_EQ(stored.last().overallAverage, 1000);
}

TEST_F(HistoryStore, AccumulatePutsNewEventsFirstAndKeeps200)
{
    QList<ChangeEvent> stored;
    for (int i = 0; i < 198; ++i)
        stored.append(changeEvent(QStringLiteral("old %1").arg(i)));
    History::accumulate(folder(), stored, writtenAt());
    QList<ChangeEvent> fresh;
    for (int i = 0; i < 5; ++i)
        fresh.append(changeEvent(QStringLiteral("new %1").arg(i)));

    // 5 new and 198 old events make 203, so the last three, old 195 to old 197, are cut. Old 0
    // moves to index 5 and old 194 ends up at index 199.
    const QList<ChangeEvent> feed = History::accumulate(folder(), fresh, writtenAt());
    ASSERT_EQ(feed.size(), 200);
    EXPECT_EQ(feed[0], fresh[0]);
    EXPECT_EQ(feed[4], fresh[4]);
    EXPECT_EQ(feed[5].title, QStringLiteral("old 0"));
    EXPECT_EQ(feed[199].title, QStringLiteral("old 194"));

    const QList<ChangeEvent> loaded = History::loadEvents(folder());
    ASSERT_EQ(loaded.size(), 200);
    EXPECT_EQ(loaded[199].title, QStringLiteral("old 194"));
    EXPECT_EQ(QFile::permissions(History::eventsFile(folder())) & (QFile::ReadGroup | QFile::ReadOther), 0);
}

// Title and tint survive the file but the id does not, so events from two separate reads cannot be
// matched by id.
TEST_F(HistoryStore, EventsReadTwiceGetNewIds)
{
    History::accumulate(folder(), {changeEvent(QStringLiteral("Lab 3 graded"))}, writtenAt());
    const auto first = History::loadEvents(folder());
    const auto second = History::loadEvents(folder());
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    EXPECT_NE(first[0].id, second[0].id);
    EXPECT_EQ(first[0].title, second[0].title);
    EXPECT_EQ(first[0].tint, Tint::green);
}

TEST_F(HistoryStore, UnreadableHistoryReadsEmptyAndIsKeptBeforeReplacement)
{
    // Well-formed JSON that lacks only assignmentResults: one absent member is enough to make the
    // file unreadable.
    const QByteArray broken = R"([{"takenAt": "2026-03-05T19:07:00Z", "overallAverage": 90, "courseAverages": {}}])";
    writeRaw(History::snapshotsFile(folder()), broken);
    EXPECT_TRUE(History::loadSnapshots(folder()).isEmpty());
    EXPECT_FALSE(History::latest(folder()));

    History::append(folder(), snapshot(91), writtenAt());
    const auto stored = History::loadSnapshots(folder());
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].overallAverage, 91);
    // value(0) gives an empty path when no copy was kept, where at(0) would go out of range.
    EXPECT_EQ(FileIO::readAll(FileIO::keptCopies(History::snapshotsFile(folder())).value(0)), broken);
}

// The history is read one snapshot at a time; it reads exactly the files the JSON reader
// reads as a whole: an array of snapshots, whatever the white space, and nothing else.
TEST_F(HistoryStore, ReadsWhatTheJsonReaderReadsAsAnArrayOfSnapshots)
{
    // The strings hold brackets, braces, a comma, an escaped quote and a trailing escaped
    // backslash. Code that finds the end of a snapshot by counting braces must skip strings and
    // follow escapes, or it would cut this one in the wrong place.
    const QByteArray one = R"({"takenAt": "2026-03-05T19:07:00Z", "overallAverage": 90, )"
                           R"("courseAverages": {"a}]\"{[": 1}, "assignmentResults": {"x\\": "]},{"}})";
    const QList<QByteArray> texts{
        "[" + one + "]",
        "\xEF\xBB\xBF[" + one + "]",
        " \t\r\n[ " + one + " ,\n" + one + " ]\n\n",
        "[]",
        " [ ] ",
        "[" + one + ",]",
        "[," + one + "]",
        "[" + one + ",," + one + "]",
        "[" + one + " " + one + "]",
        "[" + one + "] x",
        "[" + one + "]]",
        "[" + one,
        "[" + one.chopped(1) + "]",
        "[{]}]",
        "[1]",
        "[" + one + ",1]",
        "[" + one + ",[]]",
        one,
        "",
    };
    // Makes sure the reference reader accepts the sample; if it did not, both sides would agree on
    // zero and the loop would prove little.
    ASSERT_EQ(QJsonDocument::fromJson(texts.at(2)).array().size(), 2);
    for (const QByteArray &text : texts) {
        History::clear(folder());
        writeRaw(History::snapshotsFile(folder()), text);
        const QJsonDocument whole = QJsonDocument::fromJson(text);
        // An array is not enough, since each element must be an object. One bad element makes the
        // expected count 0, not the number of good ones: a snapshot followed by 1 reads as
        // nothing.
        bool readable = whole.isArray();
        for (const QJsonValue &value : whole.array())
            readable = readable && value.isObject();
        EXPECT_EQ(History::loadSnapshots(folder()).size(), readable ? whole.array().size() : 0) << text.constData();
        // An empty array is readable but has no latest snapshot to look into. The key check shows
        // that the escaped quote was decoded.
        if (readable && !whole.array().isEmpty())
            EXPECT_EQ(History::latest(folder())->courseAverages.firstKey(), QStringLiteral("a}]\"{[")) << text.constData();
    }
}

TEST_F(HistoryStore, UnreadableFeedReadsEmptyAndIsKeptBeforeReplacement)
{
    const QByteArray broken = R"([{"title": "x", "timestamp": "y", "symbol": "z", "tint": "chartreuse"}])";
    writeRaw(History::eventsFile(folder()), broken);
    EXPECT_TRUE(History::loadEvents(folder()).isEmpty());

    // The unreadable feed counts as empty, so the result holds the fresh event alone, while the
    // old bytes move on to a kept copy.
    const auto feed = History::accumulate(folder(), {changeEvent(QStringLiteral("fresh"))}, writtenAt());
    ASSERT_EQ(feed.size(), 1);
    EXPECT_EQ(History::loadEvents(folder()).size(), 1);
    EXPECT_EQ(FileIO::readAll(FileIO::keptCopies(History::eventsFile(folder())).value(0)), broken);
}

// The second write of each pair replaces a file that already exists, which alone must not produce
// a kept copy.
TEST_F(HistoryStore, ReadableFilesLeaveNoUnreadableCopy)
{
    History::append(folder(), snapshot(90), writtenAt());
    History::append(folder(), snapshot(91), writtenAt());
    History::accumulate(folder(), {changeEvent(QStringLiteral("a"))}, writtenAt());
    History::accumulate(folder(), {changeEvent(QStringLiteral("b"))}, writtenAt());
    EXPECT_TRUE(FileIO::keptCopies(History::snapshotsFile(folder())).isEmpty());
    EXPECT_TRUE(FileIO::keptCopies(History::eventsFile(folder())).isEmpty());
}

// JSON has no way to write NaN. The append leaves the earlier file as it was, with its single
// snapshot of 90.
TEST_F(HistoryStore, AverageThatIsNotANumberWritesNothing)
{
    History::append(folder(), snapshot(90), writtenAt());
    History::append(folder(), snapshot(std::nan("")), writtenAt());
    const auto stored = History::loadSnapshots(folder());
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].overallAverage, 90);
}

TEST_F(HistoryStore, ApplyDeltasAgainstLatestSnapshot)
{
    // "Old" stands in this snapshot only. Were older ones searched as well, its 50 would show a
    // change of 40 below.
    History::append(folder(), snapshot(0, {{QStringLiteral("Old"), 10}}), writtenAt());
    History::append(folder(), snapshot(90, {{QStringLiteral("Chemistry"), 91.24}, {QStringLiteral("Art"), 88.00},
                                  {QStringLiteral("Gym"), 85}, {QStringLiteral("Math"), 90},
                                  {QStringLiteral("Biology"), 0}, {QStringLiteral("Spanish 2"), 85}}),
                      writtenAt());
    const QList<Course> courses = synced({
        course(QStringLiteral("Chemistry"), 91.31), // +0.07 rounds to 0.1
        course(QStringLiteral("Art"), 88.04),       // +0.04 rounds to 0.0, still a change
        course(QStringLiteral("Gym"), 0, 2.0),      // no average: keeps what it came with
        course(QStringLiteral("Math"), 89.75),      // -2.5 tenths round away from zero
        course(QStringLiteral("Old"), 50),          // only in an older snapshot
        course(QStringLiteral("Biology"), 90),      // had no grade yet: no rise by its whole average
        course(QStringLiteral("Spanish 2"), 85.5),  // two sections of one name: the snapshot
        course(QStringLiteral("Spanish 2"), 72),    // holds the first one's average only
    });
    EXPECT_EQ(courses[0].change, 0.1);
    // Tells a change of zero from no change at all, and guards the dereference that follows.
    ASSERT_TRUE(courses[1].change);
    EXPECT_EQ(*courses[1].change, 0.0);
    EXPECT_EQ(courses[2].change, 2.0);
    EXPECT_EQ(courses[3].change, -0.3);
    EXPECT_FALSE(courses[4].change);
    EXPECT_FALSE(courses[5].change);
    EXPECT_EQ(courses[6].change, 0.5);
    // Measured against the first section's 85, this course would wrongly show a drop of 13.
    EXPECT_FALSE(courses[7].change);
}

TEST_F(HistoryStore, ClearDeletesBothFilesAndKeptCopies)
{
    // Unreadable text makes the append below leave a kept copy, so there are three files to clear.
    writeRaw(History::snapshotsFile(folder()), "not json");
    History::append(folder(), snapshot(90), writtenAt());
    History::accumulate(folder(), {changeEvent(QStringLiteral("a"))}, writtenAt());
    // Without this, the check for no copies after the clear could pass because none was ever made.
    ASSERT_EQ(FileIO::keptCopies(History::snapshotsFile(folder())).size(), 1);
    History::clear(folder());
    EXPECT_FALSE(QFileInfo::exists(History::snapshotsFile(folder())));
    EXPECT_FALSE(QFileInfo::exists(History::eventsFile(folder())));
    EXPECT_TRUE(FileIO::keptCopies(History::snapshotsFile(folder())).isEmpty());
    EXPECT_TRUE(History::loadSnapshots(folder()).isEmpty());
}
