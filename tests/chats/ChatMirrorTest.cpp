/*
 * Checks how ChatStore keeps a second copy of chats in a mirror folder beside the account folder.
 * The tests cover when a mirror exists, how saves, deletes and erases reach both sides, and how a
 * listing settles copies that differ. SetUp gives the store an explicit mirror folder; a test that
 * passes nullopt to useMirror makes the store follow the backup setting and the Cloud Drive folder
 * instead. Saves land on another thread, so FileIO::waitForWrites() goes before a direct look at a
 * saved file.
 */
#include "ChatFixture.h"

#include "util/FileIO.h"

namespace {

// Lies under the test home. The folder does not exist until a test creates it, and its mere
// existence switches the automatic mirror on.
QString cloudDrive()
{
    return TestEnvironment::home() + "/Cloud Drive";
}

} // namespace

class ChatMirrorTest : public ChatFixture
{
protected:
    // The base class must run first: it signs in and builds a store without an explicit mirror,
    // which is then replaced by one on a fresh folder.
    void SetUp() override
    {
        ChatFixture::SetUp();
        mirrorBase = TestEnvironment::freshFolder(QStringLiteral("mirror"));
        useMirror(mirrorBase);
    }

    // The Cloud Drive folder is shared through the test home, so one left behind would give later
    // tests a mirror they do not expect. Removing it when no test made it does nothing.
    void TearDown() override
    {
        QDir(cloudDrive()).removeRecursively();
        ChatFixture::TearDown();
    }

    // The account part is written out rather than asked from the store, so a change in how account
    // folders are named fails here. It belongs to the user "abc" that the fixture signs in.
    QString mirrorFolder() const { return mirrorBase + "/account-ba7816bf8f01cfea"; }

    // The folder above the account folders, set before the test body runs.
    QString mirrorBase;
};

// One store is asked again after each outside change, so its answers must follow the folder and
// the setting at the time of the call, not those at its creation.
TEST_F(ChatMirrorTest, MirrorExistsOnlyWithTheSettingAndTheCloudDriveFolder)
{
    useMirror(std::nullopt);
    EXPECT_FALSE(ChatStore::iCloudDriveAvailable());
    EXPECT_FALSE(chatStore->backupBase());

    ASSERT_TRUE(QDir().mkpath(cloudDrive()));
    EXPECT_TRUE(ChatStore::iCloudDriveAvailable());
    EXPECT_EQ(chatStore->backupBase(), cloudDrive() + "/Brevant/Chat Backups");
    EXPECT_EQ(chatStore->backupFolder(), cloudDrive() + "/Brevant/Chat Backups/account-ba7816bf8f01cfea");
    EXPECT_EQ(chatStore->backupDeletedDirectory(),
              cloudDrive() + "/Brevant/Chat Backups/account-ba7816bf8f01cfea/Recently Deleted");
    EXPECT_EQ(chatStore->iCloudRoot(), cloudDrive() + "/Brevant");

    // The Cloud Drive folder still exists here, so the setting alone takes the mirror away.
    AppSettings::setBool(profile.profile().settings(), AppSettings::Key::iCloudBackup, false);
    EXPECT_FALSE(chatStore->backupBase());
    EXPECT_FALSE(chatStore->iCloudRoot());

    // An explicit base wins even though the setting is still off.
    useMirror(mirrorBase);
    EXPECT_EQ(chatStore->backupBase(), mirrorBase);
}

TEST_F(ChatMirrorTest, SettingOffLeavesMirrorFilesAlone)
{
    useMirror(std::nullopt);
    const QString mirror = cloudDrive() + "/Brevant/Chat Backups/account-ba7816bf8f01cfea";
    // This chat is a day newer than the local one below, so a listing that read the mirror would
    // show it first.
    const SavedChat onlyInMirror = chat(now);
    ASSERT_TRUE(QDir().mkpath(mirror));
    QFile file(fileIn(mirror, onlyInMirror));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(onlyInMirror.toFileBytes());
    file.close();
    AppSettings::setBool(profile.profile().settings(), AppSettings::Key::iCloudBackup, false);

    const SavedChat local = chat(now.addDays(-1));
    chatStore->save(local);
    EXPECT_EQ(chatStore->loadAll(), QList<SavedChat>{local});
    EXPECT_EQ(jsonFiles(mirror), QStringList{onlyInMirror.fileName()});
}

