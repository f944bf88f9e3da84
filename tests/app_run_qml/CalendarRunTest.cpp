/*
 * Runs the app on a fixed clock and checks what its Calendar page draws: the month, its chips, the
 * day card and the page during a sync. Each test builds the app's objects, on the demo student or
 * signed in to services it plays itself, then an engine, then opens the window, which loads the
 * QML and switches to the Calendar. From there it finds items by object name, invokes their
 * signals and reads their properties back. The fixture holds only the clock and the warnings; the
 * engine is declared after the objects in each test, so it goes first.
 */
#include "AppObjects.h"
#include "data/Credentials.h"
#include "data/SampleData.h"
#include "settings/AppSettings.h"
#include "support/AppRun.h"
#include "support/GradeBuilders.h"
#include "support/TestEnvironment.h"
#include "support/WarningCollector.h"
#include "support/ManualWallClock.h"
#include "views/calendar/CalendarModel.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <QCoro/QCoroTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The Calendar in the running app on Wed 2025-10-15 at noon.
class CalendarRunTest : public ::testing::Test
{
protected:
    // Set before a test builds its profile on this clock, so today is 15 October from the first
    // load; the month titles and the work due 10/15 rest on it.
    CalendarRunTest() { wallClock.set(TestEnvironment::local(2025, 10, 15, 12, 0)); }
    ~CalendarRunTest() override {}

    // Gives null at the first step that fails, so a caller asserts on the result before using it.
    QQuickWindow *open(AppObjects &objects, QQmlApplicationEngine &engine)
    {
        if (!objects.load(engine))
            return nullptr;
        QQuickWindow *main = AppRun::window(engine, QStringLiteral("mainWindow"));
        if (!main || !QTest::qWaitForWindowExposed(main))
            return nullptr;
        objects.navigator().setGradesRevealed(true);
        objects.navigator().setScreen(Navigator::Screen::Calendar);
        // The wait runs the event loop, as the page need not be there as soon as the screen is
        // set.
        if (!QTest::qWaitFor([&] { return AppRun::shown(main->contentItem(), QStringLiteral("calendarPage")); }, 3000))
            return nullptr;
        return main;
    }

    // The app on the demo student; null when the demo would not open.
    std::unique_ptr<AppObjects> demo()
    {
        auto objects = std::make_unique<AppObjects>(AppRun::fakePlatform(AppRun::noPortal()),
                                                    AppRun::profileOn(wallClock));
        // The move is spelled out because a local named inside a conditional expression is not
        // moved by itself, and a unique_ptr cannot be copied.
        return objects->openDemoWithoutAccount() ? std::move(objects) : nullptr;
    }

    // The app signed in to a portal that `services` play, its saved session
    // syncing at start.
    std::unique_ptr<AppObjects> signedIn(BrevantStore::Services services)
    {
        std::unique_ptr<Profile> profile = AppRun::profileOn(wallClock);
        AppRun::skipFirstRun(profile->settings());
        AppObjects::Platform platform = AppRun::fakePlatform(std::move(services));
        // The account goes into the settings and the keyring while both are still held here; the
        // next statement moves them into the app, which then finds a session to sync.
        Credentials::saveAccount(profile->settings(), *platform.keyring,
                                 QStringLiteral("maya@example.org"), QStringLiteral("secret"));
        return std::make_unique<AppObjects>(std::move(platform), std::move(profile));
    }

    // The Calendar once the sync at start is done; null when it did not show.
    QQuickWindow *openSynced(AppObjects &objects, QQmlApplicationEngine &engine)
    {
        QQuickWindow *main = open(objects, engine);
        // Not syncing could also hold before the first sync has begun, so the store must be live
        // as well.
        if (!main || !QTest::qWaitFor([&] { return objects.store().isLive() && !objects.store().isSyncing(); }, 3000))
            return nullptr;
        return main;
    }

    // Found as a plain QObject below the page, so tests read it through property names; null when
    // the page or its model is not there.
    static QObject *model(QQuickWindow *main)
    {
        QQuickItem *page = AppRun::find(main->contentItem(), QStringLiteral("calendarPage"));
        return page ? page->findChild<QObject *>(QStringLiteral("calendarModel")) : nullptr;
    }

    WarningCollector warnings;
    // The profile's clock, which every "now" of the program reads.
    ManualWallClock wallClock;
};

} // namespace

