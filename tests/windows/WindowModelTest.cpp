/*
 * Checks the state behind the main window: sidebar rows and badges, title, banner, footer, grade
 * cover, syncing, and the choice between lock screen, welcome flow and main content. The fixture
 * joins a real store, lock, navigator and settings to a WindowModel, with a scripted portal in
 * place of the network. Tests change one of these parts and then read the model, so they also
 * cover the signals that carry the change across. The last test stands apart and covers a start-up
 * clean-up of the settings.
 */
#include "AppStartup.h"
#include "ai/ChatStore.h"
#include "data/Credentials.h"
#include "data/GenesisError.h"
#include "data/Onboarding.h"
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "fakes/ScriptedAuthenticator.h"
#include "settings/AppSettings.h"
#include "support/AppRun.h"
#include "support/ModelSnapshot.h"
#include "support/TestEnvironment.h"
#include "support/TestProfile.h"
#include "views/window/ContentChooser.h"
#include "views/whatsnew/WhatsNew.h"
#include "views/window/WindowModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using Screen = Navigator::Screen;

namespace {

// A store whose portal answers at once with one student, or fails with `failure`.
BrevantStore::Services portalServices(int *fetches, std::optional<QString> *failure)
{
    // The fetch keeps the two raw pointers, so the counter and the failure text have to outlive
    // the store that gets these services.
    BrevantStore::Services services;
    services.fetchAppData = [fetches, failure](QString, QString, QString) -> QCoro::Task<AppData> {
        // Counted before the failure check, so an attempt that fails is counted too.
        ++*fetches;
        // Read anew on each fetch: a test can set the text to make the next sync fail and reset it
        // to let the following one succeed. The exception surfaces where the store awaits the
        // task.
        if (*failure)
            throw GenesisError::network(**failure);
        AppData data;
        data.studentName = QStringLiteral("Jordan Lee");
        data.lastSync = QStringLiteral("Today at 3:00 PM");
        co_return data;
    };
    services.fetchSchedule = [](QString, QString, QString, QList<QDateTime>) -> QCoro::Task<QList<DaySchedule>> {
        co_return QList<DaySchedule>();
    };
    // Auto-sync waits for ever: only the syncs a test asks for run.
    services.sleepContinuous = AppRun::sleepForever;
    return services;
}

class WindowModelTest : public ::testing::Test
{
protected:
    // The members, the store among them, are already built when this body runs; it sets the time
    // and joins the parts through their setters.
    WindowModelTest()
    {
        profile.clock().set(TestEnvironment::local(2026, 10, 14, 15, 0));
        store.setSettings(&appSettings);
        model.setNavigator(&navigator);
        model.setLock(&lock);
        model.setStore(&store);
        model.setSettings(&appSettings);
    }
    ~WindowModelTest() override {}

    // Runs the event loop until the store stops syncing, for at most 5 seconds. A failed ASSERT
    // leaves this helper only, so after a timeout the calling test is marked failed but carries
    // on.
    void waitForSync()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !store.isSyncing(); }, 5000));
    }

    AppSettingsStore &settings() { return profile.profile().settings(); }

    TestProfile profile;
    Settings appSettings{settings()};
    // The store's services point at these two, so they are declared above it and destroyed after
    // it.
    int fetches = 0;
    std::optional<QString> failure;
    MemorySecretStore keyring;
    ManualClock clock;
    BrevantStore store{profile.profile(), keyring, clock, portalServices(&fetches, &failure)};
    ScriptedAuthenticator auth;
    ActivationMonitor monitor;
    Navigator navigator;
    AppLock lock{appSettings, &auth, &clock, &monitor};
    WindowModel model;
    // Watches the sidebar model throughout each test of this fixture and aborts the run when a
    // change breaks the item model contract, for example a row count that does not fit the
    // announced rows. It needs the model's rows, so it comes last.
    QAbstractItemModelTester tester{model.menuRows(), QAbstractItemModelTester::FailureReportingMode::Fatal};
};

// A Chemistry entry written on `today`, due at `due` (undated without one).
HomeworkEntry homeworkEntry(const QDateTime &today, std::optional<QDateTime> due, bool done)
{
    HomeworkEntry homework;
    // Two entries with the same course and dates still count as different ones, because each gets
    // its own id.
    homework.id = QUuid::createUuid();
    homework.course = QStringLiteral("Chemistry");
    homework.date = today;
    homework.due = due;
    homework.done = done;
    homework.created = today;
    return homework;
}

