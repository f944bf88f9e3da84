#include "chats/ChatFixture.h"
#include "fakes/FakeDesktop.h"
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "store/BrevantStore.h"
#include "support/DefaultLocale.h"
#include "support/FrozenFolder.h"
#include "support/QtPrinting.h"
#include "support/TestProfile.h"
#include "views/settings/ChatsPaneModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "util/FileIO.h"
#include "support/StatusLine.h"

using Action = ChatsPaneModel::Action;

namespace {

class ChatsPaneTest : public ChatFixture
{
public:
    // A pane whose file windows answer from these fields, on a store whose clock stands at `now`.
    std::unique_ptr<ChatsPaneModel> pane()
    {
        auto model = std::make_unique<ChatsPaneModel>();
        desktop.dialogs.saveAnswer = [this](const QString &proposed) {
            suggested = QFileInfo(proposed).fileName();
            return savePath;
        };
        desktop.dialogs.openAnswer = [this] { return openPath; };
        model->setDesktop(&desktop.services);
        model->setSettings(&appSettings);
        model->setStore(&store);
        return model;
    }

    FakeDesktop desktop;
    MemorySecretStore keyring;
    ManualClock clock;
    BrevantStore store{profile.profile(), keyring, clock};
    Settings appSettings{profile.profile().settings()};
    QString suggested;
    QString savePath;
    QString openPath;
    const QStringList &revealed = desktop.revealer.revealed;
};

} // namespace

TEST_F(ChatsPaneTest, ExportNameUsesTheUtcDate)
{
    const struct {
        int hour;
        const char *name;
    } cases[] = {{20, "Brevant Chats 2025-02-01.json"}, {18, "Brevant Chats 2025-01-31.json"}};
    for (const auto &c : cases)
        EXPECT_EQ(ChatsPaneModel::exportFileName(TestEnvironment::local(2025, 1, 31, c.hour)), QString::fromUtf8(c.name));
}

TEST_F(ChatsPaneTest, NoChats)
{
    auto model = pane();
    EXPECT_TRUE(model->statsReady());
    EXPECT_EQ(model->chatsText(), QStringLiteral("0"));
    EXPECT_EQ(model->previewCount(), 0);
    EXPECT_EQ(model->photoSummary(), QStringLiteral("No older chats have photos."));
    EXPECT_FALSE(model->canRemovePhotos());
    EXPECT_FALSE(model->canDeleteAll());
    EXPECT_FALSE(model->canEmptyDeleted());
    EXPECT_FALSE(model->cloudDriveAvailable());
    model->revealChats();
    EXPECT_EQ(revealed, QStringList{chatStore->chatsFolder()});
}

