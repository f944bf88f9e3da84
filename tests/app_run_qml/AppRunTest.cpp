#include "AppObjects.h"
#include "data/GenesisError.h"
#include "fakes/ManualClock.h"
#include "fakes/RecordingNotificationCenter.h"
#include "fakes/ScriptedAuthenticator.h"
#include "settings/AppSettings.h"
#include "support/ScopedSettings.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QCoro/QCoroTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QStringList g_problems;
QtMessageHandler g_previous = nullptr;

// Any warning that QML or its JavaScript raises fails the run.
void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QByteArray category(context.category ? context.category : "");
    const bool fromQml = category == "qml" || category == "js" || message.contains(QLatin1String("qrc:/"))
                         || message.contains(QLatin1String("QML")) || message.contains(QLatin1String("QQml"));
    if (type != QtDebugMsg && type != QtInfoMsg && fromQml)
        g_problems << message;
    if (g_previous)
        g_previous(type, context, message);
}

QString shotFolder()
{
    // Beside the test program, in the build folder.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    return folder;
}

class AppRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_problems.clear();
        g_previous = qInstallMessageHandler(collect);
    }
    void TearDown() override { qInstallMessageHandler(g_previous); }

    static AppObjects::Platform fakes()
    {
        AppObjects::Platform platform;
        platform.center = std::make_unique<RecordingNotificationCenter>();
        platform.clock = std::make_unique<ManualClock>();
        platform.authenticator = std::make_unique<ScriptedAuthenticator>();
        platform.activation = std::make_unique<ActivationMonitor>();
        // No test here reaches a portal.
        BrevantStore::Services services;
        services.fetchAppData = [](QString, QString, QString) -> QCoro::Task<AppData> {
            throw GenesisError::network(QStringLiteral("No portal in this test."));
            co_return AppData();
        };
        services.fetchSchedule = [](QString, QString, QString, QList<QDateTime>) -> QCoro::Task<QList<DaySchedule>> {
            throw GenesisError::network(QStringLiteral("No portal in this test."));
            co_return QList<DaySchedule>();
        };
        // Auto-sync waits for ever: no sync runs by itself here.
        services.sleepContinuous = [](qint64) -> QCoro::Task<> {
            QTimer never;
            never.start(std::chrono::hours(1));
            co_await never;
        };
        platform.storeServices = services;
        return platform;
    }

    QQuickWindow *window(QQmlApplicationEngine &engine, const char *name)
    {
        for (QObject *root : engine.rootObjects()) {
            if (root->objectName() == QLatin1String(name))
                return qobject_cast<QQuickWindow *>(root);
            if (auto *child = root->findChild<QQuickWindow *>(QLatin1String(name)))
                return child;
        }
        return nullptr;
    }

    // The visible item of that name, found through the item tree; null when none shows.
    static QQuickItem *shown(QQuickItem *item, const QString &name)
    {
        if (!item->isVisible())
            return nullptr;
        if (item->objectName() == name)
            return item;
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = shown(child, name))
                return found;
        return nullptr;
    }

    // Items loaded by a Loader are not QObject children of the window: walk the item tree.
    static bool hasItem(QQuickItem *item, const QString &name)
    {
        if (item->objectName() == name)
            return true;
        const auto children = item->childItems();
        return std::any_of(children.begin(), children.end(), [&](QQuickItem *c) { return hasItem(c, name); });
    }

    void shoot(QQuickWindow *w, const QString &name)
    {
        QTest::qWait(300); // page transitions settle
        const QImage image = w->grabWindow();
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        EXPECT_TRUE(image.save(shotFolder() + QLatin1Char('/') + name + QStringLiteral(".png"))) << name.toStdString();
    }

    ScopedSettings settings;
};

} // namespace