// The row of `screen` in the sidebar, -1 when it has none.
int rowOf(const SidebarRowsModel &rows, Screen screen)
{
    for (int i = 0; i < rows.rowCount(); ++i) {
        // Searches by the screen stored in the row, so callers do not depend on the sidebar's
        // order.
        if (rows.index(i).data(SidebarRowsModel::ScreenRole).value<Screen>() == screen)
            return i;
    }
    return -1;
}

} // namespace

TEST_F(WindowModelTest, HidingTheSelectedScreenMovesToToday)
{
    navigator.setScreen(Screen::History);
    // Hiding another screen leaves the selection alone. Only the setting is written; the model has
    // to notice it and move the navigator.
    AppSettings::setString(settings(), AppSettings::Key::hiddenScreens, QStringLiteral("calendar"));
    EXPECT_EQ(navigator.screen(), Screen::History);
    // The empty piece between the two commas must not count as a screen: 11 screens less Calendar,
    // History and Settings leave the 8 rows expected below.
    AppSettings::setString(settings(), AppSettings::Key::hiddenScreens, QStringLiteral("calendar,,history"));
    EXPECT_EQ(navigator.screen(), Screen::Today);
    EXPECT_EQ(model.menuRows()->rowCount(), 8); // eleven less the two hidden and Settings

    // Settings has no row in the sidebar, yet it can be selected, so a missing row alone must not
    // send the window back to Today.
    model.select(Screen::Settings);
    EXPECT_EQ(navigator.screen(), Screen::Settings);
    EXPECT_EQ(model.selectedScreen(), Screen::Settings);
}

TEST_F(WindowModelTest, NewScreenClosesOpenCourse)
{
    // The store holds courses before any sync, which first() relies on. The window title still
    // says that nobody is signed in.
    const QString course = store.data().courses.first().name;
    navigator.setOpenCourse(course);
    EXPECT_EQ(model.title(), course);
    EXPECT_EQ(model.windowTitle(), course + QStringLiteral(u" \u2014 Not signed in"));
    navigator.setScreen(Screen::Today); // already selected: nothing changes
    EXPECT_TRUE(navigator.openCourse().has_value());
    // A real change of screen closes the course, while selecting the current screen again, as
    // above, does not.
    navigator.setScreen(Screen::Courses);
    EXPECT_FALSE(navigator.openCourse().has_value());
}

TEST_F(WindowModelTest, GradeCoverFollowsSettingAndReveal)
{
    AppSettings::setBool(settings(), AppSettings::Key::hideGrades, true);
    navigator.setScreen(Screen::Dashboard);
    EXPECT_TRUE(model.covered());
    navigator.setScreen(Screen::Today);
    EXPECT_FALSE(model.covered());
    // The name is looked up in the data, so an open course that is not there does not turn Today
    // into a grade page.
    navigator.setOpenCourse(QStringLiteral("No Such Course"));
    EXPECT_FALSE(model.covered()) << "a course not in the data leaves Today's page on screen";
    navigator.setOpenCourse(store.data().courses.first().name);
    EXPECT_TRUE(model.covered()) << "an open course counts as a grade page";

    // Revealing leaves the hideGrades setting on: the button that covers the grades again shows
    // now, and it goes away below once the setting is off.
    model.revealGrades(); // "Show Grades"
    navigator.setScreen(Screen::Dashboard);
    EXPECT_FALSE(model.covered()) << "revealed grades stay uncovered across screens";
    EXPECT_TRUE(model.showsHideGradesButton());
    model.coverGrades(); // "Hide Grades"
    EXPECT_TRUE(model.covered());
    EXPECT_FALSE(model.showsHideGradesButton());

    // Grades are revealed again first, so that the missing button below is due to the setting and
    // not to the cover.
    model.revealGrades();
    AppSettings::setBool(settings(), AppSettings::Key::hideGrades, false);
    EXPECT_FALSE(model.showsHideGradesButton());
}

