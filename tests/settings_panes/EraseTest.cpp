#include "ai/ChatStore.h"
#include "ai/GeminiSettings.h"
#include "data/Credentials.h"
#include "fakes/FakeDesktop.h"
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "fakes/RecordingNotificationCenter.h"
#include "services/NotificationManager.h"
#include "settings/Diagnostics.h"
#include "settings/Storage.h"
#include "support/AwaitTask.h"
#include "support/FrozenFolder.h"
#include "support/TestProfile.h"
#include "util/FileIO.h"
#include "views/settings/EraseModel.h"

#include <QCoro/QCoroSignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Keeps its pending list in the profile's data folder and rewrites it on every
// removal, as the desktop's reminder scheduler does.
class FolderKeepingCenter : public RecordingNotificationCenter
{
public:
    explicit FolderKeepingCenter(QString folder)
        : m_folder(std::move(folder))
    {
    }

    void removePending(const QStringList &identifiers) override
    {
        RecordingNotificationCenter::removePending(identifiers);
        FileIO::writeAtomically(m_folder + QStringLiteral("/pending-notifications.json"), "[]", true);
    }

private:
    QString m_folder;
};

struct EraseFixture {
    TestProfile profile;
    Settings appSettings{settings()};
    MemorySecretStore keyring;
    ManualClock clock;
    BrevantStore store{profile.profile(), keyring, clock};
    FolderKeepingCenter center{profile.profile().dataFolder()};
    NotificationManager notifications{appSettings, &center, profile.profile().nowSource()};
    FakeDesktop desktop;
    GeminiAccess gemini{keyring, settings(), {}};
    EraseModel erase;
    int quits = 0;
    int assistantCancels = 0;
    QStringList order; // what happened, in order

    // The Cloud Drive folder is the student's, so the erase leaves it; the
    // next test in this process must not find it.
    ~EraseFixture() { QDir(QDir::homePath() + QStringLiteral("/Cloud Drive")).removeRecursively(); }

    EraseFixture() { attach(erase); }

    // Gives `model` the fixture's objects and seams, as the sheet does.
    void attach(EraseModel &model)
    {
        model.setStore(&store);
        model.setSettings(&appSettings);
        model.setNotifications(&notifications);
        model.setDesktop(&desktop.services);
        model.setGemini(&gemini);
        model.setSeams({.quit = [this] { ++quits; order.append(QStringLiteral("quit")); },
                        .cancelAssistant = [this] { ++assistantCancels; order.append(QStringLiteral("assistant")); }});
    }

    void fill()
    {
        Credentials::saveAccount(settings(), keyring, QStringLiteral("alice"), QStringLiteral("pw"));
        GeminiSettings::saveKey(keyring, QStringLiteral("AIza-key"));
        for (const char *key : {"brevant.x", "Brevant.x", "brevantx", "brevant.privacy.lock"})
            AppSettings::setString(settings(), QString::fromLatin1(key), QStringLiteral("v"));
        FileIO::writeAtomically(profile.profile().dataFolder() + QStringLiteral("/history.json"), "[]", true);
        FileIO::writeAtomically(profile.profile().dataFolder() + QStringLiteral("/Chats/abc/chat.json"), "{}", true);
        AppSettings::setBool(settings(), AppSettings::Key::saveDiagnostics, true);
        Diagnostics::write(settings(), profile.profile().diagnosticsFolder(), QStringLiteral("page"),
                           QStringLiteral("page.html"));
        FileIO::writeAtomically(cloud() + QStringLiteral("/Chat Backups/abc/chat.json"), "{}", true);
        center.pending.append(NotificationRequest{});
        center.pending.last().identifier = QStringLiteral("brevant.block.1");
    }

    AppSettingsStore &settings() { return profile.profile().settings(); }

    static QString cloud() { return QDir::homePath() + QStringLiteral("/Cloud Drive/Brevant"); }
};

} // namespace