TEST_F(ChatsPaneTest, SevenChatsPreviewAndMoveTheOldest)
{
    for (int i = 0; i < 7; ++i)
        chatStore->save(chat(now.addDays(-10 - i), QStringLiteral("Chat %1").arg(i)));
    auto model = pane();
    QAbstractItemModelTester tester(model->preview(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy announced(model.get(), &ChatsPaneModel::chatsChanged);

    EXPECT_EQ(model->chatsText(), QStringLiteral("7"));
    EXPECT_EQ(model->preview()->size(), 5);
    EXPECT_EQ(model->preview()->rows().front().title, QStringLiteral("Chat 6"));
    EXPECT_EQ(model->preview()->rows().front().detail, QStringLiteral("May 15, 2026"));
    {
        const DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(pane()->preview()->rows().front().detail, QStringLiteral("15. Mai 2026"));
    }
    EXPECT_EQ(model->moreText(), QStringLiteral("and 2 more"));
    EXPECT_EQ(model->moveLabel(), QStringLiteral("Move 7 to Recently Deleted…"));
    EXPECT_EQ(model->confirmTitle(Action::DeleteOldest), QStringLiteral("Move 7 oldest chats to Recently Deleted?"));
    EXPECT_EQ(model->confirmMessage(Action::DeleteOldest),
              QStringLiteral("You can restore them from Ask Brevant for 30 days."));
    AppSettings::setInt(profile.profile().settings(), AppSettings::Key::recentlyDeletedDays, 0);
    EXPECT_EQ(model->confirmMessage(Action::DeleteAll), QStringLiteral("You can restore them for as long as you like."));

    model->setOldestCount(-1);
    model->setCustomCount(0);
    EXPECT_EQ(model->customCount(), 1);
    model->setCustomCount(5000);
    EXPECT_EQ(model->customCount(), 1000);
    model->setCustomCount(3);
    EXPECT_EQ(model->moveLabel(), QStringLiteral("Move 3 to Recently Deleted…"));
    EXPECT_EQ(model->moreText(), QString());

    model->confirm(Action::DeleteOldest);
    EXPECT_EQ(statusLine(*model), QStringLiteral("Moved 3 chats to Recently Deleted."));
    EXPECT_FALSE(statusIsError(*model));
    EXPECT_EQ(announced.count(), 1);
    EXPECT_EQ(model->chatsText(), QStringLiteral("4"));
    EXPECT_EQ(model->deletedText(), QStringLiteral("3"));
    EXPECT_TRUE(model->canEmptyDeleted());

    model->confirm(Action::DeleteAll);
    EXPECT_EQ(statusLine(*model), QStringLiteral("All chats moved to Recently Deleted."));
    model->confirm(Action::EmptyDeleted);
    EXPECT_EQ(statusLine(*model), QStringLiteral("Recently Deleted is empty."));
    EXPECT_EQ(announced.count(), 3);
    EXPECT_EQ(model->deletedText(), QStringLiteral("0"));
    EXPECT_FALSE(model->canDeleteAll());
}

TEST_F(ChatsPaneTest, PhotoSummaryAndRemovingPhotos)
{
    chatStore->save(chat(now.addDays(-200), QStringLiteral("old"), {QByteArray(10, 'x')}));
    chatStore->save(chat(now.addDays(-1), QStringLiteral("new"), {QByteArray(99, 'y')}));
    auto model = pane();
    EXPECT_EQ(model->photoSummary(), QStringLiteral("1 chat, 10 bytes of photos"));
    EXPECT_EQ(model->photosText(), QStringLiteral("2 (109 bytes)"));
    chatStore->save(chat(now.addDays(-100), QStringLiteral("older"), {QByteArray(5, 'z')}));
    model->setPhotoDays(30);
    EXPECT_EQ(model->photoSummary(), QStringLiteral("2 chats, 15 bytes of photos"));
    EXPECT_EQ(model->confirmTitle(Action::StripPhotos), QStringLiteral("Remove photos from 2 chats?"));
    model->confirm(Action::StripPhotos);
    EXPECT_EQ(statusLine(*model), QStringLiteral("Freed 15 bytes."));
    EXPECT_FALSE(model->canRemovePhotos());
}

TEST_F(ChatsPaneTest, ExportCountsWhatItWroteAndImportSkipsWhatIsThere)
{
    chatStore->save(chat(now.addDays(-1), QStringLiteral("one")));
    auto model = pane();
    QSignalSpy announced(model.get(), &ChatsPaneModel::chatsChanged);
    // A chat saved after the figures were read is in the file, and in the count.
    chatStore->save(chat(now.addDays(-2), QStringLiteral("two")));

    model->exportChats(); // cancelled
    EXPECT_EQ(statusLine(*model), QString());
    savePath = TestEnvironment::freshFolder(QStringLiteral("export")) + QStringLiteral("/out.json");
    model->exportChats();
    EXPECT_EQ(suggested, QStringLiteral("Brevant Chats 2026-05-31.json"));
    EXPECT_EQ(statusLine(*model), QStringLiteral("Exported 2 chats."));
    EXPECT_EQ(announced.count(), 0);
    EXPECT_EQ(QFile(savePath).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions{});

    // A folder that cannot exist: its parent is a file.
    desktop.dialogs.saveAnswer = [this](const QString &) { return savePath + QStringLiteral("/out.json"); };
    model->exportChats();
    EXPECT_TRUE(statusIsError(*model));
    EXPECT_TRUE(statusLine(*model).startsWith(QStringLiteral("Couldn't export. ")));

    signIn(QStringLiteral("someone else"));
    auto other = pane();
    QSignalSpy otherAnnounced(other.get(), &ChatsPaneModel::chatsChanged);
    openPath = savePath;
    other->importChats();
    EXPECT_EQ(statusLine(*other), QStringLiteral("Imported 2 chats."));
    // The import window opens where the export was proposed, not in the folder the app started from.
    const FakeFileDialogs::Request &exportWindow = desktop.dialogs.requests.constFirst();
    const FakeFileDialogs::Request &importWindow = desktop.dialogs.requests.constLast();
    EXPECT_EQ(importWindow.title, QStringLiteral("Import Chats"));
    EXPECT_EQ(importWindow.proposedPath, QFileInfo(exportWindow.proposedPath).path());
    other->importChats();
    EXPECT_EQ(statusLine(*other), QStringLiteral("Nothing new to import."));
    EXPECT_EQ(otherAnnounced.count(), 2);
    EXPECT_EQ(other->chatsText(), QStringLiteral("2"));

    const QString text = TestEnvironment::freshFolder(QStringLiteral("text")) + QStringLiteral("/notes.json");
    for (const QByteArray &bytes : {QByteArray("just some notes"), QByteArray(R"({"chats": []})")}) {
        FileIO::writeAtomically(text, bytes, false);
        openPath = text;
        other->importChats();
        EXPECT_EQ(statusLine(*other), QStringLiteral("That file isn't a Brevant chat export.")) << bytes.constData();
        EXPECT_TRUE(statusIsError(*other));
    }
    openPath = QStringLiteral("/no/such/file.json");
    other->importChats();
    EXPECT_TRUE(statusIsError(*other));
    EXPECT_EQ(otherAnnounced.count(), 2);
}

// A name typed without an extension gets ".json", so the import window, which lists
// only JSON files, shows the export; a file the save window did not ask about
// replacing is never replaced, and a file the student chose to replace is.
TEST_F(ChatsPaneTest, ExportTypedWithoutAnExtensionIsAJsonFile)
{
    chatStore->save(chat(now.addDays(-1), QStringLiteral("one")));
    auto model = pane();
    const QString folder = TestEnvironment::freshFolder(QStringLiteral("export-names"));
    ASSERT_TRUE(FileIO::writeAtomically(folder + QStringLiteral("/notes.json"), "my notes", false));
    ASSERT_TRUE(FileIO::writeAtomically(folder + QStringLiteral("/old export"), "an older export", false));
    const struct {
        const char *chosen;
        const char *written;
    } cases[] = {
        {"my chats", "my chats.json"},
        {"notes", "notes"},
        {"old export", "old export"},
        {"chats.JSON", "chats.JSON"},
    };
    for (const auto &c : cases) {
        savePath = folder + QLatin1Char('/') + QString::fromUtf8(c.chosen);
        model->exportChats();
        EXPECT_EQ(statusLine(*model), QStringLiteral("Exported 1 chats.")) << c.chosen;
        bool ok = false;
        const QByteArray bytes = FileIO::readAll(folder + QLatin1Char('/') + QString::fromUtf8(c.written), &ok);
        EXPECT_TRUE(ok && bytes.contains("brevant-chats-1")) << c.chosen;
    }
    bool ok = false;
    EXPECT_EQ(FileIO::readAll(folder + QStringLiteral("/notes.json"), &ok), QByteArray("my notes"));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/old export.json")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/my chats")));
}