TEST_F(WindowModelTest, BadgesBannerAndFooter)
{
    // Collects the badge of each sidebar row by screen and checks on the way that the row's name
    // agrees with its screen. It reads the live model, so call it after the change under test.
    const auto badges = [&] {
        QMap<Screen, int> counts;
        const SidebarRowsModel &rows = *model.menuRows();
        for (int i = 0; i < rows.rowCount(); ++i) {
            const QModelIndex row = rows.index(i);
            const Screen screen = row.data(SidebarRowsModel::ScreenRole).value<Screen>();
            EXPECT_EQ(row.data(SidebarRowsModel::NameRole).toString(), Navigator::toString(screen));
            counts[screen] = row.data(SidebarRowsModel::BadgeRole).toInt();
        }
        return counts;
    };
    // Midnight at the start of the clock's day, so the offsets below mark the exact edges of
    // today.
    const QDateTime today = TestEnvironment::local(2026, 10, 14, 0, 0);
    const auto entry = [&](std::optional<QDateTime> due, bool done) { return homeworkEntry(today, due, done); };
    // 86399 seconds after midnight is 23:59:59, the last second of today, while one day later is
    // the first moment that no longer counts. Of the five entries, yesterday's and the 23:59:59
    // one give the badge of 2.
    store.homeworkStore().setEntries({entry(today.addDays(-1), false), entry(today.addSecs(86399), false),
                       entry(today.addDays(1), false), entry(today, true), entry(std::nullopt, false)});
    QMap<Screen, int> counts = badges();
    EXPECT_EQ(counts.value(Screen::Homework), 2) << "overdue and due today count; later, done or undated not";
    // Compared with the store's own count instead of a fixed number, so a change in the course
    // data does not break it.
    EXPECT_EQ(counts.value(Screen::Assignments), store.missingCount());
    int others = 0;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it.key() != Screen::Homework && it.key() != Screen::Assignments)
            others += it.value();
    EXPECT_EQ(others, 0);

    store.setGenesisDown(QStringLiteral("Genesis could not be reached."));
    EXPECT_EQ(model.banner(), WindowModel::Banner::PortalDown);
    EXPECT_EQ(model.genesisDownText(), QStringLiteral("Genesis could not be reached."));
    // Hiding takes the banner away although the portal has not answered in the meantime.
    model.hidePortalDown();
    EXPECT_EQ(model.banner(), WindowModel::Banner::NoBanner);
    EXPECT_EQ(model.footerTitle(), QStringLiteral("Not signed in"));

    // The banner was hidden above, so the message is set again: the demo then starts with a portal
    // message present and has to win over it.
    store.setGenesisDown(QStringLiteral("Genesis could not be reached."));
    store.startDemo();
    EXPECT_EQ(model.banner(), WindowModel::Banner::Demo) << "the demo banner wins";
    EXPECT_EQ(model.footerTitle(), QStringLiteral("Sample data"));
    EXPECT_EQ(model.footerStatus(), QStringLiteral("A made-up student"));
    EXPECT_EQ(model.subtitle(), QStringLiteral("Sample data"));
    EXPECT_EQ(model.windowTitle(), QStringLiteral(u"Today \u2014 Sample data"));
    EXPECT_FALSE(model.showsSyncButton());
}

// After a store swap only the new store's changes, its homework included,
// redraw the window; the old store may live on without reaching it.
TEST_F(WindowModelTest, SwappedOutStoreNoLongerReachesTheWindow)
{
    TestProfile otherProfile;
    // It shares the keyring, the clock and the scripted portal with the fixture's store; the
    // profile is its own.
    BrevantStore other{otherProfile.profile(), keyring, clock, portalServices(&fetches, &failure)};
    model.setStore(&other);
    // Created after the swap, so the change that setStore() itself causes is not counted.
    QSignalSpy changed(&model, &WindowModel::changed);
    const QDateTime now = profile.clock().now();

    // Both of these changes show in the window, as a badge and as a banner, so a connection left
    // over from the old store would raise the count.
    store.homeworkStore().setEntries({homeworkEntry(now, now, false)});
    store.setGenesisDown(QStringLiteral("Genesis could not be reached."));
    EXPECT_EQ(changed.count(), 0);

    other.homeworkStore().setEntries({homeworkEntry(now, now, false)});
    // At least one signal is asked for, not an exact number: how many times the window redraws for
    // one change is not part of the rule.
    EXPECT_GT(changed.count(), 0);
}

