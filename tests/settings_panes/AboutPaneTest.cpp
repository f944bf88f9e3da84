/*
 * Exercises the About pane's model: opening the main window's pages and resetting all settings.
 * Tests write raw keys through `stored`, while the lock, the colors, the notification manager and
 * the pane work through `appSettings`, which wraps the same store, so one reset reaches them all.
 * The effects are then read back from those objects and from the recorded notification calls. A
 * reset takes hold in memory at once, but whether it reached the disk is learned later, so
 * didReset and errorMessage are read after the event loop has run.
 */
#include "PaneTestClock.h"
#include "Navigator.h"
#include "data/Credentials.h"
#include "design/BrevantColors.h"
#include "fakes/FakeDesktop.h"
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "fakes/RecordingNotificationCenter.h"
#include "fakes/ScriptedAuthenticator.h"
#include "services/AppLock.h"
#include "services/NotificationManager.h"
#include "settings/AppSettings.h"
#include "settings/CourseOverrides.h"
#include "store/BrevantStore.h"
#include "support/TestProfile.h"
#include "views/settings/AboutPaneModel.h"

#include "util/FileIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Key = QLatin1StringView;

// Members are built in declaration order and destroyed in reverse, and later ones hold references
// or pointers to earlier ones. `lock` stays last so that it goes before the settings, clock and
// authenticator it was given.
class AboutPaneTest : public ::testing::Test
{
protected:
    std::unique_ptr<AboutPaneModel> makePane(bool embedded = true)
    {
        auto pane = std::make_unique<AboutPaneModel>();
        pane->setStore(&store);
        pane->setNavigator(&navigator);
        pane->setSettings(&appSettings);
        pane->setNotifications(&manager);
        pane->setEmbedded(embedded);
        return pane;
    }

    // Gives queued work four passes of the event loop. It does not wait for disk writes, so a test
    // that depends on one calls FileIO::waitForWrites first.
    static void settle()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    PaneTestProfile profile;
    AppSettingsStore &stored = profile.profile().settings();
    Settings appSettings{stored};
    MemorySecretStore keyring;
    ManualClock clock;
    BrevantStore store{profile.profile(), keyring, clock};
    Navigator navigator;
    RecordingNotificationCenter center;
    NotificationManager manager{appSettings, &center, profile.profile().nowSource()};
    ScriptedAuthenticator authenticator;
    ActivationMonitor activation;
    // Light: "follow the system" after a reset never depends on the desktop running the tests.
    FakeColorSchemePreference colorScheme;
    BrevantColors colors{appSettings, colorScheme};
    std::unique_ptr<AppLock> lock;
};

TEST_F(AboutPaneTest, NameVersionAndTheMainWindowsPages)
{
    lock = std::make_unique<AppLock>(appSettings, &authenticator, &clock, &activation);
    auto pane = makePane();
    EXPECT_EQ(pane->whatsNewTitle(), QStringLiteral("What's new in 2.1"));

    pane->showWhatsNew();
    EXPECT_TRUE(navigator.showingWhatsNew());
    pane->openReport();
    EXPECT_TRUE(navigator.showingReport());
    // A course is opened first; otherwise the nullopt check below would pass even if openFeedback
    // left the open course alone.
    navigator.setOpenCourse(QStringLiteral("English 9"));
    pane->openFeedback();
    EXPECT_EQ(navigator.openCourse(), std::nullopt);
    EXPECT_EQ(navigator.screen(), Navigator::Screen::Feedback);
}

