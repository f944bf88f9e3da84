#include "support/TestEnvironment.h"
#include "support/TestProfile.h"
#include "support/WriterGate.h"

#include "ai/ChatStore.h"
#include "data/History.h"
#include "data/ScheduleCache.h"
#include "settings/AppSettings.h"
#include "settings/Diagnostics.h"
#include "settings/Storage.h"
#include "util/FileIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <memory>

namespace {

uint modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 07777;
}

void writeFile(const QString &path, const QByteArray &bytes, const QDateTime &modified = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.flush();
    if (modified.isValid())
        file.setFileTime(modified, QFileDevice::FileModificationTime);
}

class StoredFilesTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        Diagnostics::clear(Diagnostics::standardFolder());
    }

    TestProfile profile;
};

} // namespace

TEST_F(StoredFilesTest, EveryFileOfOursIsOwnerOnlyInOwnerOnlyFolders)
{
    AppSettingsStore &stored = profile.profile().settings();
    const QString &diagnostics = profile.profile().diagnosticsFolder();
    AppSettings::setBool(stored, AppSettings::Key::saveDiagnostics, true);
    const QString settingsPath = TestEnvironment::freshFolder("config") + "/Brevant/settings.json";
    struct Case {
        const char *name;
        std::function<void()> write;
        QString path;
    };
    const QList<Case> cases{
        {"history",
         [&] {
             const QDateTime now = QDateTime::currentDateTime();
             History::append(profile.profile().dataFolder(), Snapshot::build(91.5, {}, {}, now), now);
         },
         History::snapshotsFile(profile.profile().dataFolder())},
        {"schedule cache",
         [&] { ScheduleCache(profile.profile()).save({DaySchedule(TestEnvironment::local(2025, 10, 15), "A", {})}); },
         ScheduleCache(profile.profile()).file()},
        {"settings", [&] { AppSettingsStore(settingsPath).setValue("brevant.x", 1); }, settingsPath},
        {"diagnostics page", [&] { Diagnostics::write(stored, diagnostics, "<html>", "grading.html"); },
         diagnostics + "/grading.html"},
        {"diagnostics log", [&] { Diagnostics::append(stored, diagnostics, "synced\n", "sync_log.txt"); },
         diagnostics + "/sync_log.txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.write();
        FileIO::waitForWrites(); // some stores leave the disk to the writer's thread
        ASSERT_TRUE(QFileInfo::exists(c.path));
        EXPECT_EQ(modeOf(c.path), 0600u);
        EXPECT_EQ(modeOf(QFileInfo(c.path).absolutePath()), 0700u);
    }
    // A log made before files were kept owner-only is tightened by the next line.
    const QString log = diagnostics + "/sync_log.txt";
    ::chmod(QFile::encodeName(log).constData(), 0644);
    Diagnostics::append(stored, diagnostics, "again\n", "sync_log.txt");
    FileIO::waitForWrites();
    EXPECT_EQ(modeOf(log), 0600u);
    EXPECT_EQ(FileIO::readAll(log), "synced\nagain\n");
}

TEST_F(StoredFilesTest, KeptCopiesAreStampedAndTheNewestFiveStay)
{
    const QString path = TestEnvironment::freshFolder("kept") + "/history.json";
    QDateTime now = QDateTime(QDate(2025, 10, 15), QTime(16, 0), Qt::UTC);
    // Seven unreadable versions, two of them kept within the same second.
    for (int version = 1; version <= 7; ++version) {
        writeFile(path, "broken " + QByteArray::number(version));
        FileIO::keepUnreadable(path, now);
        if (version != 3)
            now = now.addSecs(60);
    }
    const QStringList kept = FileIO::keptCopies(path);
    ASSERT_EQ(kept.size(), FileIO::keptCopyLimit);
    QStringList names, contents;
    for (const QString &copy : kept) {
        names << QFileInfo(copy).fileName();
        contents << QString::fromUtf8(FileIO::readAll(copy));
        EXPECT_EQ(modeOf(copy), 0600u);
    }
    const QStringList expected{"history.json.unreadable-20251015T160200Z", "history.json.unreadable-20251015T160200Z-2",
                               "history.json.unreadable-20251015T160300Z", "history.json.unreadable-20251015T160400Z",
                               "history.json.unreadable-20251015T160500Z"};
    EXPECT_EQ(names.join(' ').toStdString(), expected.join(' ').toStdString());
    EXPECT_EQ(contents, (QStringList{"broken 3", "broken 4", "broken 5", "broken 6", "broken 7"}));
    EXPECT_EQ(FileIO::readAll(path), "broken 7");

    FileIO::removeKeptCopies(path);
    EXPECT_TRUE(FileIO::keptCopies(path).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(StoredFilesTest, LaunchRemovesWhatInterruptedWritesLeftAndTightensFoldersAndFiles)
{
    const std::unique_ptr<Profile> standard = Profile::standard();
    const QString support = Storage::appSupport();
    const QString config = QFileInfo(AppSettingsStore::standardPath()).absolutePath();
    const QString diagnostics = standard->diagnosticsFolder();
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const QStringList stale{support + "/.history.json.a1B2c3", support + "/Chats/kid/.0A.json.XyZ987",
                            config + "/.settings.json.Qw3rTy", diagnostics + "/.sync_log.txt.abcdef"};
    const QStringList kept{
        support + "/history.json",
        support + "/.history.json.fresh1",   // a write in progress elsewhere
        support + "/.hidden",                // not a temporary name
        support + "/notes.json.a1B2c3",      // not hidden
        support + "/.history.json.toolong7", // seven letters
    };
    for (const QString &path : stale)
        writeFile(path, "partial", old);
    for (const QString &path : kept)
        writeFile(path, "keep", path.contains("fresh") ? QDateTime() : old);
    for (const QString &folder : {support, support + "/Chats", support + "/Chats/kid", config})
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    // Files written before everything was kept owner-only; the student's own file
    // beside the diagnostics folder is not ours to change.
    const QStringList loose{support + "/history.json", support + "/Chats/kid/0A.json", config + "/settings.json",
                            diagnostics + "/grading.html"};
    const QString studentsOwn = QFileInfo(diagnostics).absolutePath() + "/notes.txt";
    for (const QString &path : loose + QStringList{studentsOwn}) {
        writeFile(path, "data");
        ::chmod(QFile::encodeName(path).constData(), 0644);
    }
    // The student's own hidden files there, named as an interrupted write's would be.
    const QStringList studentsHidden{QFileInfo(diagnostics).absolutePath() + "/.notes.backup",
                                     QFileInfo(diagnostics).absolutePath() + "/Essays/.draft.txt.a1B2c3"};
    for (const QString &path : studentsHidden)
        writeFile(path, "mine", old);

    Storage::tidy(*standard, ChatStore(*standard).baseDirectory());

    for (const QString &path : stale)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    for (const QString &path : kept)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    for (const QString &folder : {support, support + "/Chats", support + "/Chats/kid", config})
        EXPECT_EQ(modeOf(folder), 0700u) << folder.toStdString();
    for (const QString &path : loose)
        EXPECT_EQ(modeOf(path), 0600u) << path.toStdString();
    EXPECT_EQ(modeOf(studentsOwn), 0644u);
    for (const QString &path : studentsHidden)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

TEST(WriteBehindTest, ReadersSeeTheNewestWriteBeforeAndAfterItLands)
{
    const QString folder = TestEnvironment::freshFolder("behind");
    const QString first = folder + "/a/first.json";
    const QString second = folder + "/second.json";
    // Many writes in a row, two files interleaved: at every moment a reader finds the
    // newest bytes, waiting on the writer or already on disk, never an older write.
    for (int i = 0; i < 200; ++i) {
        const QByteArray bytes = QByteArray::number(i);
        FileIO::writeBehind(first, "first " + bytes);
        FileIO::writeBehind(second, "second " + bytes);
        EXPECT_EQ(FileIO::pendingWrite(first).value_or(FileIO::readAll(first)), "first " + bytes);
        EXPECT_EQ(FileIO::pendingWrite(second).value_or(FileIO::readAll(second)), "second " + bytes);
    }
    FileIO::waitForWrites();
    EXPECT_EQ(FileIO::pendingWrite(first), std::nullopt);
    EXPECT_EQ(FileIO::readAll(first), "first 199");
    EXPECT_EQ(FileIO::readAll(second), "second 199");
    EXPECT_EQ(modeOf(first), 0600u);
    EXPECT_EQ(modeOf(folder + "/a"), 0700u);

    // A write that cannot land is dropped and says so, and the writer goes on with the others.
    const QString underAFile = second + "/inside.json";
    const QFuture<bool> lost = FileIO::writeBehind(underAFile, "lost");
    const QFuture<bool> after = FileIO::writeBehind(first, "after");
    FileIO::waitForWrites();
    EXPECT_FALSE(lost.result());
    EXPECT_TRUE(after.result());
    EXPECT_EQ(FileIO::pendingWrite(underAFile), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(underAFile));
    EXPECT_EQ(FileIO::readAll(first), "after");
}

TEST(WriteBehindTest, ASettingsStoreOpenedMeanwhileReadsTheNewestValues)
{
    const QString path = TestEnvironment::freshFolder("behind-settings") + "/settings.json";
    auto store = std::make_unique<AppSettingsStore>(path);
    for (int i = 0; i < 20; ++i) {
        store->setValue("brevant.count", i);
        // As the app's next start would read it, written or not yet.
        EXPECT_EQ(AppSettingsStore(path).value("brevant.count").toInt(), i);
    }
    store.reset();
    EXPECT_EQ(FileIO::pendingWrite(path), std::nullopt); // the store's end waited for its writes
    EXPECT_TRUE(FileIO::readAll(path).contains("\"brevant.count\": 19"));
}

// A log is written to in whole and added to in turns on the writer's thread, while the
// disk keeps it waiting: every line lands, in the order asked, and a whole write lands
// where it was asked among them, never taking the place of lines asked for after it.
TEST(WriteBehindTest, AppendsLandInOrderAmongTheWholeWritesOfTheirFile)
{
    struct Step {
        bool whole; // writeBehind, or else appendBehind
        QByteArray bytes;
    };
    struct Case {
        const char *name;
        QList<Step> steps;
        QByteArray expected;
    };
    const QList<Case> cases{
        {"lines after a write", {{true, "A"}, {false, "1"}, {false, "2"}, {false, "3"}}, "A123"},
        {"a write between lines", {{true, "A"}, {false, "1"}, {true, "B"}, {false, "2"}}, "B2"},
        {"the same line twice", {{false, "1"}, {false, "1"}, {true, "B"}, {true, "C"}, {false, "1"}, {false, "1"}},
         "C11"},
        {"a write after the last line", {{false, "1"}, {true, "A"}, {false, "2"}, {true, "B"}}, "B"},
    };
    const QString folder = TestEnvironment::freshFolder("behind-appends");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder + "/" + c.name + ".txt";
        const QString other = folder + "/" + c.name + " other.txt";
        {
            WriterGate gate;
            for (const Step &step : c.steps) {
                // Another file's writes in between change nothing of this one's.
                FileIO::writeBehind(other, step.bytes);
                if (step.whole)
                    FileIO::writeBehind(path, step.bytes);
                else
                    FileIO::appendBehind(path, step.bytes);
            }
            EXPECT_FALSE(QFileInfo::exists(path)) << "written on the asking thread";
        }
        EXPECT_EQ(FileIO::readAll(path), c.expected);
        EXPECT_EQ(FileIO::readAll(other), c.steps.last().bytes);
        EXPECT_EQ(modeOf(path), 0600u);
    }

    // A line that cannot land is dropped; the lines after it still land.
    const QString underAFile = folder + "/lines after a write.txt/inside.txt";
    const QString log = folder + "/log.txt";
    FileIO::appendBehind(underAFile, "lost");
    FileIO::appendBehind(log, "kept");
    FileIO::waitForWrites();
    EXPECT_FALSE(QFileInfo::exists(underAFile));
    EXPECT_EQ(FileIO::readAll(log), "kept");
}
