#include "AppObjects.h"
#include "data/Credentials.h"
#include "data/GenesisError.h"
#include "settings/AppSettings.h"
#include "support/AppRun.h"
#include "support/ScopedSettings.h"
#include "support/TestEnvironment.h"
#include "support/WarningCollector.h"
#include "support/ManualWallClock.h"
#include "views/dashboard/GoalsModel.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using AppRun::shown;

class GradeScreensRunTest : public ::testing::Test
{
protected:
    void SetUp() override { wallClock.set(TestEnvironment::local(2025, 10, 15, 12, 0)); }
    void TearDown() override {}

    QQuickWindow *open(AppObjects &objects, QQmlApplicationEngine &engine)
    {
        if (!objects.load(engine))
            return nullptr;
        QQuickWindow *main = AppRun::window(engine, QStringLiteral("mainWindow"));
        if (main && !QTest::qWaitForWindowExposed(main))
            return nullptr;
        return main;
    }

    // The app in its demo with the grades shown; null when it did not open.
    QQuickWindow *openDemo(AppObjects &objects, QQmlApplicationEngine &engine)
    {
        if (!objects.openDemoWithoutAccount())
            return nullptr;
        QQuickWindow *main = open(objects, engine);
        if (main)
            objects.navigator().setGradesRevealed(true);
        return main;
    }

    // The course page's trend card of `course`, standing on its own over the window's content.
    static std::unique_ptr<QQuickItem> trendCard(QQmlApplicationEngine &engine, QQuickWindow *main,
                                                 const QString &course)
    {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Brevant/dashboard/CourseTrendCard.qml")));
        std::unique_ptr<QObject> created(component.createWithInitialProperties({{"course", course}}));
        EXPECT_NE(created, nullptr) << component.errorString().toStdString();
        auto *card = qobject_cast<QQuickItem *>(created.get());
        if (!card)
            return nullptr;
        created.release();
        card->setParentItem(main->contentItem());
        card->setWidth(560);
        card->setZ(100);
        return std::unique_ptr<QQuickItem>(card);
    }

    void shootScreen(AppObjects &objects, QQuickWindow *main, Navigator::Screen screen, const QString &name,
                     const QString &pageName)
    {
        objects.navigator().setScreen(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown(main->contentItem(), pageName) != nullptr; }, 3000))
            << pageName.toStdString();
        EXPECT_TRUE(AppRun::shoot(main, name, 600)) << name.toStdString();
    }

    // Scrolls the page to its end, to see what lies below the window's height.
    // Sections below the first screenful are built while the window idles, so
    // the end moves until the page height stops growing.
    static void scrollToEnd(QQuickWindow *main, const QString &pageName)
    {
        QQuickItem *page = shown(main->contentItem(), pageName + QStringLiteral("Layout"));
        ASSERT_NE(page, nullptr);
        double height = -1;
        while (page->property("contentHeight").toDouble() != height) {
            height = page->property("contentHeight").toDouble();
            page->setProperty("contentY", std::max(0.0, height - page->height()));
            QTest::qWait(200);
        }
    }

    // The text of the first visible item named `name`, or nothing.
    static QString textOf(QQuickWindow *main, const QString &name)
    {
        QQuickItem *item = shown(main->contentItem(), name);
        return item ? item->property("text").toString() : QString();
    }

    WarningCollector warnings;
    ScopedSettings settings;
    // The profile's clock, which every "now" of the program reads.
    ManualWallClock wallClock;
    AppRun::HeldPortal portal;
};

} // namespace