TEST(EraseTest, OnlyTheExactWordUnlocksTheButton)
{
    EraseFixture f;
    const struct {
        const char *typed;
        bool ok;
    } cases[] = {{"DELETE", true},   {"DELETE ", false}, {" DELETE", false}, {"DELETE\n", false},
                 {"delete", false},  {"Delete", false},  {"", false},        {"DELETED", false}};
    for (const auto &c : cases) {
        f.erase.setTyped(QString::fromUtf8(c.typed));
        EXPECT_EQ(f.erase.canErase(), c.ok) << c.typed;
    }
    f.erase.setTyped(QStringLiteral("delete"));
    f.erase.erase();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.quits, 0);

    EXPECT_EQ(f.erase.backupNote(),
              QStringLiteral("Your Cloud Drive chat backups are kept, so signing in again later brings your chats back."));
    f.erase.setIncludeBackups(true);
    EXPECT_EQ(f.erase.backupNote(), QStringLiteral("Your chats will be gone everywhere."));
}

TEST(EraseTest, EraseQuietsWritersThenRemovesEverythingAndQuits)
{
    EraseFixture f;
    f.fill();
    f.store.startDemo();
    ASSERT_TRUE(QFileInfo::exists(EraseFixture::cloud()));

    AwaitTask::run(f.erase.eraseNow());

    EXPECT_EQ(f.quits, 1);
    EXPECT_EQ(f.assistantCancels, 1);
    EXPECT_EQ(f.order, (QStringList{QStringLiteral("assistant"), QStringLiteral("quit")}));
    EXPECT_FALSE(f.store.isDemo());
    EXPECT_TRUE(f.store.needsSignIn());
    EXPECT_TRUE(AppSettings::allBrevantKeys(f.settings()).isEmpty());
    EXPECT_EQ(AppSettings::stringValue(f.settings(), QStringLiteral("Brevant.x")), QStringLiteral("v"));
    EXPECT_EQ(AppSettings::stringValue(f.settings(), QStringLiteral("brevantx")), QStringLiteral("v"));
    EXPECT_TRUE(f.keyring.items().isEmpty());
    EXPECT_FALSE(Credentials::loadPassword(f.keyring, QStringLiteral("alice")));
    EXPECT_FALSE(GeminiSettings::hasKey(f.keyring));
    // The reminder list was cleared before the folder went, so nothing brings it back.
    EXPECT_TRUE(f.center.pendingIds().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(f.profile.profile().dataFolder()));
    EXPECT_FALSE(QFileInfo::exists(f.profile.profile().diagnosticsFolder()));
    EXPECT_TRUE(QFileInfo::exists(EraseFixture::cloud() + QStringLiteral("/Chat Backups/abc/chat.json")));
    QDir(EraseFixture::cloud()).removeRecursively();
}

TEST(EraseTest, TickedBackupsGoToo)
{
    EraseFixture f;
    f.fill();
    f.erase.setIncludeBackups(true);
    f.erase.setTyped(QStringLiteral("DELETE"));
    f.erase.erase();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.quits == 1; }, 5000));
    EXPECT_FALSE(QFileInfo::exists(EraseFixture::cloud()));
    EXPECT_TRUE(QFileInfo::exists(QDir::homePath() + QStringLiteral("/Cloud Drive")));
    EXPECT_FALSE(f.erase.canErase()) << "one erase only";
}

// What the erase cannot remove is still on the computer: quitting would pass for an
// erase that is done, so Brevant stays open, names what is left, and Delete
// Everything works again. Once nothing is in the way, the erase is done and quits.
// The settings file cannot be written (a folder stands in its place), or a folder
// in the data folder cannot be emptied (frozen; skipped where that cannot be done).
TEST(EraseTest, WhatCouldNotBeErasedKeepsBrevantOpenAndIsNamed)
{
    const auto erasedOnce = [](EraseFixture &f) {
        f.erase.setTyped(QStringLiteral("DELETE"));
        AwaitTask::run(f.erase.eraseNow());
    };
    {
        EraseFixture f;
        f.fill();
        FileIO::waitForWrites();
        const QString file = f.settings().path();
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QDir().mkpath(file));
        erasedOnce(f);
        EXPECT_EQ(f.quits, 0);
        EXPECT_EQ(f.erase.errorMessage(), EraseModel::notErasedMessage({file}));
        EXPECT_TRUE(f.erase.canErase());
        EXPECT_FALSE(QFileInfo::exists(f.profile.profile().dataFolder())) << "the rest went all the same";

        ASSERT_TRUE(QDir(file).removeRecursively());
        erasedOnce(f);
        EXPECT_EQ(f.quits, 1);
        EXPECT_EQ(f.erase.errorMessage(), QString());
        EXPECT_TRUE(AppSettingsStore(file).keys().filter(QStringLiteral("brevant.")).isEmpty())
            << "the file the next start reads holds no setting";
    }
    {
        EraseFixture f;
        f.fill();
        const QString data = f.profile.profile().dataFolder();
        FrozenFolder frozen(data + QStringLiteral("/Chats"));
        if (!frozen.frozen())
            GTEST_SKIP() << "the file system cannot freeze a folder here";
        erasedOnce(f);
        EXPECT_EQ(f.quits, 0);
        EXPECT_EQ(f.erase.errorMessage(), EraseModel::notErasedMessage({data}));
        EXPECT_TRUE(AppSettings::allBrevantKeys(f.settings()).isEmpty());

        frozen.thaw();
        erasedOnce(f);
        EXPECT_EQ(f.quits, 1);
        EXPECT_FALSE(QFileInfo::exists(data));
    }
}

