#include "AppObjects.h"
#include "data/Credentials.h"
#include "data/History.h"
#include "fakes/FakeGenesis.h"
#include "support/AppRun.h"
#include "support/ManualWallClock.h"
#include "support/TestEnvironment.h"
#include "support/WarningCollector.h"
#include "views/history/ChangeEventList.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using AppRun::shown;

// A signed-in student synced through the real portal pipeline against the fake portal,
// in the smallest window, while a folder stands where each of the grade history's two
// files belongs: no sync can keep its snapshot or its changes.
class HistoryNotSavedRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(portal.start());
        // A school afternoon the portal's pages were written for.
        wallClock.set(TestEnvironment::local(2025, 12, 17, 15, 5));
        std::unique_ptr<Profile> profile = AppRun::gradesShownOn(wallClock);
        dataFolder = profile->dataFolder();
        block(true);
        BrevantStore::Services services;
        services.sleepContinuous = AppRun::sleepForever;
        services.portalLimits.requestDelay = std::chrono::milliseconds(0);
        AppObjects::Platform platform = AppRun::fakePlatform(services);
        Credentials::setHost(profile->settings(), portal.host());
        Credentials::saveAccount(profile->settings(), *platform.keyring, QString::fromStdString(portal.username()),
                                 QString::fromStdString(portal.password()));
        objects = std::make_unique<AppObjects>(std::move(platform), std::move(profile));
        engine = std::make_unique<QQmlApplicationEngine>();
        ASSERT_NE(main = AppRun::openMainWindow(*objects, *engine, QSize(1000, 680)), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return objects->store().isLive() && !objects->store().isSyncing(); }, 30000));
    }
    void TearDown() override
    {
        engine.reset();
        objects.reset();
        portal.stop();
        EXPECT_TRUE(portal.unexpected().empty()) << portal.unexpected().front();
    }

    void block(bool blocked)
    {
        for (const QString &file : {History::snapshotsFile(dataFolder), History::eventsFile(dataFolder)})
            ASSERT_TRUE(blocked ? QDir().mkpath(file) : QDir(file).removeRecursively());
    }

    void syncAgain()
    {
        QSignalSpy finished(&objects->store(), &BrevantStore::syncFinished);
        objects->store().syncNow();
        ASSERT_TRUE(finished.count() > 0 || finished.wait(30000));
        ASSERT_TRUE(finished.first().first().toBool());
    }

    // The text of the screen's message about the history, or empty while none shows.
    QString saysOn(Navigator::Screen screen, const QString &page, const QString &message)
    {
        objects->navigator().setScreen(screen);
        QQuickItem *shownPage = nullptr;
        if (!QTest::qWaitFor([&] { return (shownPage = shown(main->contentItem(), page)); }, 3000))
            return QStringLiteral("(no page)");
        // The Dashboard's recent changes lie below the window, built only once near the view;
        // its sections settle their heights as they come in, so the end moves until it stops.
        if (QQuickItem *sections = shown(shownPage, QStringLiteral("dashboardSections"))) {
            double height = -1;
            while (sections->property("contentHeight").toDouble() != height) {
                height = sections->property("contentHeight").toDouble();
                QMetaObject::invokeMethod(sections, "positionViewAtEnd");
                QTest::qWait(200);
            }
        }
        QQuickItem *item = shown(shownPage, message);
        return item ? item->property("text").toString() : QString();
    }

    QStringList feed() const
    {
        QStringList titles;
        for (const ChangeEvent &event : objects->store().data().changes)
            titles.append(event.title);
        return titles;
    }

    FakeGenesis portal;
    WarningCollector warnings;
    // The profile's clock, which every "now" of the program reads.
    ManualWallClock wallClock;
    QString dataFolder;
    std::unique_ptr<AppObjects> objects;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *main = nullptr;
};

} // namespace

// Every sync would start the feed over at its baseline with nothing said: the History
// page and the Dashboard's recent changes say the sync was not kept, until one is.
TEST_F(HistoryNotSavedRunTest, ASyncTheHistoryCannotKeepSaysSoUntilOneIsKept)
{
    const QString baseline = QStringLiteral(u"First Genesis sync — baseline recorded");
    EXPECT_EQ(feed(), QStringList{baseline});
    EXPECT_EQ(saysOn(Navigator::Screen::History, QStringLiteral("historyPage"), QStringLiteral("historyUnsaved")),
              ChangeEventList::unsavedMessage);
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("history-not-saved")));
    EXPECT_EQ(saysOn(Navigator::Screen::Dashboard, QStringLiteral("dashboardPage"), QStringLiteral("changesUnsaved")),
              ChangeEventList::unsavedMessage);
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("dashboard-history-not-saved")));

    syncAgain();
    EXPECT_EQ(feed(), QStringList{baseline}) << "the first sync left nothing to compare with";
    EXPECT_EQ(saysOn(Navigator::Screen::History, QStringLiteral("historyPage"), QStringLiteral("historyUnsaved")),
              ChangeEventList::unsavedMessage);

    block(false);
    syncAgain();
    EXPECT_EQ(History::loadSnapshots(dataFolder).size(), 1);
    EXPECT_EQ(saysOn(Navigator::Screen::History, QStringLiteral("historyPage"), QStringLiteral("historyUnsaved")),
              QString());
    EXPECT_EQ(saysOn(Navigator::Screen::Dashboard, QStringLiteral("dashboardPage"), QStringLiteral("changesUnsaved")),
              QString());
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
