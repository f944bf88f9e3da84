/*
 * Checks that diagnostics are written only while their setting is on, stay inside their folder
 * whatever they are called, and can be measured and cleared; it also covers the storage sizes and
 * how they are shown. Writes and appends are handed to the writer's thread, so tests read files
 * back through contentOf, which waits for that thread first. Clearing shares the queue: it has to
 * wait for writes already asked for, or they would bring the folder back.
 */
#include "support/TestProfile.h"
#include "support/TestEnvironment.h"
#include "support/WriterGate.h"

#include "settings/AppSettings.h"
#include "settings/Diagnostics.h"
#include "settings/Storage.h"
#include "util/FileIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// What the file holds once everything on its way to it has landed.
QByteArray contentOf(const QString &path)
{
    FileIO::waitForWrites();
    QFile file(path);
    // The marker keeps a file that is absent or cannot be opened apart from one that is empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // ASSERT_TRUE returns from this helper only, so the calling test goes on after a failure here.
    // The QFile closes, and so flushes, when it goes out of scope.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class DiagnosticsTest : public ::testing::Test
{
protected:
    // The parent folder goes too, so that a test can check that not even the parent was created.
    void SetUp() override { QDir(QFileInfo(folder()).absolutePath()).removeRecursively(); }
    void TearDown() override { Diagnostics::clear(folder()); }

    AppSettingsStore &settings() { return profile.profile().settings(); }
    const QString &folder() { return profile.profile().diagnosticsFolder(); }

    // Built before SetUp and destroyed after TearDown, so the references that settings() and
    // folder() hand out are valid in both.
    TestProfile profile;
};

TEST_F(DiagnosticsTest, NothingIsWrittenWhileTheSettingIsOff)
{
    Diagnostics::write(settings(), folder(), QStringLiteral("page"), QStringLiteral("page.html"));
    Diagnostics::append(settings(), folder(), QStringLiteral("line\n"), QStringLiteral("sync_log.txt"));
    EXPECT_FALSE(QFileInfo::exists(folder()));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(folder()).absolutePath()));

    // The file is placed by hand because write() does nothing while the setting is off. Measuring
    // and clearing take no settings and must work all the same, for files left from when it was
    // on.
    writeFile(folder() + QStringLiteral("/old.txt"), "12345");
    EXPECT_EQ(Diagnostics::size(folder()), 5);
    Diagnostics::clear(folder());
    EXPECT_FALSE(QFileInfo::exists(folder()));
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(folder()).absolutePath()));
}

TEST_F(DiagnosticsTest, AppendCreatesThenAddsAndWriteReplaces)
{
    AppSettings::setBool(settings(), AppSettings::Key::saveDiagnostics, true);
    const QString log = folder() + QStringLiteral("/sync_log.txt");
    Diagnostics::append(settings(), folder(), QStringLiteral("first\n"), QStringLiteral("sync_log.txt"));
    EXPECT_EQ(contentOf(log), QByteArray("first\n"));
    Diagnostics::append(settings(), folder(), QStringLiteral("second é"), QStringLiteral("sync_log.txt"));
    // Text is stored as UTF-8, so the é takes two bytes and the log holds 15 bytes in all. The
    // write below replaces them with 3.
    EXPECT_EQ(contentOf(log), QByteArray("first\nsecond \xc3\xa9"));
    Diagnostics::write(settings(), folder(), QStringLiteral("new"), QStringLiteral("sync_log.txt"));
    EXPECT_EQ(contentOf(log), QByteArray("new"));
    EXPECT_EQ(Diagnostics::size(folder()), 3);
}

// A sync hands its pages and log lines to the writer's thread and goes on; clearing
// the folder meanwhile leaves nothing of them once they would have landed.
TEST_F(DiagnosticsTest, PagesWaitOnTheWriterAndClearingWaitsForThem)
{
    AppSettings::setBool(settings(), AppSettings::Key::saveDiagnostics, true);
    const QString log = folder() + QStringLiteral("/sync_log.txt");
    {
        // The gate holds the writer's thread until the end of this block, so a folder seen before
        // then could only have been made on the calling thread.
        WriterGate gate;
        Diagnostics::write(settings(), folder(), QStringLiteral("<html>"), QStringLiteral("grading.html"));
        for (const QString line : {QStringLiteral("fetched\n"), QStringLiteral("parsed\n")})
            Diagnostics::append(settings(), folder(), line, QStringLiteral("sync_log.txt"));
        EXPECT_FALSE(QFileInfo::exists(folder())) << "written on the sync's thread";
    }
    EXPECT_EQ(contentOf(log), QByteArray("fetched\nparsed\n"));
    EXPECT_EQ(contentOf(folder() + QStringLiteral("/grading.html")), QByteArray("<html>"));

    WriterGate gate;
    Diagnostics::append(settings(), folder(), QStringLiteral("saved\n"), QStringLiteral("sync_log.txt"));
    Diagnostics::write(settings(), folder(), QStringLiteral("<html>"), QStringLiteral("course.html"));
    // The release has to be set up beforehand: clear() blocks this thread until the writer is
    // done, so a release placed after it would never be reached.
    gate.releaseAfter(std::chrono::milliseconds(100));
    Diagnostics::clear(folder());
    // A write that outlived the clearing would land during this wait and make the folder again.
    FileIO::waitForWrites();
    EXPECT_FALSE(QFileInfo::exists(folder()));
}