// The backup switch is shown twice when the Settings window is open beside the
// main window's Settings page: the "Backing up" row follows the stored switch,
// whichever pane turned it.
TEST_F(ChatsPaneTest, BackupRowFollowsTheSwitchTurnedElsewhere)
{
    const QString cloudDrive = TestEnvironment::home() + QStringLiteral("/Cloud Drive");
    ASSERT_TRUE(QDir().mkpath(cloudDrive));
    auto model = pane();
    EXPECT_TRUE(model->backupRowShown());
    QSignalSpy stats(model.get(), &ChatsPaneModel::statsChanged);

    // The other pane writes through the program's one Settings object.
    appSettings.setICloudBackup(false);
    EXPECT_FALSE(model->backupRowShown());
    EXPECT_GE(stats.count(), 1);

    stats.clear();
    appSettings.setICloudBackup(true);
    EXPECT_TRUE(model->backupRowShown());
    EXPECT_GE(stats.count(), 1);
    QDir(cloudDrive).removeRecursively();
}

// Another account saved, or a Disconnect, in the other settings view: the open
// pane lists the chats of the account signed in now (none after a Disconnect),
// which are the ones its clean-up would move, not the titles of the one gone.
TEST_F(ChatsPaneTest, FiguresAndListFollowTheAccount)
{
    const struct {
        const char *name;
        const char *account;
        std::function<void(ChatsPaneTest &)> change;
    } cases[] = {
        {"another account saved", "abc",
         [](ChatsPaneTest &t) { t.store.saveAccount(QStringLiteral("other@example.org"), QStringLiteral("secret")); }},
        {"a Disconnect", "xyz",
         [](ChatsPaneTest &t) {
             Credentials::forgetAll(t.profile.profile().settings(), t.keyring);
             t.store.signOut();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        signIn(QString::fromLatin1(c.account));
        for (int i = 0; i < 3; ++i)
            chatStore->save(chat(now.addDays(-10 - i), QStringLiteral("Chat %1").arg(i)));
        auto model = pane();
        ASSERT_EQ(model->chatsText(), QStringLiteral("3"));
        ASSERT_EQ(model->previewCount(), 3);

        c.change(*this);
        EXPECT_EQ(model->chatsText(), QStringLiteral("0"));
        EXPECT_EQ(model->previewCount(), 0);
        EXPECT_EQ(model->confirmTitle(Action::DeleteOldest),
                  QStringLiteral("Move 0 oldest chats to Recently Deleted?"));
    }
}

// Recently Deleted cannot be written (a file stands where its folder goes): the
// chats stay where they were, and the pane says so instead of "All chats moved".
TEST_F(ChatsPaneTest, AMoveThatFailsIsNotReportedDone)
{
    chatStore->save(chat(now.addDays(-3)));
    FileIO::waitForWrites();
    QFile blocker(chatStore->deletedDirectory());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto model = pane();
    model->confirm(Action::DeleteAll);
    EXPECT_EQ(statusLine(*model), QStringLiteral("Couldn't move every chat to Recently Deleted. Try again."));
    EXPECT_TRUE(statusIsError(*model));
    EXPECT_EQ(model->chatsText(), QStringLiteral("1"));
}

// Recently Deleted's files cannot be removed (its folder is frozen): the chat is
// still there, and the pane says so instead of "Recently Deleted is empty.".
TEST_F(ChatsPaneTest, AnEraseThatFailsIsNotReportedDone)
{
    const SavedChat kept = chat(now.addDays(-3));
    chatStore->save(kept);
    chatStore->deleteChat(kept.id, now);
    FileIO::waitForWrites();
    auto model = pane();
    ASSERT_EQ(model->deletedText(), QStringLiteral("1"));
    {
        const FrozenFolder frozen(chatStore->deletedDirectory());
        if (!frozen.frozen())
            GTEST_SKIP() << "the file system's immutable flag cannot be set here";
        model->confirm(Action::EmptyDeleted);
    }
    EXPECT_EQ(statusLine(*model), QStringLiteral("Couldn't erase everything in Recently Deleted. Try again."));
    EXPECT_TRUE(statusIsError(*model));
    EXPECT_EQ(model->deletedText(), QStringLiteral("1"));

    model->confirm(Action::EmptyDeleted);
    EXPECT_EQ(statusLine(*model), QStringLiteral("Recently Deleted is empty."));
    EXPECT_FALSE(statusIsError(*model));
    EXPECT_EQ(model->deletedText(), QStringLiteral("0"));
}

// The account's chats folder cannot be made (a file stands in its place): the
// archive's chats are not imported, and the pane says so instead of "Nothing new
// to import.". Once the folder can be written, the import brings them.
TEST_F(ChatsPaneTest, AnImportThatCannotBeWrittenIsNotReportedDone)
{
    chatStore->save(chat(now.addDays(-1), QStringLiteral("one")));
    chatStore->save(chat(now.addDays(-2), QStringLiteral("two")));
    FileIO::waitForWrites();
    openPath = TestEnvironment::freshFolder(QStringLiteral("archive")) + QStringLiteral("/chats.json");
    ASSERT_TRUE(FileIO::writeAtomically(openPath, chatStore->exportData(now), false));

    signIn(QStringLiteral("someone else"));
    QFile blocker(chatStore->chatsFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto model = pane();
    model->importChats();
    EXPECT_EQ(statusLine(*model), QStringLiteral("Couldn't import 2 chats: they could not be saved on this computer. Try again."));
    EXPECT_TRUE(statusIsError(*model));

    ASSERT_TRUE(blocker.remove());
    model->importChats();
    EXPECT_EQ(statusLine(*model), QStringLiteral("Imported 2 chats."));
    EXPECT_EQ(model->chatsText(), QStringLiteral("2"));
}
