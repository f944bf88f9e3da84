#include "data/History.h"

#include "support/AwaitTask.h"
#include "support/GradeBuilders.h"
#include "support/ReferenceJson.h"
#include "support/TestEnvironment.h"
#include "util/FileIO.h"
#include "util/IsoDate.h"
#include "util/OrderedJson.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The data folder these tests keep the history in, as a profile names it.
const QString &folder()
{
    static const QString path = TestEnvironment::freshFolder(QStringLiteral("data"));
    return path;
}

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

// A snapshot as the document writer spells it: its members in order, through
// QJsonObject, OrderedJson and ReferenceJson. The history's own writer must match it byte for byte.
std::optional<QByteArray> documentJson(const Snapshot &s)
{
    if (!std::isfinite(s.overallAverage))
        return std::nullopt;
    QJsonObject courses;
    for (auto it = s.courseAverages.cbegin(); it != s.courseAverages.cend(); ++it) {
        if (!std::isfinite(it.value()))
            return std::nullopt;
        courses.insert(it.key(), it.value());
    }
    QJsonObject results;
    for (auto it = s.assignmentResults.cbegin(); it != s.assignmentResults.cend(); ++it)
        results.insert(it.key(), it.value());
    return ReferenceJson::object({
        {QStringLiteral("takenAt"), OrderedJson::value(IsoDate::write(s.takenAt))},
        {QStringLiteral("overallAverage"), OrderedJson::value(s.overallAverage)},
        {QStringLiteral("courseAverages"), OrderedJson::value(courses)},
        {QStringLiteral("assignmentResults"), OrderedJson::value(results)},
    });
}

// The file as the one-piece writer lays it out: every snapshot serialised, then indented.
QByteArray wholeFile(const QList<Snapshot> &snapshots)
{
    QList<QByteArray> elements;
    for (const Snapshot &s : snapshots)
        elements.append(*documentJson(s));
    return ReferenceJson::indented(ReferenceJson::array(elements));
}

class HistoryKeptCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(folder()).removeRecursively();
    }
    void TearDown() override
    {
        History::clear(folder());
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
    History::save(folder(), all, writtenAt());
    EXPECT_EQ(FileIO::readAll(History::snapshotsFile(folder())), wholeFile(all));

    // Appends reuse what the file holds and drop the oldest beyond 90.
    for (int sync = 3; sync < History::maxSnapshots + 4; ++sync) {
        all.append(snapshot(sync, 1 + sync % 4));
        History::append(folder(), all.last(), writtenAt());
    }
    const QList<Snapshot> kept = all.mid(all.size() - History::maxSnapshots);
    EXPECT_EQ(FileIO::readAll(History::snapshotsFile(folder())), wholeFile(kept));
    EXPECT_EQ(History::loadSnapshots(folder()).size(), History::maxSnapshots);
    EXPECT_EQ(History::loadSnapshots(folder()).first().takenAt, kept.first().takenAt);

    // A list that is not the stored one plus one is written whole, and just as well.
    const QList<Snapshot> other{snapshot(200), kept.at(5), snapshot(201)};
    History::save(folder(), other, writtenAt());
    EXPECT_EQ(FileIO::readAll(History::snapshotsFile(folder())), wholeFile(other));
    History::save(folder(), {}, writtenAt());
    EXPECT_EQ(FileIO::readAll(History::snapshotsFile(folder())), QByteArray("[]\n"));
}

TEST_F(HistoryKeptCopy, OwnWritesAreServedFromMemory)
{
    History::append(folder(), snapshot(0), writtenAt());
    History::append(folder(), snapshot(1), writtenAt());
    const QList<Snapshot> first = History::loadSnapshots(folder());
    EXPECT_TRUE(first.isSharedWith(History::loadSnapshots(folder())));
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(History::latest(folder())->overallAverage, snapshot(1).overallAverage);
    // The feed too, though every read hands out new ids.
    History::accumulate(folder(), {ChangeEvent{QUuid::createUuid(), QStringLiteral("Lab graded"), QStringLiteral("Mar 5, 2:07 PM"),
                                     QStringLiteral("star.fill"), Tint::green}}, writtenAt());
    EXPECT_EQ(History::loadEvents(folder()).first().title, QStringLiteral("Lab graded"));
}

