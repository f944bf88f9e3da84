/*
 * Checks the privacy pane in two parts: the lock controls, driven through a real lock with a
 * scripted authenticator, and the table of what is stored where. Scope changes travel through the
 * settings to the lock, and the pane reports the result. File sizes are measured on request and
 * kept until then, while the rows also follow the backup setting. The second test uses real
 * folders, including one in the home folder, which it removes again.
 */
#include "ai/ChatStore.h"
#include "fakes/FakeDesktop.h"
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "fakes/ScriptedAuthenticator.h"
#include "services/AppLock.h"
#include "settings/Diagnostics.h"
#include "settings/Storage.h"
#include "store/BrevantStore.h"
#include "support/TestEnvironment.h"
#include "support/TestProfile.h"
#include "views/settings/PrivacyPaneModel.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Collects the titles in row order, so one comparison covers which rows are there and how they are
// sorted.
QStringList titles(const StorageList &rows)
{
    QStringList list;
    for (const StorageRow &row : rows.rows())
        list.append(row.title);
    return list;
}

// The lock is declared last because it is built from the settings and takes the addresses of the
// authenticator, clock and monitor; it is also the first to be destroyed.
struct LockFixture {
    ScriptedAuthenticator auth;
    ManualClock clock;
    ActivationMonitor monitor;
    TestProfile profile;
    Settings appSettings{profile.profile().settings()};
    AppLock lock{appSettings, &auth, &clock, &monitor};
};

} // namespace

TEST(PrivacyPaneTest, ScopeOffDisablesTheLockControlsAndOffUnlocks)
{
    LockFixture f;
    PrivacyPaneModel pane;
    pane.setLock(&f.lock);
    pane.setSettings(&f.appSettings);
    EXPECT_FALSE(pane.lockControlsEnabled());
    // The 5 passed in is the fallback, so this holds both when nothing is stored and when 5 is.
    EXPECT_EQ(AppSettings::intValue(f.profile.profile().settings(), AppSettings::Key::lockAfterMinutes, 5), 5);
    // With the scope off, locking on demand has no effect.
    pane.lockNow();
    EXPECT_FALSE(f.lock.locked());

    // Attached after the setup, so the signals sent while the pane was being connected are not
    // counted.
    QSignalSpy changed(&pane, &PrivacyPaneModel::changed);
    pane.chooseScope(Settings::LockScope::App);
    EXPECT_TRUE(pane.lockControlsEnabled());
    EXPECT_GE(changed.count(), 1);
    EXPECT_FALSE(f.lock.locked()) << "choosing a scope locks nothing by itself";
    pane.lockNow();
    EXPECT_TRUE(f.lock.locked());

    pane.chooseScope(Settings::LockScope::Off);
    // The lock has taken over the new scope as well, so the choice reached it through the
    // settings.
    EXPECT_EQ(f.lock.scope(), AppLock::Scope::Off);
    EXPECT_FALSE(f.lock.locked()) << "\"Off\" while locked unlocks";
    EXPECT_FALSE(pane.lockControlsEnabled());

    // A scope text nobody wrote through the picker still enables the controls.
    AppSettings::setString(f.profile.profile().settings(), AppSettings::Key::lockScope, QStringLiteral("weird"));
    EXPECT_TRUE(pane.lockControlsEnabled());
    // The pane and the lock treat the unknown text differently: the controls are enabled, yet the
    // lock stays open, as it does when the scope is off.
    pane.lockNow();
    EXPECT_FALSE(f.lock.locked());
}

TEST(PrivacyPaneTest, StorageTableAndDiagnosticSizes)
{
    TestProfile profile;
    AppSettingsStore &settings = profile.profile().settings();
    MemorySecretStore keyring;
    ManualClock clock;
    BrevantStore store{profile.profile(), keyring, clock};
    // Starts from an empty folder, so the first measurement is 0 bytes.
    Diagnostics::clear(profile.profile().diagnosticsFolder());
    Settings appSettings{settings};
    PrivacyPaneModel pane;
    pane.setSettings(&appSettings);
    pane.setStore(&store);
    QAbstractItemModelTester tester(pane.storage(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(pane.diagnosticsText(), QStringLiteral("Diagnostic files: 0 bytes"));
    EXPECT_FALSE(pane.canDeleteDiagnostics());
    // No Cloud Drive folder: five rows, the backup row left out.
    EXPECT_EQ(titles(*pane.storage()),
              (QStringList{QStringLiteral("Genesis password"), QStringLiteral("Gemini API key"), QStringLiteral("Chats"),
                           QStringLiteral("Grade history, schedule and chats"), QStringLiteral("Settings")}));
    // The key is the folder a row can reveal. The password row has none, because it stands for no
    // folder.
    EXPECT_EQ(pane.storage()->rows().at(2).key, store.chats().chatsFolder());
    EXPECT_EQ(pane.storage()->rows().at(3).key, profile.profile().dataFolder());
    // Only the start is compared, since what follows the separator is not fixed here.
    EXPECT_TRUE(pane.storage()->rows().at(3).detail.startsWith(QStringLiteral(".local/share › Brevant · ")));
    EXPECT_TRUE(pane.storage()->rows().at(0).key.isEmpty());

    // Turning diagnostics on measures nothing new; deleting measures again.
    AppSettings::setBool(settings, AppSettings::Key::saveDiagnostics, true);
    // Ten plain ASCII characters make a file of exactly 10 bytes, the size expected after the
    // refresh.
    Diagnostics::write(settings, profile.profile().diagnosticsFolder(), QStringLiteral("0123456789"),
                       QStringLiteral("page.html"));
    EXPECT_EQ(pane.diagnosticsText(), QStringLiteral("Diagnostic files: 0 bytes"));
    // Until this call the pane shows the size it measured earlier, so a file written behind its
    // back goes unnoticed.
    pane.refreshSizes();
    EXPECT_EQ(pane.diagnosticsText(), QStringLiteral("Diagnostic files: 10 bytes"));
    EXPECT_TRUE(pane.canDeleteDiagnostics());
    pane.deleteDiagnostics();
    EXPECT_FALSE(QDir(profile.profile().diagnosticsFolder()).exists());
    EXPECT_EQ(pane.diagnosticsText(), QStringLiteral("Diagnostic files: 0 bytes"));

    // With a Cloud Drive folder and backup on, the backup row joins in fourth place.
    QDir().mkpath(QDir::homePath() + QStringLiteral("/Cloud Drive"));
    // Creating a folder changes no setting, so the pane is asked to look again.
    pane.refreshSizes();
    EXPECT_EQ(pane.storage()->rows().at(3).title, QStringLiteral("Chat backups"));
    EXPECT_EQ(pane.storage()->rows().at(3).detail, QStringLiteral("Cloud Drive › Brevant"));
    // Here no refresh is needed: the setting alone takes the row away, even though the folder
    // still exists.
    AppSettings::setBool(settings, AppSettings::Key::iCloudBackup, false);
    EXPECT_EQ(pane.storage()->size(), 5);
    // The folder lies in the home folder and not in the profile, so it is removed by hand to keep
    // it from adding a row in a later test.
    QDir(QDir::homePath() + QStringLiteral("/Cloud Drive")).removeRecursively();

    FakeDesktop desktop;
    pane.setDesktop(&desktop.services);
    // The path reaches the revealer unchanged, in the same form as a row's key.
    pane.reveal(store.chats().chatsFolder());
    EXPECT_EQ(desktop.revealer.revealed, QStringList{store.chats().chatsFolder()});
}
