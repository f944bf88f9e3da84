/*
 * Checks that FileChooser asks the desktop portal for a file and turns to Qt's dialogs only where
 * no portal file chooser can be reached. FakeDesktopPortal gives the answer set beforehand and
 * records each request, while Fallbacks records what Qt's dialogs are asked, so a test can tell
 * which side was used. The answer has to be set before saveFile or openFile is called, because
 * both return the chosen path directly.
 */
#include "desktop/FileChooser.h"
#include "fakes/FakeDesktopPortal.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Qt's dialogs stood in by a record of what they were asked.
struct Fallbacks {
    // One "title|path|filter" entry for each dialog, in the order of the calls, for example
    // "Import Chats|/tmp|JSON (*.json)".
    QStringList asked;
    // No portal answer in these tests uses this path, so getting it back shows that Qt's side
    // chose the file.
    QString chosen = QStringLiteral("/from/qt/dialog.pdf");

    // Both callbacks hold a pointer to this object, so it must outlive the FileChooser they are
    // given to. The tests declare it first for that reason.
    FileChooser::Fallback fallback()
    {
        return {
            [this](const QString &title, const QString &path, const QString &filter) {
                asked << title + QLatin1Char('|') + path + QLatin1Char('|') + filter;
                return chosen;
            },
            [this](const QString &title, const QString &folder, const QString &filter) {
                asked << title + QLatin1Char('|') + folder + QLatin1Char('|') + filter;
                return chosen;
            },
        };
    }
};

} // namespace

TEST(FileChooserTest, PortalChoosesTheFileWithTheNameFolderAndFilter)
{
    QTemporaryDir documents;
    FakeDesktopPortal portal;
    portal.offerFileChooser();
    // Code 0 means a file was chosen. The URI is percent-encoded, and the path returned below must
    // have a real space where the URI has %20.
    portal.setChooserAnswer(0, {QStringLiteral("file:///home/student/Reports/Brevant%20report.pdf")});
    Fallbacks qt;
    const FileChooser chooser(portal.connect(), qt.fallback());

    const QString proposed = QDir(documents.path()).filePath(QStringLiteral("Brevant report 10-15-2025.pdf"));
    EXPECT_EQ(chooser.saveFile(QStringLiteral("Save as PDF"), proposed, QStringLiteral("PDF (*.pdf)")),
              QStringLiteral("/home/student/Reports/Brevant report.pdf"));
    EXPECT_TRUE(qt.asked.isEmpty());
    ASSERT_EQ(portal.chooserRequests().size(), 1);
    const FakeDesktopPortal::ChooserRequest &save = portal.chooserRequests().constFirst();
    EXPECT_EQ(save.method, QStringLiteral("SaveFile"));
    EXPECT_EQ(save.title, QStringLiteral("Save as PDF"));
    // The proposed path is split in two for the portal: the file name goes into current_name and
    // the folder into current_folder.
    EXPECT_EQ(save.options.value(QStringLiteral("current_name")).toString(),
              QStringLiteral("Brevant report 10-15-2025.pdf"));
    // The portal takes the folder as bytes in the file system's encoding with a closing zero byte,
    // not as a string, so the zero is part of the expected value.
    EXPECT_EQ(save.options.value(QStringLiteral("current_folder")).toByteArray(),
              QFile::encodeName(documents.path()) + '\0');
    EXPECT_EQ(save.filters, QStringList{QStringLiteral("PDF|*.pdf")});
    EXPECT_EQ(save.currentFilter, QStringLiteral("PDF|*.pdf"));
    EXPECT_TRUE(save.options.value(QStringLiteral("modal")).toBool());

    // The same portal and chooser are used again, so the recorded requests add up and the open
    // request is the second one.
    portal.setChooserAnswer(0, {QStringLiteral("file:///home/student/chats.json")});
    EXPECT_EQ(chooser.openFile(QStringLiteral("Import Chats"), documents.path(), QStringLiteral("JSON (*.json)")),
              QStringLiteral("/home/student/chats.json"));
    ASSERT_EQ(portal.chooserRequests().size(), 2);
    const FakeDesktopPortal::ChooserRequest &open = portal.chooserRequests().constLast();
    EXPECT_EQ(open.method, QStringLiteral("OpenFile"));
    EXPECT_EQ(open.filters, QStringList{QStringLiteral("JSON|*.json")});
    // A missing option also reads as false here, so the check rules out only a request for several
    // files.
    EXPECT_FALSE(open.options.value(QStringLiteral("multiple")).toBool());
    EXPECT_EQ(open.options.value(QStringLiteral("current_folder")).toByteArray(),
              QFile::encodeName(documents.path()) + '\0');
    EXPECT_TRUE(qt.asked.isEmpty());
}

