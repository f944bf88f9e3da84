/*
 * Checks how chats leave the live list, how long deleted ones are kept, and how much space all of
 * them take. Every test passes its own time to the store, so an age can be set to the second by
 * saving a chat with an old date or deleting it at a past moment. The limits come from the
 * profile's settings, which some tests change while the store is in use. Loading the deleted chats
 * also purges those past their limit, so tests that look at the files do so after such a call.
 */
#include "ChatFixture.h"

using ChatCleanupTest = ChatFixture;

namespace {

// The chat must be saved first, since deleteChat() is given only its id. The time passed in
// becomes the delete stamp, from which the days in Recently Deleted are counted.
void deleteAt(const ChatStore &store, const SavedChat &c, const QDateTime &when)
{
    store.save(c);
    store.deleteChat(c.id, when);
}

} // namespace

TEST_F(ChatCleanupTest, RetentionWording)
{
    EXPECT_EQ(chatStore->recentlyDeletedDays(), 30);
    EXPECT_EQ(chatStore->retentionDescription(), "for 30 days");
    // The same store is asked again after the change, so the setting has to be read on each call.
    // Zero means no limit, not zero days.
    AppSettings::setInt(profile.profile().settings(), AppSettings::Key::recentlyDeletedDays, 0);
    EXPECT_EQ(chatStore->retentionDescription(), "until you empty Recently Deleted");
}

TEST_F(ChatCleanupTest, RetentionBoundaryAndOrder)
{
    // All three were last changed at the same moment, so only their delete stamps can decide which
    // is kept and in what order.
    const SavedChat exactly = chat(now.addDays(-40), "exactly 30 days");
    const SavedChat past = chat(now.addDays(-40), "30 days and a second");
    const SavedChat recent = chat(now.addDays(-40), "yesterday");
    deleteAt(*chatStore, exactly, now.addSecs(-30 * 86400));
    // Thirty days are 2,592,000 seconds: a chat deleted exactly that long ago stays, one second
    // more and it is purged.
    deleteAt(*chatStore, past, now.addSecs(-30 * 86400 - 1));
    deleteAt(*chatStore, recent, now.addDays(-1));
    // A deleted chat without a stamp is never purged and comes last.
    SavedChat unstamped = chat(now.addDays(-400), "no stamp");
    chatStore->save(unstamped);
    chatStore->deleteChat(unstamped.id, now);
    // The store stamps what it deletes, so a file without a stamp has to be made by hand: read the
    // file, drop the key and write it back over the old text.
    QJsonObject object = fileObject(fileIn(chatStore->deletedDirectory(), unstamped));
    object.remove("deletedAt");
    QFile file(fileIn(chatStore->deletedDirectory(), unstamped));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(object).toJson());
    file.close();

    // This call does the purging as well, so the file check must follow it. The list runs from the
    // latest delete to the earliest.
    EXPECT_EQ(ids(chatStore->loadDeleted(now)), (QList<QUuid>{recent.id, exactly.id, unstamped.id}));
    EXPECT_FALSE(QFileInfo::exists(fileIn(chatStore->deletedDirectory(), past)));
}

TEST_F(ChatCleanupTest, RetentionZeroKeepsForever)
{
    AppSettings::setInt(profile.profile().settings(), AppSettings::Key::recentlyDeletedDays, 0);
    const SavedChat ancient = chat(now.addDays(-4000));
    deleteAt(*chatStore, ancient, now.addDays(-3000));
    EXPECT_EQ(ids(chatStore->loadDeleted(now)), QList<QUuid>{ancient.id});
}

TEST_F(ChatCleanupTest, EmptyingErasesEverySideButKeepsUnreadableFiles)
{
    const QString mirrorBase = TestEnvironment::freshFolder(QStringLiteral("mirror"));
    // Set before the delete, so that the deleted chat is on both sides when the emptying starts.
    useMirror(mirrorBase);
    const SavedChat a = chat(now);
    deleteAt(*chatStore, a, now);
    // A file that can't be read as a chat may still hold something, so emptying must leave it; it
    // doesn't appear in the list either.
    QFile junk(chatStore->deletedDirectory() + "/junk.json");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not json");
    junk.close();

    chatStore->emptyRecentlyDeleted(now);
    EXPECT_EQ(jsonFiles(chatStore->deletedDirectory()), QStringList{"junk.json"});
    EXPECT_TRUE(jsonFiles(*chatStore->backupDeletedDirectory()).isEmpty());
    EXPECT_TRUE(chatStore->loadDeleted(now).isEmpty());
}

