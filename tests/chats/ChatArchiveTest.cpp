/*
 * Covers the export of saved chats to one JSON archive and its import into an account. A test
 * saves chats in the store, exports them, and imports the bytes again, often after changing the
 * account or the stored copies; the number returned is how many chats were written. Other archives
 * are built by hand to hold what an export would not, including damaged ones, which must be
 * refused as a whole before anything is written. The store decides between an archived and a
 * stored copy by their updated times.
 */
#include "ChatFixture.h"

#include "util/JsonCodingError.h"

#include <QJsonArray>

using ChatArchiveTest = ChatFixture;

namespace {

// Builds the archive without the store, so a test can put in another format name, a chat without
// turns or a delete stamp. The export time is fixed, as no test depends on it.
QByteArray archiveOf(const QList<SavedChat> &chats, const QString &format = QStringLiteral("brevant-chats-1"))
{
    QJsonArray encoded;
    for (const SavedChat &c : chats)
        encoded.append(c.toJson());
    return QJsonDocument(QJsonObject{{"format", format}, {"exported", "2026-05-30T10:00:00Z"}, {"chats", encoded}})
        .toJson();
}

} // namespace

TEST_F(ChatArchiveTest, ExportWritesSortedPrettyArchiveOfLiveChats)
{
    // The length is given with the bytes. The first one isn't valid UTF-8 on its own, so the
    // picture survives the round trip below only if it is encoded for JSON rather than written as
    // text.
    const SavedChat newer = chat(now.addDays(-1), "newer", {QByteArray("\x89PNG", 4)});
    const SavedChat older = chat(now.addDays(-2), "older");
    // The older chat is saved first, so the order newest first in the archive can't come from the
    // order of saving.
    chatStore->save(older);
    chatStore->save(newer);
    const SavedChat gone = chat(now.addDays(-3));
    chatStore->save(gone);
    chatStore->deleteChat(gone.id, now);

    const QByteArray data = chatStore->exportData(now);
    const QString text = QString::fromUtf8(data);
    // The positions show that keys are sorted at every level: in the archive, in a chat and in a
    // turn.
    EXPECT_LT(text.indexOf("\"chats\""), text.indexOf("\"exported\""));
    EXPECT_LT(text.indexOf("\"exported\""), text.indexOf("\"format\""));
    EXPECT_LT(text.indexOf("\"answerMode\""), text.indexOf("\"created\""));
    EXPECT_LT(text.indexOf("\"images\""), text.indexOf("\"role\""));
    // Compact JSON has no line breaks, so more than 20 of them mean that the text is indented.
    EXPECT_GT(data.count('\n'), 20);

    const QJsonObject object = QJsonDocument::fromJson(data).object();
    EXPECT_EQ(object.value("format").toString(), "brevant-chats-1");
    EXPECT_EQ(object.value("exported").toString(), "2026-05-31T16:00:00Z");
    const QJsonArray chats = object.value("chats").toArray();
    // The deleted chat was saved like the others but stays out of the archive.
    ASSERT_EQ(chats.size(), 2);
    EXPECT_EQ(SavedChat::fromJson(chats.at(0)), newer);
    EXPECT_EQ(SavedChat::fromJson(chats.at(1)), older);
}

TEST_F(ChatArchiveTest, ImportRestoresEveryChatOnceOnAnEmptyAccount)
{
    const QList<SavedChat> originals{chat(now.addDays(-1), "one", {QByteArray(10, 'x')}), chat(now.addDays(-2), "two")};
    for (const SavedChat &c : originals)
        chatStore->save(c);
    const QByteArray data = chatStore->exportData(now);

    // The export was made under the first account; from here on the store works for another one,
    // which has no chats yet.
    signIn(QStringLiteral("someone else"));
    EXPECT_EQ(chatStore->importData(data), 2);
    EXPECT_EQ(chatStore->loadAll(), originals);
    // A second import finds copies with the same updated time, which are not newer, so it writes
    // none. The same holds for an archive exported from the new account itself.
    EXPECT_EQ(chatStore->importData(data), 0);
    EXPECT_EQ(chatStore->importData(chatStore->exportData(now)), 0);
}