TEST_F(ChatMirrorTest, SaveAndDeleteWriteBothSides)
{
    const SavedChat c = chat(now);
    chatStore->save(c);
    // save() returns before the files are written; without this wait the check could run too
    // early.
    FileIO::waitForWrites();
    EXPECT_TRUE(QFileInfo::exists(fileIn(mirrorFolder(), c)));

    chatStore->deleteChat(c.id, now);
    EXPECT_TRUE(jsonFiles(mirrorFolder()).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(fileIn(mirrorFolder() + "/Recently Deleted", c)));

    // The erase has to clear the deleted copy on both sides, or the chat would remain in one of
    // them.
    chatStore->eraseForever(c.id);
    EXPECT_TRUE(jsonFiles(mirrorFolder() + "/Recently Deleted").isEmpty());
    EXPECT_TRUE(jsonFiles(chatStore->deletedDirectory()).isEmpty());
}

// A save reaches the disk while either copy lands: a chat that only the mirror
// holds is listed, and written into the account folder, by the next listing. A
// file standing where a folder goes makes that side's write fail.
TEST_F(ChatMirrorTest, ASaveIsKeptWhileEitherCopyLands)
{
    // `kept` is the expected outcome: true as long as one existing side is not blocked.
    struct Case {
        const char *name;
        bool mirrored;
        bool localBlocked;
        bool mirrorBlocked;
        bool kept;
    };
    const Case cases[] = {
        {"both copies", true, false, false, true},
        {"the mirror's copy alone", true, true, false, true},
        {"the account folder's copy alone", true, false, true, true},
        {"neither copy", true, true, true, false},
        {"no mirror and no account folder", false, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // In the last case nullopt gives no mirror at all, because no Cloud Drive folder exists in
        // this test. Blocking the account folder is then enough to lose the chat.
        useMirror(c.mirrored ? std::optional<QString>(mirrorBase) : std::nullopt);
        // Opening for writing creates an empty file, which stays when the QFile closes on return.
        // The folder above it must already exist.
        const auto block = [](const QString &folder) {
            QFile file(folder);
            return file.open(QIODevice::WriteOnly);
        };
        if (c.localBlocked)
            ASSERT_TRUE(block(chatStore->chatsFolder()));
        if (c.mirrorBlocked)
            ASSERT_TRUE(block(mirrorFolder()));
        const SavedChat saved = chat(now);
        QFuture<bool> written = chatStore->save(saved);
        FileIO::waitForWrites();
        written.waitForFinished();
        EXPECT_EQ(written.result(), c.kept);
        EXPECT_EQ(ids(chatStore->loadAll()).contains(saved.id), c.kept);

        // Clears both places for the next case. A blocked place holds a file, which remove()
        // takes; an ordinary one holds a folder, which needs removeRecursively().
        for (const QString &folder : {chatStore->chatsFolder(), mirrorFolder()}) {
            QFile::remove(folder);
            QDir(folder).removeRecursively();
        }
    }
}

TEST_F(ChatMirrorTest, DeleteFindsAChatOnlyTheMirrorHolds)
{
    const SavedChat c = chat(now);
    chatStore->save(c);
    QFile::remove(fileIn(chatStore->chatsFolder(), c));
    chatStore->deleteChat(c.id, now);
    EXPECT_TRUE(QFileInfo::exists(fileIn(chatStore->deletedDirectory(), c)));
    EXPECT_TRUE(chatStore->loadAll().isEmpty());
}

// Both sides start with their own copy (or none); the listing shows the later
// one and leaves that copy on both sides.
struct MergeCase {
    // Also becomes part of the test's name, so it may hold letters, digits and underscores but no
    // blanks.
    const char *name;
    std::optional<qint64> localAge;  // seconds before now; none = no local copy
    std::optional<qint64> mirrorAge;
    const char *listed;              // "local" or "mirror"
    bool localRewritten;
    bool mirrorRewritten;
};

class ChatMirrorMerge : public ChatMirrorTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(ChatMirrorMerge, LaterUpdatedWinsOnBothSides)
{
    const MergeCase &p = GetParam();
    const QUuid id = QUuid::createUuid();
    // Both copies share one id and so one file name. The title tells which of them won.
    const auto copy = [&](qint64 age, const char *title) {
        SavedChat c = chat(now.addSecs(-age));
        c.id = id;
        c.title = title;
        return c;
    };
    const auto place = [&](const SavedChat &c, const QString &folder) {
        QDir().mkpath(folder);
        QFile file(fileIn(folder, c));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.toFileBytes());
        file.close();
        // Marks the file so a rewrite shows.
        QFile::setPermissions(fileIn(folder, c), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    };
    // The copies are written by hand because save() would put the same version on both sides.
    std::optional<SavedChat> local;
    std::optional<SavedChat> mirror;
    if (p.localAge) {
        local = copy(*p.localAge, "local");
        place(*local, chatStore->chatsFolder());
    }
    if (p.mirrorAge) {
        mirror = copy(*p.mirrorAge, "mirror");
        place(*mirror, mirrorFolder());
    }

    const QList<SavedChat> listed = chatStore->loadAll();
    // Stops the test on an empty list, since first() below needs an element.
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.first().title, p.listed);

    // Files the store writes are readable by their owner alone, so a lost group bit means a
    // rewrite. A missing file would look rewritten too, which is why the titles are checked as
    // well.
    const auto rewritten = [&](const QString &folder) {
        return !(QFile::permissions(fileIn(folder, listed.first())) & QFile::ReadGroup);
    };
    EXPECT_EQ(rewritten(chatStore->chatsFolder()), p.localRewritten);
    EXPECT_EQ(rewritten(mirrorFolder()), p.mirrorRewritten);
    EXPECT_EQ(fileObject(fileIn(chatStore->chatsFolder(), listed.first())).value("title").toString(), p.listed);
    // With equal ages the mirror keeps its own title, so its content is compared only where the
    // local copy had to replace it or fill a gap.
    if (p.listed == QLatin1String("local") && p.localAge != p.mirrorAge)
        EXPECT_EQ(fileObject(fileIn(mirrorFolder(), listed.first())).value("title").toString(), "local");
}