TEST_F(WindowModelTest, SidebarRowsChangeInPlace)
{
    const SidebarRowsModel &rows = *model.menuRows();
    EXPECT_TRUE(ModelSnapshot::matches(rows, QStringLiteral("sidebar-rows")));
    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);

    // A new badge touches its own row and nothing else, so the sidebar keeps its delegates.
    const QDateTime now = profile.clock().now();
    store.homeworkStore().setEntries({homeworkEntry(now, now, false)});
    const int homework = rowOf(rows, Screen::Homework);
    // One signal for one new badge. ASSERT also protects the at(0) calls that follow.
    ASSERT_EQ(changed.size(), 1);
    // The first two arguments of dataChanged are the top left and bottom right cells. With both on
    // the homework row, the announced range is that single row.
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), homework);
    EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), homework);
    EXPECT_EQ(rows.index(homework).data(SidebarRowsModel::BadgeRole).toInt(), 1);
    navigator.setScreen(Screen::Courses);
    // The second entry is already done, so the badge stays at 1 and no row has anything to
    // announce.
    store.homeworkStore().setEntries({homeworkEntry(now, now, false), homeworkEntry(now, now, true)});
    EXPECT_EQ(changed.size(), 1) << "a new screen or an unchanged count changes no row";

    AppSettings::setString(settings(), AppSettings::Key::hiddenScreens, QStringLiteral("calendar,history"));
    // The two rows leave one at a time, each with its own signal, and below they come back in the
    // same way.
    EXPECT_EQ(removed.size(), 2);
    EXPECT_EQ(rowOf(rows, Screen::Calendar), -1);
    AppSettings::setString(settings(), AppSettings::Key::hiddenScreens, QString());
    EXPECT_EQ(inserted.size(), 2);
    // The badge drops from 1 to 0, which is the second data change since the spies were attached.
    store.homeworkStore().setEntries({});
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(reset.size(), 0);
    // The same snapshot as at the start, so hiding and showing screens must put the rows back in
    // their old order with their old contents.
    EXPECT_TRUE(ModelSnapshot::matches(rows, QStringLiteral("sidebar-rows"))) << "every row back in its place";
}

TEST(SidebarRowsModelTest, ScreensThatSwapPlacesMoveWithoutAReset)
{
    SidebarRowsModel rows;
    QAbstractItemModelTester tester{&rows, QAbstractItemModelTester::FailureReportingMode::Fatal};
    const SidebarRowsModel::Row today{Screen::Today, QStringLiteral("Today"), QStringLiteral("sun.max"), 0};
    const SidebarRowsModel::Row courses{Screen::Courses, QStringLiteral("Courses"), QStringLiteral("book"), 2};
    const SidebarRowsModel::Row history{Screen::History, QStringLiteral("History"), QStringLiteral("clock"), 0};
    // The starting rows are set before the spies exist, so how the first fill is announced is left
    // open.
    rows.setRows({today, courses});
    QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
    QSignalSpy moved(&rows, &QAbstractItemModel::rowsMoved);
    // Today and Courses change places and History is new between them. One move and one insertion
    // are enough for that, so exactly one rowsMoved is expected.
    rows.setRows({courses, history, today});
    EXPECT_EQ(reset.size(), 0);
    EXPECT_EQ(moved.size(), 1);
    EXPECT_EQ(rows.rows(), (QList<SidebarRowsModel::Row>{courses, history, today}));
    // Here the same three rows are put in another order, and only the result is checked, not the
    // number of moves. The tester above still watches each step.
    rows.setRows({today, courses, history});
    EXPECT_EQ(rows.rows(), (QList<SidebarRowsModel::Row>{today, courses, history}));
}