TEST_F(ChatCleanupTest, DeleteAllMovesEveryChat)
{
    for (int i = 0; i < 3; ++i)
        chatStore->save(chat(now.addDays(-i)));
    chatStore->deleteAll(now);
    EXPECT_TRUE(chatStore->loadAll().isEmpty());
    const QList<SavedChat> deleted = chatStore->loadDeleted(now);
    ASSERT_EQ(deleted.size(), 3);
    for (const SavedChat &c : deleted)
        EXPECT_EQ(c.deletedAt, now);
}

// Chats moved together share one stamp; Recently Deleted lists them as the live list
// did, and erasing or restoring one leaves the others where they were, so the row
// under the pointer is still the chat it was.
TEST_F(ChatCleanupTest, ChatsMovedTogetherKeepTheirOrderInRecentlyDeleted)
{
    // An hour lies between each chat and the next. After deleteAll() their stamps are equal, so
    // the order must come from the updated times.
    QList<QUuid> newestFirst;
    for (int i = 0; i < 12; ++i) {
        const SavedChat c = chat(now.addSecs(-3600 * (i + 1)));
        chatStore->save(c);
        newestFirst.append(c.id);
    }
    chatStore->deleteAll(now);
    EXPECT_EQ(ids(chatStore->loadDeleted(now)), newestFirst);

    // takeAt() removes the id from the expected list and hands it to the store in one step, so the
    // next line compares with what should be left. The second removal takes the top row, and again
    // nothing else may move.
    chatStore->eraseForever(newestFirst.takeAt(3));
    EXPECT_EQ(ids(chatStore->loadDeleted(now)), newestFirst);
    chatStore->restore(newestFirst.takeAt(0));
    EXPECT_EQ(ids(chatStore->loadDeleted(now)), newestFirst);
}

TEST_F(ChatCleanupTest, OldestChats)
{
    const SavedChat a = chat(now.addDays(-3));
    const SavedChat b = chat(now.addDays(-2));
    const SavedChat c = chat(now.addDays(-1));
    // Saved in mixed order, so the result below, oldest first, can't simply follow the saving.
    for (const SavedChat &x : {b, c, a})
        chatStore->save(x);
    // A count of zero or less gives nothing, and one beyond the number of chats gives them all.
    EXPECT_TRUE(chatStore->oldest(-1).isEmpty());
    EXPECT_TRUE(chatStore->oldest(0).isEmpty());
    EXPECT_EQ(ids(chatStore->oldest(100)), (QList<QUuid>{a.id, b.id, c.id}));

    // The ids returned are those of the chats moved, so a caller can tell which ones went.
    EXPECT_EQ(ids(chatStore->deleteOldest(2, now)), (QList<QUuid>{a.id, b.id}));
    EXPECT_EQ(ids(chatStore->loadAll()), QList<QUuid>{c.id});
    EXPECT_EQ(chatStore->loadDeleted(now).size(), 2);
}

TEST_F(ChatCleanupTest, StripPhotosOfOldChatsOnly)
{
    // One second past ten days is old enough, exactly ten days is not. The third chat is older
    // still but has no photos, so it must not be listed.
    SavedChat old = chat(now.addSecs(-10 * 86400 - 1), "See my test");
    old.turns.first().images = {QByteArray(1000, 'a'), QByteArray(2000, 'b')};
    // A turn with a photo and no text: the note about the removed photo then stands alone, without
    // the blank line that separates it from text.
    old.turns.append(ChatTurn{QUuid::createUuid(), ChatTurn::Role::user, QString(), {QByteArray(300, 'c')}});
    old.turns.append(ChatTurn{QUuid::createUuid(), ChatTurn::Role::model, QStringLiteral("Answer"), {}});
    SavedChat boundary = chat(now.addSecs(-10 * 86400), "boundary", {QByteArray(50, 'd')});
    SavedChat noPhotos = chat(now.addDays(-30));
    for (const SavedChat &c : {old, boundary, noPhotos})
        chatStore->save(c);

    EXPECT_EQ(ids(chatStore->chatsWithPhotos(10, now)), QList<QUuid>{old.id});
    // The result is the bytes of the photos removed: 1000 + 2000 + 300.
    EXPECT_EQ(chatStore->stripPhotos(10, now), 3300);

    const QList<SavedChat> all = chatStore->loadAll();
    const SavedChat stripped = *std::find_if(all.begin(), all.end(), [&](const SavedChat &c) { return c.id == old.id; });
    // Stripping must not count as a change of the chat, or an old chat would move to the top of
    // the list and look recent to the cleanup.
    EXPECT_EQ(stripped.updated, old.updated);
    EXPECT_EQ(stripped.turns.at(0).text, "See my test\n\n[2 photos removed to save space]");
    EXPECT_TRUE(stripped.turns.at(0).images.isEmpty());
    EXPECT_EQ(stripped.turns.at(1).text, "[1 photo removed to save space]");
    EXPECT_EQ(stripped.turns.at(2), old.turns.at(2));
    EXPECT_EQ(chatStore->stripPhotos(10, now), 0);
    // With zero days the cut-off is now, which takes in the boundary chat; the stripped one has no
    // photos left to be found.
    EXPECT_EQ(chatStore->chatsWithPhotos(0, now).size(), 1); // the boundary chat keeps its photo
}