TEST_F(CalendarRunTest, DemoOctoberAPickedDayAndFebruary)
{
    std::unique_ptr<AppObjects> objects = demo();
    ASSERT_NE(objects, nullptr);
    QQmlApplicationEngine engine;
    QQuickWindow *main = open(*objects, engine);
    ASSERT_NE(main, nullptr);
    QObject *calendar = model(main);
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->property("monthTitle").toString(), QStringLiteral("October 2025"));
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("calendar-october")));

    // Monday 20 October: the cell's click picks it and the day card follows.
    QQuickItem *monday = AppRun::find(main->contentItem(), QStringLiteral("dayCell22"));
    // Counted from 0 with Sunday 28 September in the first cell, Wednesday 1 October is cell 3, so
    // 20 October is cell 3 + 19 = 22.
    ASSERT_NE(monday, nullptr);
    QMetaObject::invokeMethod(monday, "clicked");
    QQuickItem *card = AppRun::find(main->contentItem(), QStringLiteral("calendarDayCard"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->property("title").toString(), QStringLiteral("Monday, October 20"));
    EXPECT_EQ(card->property("rowCount").toInt(), 5);
    QQuickItem *layout = AppRun::find(main->contentItem(), QStringLiteral("calendarPageLayout"));
    ASSERT_NE(layout, nullptr);
    // Scrolls to the bottom for the picture: content 900 high in a view of 640 gives 260. Content
    // shorter than the view would give a negative offset, which the maximum turns into 0.
    layout->setProperty("contentY", qMax<qreal>(0, layout->property("contentHeight").toReal() - layout->height()));
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("calendar-october-monday")));
    layout->setProperty("contentY", 0);

    // Four steps, through November, December and January, also cross the turn of the year.
    for (int i = 0; i < 4; ++i)
        QMetaObject::invokeMethod(AppRun::find(main->contentItem(), QStringLiteral("nextMonth")), "clicked");
    EXPECT_EQ(calendar->property("monthTitle").toString(), QStringLiteral("February 2026"));
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("calendar-february-2026")));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Every chip the month draws shows its item's label, as the page opens and
// after a click away and back gives the month's cells new chips: the labels
// are shaped only once their cells have a width, so none may be left without it.
TEST_F(CalendarRunTest, EveryChipShowsItsLabel)
{
    std::unique_ptr<AppObjects> objects = demo();
    ASSERT_NE(objects, nullptr);
    QQmlApplicationEngine engine;
    QQuickWindow *main = open(*objects, engine);
    ASSERT_NE(main, nullptr);
    QQuickItem *page = AppRun::find(main->contentItem(), QStringLiteral("calendarPage"));
    ASSERT_NE(page, nullptr);

    const auto checkChips = [&](const char *month) {
        const QList<QQuickItem *> labels = AppRun::allShown(page, QStringLiteral("chipLabel"));
        // Without a lower bound, a month that drew no chips would pass, as the loop below would
        // check nothing.
        EXPECT_GT(labels.size(), 3) << month;
        for (QQuickItem *label : labels) {
            const CalendarChip chip = label->parentItem()->property("modelData").value<CalendarChip>();
            EXPECT_FALSE(chip.label.isEmpty()) << month;
            EXPECT_EQ(label->property("text").toString(), chip.label) << month;
            // The text can be right while the label has no width and so shows nothing; both are
            // checked.
            EXPECT_GT(label->width(), 0) << month << " " << chip.label.toStdString();
        }
    };
    checkChips("October");
    QMetaObject::invokeMethod(AppRun::find(main->contentItem(), QStringLiteral("nextMonth")), "clicked");
    QMetaObject::invokeMethod(AppRun::find(main->contentItem(), QStringLiteral("previousMonth")), "clicked");
    ASSERT_EQ(model(main)->property("monthTitle").toString(), QStringLiteral("October 2025"));
    checkChips("October again");
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A busy day's rows come in after the card first draws: once they are all
// in, they stand one below the other in the day's order, inside the card.
TEST_F(CalendarRunTest, ABusyDaysRowsStackInOrderOnceTheyAreIn)
{
    // Fourteen pieces of work due today are added to whatever the sample data holds for the day,
    // hence "at least 14" further down.
    AppData fetched = SampleData::make(wallClock.now(), {});
    for (int i = 0; i < 14; ++i)
        fetched.assignments.append(TestData::assignment(QStringLiteral("Work %1").arg(i))
                                       .course(fetched.courses.first().name)
                                       .status(AssignmentStatus::notGraded)
                                       .due(QStringLiteral("10/15")));
    BrevantStore::Services services = AppRun::noPortal();
    services.fetchAppData = [fetched](QString, QString, QString) -> QCoro::Task<AppData> { co_return fetched; };
    std::unique_ptr<AppObjects> app = signedIn(std::move(services));
    AppObjects &objects = *app;
    QQmlApplicationEngine engine;
    QQuickWindow *main = openSynced(objects, engine);
    ASSERT_NE(main, nullptr);
    // Opened anew, the page builds the day card while the rows of today come in.
    const QPointer<QQuickItem> first = AppRun::shown(main->contentItem(), QStringLiteral("calendarDayCard"));
    // The QPointer turns null if the old card is destroyed, so a new card that happens to get the
    // same address still counts as different below.
    ASSERT_NE(first, nullptr);
    objects.navigator().setScreen(Navigator::Screen::Dashboard);
    // Waiting for the Dashboard makes sure the Calendar is really left before it is asked for
    // again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(main->contentItem(), QStringLiteral("dashboardPage")); }, 3000));
    objects.navigator().setScreen(Navigator::Screen::Calendar);
    QQuickItem *card = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        card = AppRun::shown(main->contentItem(), QStringLiteral("calendarDayCard"));
        return card && card != first;
    }, 3000));
    QQuickItem *column = AppRun::find(card, QStringLiteral("dayRows"));
    ASSERT_NE(column, nullptr);
    // The day's own model, taken from the card; the name hides the fixture's model() from here on.
    auto *model = card->property("model").value<QObject *>();
    ASSERT_NE(model, nullptr);
    auto *assignments = model->property("assignments").value<QAbstractItemModel *>();
    ASSERT_NE(assignments, nullptr);
    const int count = model->property("assignmentCount").toInt();
    ASSERT_GE(count, 14);
    const auto rows = [&] {
        QList<QQuickItem *> found;
        // The column may have children that are not rows, so only visible ones with a title
        // property count.
        for (QQuickItem *child : column->childItems()) {
            if (child->metaObject()->indexOfProperty("title") >= 0 && child->isVisible())
                found.append(child);
        }
        // Sorted by position, so index i is the i-th row from the top, whatever order the rows
        // were created in.
        std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        return found;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows().size() == count; }, 3000)) << rows().size();
    // Rows can exist before they have been placed; this gives the layout time to settle before
    // positions are compared.
    QTest::qWait(100);
    const QList<QQuickItem *> stacked = rows();
    AppRun::expectRowsApart(stacked, QStringLiteral("dayAssignmentRow"));
    const int titleRole = assignments->roleNames().key("title");
    for (int i = 0; i < stacked.size(); ++i)
        EXPECT_EQ(stacked[i]->property("title").toString(), assignments->index(i, 0).data(titleRole).toString())
            << "row " << i;
    // The card grows with its rows: the last one ends inside it.
    const double lastEnd = stacked.last()->mapToItem(card, QPointF(0, stacked.last()->height())).y();
    EXPECT_LE(lastEnd, card->height());
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The sync at start passes straight through because hold is still false; only the one asked for
// later stops at the gate, which keeps the page in its syncing state for as long as the picture
// takes.
TEST_F(CalendarRunTest, ASyncDrawsThePageAsPlaceholders)
{
    const AppData fetched = SampleData::make(wallClock.now(), {});
    // Shared pointers, because the fetch function is copied into the services: its copy and the
    // test must act on the same timer and flag.
    auto gate = std::make_shared<QTimer>();
    gate->setSingleShot(true);
    auto hold = std::make_shared<bool>(false);
    BrevantStore::Services services = AppRun::noPortal();
    // A coroutine reads captures through its lambda object, so the function has to outlive a fetch
    // that is waiting at the gate.
    services.fetchAppData = [fetched, gate, hold](QString, QString, QString) -> QCoro::Task<AppData> {
        if (*hold) {
            // Started before it is awaited, since awaiting a timer that is not running does not
            // wait. An hour is far longer than the test's own waits, so the gate opens only when
            // the test restarts it.
            gate->start(std::chrono::hours(1));
            co_await gate.get();
        }
        co_return fetched;
    };
    std::unique_ptr<AppObjects> app = signedIn(std::move(services));
    AppObjects &objects = *app;
    QQmlApplicationEngine engine;
    QQuickWindow *main = openSynced(objects, engine);
    ASSERT_NE(main, nullptr);

    *hold = true;
    QMetaObject::invokeMethod(&objects.store(), "syncNow");
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects.store().isSyncing(); }, 3000));
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("calendar-syncing")));
    // Restarting the running timer with 0 makes it fire on the next pass of the event loop, which
    // the wait below runs; the fetch then resumes and returns its data.
    gate->start(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !objects.store().isSyncing(); }, 3000));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
