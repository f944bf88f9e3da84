/*
 * Checks ChatStore against real files in the test's own profile, without a mirror. Chats pass from
 * the account folder to Recently Deleted and from there back or out for good, and the tests
 * compare the store's listings with what lies on disk after each move. Saves are written on
 * another thread, so a test that touches a saved file waits for the writes first, while the
 * store's own listings already include chats still on their way. Further tests cover older file
 * places, stray copies, failed writes and the listener's notifications.
 */
#include "ChatFixture.h"

#include "support/WriterGate.h"
#include "util/FileIO.h"

#include <QTest>

#include <functional>


#include <sys/stat.h>

namespace {

// Returns the permission bits alone: the mask takes the file type off, so a regular file's 0100600
// becomes 0600. A path that cannot be read gives -1, which equals no real mode.
int mode(const QString &path)
{
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

// Puts a plain file where a folder must be created, so every write into it fails
// (the tests may run as root, where permission bits would not stop a write).
void blockFolder(const QString &path)
{
    // Opening a file does not create the folders above it, so the parent has to be made first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

using ChatStoreTest = ChatFixture;

TEST_F(ChatStoreTest, FoldersFollowTheAccountKey)
{
    // Recently Deleted lies inside the account folder, so each account has its own.
    EXPECT_EQ(chatStore->chatsFolder(), base + "/account-ba7816bf8f01cfea");
    EXPECT_EQ(chatStore->deletedDirectory(), base + "/account-ba7816bf8f01cfea/Recently Deleted");
    // The standard profile's chats lie in the program folder.
    EXPECT_EQ(ChatStore(*Profile::standard()).baseDirectory(), TestEnvironment::home() + "/.local/share/Brevant/Chats");
}

// Not even the account folder may appear for a chat without turns.
TEST_F(ChatStoreTest, ChatWithoutTurnsWritesNothing)
{
    SavedChat empty = chat(now);
    empty.turns.clear();
    chatStore->save(empty);
    EXPECT_FALSE(QFileInfo::exists(chatStore->chatsFolder()));
    EXPECT_TRUE(chatStore->loadAll().isEmpty());
}

TEST_F(ChatStoreTest, SaveWritesOwnerOnlyFileNamedAfterUpperCaseId)
{
    const SavedChat c = chat(now);
    chatStore->save(c);
    FileIO::waitForWrites();
    // The name is put together by hand instead of with fileName(), so the naming rule itself is
    // under test.
    const QString file = chatStore->chatsFolder() + "/" + c.id.toString(QUuid::WithoutBraces).toUpper() + ".json";
    // Folder and file are closed to other users of the machine: 0700 and 0600.
    EXPECT_EQ(mode(chatStore->chatsFolder()), 0700);
    EXPECT_EQ(mode(file), 0600);
    EXPECT_EQ(chatStore->loadAll(), QList<SavedChat>{c});
}

TEST_F(ChatStoreTest, LoadAllIsNewestFirstAndSkipsWhatItCannotRead)
{
    const SavedChat older = chat(now.addDays(-2));
    const SavedChat newest = chat(now);
    const SavedChat middle = chat(now.addDays(-1));
    // The saving order follows neither rising nor falling dates, so the expected order can come
    // only from sorting.
    for (const SavedChat &c : {older, newest, middle})
        chatStore->save(c);
    // The copies below need the older chat's file to be on disk already.
    FileIO::waitForWrites();
    const QString folder = chatStore->chatsFolder();
    // Both files hold a readable chat whose id is already in the list, so neither may add a second
    // entry.
    QFile::copy(fileIn(folder, older), folder + "/CAPS.JSON");
    QFile::copy(fileIn(folder, older), folder + "/other.txt");
    QFile corrupt(folder + "/corrupt.json");
    ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
    // JSON that breaks off in the middle. The listing passes over it and must leave the file where
    // it is.
    corrupt.write("{\"id\": 3");
    corrupt.close();

    EXPECT_EQ(ids(chatStore->loadAll()), (QList<QUuid>{newest.id, middle.id, older.id}));
    EXPECT_TRUE(QFileInfo::exists(folder + "/corrupt.json"));
}

TEST_F(ChatStoreTest, DeleteMovesToRecentlyDeletedAndRestoreBringsItBack)
{
    const SavedChat c = chat(now.addDays(-3));
    chatStore->save(c);
    chatStore->deleteChat(c.id, now);

    EXPECT_TRUE(chatStore->loadAll().isEmpty());
    EXPECT_TRUE(jsonFiles(chatStore->chatsFolder()).isEmpty());
    const QJsonObject deleted = fileObject(fileIn(chatStore->deletedDirectory(), c));
    EXPECT_EQ(deleted.value("deletedAt").toString(), "2026-05-31T16:00:00Z");
    // Deleting adds its own time but leaves `updated` alone, so a restored chat returns to its old
    // place in the list.
    EXPECT_EQ(deleted.value("updated").toString(), c.toJson().value("updated").toString());

    chatStore->restore(c.id);
    // Full equality also shows that the deletion time is gone after the restore.
    EXPECT_EQ(chatStore->loadAll(), QList<SavedChat>{c});
    EXPECT_FALSE(fileObject(fileIn(chatStore->chatsFolder(), c)).contains("deletedAt"));
    EXPECT_TRUE(jsonFiles(chatStore->deletedDirectory()).isEmpty());
}

// The chat is live, so restoring or erasing it finds nothing in Recently Deleted and must not
// touch the live copy. Such calls do not create the deleted folder either.
TEST_F(ChatStoreTest, UnknownIdsChangeNothing)
{
    const SavedChat c = chat(now);
    chatStore->save(c);
    chatStore->deleteChat(QUuid::createUuid(), now);
    chatStore->restore(c.id);
    chatStore->eraseForever(c.id);
    EXPECT_EQ(chatStore->loadAll(), QList<SavedChat>{c});
    EXPECT_FALSE(QFileInfo::exists(chatStore->deletedDirectory()));
}

TEST_F(ChatStoreTest, EraseForeverRemovesOnlyTheDeletedCopy)
{
    const SavedChat c = chat(now);
    chatStore->save(c);
    chatStore->deleteChat(c.id, now);
    chatStore->eraseForever(c.id);
    EXPECT_TRUE(jsonFiles(chatStore->deletedDirectory()).isEmpty());
    EXPECT_TRUE(chatStore->loadAll().isEmpty());
}

// The live file may go only once the deleted copy is written. If it went first, a failed write
// would lose the chat.
TEST_F(ChatStoreTest, FailedDeleteLeavesTheChatLive)
{
    const SavedChat c = chat(now);
    chatStore->save(c);
    blockFolder(chatStore->deletedDirectory());
    chatStore->deleteChat(c.id, now);
    EXPECT_EQ(chatStore->loadAll(), QList<SavedChat>{c});
}

// The same rule in the other direction: the deleted copy stays until the live one has landed. The
// delete has already removed the live file, so its path is free for the blocking folder.
TEST_F(ChatStoreTest, FailedRestoreLeavesTheChatDeleted)
{
    const SavedChat c = chat(now);
    chatStore->save(c);
    chatStore->deleteChat(c.id, now);
    // Make the live copy unwritable: a folder standing where its file must go.
    QDir().mkpath(fileIn(chatStore->chatsFolder(), c));
    chatStore->restore(c.id);
    EXPECT_TRUE(QFileInfo::exists(fileIn(chatStore->deletedDirectory(), c)));
    EXPECT_EQ(ids(chatStore->loadDeleted(now)), QList<QUuid>{c.id});
}

// An answer's chat is saved on the writer's thread. Until it lands the chat is listed
// and counted like any other, and a delete of it is not undone when it lands.
TEST_F(ChatStoreTest, AChatOnItsWayIsListedAndDeletedLikeAnyOther)
{
    const SavedChat older = chat(now.addDays(-1));
    const SavedChat newer = chat(now);
    // Holds the writer back, so both saves are still pending during the checks that follow.
    WriterGate gate;
    chatStore->save(older);
    chatStore->save(newer);
    EXPECT_FALSE(QFileInfo::exists(fileIn(chatStore->chatsFolder(), older))) << "written on the window's thread";
    EXPECT_EQ(ids(chatStore->loadAll()), (QList<QUuid>{newer.id, older.id}));
    // The oldest chats are also chosen with pending ones counted in.
    EXPECT_EQ(chatStore->oldest(1), QList<SavedChat>{older});

    // The release is set up before the delete, so a delete that has to wait for the pending save
    // can still finish.
    gate.releaseAfter(std::chrono::milliseconds(100));
    chatStore->deleteChat(older.id, now);
    FileIO::waitForWrites();
    // After all writes are done the older chat's file must not have reappeared beside the newer
    // one.
    EXPECT_EQ(jsonFiles(chatStore->chatsFolder()), QStringList{newer.fileName()});
    EXPECT_EQ(ids(chatStore->loadDeleted(now)), QList<QUuid>{older.id});
    EXPECT_EQ(chatStore->stats(now).chats, 1);
}

// Legacy files lie directly in the chats folder, above the account folders. A listing is what
// moves them.
TEST_F(ChatStoreTest, LegacyChatsMoveIntoTheAccountFolder)
{
    const SavedChat legacy = chat(now.addDays(-5));
    SavedChat withoutTurns = chat(now.addDays(-6));
    withoutTurns.turns.clear();
    for (const SavedChat &c : {legacy, withoutTurns}) {
        QFile file(fileIn(base, c));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.toFileBytes());
    }

    EXPECT_EQ(chatStore->loadAll(), QList<SavedChat>{legacy});
    EXPECT_FALSE(QFileInfo::exists(fileIn(base, legacy)));
    EXPECT_TRUE(QFileInfo::exists(fileIn(chatStore->chatsFolder(), legacy)));
    // A chat without turns is neither listed nor moved, and its file is not removed.
    EXPECT_TRUE(QFileInfo::exists(fileIn(base, withoutTurns)));
}

TEST_F(ChatStoreTest, LegacyCopyNeverReplacesAnAsNewChat)
{
    const SavedChat current = chat(now);
    chatStore->save(current);
    // An age of 0 tests the tie and 3600 a copy that is an hour older. In both cases the account's
    // version stays and the legacy file is removed; the title "stale" would show if the wrong one
    // had won.
    for (const qint64 age : {0, 3600}) {
        SavedChat stale = current;
        stale.updated = now.addSecs(-age);
        stale.title = "stale";
        QFile file(fileIn(base, stale));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(stale.toFileBytes());
        // Closing flushes the text to disk before the listing reads it.
        file.close();

        EXPECT_EQ(chatStore->loadAll(), QList<SavedChat>{current}) << age;
        EXPECT_FALSE(QFileInfo::exists(fileIn(base, stale)));
    }
}

// A copy of a chat under another name (a file manager's "copy") is the same chat: the
// list shows its latest version once, whichever name the folder lists first, and
// deleting or erasing it takes every copy, so it never comes back.
TEST_F(ChatStoreTest, ACopyUnderAnotherNameIsOneChatThatGoesAsAWhole)
{
    const SavedChat c = chat(now.addDays(-1));
    chatStore->save(c);
    FileIO::waitForWrites();
    SavedChat stale = c;
    stale.updated = c.updated.addSecs(-3600);
    stale.title = "stale";
    // One name sorts before any file named after an id and the other behind, so a listing that
    // simply kept the first or the last file it met would show a stale version.
    for (const char *name : {"0 copy.json", "zz copy.json"}) {
        QFile file(chatStore->chatsFolder() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(stale.toFileBytes());
    }
    EXPECT_EQ(chatStore->loadAll(), QList<SavedChat>{c});

    chatStore->deleteChat(c.id, now);
    EXPECT_TRUE(chatStore->loadAll().isEmpty());
    EXPECT_TRUE(jsonFiles(chatStore->chatsFolder()).isEmpty());
    const QList<SavedChat> deleted = chatStore->loadDeleted(now);
    ASSERT_EQ(ids(deleted), QList<QUuid>{c.id});
    EXPECT_EQ(deleted.first().title, c.title) << "the latest version went to Recently Deleted";

    // A second copy within Recently Deleted, under a name not made from the id. The erase has to
    // find it by the id in its content.
    QFile copy(chatStore->deletedDirectory() + "/kept by hand.json");
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(deleted.first().toFileBytes());
    copy.close();
    chatStore->eraseForever(c.id);
    EXPECT_TRUE(chatStore->loadDeleted(now).isEmpty());
    EXPECT_TRUE(jsonFiles(chatStore->deletedDirectory()).isEmpty());
}

// A deleted chat that an archive brought back and that was saved since: restoring
// the older deleted copy must not overwrite it.
TEST_F(ChatStoreTest, RestoreNeverOverwritesANewerLiveCopy)
{
    // The chat was last changed two days ago, deleted a day ago and is now saved again with one
    // more turn.
    const SavedChat c = chat(now.addDays(-2));
    chatStore->save(c);
    chatStore->deleteChat(c.id, now.addDays(-1));
    SavedChat newer = c;
    newer.updated = now;
    newer.turns.append(ChatTurn{QUuid::createUuid(), ChatTurn::Role::model, "Keep going.", {}});
    chatStore->save(newer);

    chatStore->restore(c.id);
    EXPECT_EQ(chatStore->loadAll(), QList<SavedChat>{newer});
    // The restore still uses up the older deleted copy, although the live chat stays as it was.
    EXPECT_TRUE(chatStore->loadDeleted(now).isEmpty());
}

// Whoever shows the chats follows them through the store's listener, whichever
// window changed them: each change tells it once (a save once its write is done,
// on the listener's thread), while a change of nothing and every read, even one
// that tidies, tell it nothing.
TEST_F(ChatStoreTest, TheListenerHearsOfEveryChangeAndOfNoRead)
{
    // Ties the listener to this thread. It is declared before the counter and the steps that rely
    // on it and lives until the test ends.
    QObject context;
    int told = 0;
    chatStore.emplace(profile.profile(), std::nullopt, ChatStore::Listener{&context, [&] { ++told; }});
    // 400 days old and the one chat with a picture, so the later steps for photos and for the
    // oldest chat both act on it.
    const SavedChat old = chat(now.addDays(-400), QStringLiteral("Old question"), {QByteArray(64, 'p')});
    const SavedChat recent = chat(now.addDays(-1));
    SavedChat empty = chat(now);
    empty.turns.clear();
    QByteArray archive;
    const auto save = [&](const SavedChat &c) {
        QFuture<bool> written = chatStore->save(c);
        // Waiting this way keeps the event loop running, so a notification sent to this thread can
        // arrive meanwhile.
        EXPECT_TRUE(QTest::qWaitFor([&] { return written.isFinished(); }, 3000));
    };
    const auto reads = [&] {
        chatStore->loadAll();
        chatStore->load(recent.id);
        chatStore->loadDeleted(now.addDays(60)); // purges what was deleted 30 days before
        chatStore->stats(now);
        chatStore->oldest(5);
        chatStore->chatsWithPhotos(30, now);
        // Taken while both chats are live, before the steps that delete them. The import further
        // down brings back these two.
        archive = chatStore->exportData(now);
    };
    struct Step {
        const char *what;
        std::function<void()> run;
        int tells;
    };
    // The steps share one store and depend on their order. The old chat loses its photo, is moved
    // as the oldest and is then erased; the recent one goes with the move of everything and the
    // emptying. That leaves the store empty, so the import adds 2 chats and its repetition 0.
    const Step steps[] = {
        {"a save", [&] { save(old); }, 1},
        {"another save", [&] { save(recent); }, 1},
        {"a chat without turns", [&] { save(empty); }, 0},
        {"reads", reads, 0},
        {"a delete", [&] { chatStore->deleteChat(recent.id, now); }, 1},
        {"a delete of nothing", [&] { chatStore->deleteChat(QUuid::createUuid(), now); }, 0},
        {"a restore", [&] { chatStore->restore(recent.id); }, 1},
        {"a restore of nothing", [&] { chatStore->restore(recent.id); }, 0},
        {"the photos' removal", [&] { EXPECT_GT(chatStore->stripPhotos(30, now), 0); }, 1},
        {"the oldest moved", [&] { EXPECT_EQ(chatStore->deleteOldest(1, now).size(), 1); }, 1},
        {"an erase", [&] { chatStore->eraseForever(old.id); }, 1},
        {"everything moved", [&] { chatStore->deleteAll(now); }, 1},
        {"everything moved again", [&] { chatStore->deleteAll(now); }, 0},
        {"Recently Deleted emptied", [&] { chatStore->emptyRecentlyDeleted(now); }, 1},
        {"Recently Deleted emptied again", [&] { chatStore->emptyRecentlyDeleted(now); }, 0},
        {"an import", [&] { EXPECT_EQ(chatStore->importData(archive), 2); }, 1},
        {"the same import", [&] { EXPECT_EQ(chatStore->importData(archive), 0); }, 0},
        {"the clean-up of unused chats", [&] {
             // The clean-up takes its age limit from this setting. Seen from a year ahead, even
             // the recent chat is a year and a day old, well past 6 months, so both chats go.
             AppSettings::setInt(profile.profile().settings(), AppSettings::Key::autoCleanupMonths, 6);
             EXPECT_EQ(chatStore->runAutoCleanup(now.addYears(1)), 2);
         }, 1},
        {"the same clean-up", [&] { EXPECT_EQ(chatStore->runAutoCleanup(now.addYears(1)), 0); }, 0},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        // The count starts anew for each step, so `tells` is the number for that step alone.
        told = 0;
        step.run();
        // Delivers notifications still waiting in the event queue; without this they would be
        // missed or counted for the next step.
        QCoreApplication::processEvents();
        EXPECT_EQ(told, step.tells);
    }
}