TEST_F(GradeScreensRunTest, DemoGradeScreensLoadWithoutQmlWarnings)
{
    AppObjects objects(AppRun::fakePlatform(portal.services()), AppRun::profileOn(wallClock));
    QQmlApplicationEngine engine;
    QQuickWindow *main = openDemo(objects, engine);
    ASSERT_NE(main, nullptr);

    shootScreen(objects, main, Navigator::Screen::Dashboard, QStringLiteral("grades-dashboard"),
                QStringLiteral("dashboardPage"));
    EXPECT_EQ(textOf(main, QStringLiteral("greeting")), QStringLiteral("Good afternoon, Maya"));
    scrollToEnd(main, QStringLiteral("dashboardPage"));
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("grades-dashboard-end"), 600));
    shootScreen(objects, main, Navigator::Screen::Courses, QStringLiteral("grades-courses"),
                QStringLiteral("coursesPage"));
    shootScreen(objects, main, Navigator::Screen::History, QStringLiteral("grades-history"),
                QStringLiteral("historyPage"));

    // The course page's trend card stands on its own with the course's name.
    std::unique_ptr<QQuickItem> card = trendCard(engine, main, QStringLiteral("English 9"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("grades-course-trend-card"), 600));
    card.reset();

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A goal the student picks makes its status spring into place, and on the
// course's trend card the goal line springs to its new height.
TEST_F(GradeScreensRunTest, APickedGoalSpringsIntoPlace)
{
    AppObjects objects(AppRun::fakePlatform(portal.services()), AppRun::profileOn(wallClock));
    QQmlApplicationEngine engine;
    QQuickWindow *main = openDemo(objects, engine);
    ASSERT_NE(main, nullptr);
    objects.navigator().setScreen(Navigator::Screen::Dashboard);
    QQuickItem *goalsCard = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (goalsCard = AppRun::find(main->contentItem(), QStringLiteral("goalsCard"))); }, 3000));
    auto *goals = goalsCard->findChild<GoalsModel *>();
    ASSERT_NE(goals, nullptr);

    goals->setGoal(QStringLiteral("English 9"), QStringLiteral("A"));
    // English 9's is the only status on the card.
    QQuickItem *statusText = AppRun::shown(goalsCard, QStringLiteral("goalStatusText"));
    ASSERT_NE(statusText, nullptr);
    EXPECT_EQ(statusText->property("text").toString(), QStringLiteral("0.5 to go"));
    QQuickItem *status = statusText->parentItem();
    EXPECT_TRUE(QTest::qWaitFor([&] { return status->scale() < 0.95; }, 500)) << status->scale();
    EXPECT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(status->scale(), 1.0); }, 1500)) << status->scale();

    std::unique_ptr<QQuickItem> card = trendCard(engine, main, QStringLiteral("English 9"));
    ASSERT_NE(card, nullptr);
    QQuickItem *cardItem = card.get();
    QQuickItem *chart = AppRun::find(cardItem, QStringLiteral("courseTrendChart"));
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart->property("goalY").toDouble() > 0; }, 1000));
    const double atA = chart->property("goalY").toDouble();

    QMetaObject::invokeMethod(AppRun::find(cardItem, QStringLiteral("goalMenu")), "chosen", Q_ARG(QString, QStringLiteral("B")));
    const double atB = chart->property("trend").value<QObject *>()->property("goalY").toDouble();
    EXPECT_GT(atB, atA);
    EXPECT_LT(chart->property("goalY").toDouble(), atB);
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(chart->property("goalY").toDouble() - atB) < 0.5; }, 1500));
    card.reset();

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST_F(GradeScreensRunTest, EmptyFeedAndASyncInProgress)
{
    AppSettings::setBool(QStringLiteral("brevant.onboarding.completed"), true);
    AppSettings::setString(AppSettings::Key::whatsNewSeen, QStringLiteral("2.1"));
    // The saved session's first sync brings a student with nothing recorded yet.
    portal.fetched.studentName = QStringLiteral("Maya");
    portal.fetched.lastSync = QStringLiteral("Today, 11:56 AM");
    AppObjects::Platform platform = AppRun::fakePlatform(portal.services());
    Credentials::saveAccount(*platform.keyring, QStringLiteral("maya@example.org"), QStringLiteral("secret"));
    AppObjects objects(std::move(platform), AppRun::profileOn(wallClock));
    QQmlApplicationEngine engine;
    QQuickWindow *main = open(objects, engine);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects.store().isLive() && !objects.store().isSyncing(); }, 3000));
    ASSERT_TRUE(objects.store().data().courses.isEmpty());
    shootScreen(objects, main, Navigator::Screen::Dashboard, QStringLiteral("grades-dashboard-empty"),
                QStringLiteral("dashboardPage"));
    shootScreen(objects, main, Navigator::Screen::Courses, QStringLiteral("grades-courses-empty"),
                QStringLiteral("coursesPage"));
    shootScreen(objects, main, Navigator::Screen::History, QStringLiteral("grades-history-empty"),
                QStringLiteral("historyPage"));

    // While a sync runs every grade page stays drawn, as placeholders.
    portal.hold();
    QMetaObject::invokeMethod(&objects.store(), "syncNow");
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects.store().isSyncing(); }, 3000));
    shootScreen(objects, main, Navigator::Screen::Dashboard, QStringLiteral("grades-dashboard-syncing"),
                QStringLiteral("dashboardPage"));
    shootScreen(objects, main, Navigator::Screen::Courses, QStringLiteral("grades-courses-syncing"),
                QStringLiteral("coursesPage"));
    shootScreen(objects, main, Navigator::Screen::History, QStringLiteral("grades-history-syncing"),
                QStringLiteral("historyPage"));
    portal.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !objects.store().isSyncing(); }, 3000));

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