// With the months setting 3 and now on 31 May (local), the cut-off is the last
// day of February at the same local time of day.
struct AutoCleanupCase {
    const char *name;
    int months;
    QDateTime updated;
    // Either 0 or 1, as each case saves a single chat; the test uses it both as the expected count
    // and to work out how many stay.
    int moved;
};

class ChatAutoCleanup : public ChatFixture, public ::testing::WithParamInterface<AutoCleanupCase> {};

TEST_P(ChatAutoCleanup, MovesChatsOlderThanTheMonthCutoff)
{
    // The time is handed to the cleanup, so the cut-off doesn't depend on the day the test runs.
    // The same time must become the stamp of a moved chat.
    const QDateTime may31 = TestEnvironment::local(2026, 5, 31, 12, 0, 0);
    AppSettings::setInt(profile.profile().settings(), AppSettings::Key::autoCleanupMonths, GetParam().months);
    const SavedChat c = chat(GetParam().updated);
    chatStore->save(c);
    EXPECT_EQ(chatStore->runAutoCleanup(may31), GetParam().moved);
    EXPECT_EQ(chatStore->loadAll().size(), 1 - GetParam().moved);
    if (GetParam().moved)
        EXPECT_EQ(chatStore->loadDeleted(may31).first().deletedAt, may31);
}

// Three months before May 31 at 12:00 would be February 31, so the cut-off is February 28 at
// 12:00: 11:59:59 is moved and 12:00:00 stays. One month back, April has no 31st either, so the
// cut-off is April 30 at 12:00 and a chat from 11:00 goes. A setting of zero moves nothing,
// however old.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChatAutoCleanup,
    ::testing::Values(
        AutoCleanupCase{"SettingZeroNever", 0, TestEnvironment::local(2020, 1, 1), 0},
        AutoCleanupCase{"JustBeforeClampedCutoff", 3, TestEnvironment::local(2026, 2, 28, 11, 59, 59), 1},
        AutoCleanupCase{"AtClampedCutoff", 3, TestEnvironment::local(2026, 2, 28, 12, 0, 0), 0},
        AutoCleanupCase{"FirstOfMarch", 3, TestEnvironment::local(2026, 3, 1), 0},
        AutoCleanupCase{"OneMonthBack", 1, TestEnvironment::local(2026, 4, 30, 11, 0, 0), 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ChatCleanupTest, StatsMatchTheFiles)
{
    // Live and deleted chats both count for photos: two here and one in the deleted chat make 3,
    // with 1000 + 2000 + 500 = 3500 bytes.
    chatStore->save(chat(now.addDays(-1), "two photos", {QByteArray(1000, 'a'), QByteArray(2000, 'b')}));
    chatStore->save(chat(now.addDays(-2)));
    const SavedChat gone = chat(now.addDays(-3), "one photo", {QByteArray(500, 'c')});
    deleteAt(*chatStore, gone, now);
    // A purged chat counts nowhere.
    deleteAt(*chatStore, chat(now.addDays(-90), "old", {QByteArray(7, 'x')}), now.addDays(-31));

    const ChatStore::Stats stats = chatStore->stats(now);
    EXPECT_EQ(stats.chats, 2);
    EXPECT_EQ(stats.deleted, 1);
    EXPECT_EQ(stats.photos, 3);
    EXPECT_EQ(stats.photoBytes, 3500);

    // Summed after stats(), straight from the two folders. The file of the purged chat must be
    // gone by now, or this total would be larger than the one reported.
    qint64 bytes = 0;
    for (const QString &folder : {chatStore->chatsFolder(), chatStore->deletedDirectory()}) {
        for (const QFileInfo &f : QDir(folder).entryInfoList(QDir::Files))
            bytes += f.size();
    }
    EXPECT_EQ(stats.bytes, bytes);
    // The same total is reached a third way, by the size the store gives for each chat, so that
    // size must equal the chat's file on disk.
    qint64 sizes = 0;
    for (const SavedChat &c : chatStore->loadAll() + chatStore->loadDeleted(now))
        sizes += ChatStore::size(c);
    EXPECT_EQ(stats.bytes, sizes);
}
