/*
 * Exercises saving and loading homework notes as a JSON file for each account, then the lookup of
 * the days a class meets. Saves are handed to a writer's thread: load() already sees a save that
 * is still on its way, while tests that inspect the file itself first wait for the write to land.
 * Damaged files must load as empty and survive as a kept copy when the next save replaces them.
 * The zone tests write a note under one local zone and read it under another, checking that its
 * days stay put. The class date tests need no profile and work on schedules built in memory.
 */
#include "data/Homework.h"
#include "data/Credentials.h"
#include "util/FileIO.h"

#include "support/LocalZone.h"
#include "support/QtPrinting.h"
#include "support/TestEnvironment.h"
#include "support/TestProfile.h"
#include "support/WriterGate.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using TestEnvironment::local;

class HomeworkStore : public ::testing::Test {
protected:
    // Changes just the setting. The Homework object made earlier follows it, because file() gives
    // the name for whoever is signed in at the time of the call.
    void signIn(const QString &username) { profile.profile().settings().setValue(Credentials::usernameKey, username); }
    void signOut() { profile.profile().settings().remove(Credentials::usernameKey); }

    // Each call draws a new id, so a test that compares a loaded note must keep the entry it
    // saved. The creation time has whole seconds, which lets it come back equal from the file.
    static HomeworkEntry entry(const QString &course, std::optional<QDateTime> due)
    {
        return HomeworkEntry{QUuid::createUuid(), course, local(2025, 9, 8), due,
                             QStringLiteral("pg 112 #1-15 odd"),
                             {QStringLiteral("Finish page 112"), QStringLiteral("Show work")},
                             false, local(2025, 9, 8, 15, 42, 7)};
    }

    // When the saves happen; a file kept aside is stamped with it.
    static QDateTime savedAt() { return local(2025, 9, 8, 16, 0); }

    void writeFile(const QByteArray &bytes)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(FileIO::writeAtomically(homework.file(), bytes, true));
    }

    // Must stay first: members are initialised in order of declaration, and both homework and
    // folder are made from the profile.
    TestProfile profile;
    const Homework homework{profile.profile()};
    // Not made before the first save.
    const QString folder = profile.profile().dataFolder();
};

TEST_F(HomeworkStore, NoFileLoadsEmptyAndFirstSaveIsOwnerOnly)
{
    EXPECT_TRUE(homework.load().isEmpty());
    // Loading alone must leave no trace on disk.
    EXPECT_FALSE(QFileInfo::exists(folder));

    homework.save({entry(QStringLiteral("English 9"), std::nullopt)}, savedAt());
    FileIO::waitForWrites();

    // The keyword "struct" is needed, since the function stat hides the type of the same name.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(homework.file()).constData(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: 0600 is read and write for the
    // owner and nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(homework.load().size(), 1);
}

TEST_F(HomeworkStore, EntriesRoundTripInOrderAndAbsentDueHasNoKey)
{
    const QList<HomeworkEntry> entries{entry(QStringLiteral("English 9"), std::nullopt),
                                       entry(QStringLiteral("Honors Geometry"), local(2025, 9, 10))};
    homework.save(entries, savedAt());

    EXPECT_EQ(homework.load(), entries);

    // The load above may be answered by the pending save; the checks below are about the bytes on
    // disk.
    FileIO::waitForWrites();
    bool ok = false;
    const QJsonArray array = QJsonDocument::fromJson(FileIO::readAll(homework.file(), &ok)).array();
    ASSERT_EQ(array.size(), 2);
    EXPECT_FALSE(array[0].toObject().contains(QStringLiteral("due")));
    // Midnight on 10 September is stored as 04:00 UTC, as the tests' local zone is four hours
    // behind UTC on that day.
    EXPECT_EQ(array[1].toObject().value(QStringLiteral("due")).toString(),
              QStringLiteral("2025-09-10T04:00:00Z"));
    EXPECT_EQ(array[0].toObject().value(QStringLiteral("date")).toString(),
              QStringLiteral("2025-09-08T04:00:00Z"));
}