TEST_F(WindowModelTest, SyncTryAgainAndTheSyncFailedAlert)
{
    // Saved before the first sync, which needs a stored account to switch to.
    Credentials::saveAccount(profile.profile().settings(), keyring,
                             QStringLiteral("student@example.org"), QStringLiteral("secret"));
    model.sync(); // the toolbar's Sync switches to the saved account and syncs
    waitForSync();
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(model.footerTitle(), QStringLiteral("Live Genesis data"));
    EXPECT_EQ(model.subtitle(), QStringLiteral("Genesis"));
    EXPECT_EQ(store.studentName(), QStringLiteral("Jordan Lee"));

    // From here on the portal fails. Since live grades are already shown, the failure must appear
    // as the banner and leave the alert text empty.
    failure = QStringLiteral("The network connection was lost.");
    model.sync();
    waitForSync();
    EXPECT_EQ(model.banner(), WindowModel::Banner::PortalDown) << "grades were live: a banner, not the alert";
    EXPECT_TRUE(model.syncError().isEmpty());

    failure.reset();
    model.sync(); // "Try Again"
    waitForSync();
    // The first sync, the failed one and the retry make 3, since a failed attempt counts as well.
    EXPECT_EQ(fetches, 3);
    EXPECT_EQ(model.banner(), WindowModel::Banner::NoBanner);

    // Removing the stored user name is enough to leave no account, even though the keyring is not
    // touched.
    profile.profile().settings().remove(Credentials::usernameKey);
    // Called on the store directly and awaited here, so the error is present when the call
    // returns.
    QCoro::waitFor(store.syncGenesis()); // no account any more
    EXPECT_EQ(model.syncError(), QStringLiteral("No Genesis account is connected yet. Add one in Settings."));
    model.dismissSyncError(); // "OK"
    EXPECT_TRUE(model.syncError().isEmpty());
    // Dismissing clears the error in the store as well, not just what the model shows.
    EXPECT_FALSE(store.syncError().has_value());
}

TEST_F(WindowModelTest, SignInWithGenesisLeavesTheDemoOnToday)
{
    store.startDemo();
    // The screen is set before the course, because changing the screen would close an open course.
    // Both are moved away from their resting state so that the reset to Today can be seen.
    navigator.setScreen(Screen::Courses);
    navigator.setOpenCourse(QStringLiteral("Chemistry"));
    model.signInWithGenesis();
    EXPECT_EQ(navigator.screen(), Screen::Today);
    EXPECT_FALSE(navigator.openCourse().has_value());
    EXPECT_FALSE(store.isDemo());
    EXPECT_TRUE(store.needsSignIn()) << "no live data to go back to: the welcome flow asks for a sign-in";
}

TEST_F(WindowModelTest, WhatsNewOpensByItselfOncePerVersionAfterOnboarding)
{
    // Each appearance below removes one obstacle: onboarding not finished, then the demo, then
    // none. The sheet must open on the third.
    model.appeared();
    EXPECT_FALSE(navigator.showingWhatsNew()) << "not before onboarding";

    Onboarding::setHasCompleted(profile.profile().settings(), true);
    store.startDemo();
    model.appeared();
    EXPECT_FALSE(navigator.showingWhatsNew()) << "not in the demo";

    store.exitDemo();
    model.appeared();
    EXPECT_TRUE(navigator.showingWhatsNew());
    // The test closes the sheet and marks it as seen in two separate steps; it is the second that
    // stores the version.
    navigator.setShowingWhatsNew(false);
    model.markWhatsNewSeen();
    // The version is written out here, so this line has to follow when the version that gets
    // stored changes.
    EXPECT_EQ(AppSettings::stringValue(settings(), AppSettings::Key::whatsNewSeen), QStringLiteral("2.1"));
    model.appeared();
    EXPECT_FALSE(navigator.showingWhatsNew());
}

TEST_F(WindowModelTest, AppearingRestoresTheSessionAndStartsAutoSyncOnce)
{
    // The account is stored before the window appears, since appearing is what restores the
    // session from it.
    Credentials::saveAccount(profile.profile().settings(), keyring,
                             QStringLiteral("student@example.org"), QStringLiteral("secret"));
    model.appeared();
    waitForSync();
    model.appeared(); // shown again, after the whole-app lock
    waitForSync();
    // Auto-sync runs but its sleep never ends, so it adds no fetch: a count of 2 could only come
    // from a second restore.
    EXPECT_EQ(fetches, 1) << "the saved session is restored once per run";
    EXPECT_TRUE(store.isLive());
    EXPECT_TRUE(store.isAutoSyncRunning());
}

TEST_F(WindowModelTest, AppScopeShowsLockScreenFirst)
{
    // With onboarding finished, the content behind the lock is the main one and not the welcome
    // flow.
    Onboarding::setHasCompleted(profile.profile().settings(), true);
    AppSettings::setString(settings(), AppSettings::Key::lockScope, QStringLiteral("app"));
    // A lock of its own, built after the scope was written, because it takes its initial locked
    // state from the settings it finds. The fixture's lock was built before that.
    AppLock startsLocked(appSettings, &auth, &clock, &monitor);
    ContentChooser chooser;
    chooser.setStore(&store);
    chooser.setLock(&startsLocked);
    EXPECT_EQ(chooser.content(), ContentChooser::Content::Locked);
    EXPECT_TRUE(chooser.appLocked());

    // Narrowing the scope to the assistant frees the window without an unlock, and nothing is
    // called on the lock or the chooser: the settings change has to reach them.
    AppSettings::setString(settings(), AppSettings::Key::lockScope, QStringLiteral("assistant"));
    EXPECT_EQ(chooser.content(), ContentChooser::Content::Main);
    EXPECT_FALSE(chooser.appLocked());
}

