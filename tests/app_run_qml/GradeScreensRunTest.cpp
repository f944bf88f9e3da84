#include "AppObjects.h"
#include "data/Credentials.h"
#include "data/GenesisError.h"
#include "settings/AppSettings.h"
#include "support/AppRun.h"
#include "support/ScopedSettings.h"
#include "support/TestEnvironment.h"
#include "support/WarningCollector.h"
#include "util/Clock.h"

#include <QCoro/QCoroSignal>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using AppRun::shown;

// Holds a portal fetch open until released, so a sync stays running.
class FetchGate : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void released();
};

class GradeScreensRunTest : public ::testing::Test
{
protected:
    void SetUp() override { Clock::setFixedNow(TestEnvironment::local(2025, 10, 15, 12, 0)); }
    void TearDown() override { Clock::setNowFunction({}); }

    BrevantStore::Services portal()
    {
        BrevantStore::Services services;
        services.fetchAppData = [this](QString, QString, QString) -> QCoro::Task<AppData> {
            if (holdFetches)
                co_await qCoro(&gate, &FetchGate::released);
            co_return fetched;
        };
        services.fetchSchedule = [](QString, QString, QString, QList<QDateTime>) -> QCoro::Task<QList<DaySchedule>> {
            throw GenesisError::network(QStringLiteral("No portal in this test."));
            co_return QList<DaySchedule>();
        };
        services.sleepContinuous = AppRun::sleepForever;
        return services;
    }

    QQuickWindow *open(AppObjects &objects, QQmlApplicationEngine &engine)
    {
        if (!objects.load(engine))
            return nullptr;
        QQuickWindow *main = AppRun::window(engine, QStringLiteral("mainWindow"));
        if (main && !QTest::qWaitForWindowExposed(main))
            return nullptr;
        return main;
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
    static void scrollToEnd(QQuickWindow *main, const QString &pageName)
    {
        QQuickItem *page = shown(main->contentItem(), pageName);
        ASSERT_NE(page, nullptr);
        page->setProperty("contentY", std::max(0.0, page->property("contentHeight").toDouble() - page->height()));
    }

    // The text of the first visible item named `name`, or nothing.
    static QString textOf(QQuickWindow *main, const QString &name)
    {
        QQuickItem *item = shown(main->contentItem(), name);
        return item ? item->property("text").toString() : QString();
    }

    WarningCollector warnings;
    ScopedSettings settings;
    FetchGate gate;
    bool holdFetches = false;
    AppData fetched;
};

} // namespace

TEST_F(GradeScreensRunTest, DemoGradeScreensLoadWithoutQmlWarnings)
{
    AppObjects objects(AppRun::fakePlatform(portal()));
    ASSERT_TRUE(objects.openDemoWithoutAccount());
    QQmlApplicationEngine engine;
    QQuickWindow *main = open(objects, engine);
    ASSERT_NE(main, nullptr);
    objects.navigator().setGradesRevealed(true);

    shootScreen(objects, main, Navigator::Screen::dashboard, QStringLiteral("grades-dashboard"),
                QStringLiteral("dashboardPage"));
    EXPECT_EQ(textOf(main, QStringLiteral("greeting")), QStringLiteral("Good afternoon, Maya"));
    scrollToEnd(main, QStringLiteral("dashboardPage"));
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("grades-dashboard-end"), 600));
    shootScreen(objects, main, Navigator::Screen::courses, QStringLiteral("grades-courses"),
                QStringLiteral("coursesPage"));
    shootScreen(objects, main, Navigator::Screen::history, QStringLiteral("grades-history"),
                QStringLiteral("historyPage"));

    // The course page's trend card stands on its own with the course's name.
    QQmlComponent trendCard(&engine, QUrl(QStringLiteral("qrc:/Brevant/dashboard/CourseTrendCard.qml")));
    std::unique_ptr<QObject> card(trendCard.createWithInitialProperties({{"course", QStringLiteral("English 9")}}));
    ASSERT_NE(card, nullptr) << trendCard.errorString().toStdString();
    auto *item = qobject_cast<QQuickItem *>(card.get());
    ASSERT_NE(item, nullptr);
    item->setParentItem(main->contentItem());
    item->setWidth(560);
    item->setZ(100);
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("grades-course-trend-card"), 600));
    card.reset();

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST_F(GradeScreensRunTest, EmptyFeedAndASyncInProgress)
{
    AppSettings::setBool(QStringLiteral("brevant.onboarding.completed"), true);
    AppSettings::setString(AppSettings::Key::whatsNewSeen, QStringLiteral("2.1"));
    // The saved session's first sync brings a student with nothing recorded yet.
    fetched.studentName = QStringLiteral("Maya");
    fetched.lastSync = QStringLiteral("Today, 11:56 AM");
    AppObjects::Platform platform = AppRun::fakePlatform(portal());
    Credentials::saveAccount(*platform.keyring, QStringLiteral("maya@example.org"), QStringLiteral("secret"));
    AppObjects objects(std::move(platform));
    QQmlApplicationEngine engine;
    QQuickWindow *main = open(objects, engine);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects.store().isLive() && !objects.store().isSyncing(); }, 3000));
    ASSERT_TRUE(objects.store().data().courses.isEmpty());
    shootScreen(objects, main, Navigator::Screen::dashboard, QStringLiteral("grades-dashboard-empty"),
                QStringLiteral("dashboardPage"));
    shootScreen(objects, main, Navigator::Screen::courses, QStringLiteral("grades-courses-empty"),
                QStringLiteral("coursesPage"));
    shootScreen(objects, main, Navigator::Screen::history, QStringLiteral("grades-history-empty"),
                QStringLiteral("historyPage"));

    // While a sync runs every grade page stays drawn, as placeholders.
    holdFetches = true;
    QMetaObject::invokeMethod(&objects.store(), "syncNow");
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects.store().isSyncing(); }, 3000));
    shootScreen(objects, main, Navigator::Screen::dashboard, QStringLiteral("grades-dashboard-syncing"),
                QStringLiteral("dashboardPage"));
    shootScreen(objects, main, Navigator::Screen::courses, QStringLiteral("grades-courses-syncing"),
                QStringLiteral("coursesPage"));
    shootScreen(objects, main, Navigator::Screen::history, QStringLiteral("grades-history-syncing"),
                QStringLiteral("historyPage"));
    holdFetches = false;
    Q_EMIT gate.released();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !objects.store().isSyncing(); }, 3000));

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

#include "GradeScreensRunTest.moc"