TEST_F(HomeworkStore, EachAccountHasItsOwnFile)
{
    EXPECT_EQ(QFileInfo(homework.file()).fileName(), QStringLiteral("homework-no-account.json"));
    homework.save({entry(QStringLiteral("English 9"), std::nullopt)}, savedAt());

    signIn(QStringLiteral("abc"));
    // The exact name is pinned because a change in how it is derived would leave an account's
    // saved notes behind under the old name.
    EXPECT_EQ(QFileInfo(homework.file()).fileName(),
              QStringLiteral("homework-account-ba7816bf8f01cfea.json"));
    EXPECT_TRUE(homework.load().isEmpty());

    signOut();
    // The notes saved before signing in are still in their own file.
    EXPECT_EQ(homework.load().size(), 1);
}

TEST_F(HomeworkStore, UndecodableFileLoadsEmptyAndIsKeptBeforeOverwrite)
{
    homework.save({entry(QStringLiteral("English 9"), std::nullopt)}, savedAt());
    FileIO::waitForWrites();
    bool ok = false;
    QJsonArray array = QJsonDocument::fromJson(FileIO::readAll(homework.file(), &ok)).array();
    QJsonObject first = array[0].toObject();
    // The result is still valid JSON; the missing key alone makes the note undecodable.
    first.remove(QStringLiteral("done"));
    array[0] = first;
    const QByteArray broken = QJsonDocument(array).toJson();
    writeFile(broken);

    EXPECT_TRUE(homework.load().isEmpty());
    EXPECT_EQ(FileIO::readAll(homework.file(), &ok), broken) << "loading must not touch the file";

    const QList<HomeworkEntry> fresh{entry(QStringLiteral("Spanish 2"), std::nullopt)};
    homework.save(fresh, savedAt());
    EXPECT_EQ(homework.load(), fresh);
    // value(0) gives an empty string when no copy was kept, so the comparison fails instead of an
    // index going out of range.
    EXPECT_EQ(FileIO::readAll(FileIO::keptCopies(homework.file()).value(0), &ok), broken);
}

// Saves leave the disk to the writer's thread. Until one lands every read finds it,
// and the next save takes the file it is about to replace for the notes it holds:
// an unreadable file is kept once, before the first save only.
TEST_F(HomeworkStore, ASaveOnItsWayIsWhatEveryReadFinds)
{
    writeFile("not notes");
    const HomeworkEntry english = entry(QStringLiteral("English 9"), std::nullopt);
    const HomeworkEntry geometry = entry(QStringLiteral("Honors Geometry"), local(2025, 9, 10));
    {
        // Holds the writer back until the end of the block, so both saves below are made while the
        // disk still has the old text.
        WriterGate gate;
        homework.save({english}, savedAt());
        EXPECT_EQ(FileIO::readAll(homework.file()), "not notes") << "written on the window's thread";
        EXPECT_EQ(homework.load(), QList<HomeworkEntry>{english});
        homework.save({english, geometry}, savedAt());
        // A second object on the same profile finds the pending notes too, so they are not held in
        // the object that saved them.
        EXPECT_EQ(Homework(profile.profile()).load(), (QList<HomeworkEntry>{english, geometry}));
    }
    EXPECT_EQ(FileIO::pendingWrite(homework.file()), std::nullopt);
    EXPECT_EQ(homework.load(), (QList<HomeworkEntry>{english, geometry}));
    const QStringList kept = FileIO::keptCopies(homework.file());
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(FileIO::readAll(kept.first()), "not notes");
}

TEST_F(HomeworkStore, UnreadableShapesLoadEmpty)
{
    const QByteArray valid = QJsonDocument(QJsonArray{entry(QStringLiteral("Art"), std::nullopt).toJson()}).toJson();
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // The edits work on the text. With no due day, the pattern T04:00:00Z matches the given day's
    // midnight but not the creation time, which is 15:42:07 local.
    QByteArray fractional = valid;
    fractional.replace("T04:00:00Z", "T04:00:00.250Z");
    QByteArray localTime = valid;
    localTime.replace("T04:00:00Z", "T04:00:00");
    QByteArray stringDone = valid;
    stringDone.replace("false", "\"false\"");
    for (const Case &c : {Case{"not json", "homework"}, Case{"object", "{}"},
                          Case{"fractional seconds", fractional}, Case{"no offset", localTime},
                          Case{"done as text", stringDone}}) {
        writeFile(c.bytes);
        EXPECT_TRUE(homework.load().isEmpty()) << c.name;
    }
    // The unedited bytes load, so each failure above comes from its one edit.
    writeFile(valid);
    EXPECT_EQ(homework.load().size(), 1);
}

