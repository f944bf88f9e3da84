/*
 * Opens the main window on a History page with 200 entries and checks that the list builds just
 * the rows near the view, without overlap, and that a running sync redacts them. SetUp fills the
 * portal's answer, saves an account, opens the window and waits for the first sync before it turns
 * to the page. The tests then read QML properties of the items, with waits between a change and
 * its check, and end by expecting no QML warnings.
 */
#include "AppObjects.h"
#include "data/Credentials.h"
#include "settings/AppSettings.h"
#include "support/AppRun.h"
#include "support/TestEnvironment.h"
#include "support/WarningCollector.h"
#include "support/ManualWallClock.h"

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The History page of a signed-in student whose sync brings a full change
// feed (the store keeps at most 200 entries), one of them with a long title.
class HistoryPageRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wallClock.set(TestEnvironment::local(2025, 10, 15, 12));
        portal.fetched.studentName = QStringLiteral("Maya");
        portal.fetched.lastSync = QStringLiteral("Today, 11:56 AM");
        for (int i = 0; i < 200; ++i) {
            ChangeEvent event;
            event.id = QUuid::createUuid();
            // The long title takes the place of Lab 3, near enough to the top to be built at once;
            // the last entry is Lab 200.
            event.title = i == 2 ? longTitle() : QStringLiteral("New grade in Chemistry: Lab %1").arg(i + 1);
            // Minutes run from 59 down to 00 and start over every 60 entries, so timestamps repeat
            // and cannot identify an entry.
            event.timestamp = QStringLiteral("Oct 15, 11:%1 AM").arg(59 - i % 60, 2, 10, QLatin1Char('0'));
            event.symbol = QStringLiteral("flask");
            event.tint = Tint::teal;
            portal.fetched.changes.append(event);
        }
        std::unique_ptr<Profile> profile = AppRun::gradesShownOn(wallClock);
        AppObjects::Platform platform = AppRun::fakePlatform(portal.services());
        // Has to happen before the next statement, which moves both the platform and the profile
        // away.
        Credentials::saveAccount(profile->settings(), *platform.keyring,
                                 QStringLiteral("maya@example.org"), QStringLiteral("secret"));
        objects = std::make_unique<AppObjects>(std::move(platform), std::move(profile));
        engine = std::make_unique<QQmlApplicationEngine>();
        ASSERT_NE(main = AppRun::openMainWindow(*objects, *engine, QSize(1000, 680)), nullptr);
        // Both tests need to start from rows that are not redacted, so the first sync must be
        // over, not just begun.
        ASSERT_TRUE(QTest::qWaitFor([&] { return objects->store().isLive() && !objects->store().isSyncing(); }, 3000));
        objects->navigator().setScreen(Navigator::Screen::History);
        // The predicate stores what it finds: a null page keeps the wait going, and the item found
        // is kept for the tests.
        ASSERT_TRUE(QTest::qWaitFor([&] { return (page = AppRun::shown(main->contentItem(), QStringLiteral("historyPage"))); }, 3000));
        QTest::qWait(300);
    }
    // Also runs after a failed assertion in SetUp, when these pointers may still be null, which
    // reset allows. The engine goes first because its window was opened on the objects.
    void TearDown() override
    {
        engine.reset();
        objects.reset();
    }

    // Eleven repeats of the 58 characters give 638, the first length not below 600. SetUp and the
    // search for the row both call this, so the titles compare equal.
    static QString longTitle()
    {
        QString title;
        while (title.size() < 600)
            title += QStringLiteral("Grade changed in Advanced Placement Environmental Science ");
        return title;
    }

    // The entry rows the page holds now, top to bottom.
    QList<QQuickItem *> rowItems() const { return AppRun::listRows(page, "divider"); }
    void expectNoOverlap() { AppRun::expectRowsApart(rowItems(), QStringLiteral("historyTitle")); }

    AppRun::HeldPortal portal;
    WarningCollector warnings;
    // The profile's clock, which every "now" of the program reads.
    ManualWallClock wallClock;
    std::unique_ptr<AppObjects> objects;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *main = nullptr;
    // Not owned here: it belongs to the window and must not be used once the engine is reset.
    QQuickItem *page = nullptr;
};

} // namespace

TEST_F(HistoryPageRunTest, OnlyRowsNearTheWindowExistAndLongTitlesWrap)
{
    EXPECT_LT(rowItems().size(), 40) << "of 200 entries";
    QQuickItem *longRow = nullptr;
    for (QQuickItem *row : rowItems()) {
        if (row->property("title").toString() == longTitle())
            longRow = row;
    }
    ASSERT_NE(longRow, nullptr);
    QQuickItem *shortRow = rowItems().first();
    // Measured against a row with a short title, so the check does not depend on a font's height
    // in pixels.
    EXPECT_GT(longRow->height(), 2.5 * shortRow->height()) << "the long title wraps and its row grows";
    expectNoOverlap();
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("history-long-feed")));

    QMetaObject::invokeMethod(page, "positionViewAtEnd");
    QTest::qWait(300);
    // Scrolling changes which rows exist, so they are fetched again instead of using the pointers
    // from above.
    EXPECT_LT(rowItems().size(), 40);
    EXPECT_EQ(rowItems().last()->property("title").toString(), QStringLiteral("New grade in Chemistry: Lab 200"));
    // The last entry has nothing below it to be divided from.
    EXPECT_FALSE(rowItems().last()->property("divider").toBool());
    expectNoOverlap();
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("history-long-feed-end")));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// While a sync runs the entries draw as placeholders and the page takes no input.
TEST_F(HistoryPageRunTest, ASyncRedactsTheEntries)
{
    // A QPointer turns null when its item is destroyed, so the later checks can tell kept rows
    // from rebuilt ones; a plain pointer would dangle.
    QPointer<QQuickItem> title = AppRun::find(rowItems().first(), QStringLiteral("historyTitle"));
    ASSERT_FALSE(title.isNull());
    EXPECT_FALSE(title->property("redacted").toBool());
    // Must come before syncNow, or the sync could finish before the checks see it running.
    portal.hold();
    QMetaObject::invokeMethod(&objects->store(), "syncNow");
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects->store().isSyncing(); }, 3000));
    ASSERT_FALSE(title.isNull()) << "the rows were built again";
    EXPECT_TRUE(title->property("redacted").toBool());
    EXPECT_NE(AppRun::shown(page, QStringLiteral("syncShield")), nullptr);
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("history-syncing"), 600));
    portal.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !objects->store().isSyncing(); }, 3000));
    // The same entries came in again, and the very item from before the sync must still be there
    // to lose its redaction.
    ASSERT_FALSE(title.isNull()) << "the rows were built again";
    EXPECT_FALSE(title->property("redacted").toBool());
    EXPECT_EQ(AppRun::shown(page, QStringLiteral("syncShield")), nullptr);
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
