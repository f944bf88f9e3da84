/*
 * Checks that FileReveal has a file manager on the bus show a file, and otherwise opens the
 * nearest existing folder through the callback it was constructed with. The outcome arrives
 * through another callback, which revealAndWait turns into a return value. Both tests use the
 * session bus where there is one, so the first gives up its service name at the end.
 */
#include "desktop/FileReveal.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using Outcome = FileReveal::Outcome;

namespace {

// A file manager on the test's private bus, on a connection of its own.
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QStringList shown;
public Q_SLOTS:
    // D-Bus finds the slot by its name and argument types, so the second string must stay in the
    // signature although it is not used.
    void ShowItems(const QStringList &uris, const QString &) { shown += uris; }
};

// The outcome may come only once the event loop runs, and qWaitFor keeps it running for up to 8
// seconds.
Outcome revealAndWait(const FileReveal &reveal, const QString &path)
{
    std::optional<Outcome> outcome;
    reveal.reveal(path, [&](Outcome o) { outcome = o; });
    // No answer within the wait reads as nothing done.
    (void)QTest::qWaitFor([&] { return outcome.has_value(); }, 8000);
    return outcome.value_or(Outcome::nothing);
}

} // namespace

TEST(FileRevealTest, FileManagerOnTheBusShowsTheFile)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus (scripts/test runs one)";
    QDBusConnection fmBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-fm"));
    FakeFileManager manager;
    // The object is registered before the service name, so whoever sees the name can already call
    // ShowItems.
    ASSERT_TRUE(fmBus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager,
                                     QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(fmBus.registerService(QStringLiteral("org.freedesktop.FileManager1")));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Brevant report 01-31-2025.pdf"));
    // Creates an empty file; the temporary QFile closes it at the end of the statement.
    QFile(file).open(QIODevice::WriteOnly);
    QStringList opened;
    FileReveal reveal(QDBusConnection::sessionBus(), [&](const QUrl &url) { opened << url.toLocalFile(); });
    EXPECT_EQ(revealAndWait(reveal, file), Outcome::fileManager);
    EXPECT_EQ(manager.shown, QStringList{QUrl::fromLocalFile(file).toString()});
    EXPECT_TRUE(opened.isEmpty());

    // The next test tries the bus only while nobody owns this name.
    fmBus.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-fm"));
}

TEST(FileRevealTest, WithoutAFileManagerTheNearestFolderOpens)
{
    QTemporaryDir dir;
    QStringList opened;
    const QDBusConnection noBus = QDBusConnection(QStringLiteral("no-such-bus"));
    FileReveal reveal(noBus, [&](const QUrl &url) { opened << url.toLocalFile(); });
    // Neither "gone" nor "deeper" exists, so the search climbs past both to the temporary folder
    // itself.
    EXPECT_EQ(revealAndWait(reveal, dir.filePath(QStringLiteral("gone/deeper/report.pdf"))), Outcome::folderOpened);
    EXPECT_EQ(opened, QStringList{QDir(dir.path()).absolutePath()});
    EXPECT_EQ(FileReveal::nearestFolder(QString()), QString());

    // Skipped where a file manager already owns the name, since that one would answer and the
    // folder would not be opened.
    if (QDBusConnection::sessionBus().isConnected()
        && !QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.freedesktop.FileManager1"))) {
        FileReveal onBus(QDBusConnection::sessionBus(), [&](const QUrl &url) { opened << url.toLocalFile(); });
        EXPECT_EQ(revealAndWait(onBus, dir.path()), Outcome::folderOpened);
    }
}

#include "FileRevealTest.moc"