// A note keeps its days when the computer's zone changes (travel, a new setting):
// due Friday and given Monday where it was written, due Friday and given Monday
// wherever it is read. The file still holds the writer's midnight as a UTC moment.
TEST_F(HomeworkStore, DaysStayTheWritersInAnyZone)
{
    const QDate monday(2026, 12, 14);
    const QDate friday(2026, 12, 18);
    // The local midnight that starts Friday the 18th, as UTC: Berlin at UTC+1 gives 23:00 on the
    // 17th, Los Angeles at UTC-8 gives 08:00 on the 18th.
    const struct {
        const char *writer;
        const char *dueInFile;
    } writers[] = {
        {"Europe/Berlin", "2026-12-17T23:00:00Z"},
        {"America/Los_Angeles", "2026-12-18T08:00:00Z"},
        {"Pacific/Auckland", "2026-12-17T11:00:00Z"}, // UTC+13 in December
        {"Asia/Kolkata", "2026-12-17T18:30:00Z"},
    };
    const char *readers[] = {"Europe/Berlin", "America/Los_Angeles", "Pacific/Auckland", "Asia/Kolkata",
                             "America/New_York"};
    for (const auto &w : writers) {
        HomeworkEntry written = entry(QStringLiteral("AP Biology"), std::nullopt);
        {
            // Must be in place before startOfDay() runs, which takes midnight from the local zone.
            LocalZone there(w.writer);
            written.date = monday.startOfDay();
            written.due = friday.startOfDay();
            homework.save({written}, savedAt());
            FileIO::waitForWrites();
        }
        bool ok = false;
        const QJsonObject stored = QJsonDocument::fromJson(FileIO::readAll(homework.file(), &ok)).array()[0].toObject();
        EXPECT_EQ(stored.value(QStringLiteral("due")).toString(), QString::fromLatin1(w.dueInFile)) << w.writer;
        for (const char *reader : readers) {
            SCOPED_TRACE(std::string(w.writer) + " read in " + reader);
            LocalZone here(reader);
            const QList<HomeworkEntry> read = homework.load();
            ASSERT_EQ(read.size(), 1);
            // The day is carried over, not the moment: Berlin's 23:00 UTC on the 17th would be
            // 18:00 that Thursday in New York, yet it has to read as Friday at midnight there.
            EXPECT_EQ(read[0].due->toLocalTime().date(), friday);
            EXPECT_EQ(read[0].due->toLocalTime().time(), QTime(0, 0));
            EXPECT_EQ(read[0].date.toLocalTime().date(), monday);
            // The creation time, in contrast, remains the same moment in every zone.
            EXPECT_EQ(read[0].created, written.created);
        }
    }
}

// Files of older builds hold no zone: a due moment that is a midnight here reads
// as that day; one written elsewhere is read as the midnight it was, anywhere
// from UTC-12 to UTC+12. The given day stays the local day of its moment.
TEST_F(HomeworkStore, DueDaysOfFilesWithoutTheirZone)
{
    // 23:00 UTC on the 17th is 15:00 in Los Angeles, no midnight there, but it is midnight of the
    // 18th at UTC+1. Auckland's 11:00 UTC lies outside the twelve hour range and is the 18th only
    // because it is a midnight in the reader's own zone.
    const struct {
        const char *reader;
        const char *due;
        QDate day;
    } cases[] = {
        {"America/Los_Angeles", "2026-12-17T23:00:00Z", {2026, 12, 18}}, // Berlin's Friday
        {"Europe/Berlin", "2026-12-18T08:00:00Z", {2026, 12, 18}},       // Los Angeles' Friday
        {"Asia/Tokyo", "2026-12-18T05:00:00Z", {2026, 12, 18}},          // New York's Friday
        {"America/New_York", "2026-12-18T05:00:00Z", {2026, 12, 18}},
        {"Pacific/Auckland", "2026-12-17T11:00:00Z", {2026, 12, 18}},    // its own Friday, UTC+13
        {"Pacific/Auckland", "2026-12-18T10:00:00Z", {2026, 12, 18}},    // Hawaii's Friday
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.due) + " read in " + c.reader);
        QJsonObject old = entry(QStringLiteral("Art"), std::nullopt).toJson();
        // Without this key the note looks like one from an older file.
        old.remove(QStringLiteral("zone"));
        old.insert(QStringLiteral("due"), QString::fromLatin1(c.due));
        writeFile(QJsonDocument(QJsonArray{old}).toJson());
        LocalZone here(c.reader);
        const QList<HomeworkEntry> read = homework.load();
        ASSERT_EQ(read.size(), 1);
        EXPECT_EQ(read[0].due->toLocalTime().date(), c.day);
        EXPECT_EQ(read[0].due->toLocalTime().time(), QTime(0, 0));
    }
}