// A link planted in the folder's place leads to files that are not Brevant's:
// clearing removes the link and leaves them, as measuring never counted them.
TEST_F(DiagnosticsTest, ClearingALinkInTheFolderPlaceLeavesWhatItPointsTo)
{
    // The target lies beside the folder's parent, outside what SetUp and TearDown remove, so the
    // test deletes it itself at the end.
    const QString elsewhere = QDir::cleanPath(QFileInfo(folder()).absolutePath() + QStringLiteral("/../someone-elses"));
    writeFile(elsewhere + QStringLiteral("/notes.txt"), "mine");
    QDir().mkpath(QFileInfo(folder()).absolutePath());
    ASSERT_TRUE(QFile::link(elsewhere, folder()));
    // The target holds 4 bytes; a size of 0 shows that the link was not followed.
    EXPECT_EQ(Diagnostics::size(folder()), 0);

    Diagnostics::clear(folder());
    // exists() follows links and is also false for a link whose target is gone, so only
    // isSymLink() shows that the link itself was removed.
    EXPECT_FALSE(QFileInfo(folder()).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(folder()));
    EXPECT_EQ(contentOf(elsewhere + QStringLiteral("/notes.txt")), QByteArray("mine"));
    QDir(elsewhere).removeRecursively();
}

TEST_F(DiagnosticsTest, ClearingAMissingFolderDoesNothing)
{
    Diagnostics::clear(folder());
    EXPECT_FALSE(QFileInfo::exists(folder()));
    EXPECT_EQ(Diagnostics::size(folder()), 0);
}

TEST(DiagnosticsNames, PortalTextNeverLeavesTheFolder)
{
    struct Case {
        QString name;
        QString expected;
    };
    // Slashes, backslashes and line breaks each become an underscore while dots stay, so
    // "../../.bashrc" turns into one plain name. "." and ".." would still mean a folder, so they
    // get an underscore in front, and an empty name becomes a single one.
    const Case cases[] = {
        {QStringLiteral("sync_log.txt"), QStringLiteral("sync_log.txt")},
        {QStringLiteral("Algebra 2 (H).html"), QStringLiteral("Algebra 2 (H).html")},
        {QStringLiteral("../../.bashrc"), QStringLiteral(".._.._.bashrc")},
        {QStringLiteral("/etc/passwd"), QStringLiteral("_etc_passwd")},
        {QStringLiteral("a\\b\nc"), QStringLiteral("a_b_c")},
        {QStringLiteral(".."), QStringLiteral("_..")},
        {QStringLiteral("."), QStringLiteral("_.")},
        {QString(), QStringLiteral("_")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Diagnostics::safeFileName(c.name), c.expected) << c.name.toStdString();
        // Making a name safe twice must change nothing more, so a name that is already safe always
        // leads to the same file.
        EXPECT_EQ(Diagnostics::safeFileName(c.expected), c.expected) << c.expected.toStdString();
    }
    // The limit is in bytes, not characters: 150 é take 300 bytes in UTF-8, and the cut at 200
    // leaves 100 whole characters.
    const QString longName = Diagnostics::safeFileName(QString(150, QChar(0x00e9)));
    EXPECT_LE(longName.toUtf8().size(), 200);
    EXPECT_EQ(longName.size(), 100);
}

TEST_F(DiagnosticsTest, UnsafeNameIsWrittenInsideTheFolder)
{
    AppSettings::setBool(settings(), AppSettings::Key::saveDiagnostics, true);
    Diagnostics::write(settings(), folder(), QStringLiteral("x"), QStringLiteral("../escaped.txt"));
    EXPECT_EQ(contentOf(folder() + QStringLiteral("/.._escaped.txt")), QByteArray("x"));
    // This is where the name would have led had its slash been kept.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(folder()).absolutePath() + QStringLiteral("/escaped.txt")));
}

TEST(StorageTest, SizeCountsFileBytesOnly)
{
    const QString root = TestEnvironment::freshFolder(QStringLiteral("size"));
    EXPECT_EQ(Storage::size(root + QStringLiteral("/missing")), 0);
    writeFile(root + QStringLiteral("/ten.txt"), "0123456789");
    QDir(root).mkdir(QStringLiteral("empty"));
    // The empty folder adds nothing, so the total is the ten bytes of the one file.
    EXPECT_EQ(Storage::size(root), 10);
    EXPECT_EQ(Storage::size(root + QStringLiteral("/ten.txt")), 10);
    writeFile(root + QStringLiteral("/deep/.hidden/three"), "abc");
    // Hidden folders are searched at any depth: 10 bytes plus the 3 in .hidden.
    EXPECT_EQ(Storage::size(root), 13);
}

TEST(StorageTest, AppSupportIsTheDataFolder)
{
    EXPECT_TRUE(Storage::appSupport().startsWith(TestEnvironment::home()));
    EXPECT_TRUE(Storage::appSupport().endsWith(QStringLiteral("/Brevant")));
    // Asking for the path must not create the folder.
    EXPECT_FALSE(QFileInfo::exists(Storage::appSupport()));
}

TEST(StorageTest, FormatUsesDecimalUnits)
{
    // Units step by 1000 and the step is taken after rounding: 999949 shows as 999.9 kB, but
    // 999950 would round to 1000.0 kB and so becomes 1.0 MB. 1250 is an exact tie at 1.25 and
    // shows as 1.2.
    const std::pair<qint64, const char *> cases[] = {
        {0, "0 bytes"}, {1, "1 byte"}, {999, "999 bytes"}, {1000, "1.0 kB"},
        {1250, "1.2 kB"}, {999949, "999.9 kB"}, {999950, "1.0 MB"}, {3400000, "3.4 MB"},
    };
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(Storage::format(bytes), QString::fromUtf8(text)) << bytes;
}
