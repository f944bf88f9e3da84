#include "AppStartup.h"
#include "fakes/ManualClock.h"
#include "fakes/ScriptedAuthenticator.h"
#include "settings/AppSettings.h"
#include "support/ScopedSettings.h"
#include "util/Clock.h"
#include "views/ContentChooser.h"
#include "views/WindowModel.h"

#include <gtest/gtest.h>

using Screen = Navigator::Screen;

namespace {

class WindowModelTest : public ::testing::Test
{
protected:
    WindowModelTest()
    {
        model.setNavigator(&navigator);
        model.setLock(&lock);
    }

    ScopedSettings settings;
    ScriptedAuthenticator auth;
    ManualClock clock;
    ActivationMonitor monitor;
    Navigator navigator;
    AppLock lock{&auth, &clock, &monitor};
    WindowModel model;
};

} // namespace

TEST_F(WindowModelTest, HidingTheSelectedScreenMovesToToday)
{
    navigator.setScreen(Screen::history);
    AppSettings::setString(AppSettings::Key::hiddenScreens, QStringLiteral("calendar"));
    EXPECT_EQ(navigator.screen(), Screen::history);
    AppSettings::setString(AppSettings::Key::hiddenScreens, QStringLiteral("calendar,,history"));
    EXPECT_EQ(navigator.screen(), Screen::today);
    EXPECT_EQ(model.menuRows().size(), 8); // eleven less the two hidden and Settings
}

TEST_F(WindowModelTest, NewScreenClosesOpenCourse)
{
    navigator.setOpenCourse(QStringLiteral("Biology"));
    EXPECT_EQ(model.title(), QStringLiteral("Biology"));
    navigator.setScreen(Screen::today); // already selected: nothing changes
    EXPECT_TRUE(navigator.openCourse().has_value());
    navigator.setScreen(Screen::courses);
    EXPECT_FALSE(navigator.openCourse().has_value());
}

TEST_F(WindowModelTest, GradeCoverFollowsSettingAndReveal)
{
    AppSettings::setBool(AppSettings::Key::hideGrades, true);
    navigator.setScreen(Screen::dashboard);
    EXPECT_TRUE(model.covered());
    navigator.setScreen(Screen::today);
    EXPECT_FALSE(model.covered());
    navigator.setOpenCourse(QStringLiteral("No Such Course"));
    EXPECT_TRUE(model.covered()) << "an open course counts as a grade page";

    model.setProperty("gradesRevealed", true); // "Show Grades"
    navigator.setScreen(Screen::dashboard);
    EXPECT_FALSE(model.covered());
    EXPECT_TRUE(model.showsHideGradesButton());
    AppSettings::setBool(AppSettings::Key::hideGrades, false);
    EXPECT_FALSE(model.showsHideGradesButton());
}

TEST_F(WindowModelTest, BadgesBannerAndFooter)
{
    model.setProperty("missingCount", 3);
    model.setProperty("homeworkDueCount", 2);
    int assignmentsBadge = -1, homeworkBadge = -1, others = 0;
    for (const QVariant &row : model.menuRows()) {
        const QVariantMap map = row.toMap();
        if (map[QStringLiteral("screen")] == QLatin1String("assignments"))
            assignmentsBadge = map[QStringLiteral("badge")].toInt();
        else if (map[QStringLiteral("screen")] == QLatin1String("homework"))
            homeworkBadge = map[QStringLiteral("badge")].toInt();
        else
            others += map[QStringLiteral("badge")].toInt();
    }
    EXPECT_EQ(assignmentsBadge, 3);
    EXPECT_EQ(homeworkBadge, 2);
    EXPECT_EQ(others, 0);

    model.setProperty("genesisDown", QStringLiteral("Genesis could not be reached."));
    EXPECT_EQ(model.banner(), QStringLiteral("portalDown"));
    model.setProperty("lastSyncMessage", QStringLiteral("Synced just now"));
    model.setProperty("isLive", true);
    EXPECT_EQ(model.footerTitle(), QStringLiteral("Live Genesis data"));
    EXPECT_EQ(model.footerStatus(), QStringLiteral("Synced just now"));
    model.setProperty("isDemo", true);
    EXPECT_EQ(model.banner(), QStringLiteral("demo"));
    EXPECT_EQ(model.footerTitle(), QStringLiteral("Sample data"));
    EXPECT_EQ(model.footerStatus(), QStringLiteral("A made-up student"));
    EXPECT_FALSE(model.showsSyncButton());
}

TEST_F(WindowModelTest, AppScopeShowsLockScreenFirst)
{
    AppSettings::setBool(QStringLiteral("brevant.onboarding.completed"), true);
    AppSettings::setString(AppSettings::Key::lockScope, QStringLiteral("app"));
    AppLock startsLocked(&auth, &clock, &monitor);
    ContentChooser chooser;
    chooser.setLock(&startsLocked);
    EXPECT_EQ(chooser.content(), QStringLiteral("locked"));
    EXPECT_TRUE(chooser.appLocked());

    AppSettings::setString(AppSettings::Key::lockScope, QStringLiteral("assistant"));
    EXPECT_EQ(chooser.content(), QStringLiteral("main"));
    EXPECT_FALSE(chooser.appLocked());
}

TEST_F(WindowModelTest, FirstLaunchShowsWelcomeUntilOnboarded)
{
    ContentChooser chooser;
    chooser.setLock(&lock);
    EXPECT_EQ(chooser.content(), QStringLiteral("welcome"));
    chooser.setProperty("isDemo", true);
    EXPECT_EQ(chooser.content(), QStringLiteral("main"));
    chooser.setProperty("isDemo", false);
    chooser.completeOnboarding();
    EXPECT_EQ(chooser.content(), QStringLiteral("main"));
    EXPECT_TRUE(AppSettings::boolValue(QStringLiteral("brevant.onboarding.completed"), false));
}

TEST(AppStartupTest, RetiredCountdownSettingIsRemoved)
{
    ScopedSettings settings;
    AppSettings::setBool(AppSettings::Key::menuBarCountdown, true);
    AppStartup::housekeeping(Clock::now());
    EXPECT_FALSE(AppSettings::contains(AppSettings::Key::menuBarCountdown));
}