TEST(FileChooserTest, CancelInThePortalChoosesNothingAndOpensNoOtherDialog)
{
    // An empty result covers three cases: the two non-zero codes, and a success whose URI has no
    // local path. None of them may bring up a second dialog after the student has already answered
    // one.
    const struct {
        const char *name;
        uint code;
        QStringList uris;
    } cases[] = {
        {"cancelled", 1, {}},
        {"ended another way", 2, {}},
        {"not a local file", 0, {QStringLiteral("https://example.org/report.pdf")}},
    };
    for (const auto &c : cases) {
        // A new portal for each case keeps answers and recorded requests from carrying over.
        FakeDesktopPortal portal;
        portal.offerFileChooser();
        portal.setChooserAnswer(c.code, c.uris);
        Fallbacks qt;
        const FileChooser chooser(portal.connect(), qt.fallback());
        EXPECT_EQ(chooser.saveFile(QStringLiteral("Save as PDF"), QStringLiteral("/tmp/a.pdf"), QStringLiteral("PDF (*.pdf)")),
                  QString())
            << c.name;
        EXPECT_TRUE(qt.asked.isEmpty()) << c.name;
    }
}

TEST(FileChooserTest, WithoutAPortalQtsDialogIsAskedTheSame)
{
    // A portal without a file chooser, and no bus at all.
    FakeDesktopPortal settingsOnly;
    Fallbacks qt;
    // The first bus has a portal on which offerFileChooser was never called; the second is a
    // connection name that was never opened, so it is not connected.
    for (const QDBusConnection &bus : {settingsOnly.connect(), QDBusConnection(QStringLiteral("no bus"))}) {
        const FileChooser chooser(bus, qt.fallback());
        EXPECT_EQ(chooser.saveFile(QStringLiteral("Export All Chats"), QStringLiteral("/tmp/chats.json"),
                                   QStringLiteral("JSON (*.json)")),
                  qt.chosen);
        EXPECT_EQ(chooser.openFile(QStringLiteral("Import Chats"), QStringLiteral("/tmp"), QStringLiteral("JSON (*.json)")),
                  qt.chosen);
    }
    const QStringList expected{
        QStringLiteral("Export All Chats|/tmp/chats.json|JSON (*.json)"),
        QStringLiteral("Import Chats|/tmp|JSON (*.json)"),
    };
    // Both rounds share one record, hence the expected pair twice. Qt's dialog gets the whole
    // proposed path and the filter text unchanged, not split up as for the portal.
    EXPECT_EQ(qt.asked, expected + expected);
}

TEST(FileChooserTest, QtFiltersBecomePortalFilters)
{
    using Parsed = std::pair<QString, QStringList>;
    EXPECT_EQ(FileChooser::parseFilter(QStringLiteral("PDF (*.pdf)")), Parsed(QStringLiteral("PDF"), {QStringLiteral("*.pdf")}));
    // The patterns are split at white space, and the double space must not yield an empty pattern
    // between the two.
    EXPECT_EQ(FileChooser::parseFilter(QStringLiteral("Images (*.png  *.jpg)")),
              Parsed(QStringLiteral("Images"), {QStringLiteral("*.png"), QStringLiteral("*.jpg")}));
    // Without parentheses the whole text serves as both the label and the only pattern.
    EXPECT_EQ(FileChooser::parseFilter(QStringLiteral("*.json")), Parsed(QStringLiteral("*.json"), {QStringLiteral("*.json")}));
}

TEST(FileChooserTest, PortalOnTheBusAnswersThroughTheRequestItNamed)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
    // The portal on a connection of its own, as another process would be.
    QDBusConnection portalSide = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("portal side"));
    {
        FakeDesktopPortal portal;
        portal.offerFileChooser();
        // The portal has to be on the bus before the chooser looks for it, or Qt's dialog would be
        // asked instead.
        ASSERT_TRUE(portal.publish(portalSide));
        portal.setChooserAnswer(0, {QStringLiteral("file:///home/student/report.pdf")});
        Fallbacks qt;
        const FileChooser chooser(QDBusConnection::sessionBus(), qt.fallback());
        EXPECT_EQ(chooser.saveFile(QStringLiteral("Save as PDF"), QStringLiteral("/tmp/report.pdf"),
                                   QStringLiteral("PDF (*.pdf)")),
                  QStringLiteral("/home/student/report.pdf"));
        EXPECT_EQ(portal.chooserRequests().size(), 1);
        EXPECT_TRUE(qt.asked.isEmpty());
    }
    // The connection is closed by name only after the inner block has destroyed the chooser and
    // the portal that used it.
    QDBusConnection::disconnectFromBus(QStringLiteral("portal side"));
}