// A zone this computer cannot look up is no reason to lose the notes: the dates
// are read here, as an older file's are.
TEST_F(HomeworkStore, AnUnknownZoneReadsTheDatesHere)
{
    // A name that no zone has, a value of the wrong type, and null.
    for (const QJsonValue zone : {QJsonValue(QStringLiteral("Mars/Olympus_Mons")), QJsonValue(3), QJsonValue()}) {
        QJsonObject odd = entry(QStringLiteral("Art"), local(2025, 9, 12)).toJson();
        odd.insert(QStringLiteral("zone"), zone);
        writeFile(QJsonDocument(QJsonArray{odd}).toJson());
        const QList<HomeworkEntry> read = homework.load();
        ASSERT_EQ(read.size(), 1);
        EXPECT_EQ(*read[0].due, local(2025, 9, 12));
        EXPECT_EQ(read[0].date, local(2025, 9, 8));
    }
}

// A week around Friday 2025-09-12: the course meets on the listed days.
QList<DaySchedule> week(const QList<QDate> &meetingDays, const QString &course = QStringLiteral("AP Biology"))
{
    QList<DaySchedule> days;
    // Keeps the order of the list it is given, so callers can pass days unsorted. The course has
    // the first block and Art the second, which makes every day hold a class that should not
    // match.
    for (const QDate &d : meetingDays) {
        const QDateTime start = d.startOfDay();
        days.append(DaySchedule(start, QStringLiteral("A"),
                                {BellBlock{QStringLiteral("Block 1"), start.addSecs(7 * 3600),
                                           start.addSecs(8 * 3600), course, QString(), QString()},
                                 BellBlock{QStringLiteral("Block 2"), start.addSecs(9 * 3600),
                                           start.addSecs(10 * 3600), QStringLiteral("Art"),
                                           QString(), QString()}}));
    }
    return days;
}

TEST(HomeworkClassDates, LastClassDate)
{
    // The afternoon hour must not show in the results, which are starts of days.
    const QDateTime friday = local(2025, 9, 12, 14, 30);
    const QDate mon(2025, 9, 8), wed(2025, 9, 10), fri(2025, 9, 12), sat(2025, 9, 13);
    struct Case {
        const char *name;
        QList<DaySchedule> days;
        QDate expected;
    };
    // The latest meeting day up to and including today wins, whatever the order: of Wednesday and
    // Monday it is Wednesday. A class that meets only tomorrow gives today. "Biology" matches both
    // "AP Biology" and "biology".
    const QList<Case> cases{
        {"only tomorrow", week({sat}), fri},
        {"latest earlier day", week({wed, mon}), wed},
        {"meets today", week({mon, fri}), fri},
        {"matched loosely by name", week({mon}, QStringLiteral("biology")), mon},
        {"no schedule", {}, fri},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Homework::lastClassDate(QStringLiteral("Biology"), c.days, friday),
                  c.expected.startOfDay())
            << c.name;
    }
    // A course absent from the schedule also falls back to today.
    EXPECT_EQ(Homework::lastClassDate(QStringLiteral("Chemistry"), week({mon}), friday),
              fri.startOfDay());
}

TEST(HomeworkClassDates, NextClassDate)
{
    const QDateTime friday = local(2025, 9, 12, 9, 0);
    const QDate mon(2025, 9, 8), fri(2025, 9, 12), tue(2025, 9, 16), thu(2025, 9, 18);
    // Today does not count, even at 9:00, and the earliest later day wins: from the 18th, 12th and
    // 16th the answer is the 16th.
    EXPECT_EQ(Homework::nextClassDate(QStringLiteral("Biology"), week({thu, fri, tue}), friday),
              tue.startOfDay());
    // With no later meeting there is no date at all, where lastClassDate would fall back to today.
    EXPECT_EQ(Homework::nextClassDate(QStringLiteral("Biology"), week({mon, fri}), friday), std::nullopt);
    EXPECT_EQ(Homework::nextClassDate(QStringLiteral("Chemistry"), week({tue}), friday), std::nullopt);
}

} // namespace
