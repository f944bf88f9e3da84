/*
 * Runs the whole program with its real QML windows on a fake platform and a fresh profile, and
 * takes pictures along the way. One test walks through the demo, its sheets, the settings window
 * and the lock; the other covers a live window with the portal down, the compact size and the
 * covering of grades. Both drive the window through the C++ objects behind it, then look up items
 * by object name to see what shows. Each ends by requiring that QML raised no warnings.
 */
#include "AppObjects.h"
#include "data/GenesisError.h"
#include "settings/AppSettings.h"
#include "support/AppRun.h"
#include "support/WarningCollector.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using AppRun::shown;


class AppRunTest : public ::testing::Test
{
protected:
    // A picture that fails is reported without stopping the test, so the remaining screens still
    // get theirs.
    void shoot(QQuickWindow *window, const QString &name)
    {
        EXPECT_TRUE(AppRun::shoot(window, name)) << name.toStdString();
    }

    // Any warning that QML or its JavaScript raises fails the run.
    WarningCollector warnings;
};

} // namespace

TEST_F(AppRunTest, EveryScreenAndSheetOfTheDemoLoadsWithoutQmlWarnings)
{
    std::unique_ptr<Profile> profile = AppRun::freshProfile();
    // Set before the profile is moved into the objects; from then on the settings are reached
    // through objects.profile().
    AppSettings::setBool(profile->settings(), AppSettings::Key::hideGrades, true);
    AppObjects objects(AppRun::fakePlatform(AppRun::noPortal()), std::move(profile));
    AppSettingsStore &settings = objects.profile().settings();
    ASSERT_TRUE(objects.openDemoWithoutAccount());
    // Declared after the objects, so it is destroyed before them and its QML never outlives what
    // it reads.
    QQmlApplicationEngine engine;
    ASSERT_TRUE(objects.load(engine));
    QQuickWindow *main = AppRun::window(engine, QStringLiteral("mainWindow"));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->width(), 1280);
    EXPECT_EQ(main->height(), 860);
    EXPECT_EQ(main->minimumSize(), QSize(1000, 680));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    EXPECT_NE(shown(main->contentItem(), QStringLiteral("demoBanner")), nullptr);
    EXPECT_EQ(objects.store().studentName(), objects.store().data().studentName);
    EXPECT_FALSE(objects.store().studentName().isEmpty());
    EXPECT_FALSE(objects.commands().trigger(QStringLiteral("sync"))) << "no Sync Now in the demo";

    for (Navigator::Screen screen : Navigator::allScreens()) {
        objects.navigator().setScreen(screen);
        shoot(main, QStringLiteral("screen-") + Navigator::toString(screen));
    }
    // Hidden grades are on, so the course page is pictured covered first and again once revealed.
    objects.navigator().setOpenCourse(objects.store().data().courses.value(0).name);
    shoot(main, QStringLiteral("course-page-covered"));
    objects.navigator().setGradesRevealed(true);
    shoot(main, QStringLiteral("course-page"));

    objects.navigator().setShowingSearch(true);
    shoot(main, QStringLiteral("sheet-quick-search"));
    // Each sheet is closed before the next opens, so a picture holds just one.
    objects.navigator().setShowingSearch(false);
    objects.navigator().setShowingReport(true);
    shoot(main, QStringLiteral("sheet-report"));
    objects.navigator().setShowingReport(false);
    objects.navigator().setShowingWhatsNew(true);
    shoot(main, QStringLiteral("sheet-whats-new"));
    objects.navigator().setShowingWhatsNew(false);
    objects.store().setSyncError(QStringLiteral("Genesis rejected the username or password."));
    shoot(main, QStringLiteral("alert-sync-failed"));
    QObject *alert = main->findChild<QObject *>(QStringLiteral("syncFailedAlert"));
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->property("visible").toBool());
    // Accepting the alert must also clear the store's error, which may take a moment, hence the
    // wait.
    QMetaObject::invokeMethod(alert, "accept"); // "OK"
    EXPECT_TRUE(QTest::qWaitFor([&] { return !objects.store().syncError().has_value(); }, 2000));

    objects.store().exitDemo();
    shoot(main, QStringLiteral("welcome"));

    QMetaObject::invokeMethod(&objects.commands(), "trigger", Q_ARG(QString, QStringLiteral("settings")));
    QQuickWindow *settingsWindow = AppRun::window(engine, QStringLiteral("settingsWindow"));
    ASSERT_NE(settingsWindow, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settingsWindow));
    shoot(settingsWindow, QStringLiteral("settings-window"));

    // The whole app locked: both windows show the lock screen.
    AppSettings::setString(settings, AppSettings::Key::lockScope, QStringLiteral("app"));
    objects.lock().scopeChanged();
    objects.lock().lockNow();
    shoot(main, QStringLiteral("lock-screen"));
    shoot(settingsWindow, QStringLiteral("settings-window-locked"));
    // Both windows have an item of this name, so each is searched from its own content item.
    EXPECT_NE(shown(settingsWindow->contentItem(), QStringLiteral("lockedView")), nullptr);
    EXPECT_NE(shown(main->contentItem(), QStringLiteral("lockedView")), nullptr);

    // Checked last, so that it covers the loading and every step above.
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST_F(AppRunTest, LiveWindowShowsPortalDownBannerAndCoversGradesOnLeaving)
{
    std::unique_ptr<Profile> profile = AppRun::freshProfile();
    AppRun::skipFirstRun(profile->settings());
    AppSettings::setBool(profile->settings(), AppSettings::Key::hideGrades, true);
    AppObjects::Platform platform = AppRun::fakePlatform(AppRun::noPortal());
    // Taken before the platform is moved away. The monitor itself stays at the same address, now
    // owned by the objects, so the pointer serves to send its signal later.
    ActivationMonitor *activation = platform.activation.get();
    AppObjects objects(std::move(platform), std::move(profile));
    AppSettingsStore &settings = objects.profile().settings();
    QQmlApplicationEngine engine;
    ASSERT_TRUE(objects.load(engine));
    QQuickWindow *main = AppRun::window(engine, QStringLiteral("mainWindow"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));

    // With no banner the page takes all the room below the toolbar.
    QQuickItem *page = shown(main->contentItem(), QStringLiteral("pageStack"));
    ASSERT_NE(page, nullptr);
    // The page must be taller than 860 - 120 = 740. This counts on the opening height of 860 that
    // the first test checks, and waits for the layout to settle.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->height() > 860 - 120; }, 3000)) << page->height();

    objects.navigator().setScreen(Navigator::Screen::Dashboard);
    // Grades are revealed here so that leaving the app has something to cover again.
    objects.navigator().setGradesRevealed(true);
    objects.store().setGenesisDown(QStringLiteral("The network connection was lost."));
    shoot(main, QStringLiteral("banner-portal-down"));
    EXPECT_NE(shown(main->contentItem(), QStringLiteral("portalDownBanner")), nullptr);

    // Compact: the window's controls take the small size.
    QQuickItem *search = shown(main->contentItem(), QStringLiteral("searchButton"));
    ASSERT_NE(search, nullptr);
    // The compact size is compared with the measured regular one, not a fixed number, and turning
    // compact off must bring back exactly that size. The font is read right after each switch, so
    // the change has to take effect at once.
    const int regular = search->property("font").value<QFont>().pixelSize();
    AppSettings::setBool(settings, AppSettings::Key::compact, true);
    EXPECT_LT(search->property("font").value<QFont>().pixelSize(), regular);
    AppSettings::setBool(settings, AppSettings::Key::compact, false);
    EXPECT_EQ(search->property("font").value<QFont>().pixelSize(), regular);

    // Stands in for the app losing focus. The next line checks without waiting, so the navigator
    // must have covered the grades by the time the signal returns.
    Q_EMIT activation->resignedActive();
    EXPECT_FALSE(objects.navigator().gradesRevealed()) << "leaving the app covers hidden grades again";
    shoot(main, QStringLiteral("screen-dashboard-covered"));
    EXPECT_NE(shown(main->contentItem(), QStringLiteral("gradeCover")), nullptr);

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