TEST_F(HistoryKeptCopy, ChangesOnDiskAreRead)
{
    History::append(folder(), snapshot(0), writtenAt());
    ASSERT_EQ(History::loadSnapshots(folder()).size(), 1);

    // Rewritten in place by someone else, at the same size; the file's time tells. (Within
    // one tick of the file clock after our own write, a same-size rewrite would not.)
    QByteArray text = FileIO::readAll(History::snapshotsFile(folder()));
    const QByteArray rewritten = QByteArray(text).replace("\"Art\": 95", "\"Art\": 97");
    ASSERT_EQ(rewritten.size(), text.size());
    {
        QFile file(History::snapshotsFile(folder()));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(rewritten);
        file.flush();
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(History::latest(folder())->courseAverages.value(QStringLiteral("Art")), 97);

    // Replaced, then removed.
    ASSERT_TRUE(FileIO::writeAtomically(History::snapshotsFile(folder()), wholeFile({snapshot(0), snapshot(1)}), true));
    EXPECT_EQ(History::loadSnapshots(folder()).size(), 2);
    QFile::remove(History::snapshotsFile(folder()));
    EXPECT_TRUE(History::loadSnapshots(folder()).isEmpty());
}

TEST_F(HistoryKeptCopy, PreloadDecodesOffTheCallersThread)
{
    const QList<Snapshot> stored{snapshot(0), snapshot(1, 40)};
    ASSERT_TRUE(FileIO::writeAtomically(History::snapshotsFile(folder()), wholeFile(stored), true));
    AwaitTask::run(History::preload(folder()));
    ASSERT_EQ(History::loadSnapshots(folder()).size(), 2);
    EXPECT_EQ(History::loadSnapshots(folder()).last().assignmentResults, stored.last().assignmentResults);
    History::append(folder(), snapshot(2), writtenAt());
    EXPECT_EQ(FileIO::readAll(History::snapshotsFile(folder())), wholeFile({snapshot(0), snapshot(1, 40), snapshot(2)}));

    // Nothing to read: finishes at once.
    History::clear(folder());
    AwaitTask::run(History::preload(folder()));
    EXPECT_TRUE(History::loadSnapshots(folder()).isEmpty());
}

TEST_F(HistoryKeptCopy, SyncOnTheWorkerWritesWhatAppendWrites)
{
    const QList<Snapshot> stored{snapshot(0), snapshot(1, 40)};
    ASSERT_TRUE(FileIO::writeAtomically(History::snapshotsFile(folder()), wholeFile(stored), true));
    const QList<Course> courses{TestData::course(QStringLiteral("Chemistry")).average(89.5).build(),
                                TestData::course(QStringLiteral("Art")).average(95).build()};
    const QList<Assignment> assignments{
        TestData::assignment(QStringLiteral("Lab \"1\"")).course(QStringLiteral("Chemistry")).graded(9, 10).build(),
        TestData::assignment(QStringLiteral("Sketch")).course(QStringLiteral("Art")).build()};
    const Snapshot synced = Snapshot::build(81.5, courses, assignments, writtenAt());
    AwaitTask::run(History::recordSync(folder(), courses, 81.5, assignments, writtenAt(), true));
    EXPECT_EQ(FileIO::readAll(History::snapshotsFile(folder())), wholeFile({snapshot(0), snapshot(1, 40), synced}));
    ASSERT_EQ(History::loadSnapshots(folder()).size(), 3);
    EXPECT_EQ(History::latest(folder())->assignmentResults, synced.assignmentResults);

    // A snapshot that cannot be written leaves the file as it was.
    AwaitTask::run(History::recordSync(folder(), courses, std::nan(""), assignments, writtenAt(), true));
    EXPECT_EQ(History::loadSnapshots(folder()).size(), 3);

    // Clearing while the write is under way leaves no history behind, whichever comes first.
    QCoro::Task<History::SyncRecord> writing = History::recordSync(folder(), courses, 82, assignments, writtenAt(), true);
    History::clear(folder());
    AwaitTask::run(std::move(writing));
    EXPECT_FALSE(QFile::exists(History::snapshotsFile(folder())));
    EXPECT_TRUE(History::loadSnapshots(folder()).isEmpty());
}

// A sync keeps its snapshot in the history held in memory: the names and results it
// repeats from the snapshot before it are that snapshot's own texts, not copies, so a
// long session's syncs grow the kept history only by what changed, as one read from the file.
TEST_F(HistoryKeptCopy, SyncsKeepTheTextsTheyRepeatOnce)
{
    const QString chemistry = QStringLiteral("Chemistry");
    // Left by an earlier run: settled on disk, so what is read of it is kept.
    ASSERT_TRUE(FileIO::writeAtomically(History::snapshotsFile(folder()), wholeFile({snapshot(0, 40)}), true));
    {
        QFile file(History::snapshotsFile(folder()));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    const QList<Course> courses{TestData::course(chemistry).average(89.5).build(),
                                TestData::course(QStringLiteral("Art")).average(95).build()};
    QList<Assignment> assignments;
    for (int i = 0; i < 40; ++i)
        assignments.append(
            TestData::assignment(QStringLiteral("Lab \"%1\"").arg(i)).course(chemistry).graded(i % 11, 10).build());
    AwaitTask::run(History::recordSync(folder(), courses, 81.5, assignments, writtenAt(), true));
    assignments[3] = TestData::assignment(QStringLiteral("Lab \"3\"")).course(chemistry).graded(10, 10).build();
    AwaitTask::run(History::recordSync(folder(), courses, 81.75, assignments, writtenAt().addSecs(3600), true));

    const QList<Snapshot> kept = History::loadSnapshots(folder());
    ASSERT_EQ(kept.size(), 3);
    // Every name the file held, and every result a second sync repeats, is held once.
    for (qsizetype n = 1; n < kept.size(); ++n) {
        const Snapshot &before = kept.at(n - 1);
        const Snapshot &after = kept.at(n);
        ASSERT_EQ(after.assignmentResults.size(), 40);
        for (auto it = after.assignmentResults.cbegin(); it != after.assignmentResults.cend(); ++it) {
            const auto old = before.assignmentResults.find(it.key());
            ASSERT_NE(old, before.assignmentResults.cend()) << it.key().toStdString();
            EXPECT_EQ(it.key().constData(), old.key().constData()) << "sync " << n << ": " << it.key().toStdString();
            if (n == 2 && it.value() == old.value())
                EXPECT_EQ(it.value().constData(), old.value().constData()) << it.key().toStdString();
        }
        EXPECT_EQ(after.courseAverages.firstKey().constData(), before.courseAverages.firstKey().constData());
    }
    // What changed is what the sync brought.
    EXPECT_EQ(kept.at(2).assignmentResults.value(QStringLiteral("Chemistry|Lab \"3\"")),
              Snapshot::resultValue(assignments.at(3)));
    EXPECT_NE(kept.at(1).assignmentResults.value(QStringLiteral("Chemistry|Lab \"3\"")),
              kept.at(2).assignmentResults.value(QStringLiteral("Chemistry|Lab \"3\"")));
    EXPECT_EQ(History::latest(folder())->assignmentResults,
              Snapshot::build(81.75, courses, assignments, writtenAt()).assignmentResults);
}

// Text the writer has to escape or encode, numbers with more than one spelling, empty maps,
// keys whose order differs between code units and code points, and a year's worth of results.
TEST_F(HistoryKeptCopy, AwkwardSnapshotsAreWrittenAsTheDocumentWriterWritesThem)
{
    const QList<QString> texts{
        QString(),
        QStringLiteral("say \"hi\""),
        QStringLiteral("C:\\path\\\"x\\"),
        QStringLiteral("tab\there\nline\rret\bback\fform"),
        QString::fromUtf16(u"ctl\u0001\u001f\u007f end"),
        QString(QChar(0)) + QStringLiteral("nul"),
        QStringLiteral("{braces}, [brackets]: \"and\" commas,"),
        QString::fromUtf16(u"Français — Ünïcödé 中文 \u00a0\u2028"),
        QString::fromUtf16(u"emoji \U0001F600 and \U00010000"),
        QString::fromUtf16(u"private \uE000 last \uFFFF"),
        QString(QChar(0xD800)) + QStringLiteral("lone high"),
        QStringLiteral("lone low ") + QChar(0xDC00),
        QChar(0xDC00) + QString(QChar(0xD800)),
    };
    Snapshot awkward = snapshot(0);
    awkward.overallAverage = 1.0 / 3;
    awkward.courseAverages.clear();
    const QList<double> numbers{0, -0.0, 95, -12.5, 0.1, 1e21, 1e-7, 123456789012345.0, 9007199254740993.0, 2.0 / 3};
    for (qsizetype i = 0; i < texts.size(); ++i) {
        awkward.courseAverages.insert(texts.at(i), numbers.at(i % numbers.size()));
        awkward.assignmentResults.insert(texts.at(i) + QStringLiteral("|k"), texts.at(texts.size() - 1 - i));
    }
    Snapshot empty = snapshot(1);
    empty.courseAverages.clear();
    empty.assignmentResults.clear();
    Snapshot large = snapshot(2, 2500);
    large.overallAverage = 100;

    const QList<Snapshot> all{awkward, empty, large, snapshot(3)};
    History::save(folder(), all, writtenAt());
    EXPECT_EQ(FileIO::readAll(History::snapshotsFile(folder())), wholeFile(all));

    // A file read (long written, so its copy is kept) lends the next append the text of the
    // snapshots it holds, when it spells them as this writer does; spelt any other way, it
    // is written again whole.
    const QList<Snapshot> stored = History::loadSnapshots(folder());
    ASSERT_EQ(stored.size(), all.size());
    const QList<Snapshot> appended = stored + QList<Snapshot>{snapshot(4)};
    for (const QByteArray &file : {wholeFile(stored), QByteArray(wholeFile(stored)).replace("\n    ", "\n")}) {
        History::clear(folder());
        const QString path = History::snapshotsFile(folder());
        ASSERT_TRUE(FileIO::writeAtomically(path, file, true));
        {
            QFile written(path);
            ASSERT_TRUE(written.open(QIODevice::ReadWrite));
            ASSERT_TRUE(written.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600),
                                            QFileDevice::FileModificationTime));
        }
        AwaitTask::run(History::preload(folder()));
        History::append(folder(), snapshot(4), writtenAt());
        EXPECT_EQ(FileIO::readAll(path), wholeFile(appended));
        History::append(folder(), snapshot(5), writtenAt());
        EXPECT_EQ(FileIO::readAll(path), wholeFile(appended + QList<Snapshot>{snapshot(5)}));
    }
}