TEST_F(AppRunTest, EveryScreenAndSheetOfTheDemoLoadsWithoutQmlWarnings)
{
    AppSettings::setBool(AppSettings::Key::hideGrades, true);
    AppObjects objects(fakes());
    ASSERT_TRUE(objects.openDemoWithoutAccount());
    QQmlApplicationEngine engine;
    ASSERT_TRUE(objects.load(engine));
    QQuickWindow *main = window(engine, "mainWindow");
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
    objects.navigator().setOpenCourse(objects.store().data().courses.value(0).name);
    shoot(main, QStringLiteral("course-page-covered"));
    objects.store().setGradesRevealed(true);
    shoot(main, QStringLiteral("course-page"));

    objects.navigator().setShowingSearch(true);
    shoot(main, QStringLiteral("sheet-quick-search"));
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
    QMetaObject::invokeMethod(alert, "accept"); // "OK"
    EXPECT_TRUE(QTest::qWaitFor([&] { return !objects.store().syncError().has_value(); }, 2000));

    objects.store().exitDemo();
    shoot(main, QStringLiteral("welcome"));

    QQuickWindow *settingsWindow = window(engine, "settingsWindow");
    ASSERT_NE(settingsWindow, nullptr);
    QMetaObject::invokeMethod(&objects.commands(), "trigger", Q_ARG(QString, QStringLiteral("settings")));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settingsWindow));
    shoot(settingsWindow, QStringLiteral("settings-window"));

    // The whole app locked: both windows show the lock screen.
    AppSettings::setString(AppSettings::Key::lockScope, QStringLiteral("app"));
    objects.lock().scopeChanged();
    objects.lock().lockNow();
    shoot(main, QStringLiteral("lock-screen"));
    shoot(settingsWindow, QStringLiteral("settings-window-locked"));
    EXPECT_TRUE(hasItem(settingsWindow->contentItem(), QStringLiteral("lockedView")));
    EXPECT_TRUE(hasItem(main->contentItem(), QStringLiteral("lockedView")));

    EXPECT_TRUE(g_problems.isEmpty()) << g_problems.join(QLatin1Char('\n')).toStdString();
}

TEST_F(AppRunTest, LiveWindowShowsPortalDownBannerAndCoversGradesOnLeaving)
{
    AppSettings::setBool(QStringLiteral("brevant.onboarding.completed"), true);
    AppSettings::setString(AppSettings::Key::whatsNewSeen, QStringLiteral("2.1"));
    AppSettings::setBool(AppSettings::Key::hideGrades, true);
    AppObjects::Platform platform = fakes();
    ActivationMonitor *activation = platform.activation.get();
    AppObjects objects(std::move(platform));
    QQmlApplicationEngine engine;
    ASSERT_TRUE(objects.load(engine));
    QQuickWindow *main = window(engine, "mainWindow");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));

    // With no banner the page takes all the room below the toolbar.
    QQuickItem *page = shown(main->contentItem(), QStringLiteral("pageLoader"));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->height() > 860 - 120; }, 3000)) << page->height();

    objects.navigator().setScreen(Navigator::Screen::dashboard);
    objects.store().setGradesRevealed(true);
    objects.store().setGenesisDown(QStringLiteral("The network connection was lost."));
    shoot(main, QStringLiteral("banner-portal-down"));
    EXPECT_NE(shown(main->contentItem(), QStringLiteral("portalDownBanner")), nullptr);

    // Compact: the window's controls take the small size.
    QQuickItem *search = shown(main->contentItem(), QStringLiteral("searchButton"));
    ASSERT_NE(search, nullptr);
    const int regular = search->property("font").value<QFont>().pixelSize();
    AppSettings::setBool(AppSettings::Key::compact, true);
    EXPECT_LT(search->property("font").value<QFont>().pixelSize(), regular);
    AppSettings::setBool(AppSettings::Key::compact, false);
    EXPECT_EQ(search->property("font").value<QFont>().pixelSize(), regular);

    Q_EMIT activation->resignedActive();
    EXPECT_FALSE(objects.store().gradesRevealed()) << "leaving the app covers hidden grades again";
    shoot(main, QStringLiteral("screen-dashboard-covered"));
    EXPECT_NE(shown(main->contentItem(), QStringLiteral("gradeCover")), nullptr);

    EXPECT_TRUE(g_problems.isEmpty()) << g_problems.join(QLatin1Char('\n')).toStdString();
}
