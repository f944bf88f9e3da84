#include "ChatFixture.h"

#include <sys/stat.h>

namespace {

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
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

using ChatStoreTest = ChatFixture;

TEST_F(ChatStoreTest, FoldersFollowTheAccountKey)
{
    EXPECT_EQ(ChatStore::chatsFolder(), base + "/account-ba7816bf8f01cfea");
    EXPECT_EQ(ChatStore::deletedDirectory(), base + "/account-ba7816bf8f01cfea/Recently Deleted");
    ChatStore::directoryOverride.reset();
    EXPECT_EQ(ChatStore::baseDirectory(), TestEnvironment::home() + "/.local/share/Brevant/Chats");
}

TEST_F(ChatStoreTest, ChatWithoutTurnsWritesNothing)
{
    SavedChat empty = chat(now);
    empty.turns.clear();
    ChatStore::save(empty);
    EXPECT_FALSE(QFileInfo::exists(ChatStore::chatsFolder()));
    EXPECT_TRUE(ChatStore::loadAll().isEmpty());
}

TEST_F(ChatStoreTest, SaveWritesOwnerOnlyFileNamedAfterUpperCaseId)
{
    const SavedChat c = chat(now);
    ChatStore::save(c);
    const QString file = ChatStore::chatsFolder() + "/" + c.id.toString(QUuid::WithoutBraces).toUpper() + ".json";
    EXPECT_EQ(mode(ChatStore::chatsFolder()), 0700);
    EXPECT_EQ(mode(file), 0600);
    EXPECT_EQ(ChatStore::loadAll(), QList<SavedChat>{c});
}

TEST_F(ChatStoreTest, LoadAllIsNewestFirstAndSkipsWhatItCannotRead)
{
    const SavedChat older = chat(now.addDays(-2));
    const SavedChat newest = chat(now);
    const SavedChat middle = chat(now.addDays(-1));
    for (const SavedChat &c : {older, newest, middle})
        ChatStore::save(c);
    const QString folder = ChatStore::chatsFolder();
    QFile::copy(fileIn(folder, older), folder + "/CAPS.JSON");
    QFile::copy(fileIn(folder, older), folder + "/other.txt");
    QFile corrupt(folder + "/corrupt.json");
    ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
    corrupt.write("{\"id\": 3");
    corrupt.close();

    EXPECT_EQ(ids(ChatStore::loadAll()), (QList<QUuid>{newest.id, middle.id, older.id}));
    EXPECT_TRUE(QFileInfo::exists(folder + "/corrupt.json"));
}

TEST_F(ChatStoreTest, DeleteMovesToRecentlyDeletedAndRestoreBringsItBack)
{
    const SavedChat c = chat(now.addDays(-3));
    ChatStore::save(c);
    ChatStore::deleteChat(c.id, now);

    EXPECT_TRUE(ChatStore::loadAll().isEmpty());
    EXPECT_TRUE(jsonFiles(ChatStore::chatsFolder()).isEmpty());
    const QJsonObject deleted = fileObject(fileIn(ChatStore::deletedDirectory(), c));
    EXPECT_EQ(deleted.value("deletedAt").toString(), "2026-05-31T16:00:00Z");
    EXPECT_EQ(deleted.value("updated").toString(), c.toJson().value("updated").toString());

    ChatStore::restore(c.id);
    EXPECT_EQ(ChatStore::loadAll(), QList<SavedChat>{c});
    EXPECT_FALSE(fileObject(fileIn(ChatStore::chatsFolder(), c)).contains("deletedAt"));
    EXPECT_TRUE(jsonFiles(ChatStore::deletedDirectory()).isEmpty());
}

TEST_F(ChatStoreTest, UnknownIdsChangeNothing)
{
    const SavedChat c = chat(now);
    ChatStore::save(c);
    ChatStore::deleteChat(QUuid::createUuid(), now);
    ChatStore::restore(c.id);
    ChatStore::eraseForever(c.id);
    EXPECT_EQ(ChatStore::loadAll(), QList<SavedChat>{c});
    EXPECT_FALSE(QFileInfo::exists(ChatStore::deletedDirectory()));
}

TEST_F(ChatStoreTest, EraseForeverRemovesOnlyTheDeletedCopy)
{
    const SavedChat c = chat(now);
    ChatStore::save(c);
    ChatStore::deleteChat(c.id, now);
    ChatStore::eraseForever(c.id);
    EXPECT_TRUE(jsonFiles(ChatStore::deletedDirectory()).isEmpty());
    EXPECT_TRUE(ChatStore::loadAll().isEmpty());
}

TEST_F(ChatStoreTest, FailedDeleteLeavesTheChatLive)
{
    const SavedChat c = chat(now);
    ChatStore::save(c);
    blockFolder(ChatStore::deletedDirectory());
    ChatStore::deleteChat(c.id, now);
    EXPECT_EQ(ChatStore::loadAll(), QList<SavedChat>{c});
}

TEST_F(ChatStoreTest, FailedRestoreLeavesTheChatDeleted)
{
    const SavedChat c = chat(now);
    ChatStore::save(c);
    ChatStore::deleteChat(c.id, now);
    // Make the live copy unwritable: a folder standing where its file must go.
    QDir().mkpath(fileIn(ChatStore::chatsFolder(), c));
    ChatStore::restore(c.id);
    EXPECT_TRUE(QFileInfo::exists(fileIn(ChatStore::deletedDirectory(), c)));
    EXPECT_EQ(ids(ChatStore::loadDeleted(now)), QList<QUuid>{c.id});
}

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

    EXPECT_EQ(ChatStore::loadAll(), QList<SavedChat>{legacy});
    EXPECT_FALSE(QFileInfo::exists(fileIn(base, legacy)));
    EXPECT_TRUE(QFileInfo::exists(fileIn(ChatStore::chatsFolder(), legacy)));
    EXPECT_TRUE(QFileInfo::exists(fileIn(base, withoutTurns)));
}

TEST_F(ChatStoreTest, LegacyCopyNeverReplacesAnAsNewChat)
{
    const SavedChat current = chat(now);
    ChatStore::save(current);
    for (const qint64 age : {0, 3600}) {
        SavedChat stale = current;
        stale.updated = now.addSecs(-age);
        stale.title = "stale";
        QFile file(fileIn(base, stale));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(stale.toFileBytes());
        file.close();

        EXPECT_EQ(ChatStore::loadAll(), QList<SavedChat>{current}) << age;
        EXPECT_FALSE(QFileInfo::exists(fileIn(base, stale)));
    }
}