TEST_F(ChatArchiveTest, EmptyArchive)
{
    const QByteArray data = chatStore->exportData(now);
    EXPECT_TRUE(QJsonDocument::fromJson(data).object().value("chats").toArray().isEmpty());
    EXPECT_EQ(chatStore->importData(data), 0);
}

TEST_F(ChatArchiveTest, OnlyStrictlyNewerCopiesReplaceStoredChats)
{
    SavedChat stored = chat(now.addDays(-1), "stored");
    SavedChat storedNewer = chat(now.addDays(-1), "stored newer");
    chatStore->save(stored);
    chatStore->save(storedNewer);

    // One second decides each way: this copy is newer than the stored one and replaces it, the
    // next is a second older and is ignored. The delete stamp is added to see that an import
    // doesn't carry it over.
    SavedChat newerCopy = stored;
    newerCopy.title = "from archive";
    newerCopy.updated = stored.updated.addSecs(1);
    newerCopy.deletedAt = now;
    SavedChat olderCopy = storedNewer;
    olderCopy.title = "stale";
    olderCopy.updated = storedNewer.updated.addSecs(-1);
    SavedChat noTurns = chat(now);
    noTurns.turns.clear();
    const SavedChat fresh = chat(now.addDays(-5), "fresh");

    // Two are written, the newer copy and the chat the store didn't have. The one without turns is
    // skipped without failing the rest. The format must be present, but another value is accepted.
    EXPECT_EQ(chatStore->importData(archiveOf({newerCopy, olderCopy, noTurns, fresh}, "another-format")), 2);
    newerCopy.deletedAt.reset();
    EXPECT_EQ(chatStore->loadAll(), (QList<SavedChat>{newerCopy, storedNewer, fresh}));
    // The loaded chat alone would not tell whether the stamp was left out of the file, so the file
    // is read too.
    EXPECT_FALSE(fileObject(fileIn(chatStore->chatsFolder(), newerCopy)).contains("deletedAt"));
}