// Ages count backwards: in MirrorLater the local copy is 60 seconds old and the mirror's 0, so the
// mirror's wins and just the local file is rewritten. On a tie the local copy is listed and
// neither file is touched.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChatMirrorMerge,
    ::testing::Values(MergeCase{"OnlyInMirror", std::nullopt, 0, "mirror", true, false},
                      MergeCase{"OnlyLocal", 0, std::nullopt, "local", false, true},
                      MergeCase{"MirrorLater", 60, 0, "mirror", true, false},
                      MergeCase{"LocalLater", 0, 60, "local", false, true},
                      MergeCase{"EqualKeepsLocal", 0, 0, "local", false, false}),
    [](const auto &info) { return std::string(info.param.name); });

// A delete without the mirror cannot reach the mirror's copy. Once the mirror is back, the listing
// finds that live copy and shows the chat again, while the deleted copy stays in Recently Deleted,
// so the chat exists in both places.
TEST_F(ChatMirrorTest, ChatDeletedWhileMirrorWasOffComesBack)
{
    const SavedChat c = chat(now);
    chatStore->save(c);
    useMirror(std::nullopt);
    chatStore->deleteChat(c.id, now);
    useMirror(mirrorBase);

    EXPECT_EQ(ids(chatStore->loadAll()), QList<QUuid>{c.id});
    EXPECT_TRUE(QFileInfo::exists(fileIn(chatStore->deletedDirectory(), c)));
}