TEST_F(AboutPaneTest, ResetKeepsTheAccountAndLiftsTheLock)
{
    // Written before the lock is built, so that the lock finds the "app" scope and starts out
    // locked.
    AppSettings::setString(stored, Key("brevant.privacy.lock"), QStringLiteral("app"));
    lock = std::make_unique<AppLock>(appSettings, &authenticator, &clock, &activation);
    ASSERT_TRUE(lock->locked());

    const QString goals = QStringLiteral(R"({"English 9":"A"})");
    // The username, goals, what's-new and feedback values must survive the reset; the theme,
    // reminder, hidden-screen and weighting values after them must not.
    Credentials::setUsername(profile.profile().settings(), QStringLiteral("maya"));
    AppSettings::setString(stored, Key("brevant.goals"), goals);
    AppSettings::setString(stored, Key("brevant.whatsNewSeen"), QStringLiteral("2.1"));
    AppSettings::setString(stored, Key("brevant.feedback.lastSent"), QStringLiteral("2025-10-14T12:00:00Z"));
    AppSettings::setString(stored, Key("brevant.appearance.theme"), QStringLiteral("dark"));
    AppSettings::setBool(stored, Key("brevant.notify.blocks"), true);
    AppSettings::setString(stored, Key("brevant.appearance.hiddenScreens"), QStringLiteral("history"));
    CourseOverrides::setWeighted(stored, false, QStringLiteral("Honors Geometry"));
    // The override was written straight to the settings, so the GPA is recomputed here to get the
    // lowered figure that the reset has to raise again.
    store.recomputeGPA();
    const double overridden = store.data().weightedGPA;

    auto pane = makePane();
    EXPECT_FALSE(pane->didReset());
    pane->resetAll();
    settle();

    EXPECT_TRUE(pane->didReset());
    EXPECT_FALSE(lock->locked());
    // An ordinary unlock would also make locked() false; the Off scope shows that the lock setting
    // itself is gone.
    EXPECT_EQ(lock->scope(), AppLock::Scope::Off);
    EXPECT_EQ(Credentials::username(profile.profile().settings()), QStringLiteral("maya"));
    EXPECT_EQ(AppSettings::stringValue(stored, Key("brevant.goals")), goals);
    EXPECT_EQ(AppSettings::stringValue(stored, Key("brevant.whatsNewSeen")), QStringLiteral("2.1"));
    EXPECT_EQ(AppSettings::stringValue(stored, Key("brevant.feedback.lastSent")),
              QStringLiteral("2025-10-14T12:00:00Z"));
    // Asks for the key, not its value: a default written back in its place would read the same but
    // still be stored.
    EXPECT_FALSE(stored.contains(Key("brevant.appearance.theme")));
    EXPECT_FALSE(stored.contains(Key("brevant.appearance.hiddenScreens")));
    EXPECT_TRUE(CourseOverrides::weighted(stored).isEmpty());
    EXPECT_GT(store.data().weightedGPA, overridden);
    EXPECT_FALSE(colors.dark());
    // The reminders follow the reset settings (now off): the pending ones go.
    EXPECT_EQ(center.removals.size(), 1);
}

TEST_F(AboutPaneTest, ResetInTheDemoLeavesTheRemindersAlone)
{
    lock = std::make_unique<AppLock>(appSettings, &authenticator, &clock, &activation);
    store.startDemo();
    auto pane = makePane();
    pane->resetAll();
    settle();
    EXPECT_TRUE(pane->didReset());
    EXPECT_TRUE(center.removals.isEmpty());
}

// The settings file cannot be written (a folder stands in its place): the defaults
// are in use now, but the pane does not say "Settings reset", since the old settings
// come back at the next start. A reset that reaches the disk says it again.
TEST_F(AboutPaneTest, AResetThatCannotBeWrittenIsNotReportedDone)
{
    lock = std::make_unique<AppLock>(appSettings, &authenticator, &clock, &activation);
    AppSettings::setString(stored, Key("brevant.appearance.theme"), QStringLiteral("dark"));
    // The queued theme write must land before the file is swapped for a folder, or there might be
    // no file to remove yet.
    FileIO::waitForWrites();
    const QString file = stored.path();
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file));
    auto pane = makePane();
    pane->resetAll();
    // Checked before any waiting, since the in-memory reset does not depend on the write.
    EXPECT_FALSE(stored.contains(Key("brevant.appearance.theme")));
    FileIO::waitForWrites();
    EXPECT_TRUE(QTest::qWaitFor([&] { return pane->errorMessage() == AboutPaneModel::notResetMessage; }, 5000));
    // Read only after the error has arrived, so false means a failed reset and not one still
    // pending.
    EXPECT_FALSE(pane->didReset());

    ASSERT_TRUE(QDir(file).removeRecursively());
    // The first reset already dropped the theme, so it is set again to give the second one
    // something to remove.
    AppSettings::setString(stored, Key("brevant.appearance.theme"), QStringLiteral("dark"));
    pane->resetAll();
    FileIO::waitForWrites();
    settle();
    EXPECT_TRUE(pane->didReset());
    EXPECT_EQ(pane->errorMessage(), QString());
}

} // namespace