TEST_F(WindowModelTest, FirstLaunchShowsWelcomeUntilOnboarded)
{
    ContentChooser chooser;
    chooser.setLock(&lock);
    chooser.setStore(&store);
    chooser.setNavigator(&navigator);
    EXPECT_EQ(chooser.content(), ContentChooser::Content::Welcome);

    // Leaves Today and opens a course first, so that the demo has something to reset.
    navigator.setScreen(Screen::History);
    navigator.setOpenCourse(QStringLiteral("Chemistry"));
    chooser.openDemo();
    EXPECT_EQ(chooser.content(), ContentChooser::Content::Main);
    EXPECT_EQ(navigator.screen(), Screen::Today);
    EXPECT_FALSE(navigator.openCourse().has_value());
    EXPECT_FALSE(Onboarding::hasCompleted(profile.profile().settings())) << "the demo does not finish onboarding";

    // Onboarding was not finished by the demo, so ending it has to bring the welcome flow back.
    store.exitDemo(); // no account: the welcome flow comes back
    EXPECT_EQ(chooser.content(), ContentChooser::Content::Welcome);

    // Finishing does more than store the flag. It also counts the session restore as attempted, so
    // no sign-in is asked for, and it starts auto-sync.
    chooser.completeOnboarding();
    EXPECT_EQ(chooser.content(), ContentChooser::Content::Main);
    EXPECT_TRUE(Onboarding::hasCompleted(profile.profile().settings()));
    EXPECT_TRUE(store.didAttemptSessionRestore());
    EXPECT_FALSE(store.needsSignIn());
    EXPECT_TRUE(store.isAutoSyncRunning());
}

// The menus work while the welcome flow fills the window, but what they ask
// to show over it is dropped on either way out, not opened all at once there.
TEST_F(WindowModelTest, SheetsAskedForDuringTheWelcomeFlowDoNotOpenAfterIt)
{
    // The order matters: completeOnboarding stores its flag in the shared profile, after which the
    // welcome flow no longer shows, so that exit has to come last.
    const std::pair<const char *, void (ContentChooser::*)()> exits[] = {
        {"demo", &ContentChooser::openDemo},
        {"sign-in", &ContentChooser::completeOnboarding},
    };
    for (const auto &[name, leave] : exits) {
        SCOPED_TRACE(name);
        // Each round gets a new chooser, but the store, the navigator and the profile carry over
        // from the round before.
        ContentChooser chooser;
        chooser.setLock(&lock);
        chooser.setStore(&store);
        chooser.setNavigator(&navigator);
        // Also checks that the previous round was undone, since the requests below mean something
        // only during the welcome flow.
        ASSERT_EQ(chooser.content(), ContentChooser::Content::Welcome);
        navigator.setShowingSearch(true);
        navigator.setShowingReport(true);
        navigator.setShowingWhatsNew(true);

        (chooser.*leave)();
        EXPECT_EQ(chooser.content(), ContentChooser::Content::Main);
        EXPECT_FALSE(navigator.showingSearch());
        EXPECT_FALSE(navigator.showingReport());
        EXPECT_FALSE(navigator.showingWhatsNew());
        // Only the demo exit leaves a demo running. Ending it brings the welcome flow back for the
        // next round.
        if (store.isDemo())
            store.exitDemo();
    }
}

TEST(AppStartupTest, RetiredCountdownSettingIsRemoved)
{
    TestProfile profile;
    AppSettingsStore &settings = profile.profile().settings();
    Settings appSettings{settings};
    // The key is written first, so that its absence at the end shows a removal and not a setting
    // that was never there.
    AppSettings::setBool(settings, AppSettings::Key::menuBarCountdown, true);
    AppStartup::housekeeping(profile.profile(), appSettings, ChatStore(profile.profile()));
    EXPECT_FALSE(settings.contains(AppSettings::Key::menuBarCountdown));
}