// A locked keyring removes neither the Genesis password nor the Gemini key, and
// shows whether they are there only when asked: quitting would pass for an erase
// that is done. Brevant stays open and names both with the keyring's reason, on
// every press while the keyring stays locked; unlocked, the erase removes them and quits.
TEST(EraseTest, SecretsALockedKeyringKeepsKeepBrevantOpenAndAreNamed)
{
    EraseFixture f;
    f.fill();
    f.keyring.setLocked(true);
    f.erase.setTyped(QStringLiteral("DELETE"));
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        AwaitTask::run(f.erase.eraseNow());
        EXPECT_EQ(f.quits, 0);
        EXPECT_EQ(f.erase.errorMessage(),
                  QStringLiteral("Couldn't delete all Brevant data, so Brevant stays open. Still on this computer: the "
                                 "Genesis password in the system keyring, the Gemini key in the system keyring. Try "
                                 "again. System keyring error 2: The system keyring is locked. Unlock it, then try "
                                 "again."));
        EXPECT_EQ(f.keyring.items().size(), 2);
        EXPECT_TRUE(f.erase.canErase());
        EXPECT_FALSE(QFileInfo::exists(f.profile.profile().dataFolder())) << "the rest went all the same";
        EXPECT_TRUE(AppSettings::allBrevantKeys(f.settings()).isEmpty());
    }

    f.keyring.setLocked(false);
    AwaitTask::run(f.erase.eraseNow());
    EXPECT_EQ(f.quits, 1);
    EXPECT_EQ(f.erase.errorMessage(), QString());
    EXPECT_TRUE(f.keyring.items().isEmpty());
}

// The sheet can go while the erase waits for the notification service: the
// sign-out takes the main window's Settings page, and the sheet on it, away.
// The erase finishes without it. What stays then keeps Brevant open all the
// same, though no sheet is left to name it.
TEST(EraseTest, TheEraseFinishesWhenItsSheetGoes)
{
    const auto erasedWithoutSheet = [](EraseFixture &f) {
        QObject answer;
        f.center.holdPending = [&answer]() -> QCoro::Task<> { co_await qCoro(&answer, &QObject::objectNameChanged); };
        auto *sheet = new EraseModel;
        f.attach(*sheet);
        QCoro::Task<> erasing = sheet->eraseNow();
        delete sheet;
        answer.setObjectName(QStringLiteral("answered"));
        AwaitTask::run(std::move(erasing));
        f.center.holdPending = nullptr;
    };
    {
        EraseFixture f;
        f.fill();
        erasedWithoutSheet(f);
        EXPECT_EQ(f.quits, 1);
        EXPECT_TRUE(f.center.pendingIds().isEmpty());
        EXPECT_TRUE(f.keyring.items().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(f.profile.profile().dataFolder()));
        EXPECT_FALSE(QFileInfo::exists(f.profile.profile().diagnosticsFolder()));
        EXPECT_TRUE(AppSettings::allBrevantKeys(f.settings()).isEmpty());
    }
    {
        EraseFixture f;
        f.fill();
        FrozenFolder frozen(f.profile.profile().dataFolder() + QStringLiteral("/Chats"));
        if (!frozen.frozen())
            GTEST_SKIP() << "the file system cannot freeze a folder here";
        erasedWithoutSheet(f);
        EXPECT_EQ(f.quits, 0);
        EXPECT_TRUE(f.keyring.items().isEmpty()) << "the rest went all the same";
        EXPECT_TRUE(AppSettings::allBrevantKeys(f.settings()).isEmpty());
    }
}