// A chat deleted since the export is not a stored live chat: importing the archive
// brings it back, and it leaves Recently Deleted rather than showing in both lists.
// Deleted after a later change than the archive holds, it stays in Recently Deleted,
// where it can be restored as it was last.
TEST_F(ChatArchiveTest, ChatInRecentlyDeletedComesBackOnceOrStaysWhenNewer)
{
    const struct {
        const char *name;
        qint64 changedAfterExport; // seconds the chat changed after the export, before its delete
        bool mirrored;
        bool imported;
    } cases[] = {
        {"deleted as exported", 0, false, true},
        {"deleted as exported, with the mirror", 0, true, true},
        {"changed, then deleted", 60, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets an account of its own, named after it, so chats left by the case before
        // don't count.
        signIn(QString::fromLatin1(c.name));
        const QString mirror = TestEnvironment::freshFolder(QStringLiteral("mirror"));
        useMirror(c.mirrored ? std::optional<QString>(mirror) : std::nullopt);
        const SavedChat exported = chat(now.addDays(-1));
        chatStore->save(exported);
        const QByteArray data = chatStore->exportData(now);
        SavedChat last = exported;
        // With 0 the deleted copy is as old as the archived one, and the import wins because no
        // live chat stands against it. With 60 the deleted copy is a minute newer, and the archive
        // loses.
        last.updated = exported.updated.addSecs(c.changedAfterExport);
        chatStore->save(last);
        chatStore->deleteChat(exported.id, now);

        EXPECT_EQ(chatStore->importData(data), c.imported ? 1 : 0);
        if (c.imported) {
            EXPECT_EQ(chatStore->loadAll(), QList<SavedChat>{exported});
            EXPECT_TRUE(chatStore->loadDeleted(now).isEmpty());
            // The backup folder is optional and is dereferenced only with a mirror set. There,
            // too, the deleted copy must be gone, or the chat would be in both lists again.
            if (c.mirrored)
                EXPECT_TRUE(jsonFiles(*chatStore->backupDeletedDirectory()).isEmpty());
        } else {
            EXPECT_TRUE(chatStore->loadAll().isEmpty());
            const QList<SavedChat> deleted = chatStore->loadDeleted(now);
            ASSERT_EQ(ids(deleted), QList<QUuid>{exported.id});
            EXPECT_EQ(deleted.first().updated, last.updated);
        }
    }
}

// One way to damage an archive. The function receives a good one, so each case differs from it in
// a single respect, unless it returns something else altogether.
struct BadArchive {
    const char *name;
    std::function<QByteArray(const QByteArray &good)> make;
};

class ChatArchiveRejects : public ChatFixture, public ::testing::WithParamInterface<BadArchive> {};

// The damage to a chat is always in the second one. An import that wrote chats as it read them
// would have stored the first by then, so the folder checks prove that the whole archive is read
// before the first write.
TEST_P(ChatArchiveRejects, WholeArchiveAndWritesNothing)
{
    const SavedChat fine = chat(now.addDays(-1));
    const SavedChat second = chat(now.addDays(-2));
    const QByteArray good = archiveOf({fine, second});
    EXPECT_THROW(chatStore->importData(GetParam().make(good)), JsonCodingError);
    EXPECT_FALSE(QFileInfo::exists(chatStore->chatsFolder()));
    // Looks at the whole base folder, not just the account's, to catch a file written elsewhere
    // below it.
    EXPECT_TRUE(QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

namespace {

// Qt's JSON objects and arrays are values: what is taken out is a copy. The changed chat must go
// back into the array and the array into the archive, or the edit would be lost.
QByteArray editSecondChat(const QByteArray &good, const std::function<void(QJsonObject &)> &edit)
{
    QJsonObject archive = QJsonDocument::fromJson(good).object();
    QJsonArray chats = archive.value("chats").toArray();
    QJsonObject second = chats.at(1).toObject();
    edit(second);
    chats[1] = second;
    archive.insert("chats", chats);
    return QJsonDocument(archive).toJson();
}

QByteArray withoutKey(const QByteArray &good, const char *key)
{
    QJsonObject archive = QJsonDocument::fromJson(good).object();
    archive.remove(key);
    return QJsonDocument(archive).toJson();
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Cases, ChatArchiveRejects,
    ::testing::Values(
        BadArchive{"NotJson", [](const QByteArray &) { return QByteArray("chats: none"); }},
        BadArchive{"NotAnObject", [](const QByteArray &) { return QByteArray("[]"); }},
        BadArchive{"NoFormat", [](const QByteArray &g) { return withoutKey(g, "format"); }},
        BadArchive{"NoExported", [](const QByteArray &g) { return withoutKey(g, "exported"); }},
        BadArchive{"NoChats", [](const QByteArray &g) { return withoutKey(g, "chats"); }},
        BadArchive{"ChatWithoutUpdated",
                   [](const QByteArray &g) { return editSecondChat(g, [](QJsonObject &c) { c.remove("updated"); }); }},
        BadArchive{"TurnWithBadRole",
                   [](const QByteArray &g) {
                       // Turns know the roles user and model, so "assistant" has to be refused.
                       // The turn sits one level deeper, and so it is written back into the array
                       // and then into the chat.
                       return editSecondChat(g, [](QJsonObject &c) {
                           QJsonArray turns = c.value("turns").toArray();
                           QJsonObject t = turns.at(0).toObject();
                           t.insert("role", "assistant");
                           turns[0] = t;
                           c.insert("turns", turns);
                       });
                   }},
        BadArchive{"IdThatIsAPath",
                   [](const QByteArray &g) {
                       // An id must be a UUID; text that reads as a path is refused while the
                       // archive is parsed, before it can become part of a file name.
                       return editSecondChat(g, [](QJsonObject &c) { c.insert("id", "../../escaped"); });
                   }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ChatArchiveTest, CountsOnlyChatsThatWereWritten)
{
    const SavedChat c = chat(now.addDays(-1));
    // A plain file where the account folder belongs: no chat can be written.
    QFile blocker(chatStore->chatsFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The archive itself is good, so nothing is thrown; the failed write shows only in the count.
    EXPECT_EQ(chatStore->importData(archiveOf({c})), 0);
}
