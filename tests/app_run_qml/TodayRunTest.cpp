#include "AppObjects.h"
#include "data/Credentials.h"
#include "data/GenesisError.h"
#include "data/SampleData.h"
#include "settings/AppSettings.h"
#include "support/AppRun.h"
#include "support/WarningCollector.h"
#include "support/ManualWallClock.h"
#include "views/homework/HomeworkRowsModel.h"
#include "views/today/DueHomeworkModel.h"
#include "views/today/TodayModel.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

#include <QCoro/QCoroTimer>

#include <gtest/gtest.h>

namespace {

QDateTime at(int y, int m, int d, int h, int min = 0, int sec = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, sec), QTimeZone("America/New_York"));
}

// The demo student's Today page at fixed moments of Wednesday 15 October 2025.
class TodayRunTest : public ::testing::Test
{
protected:
    void open(const QDateTime &now)
    {
        wallClock.set(now);
        objects = std::make_unique<AppObjects>(AppRun::fakePlatform(AppRun::noPortal()), AppRun::profileOn(wallClock));
        ASSERT_TRUE(objects->openDemoWithoutAccount());
        engine = std::make_unique<QQmlApplicationEngine>();
        ASSERT_TRUE(objects->load(*engine));
        main = AppRun::window(*engine, QStringLiteral("mainWindow"));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        objects->navigator().setScreen(Navigator::Screen::Today);
        ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(main->contentItem(), QStringLiteral("todayPage")); }, 3000));
    }
    void TearDown() override
    {
        engine.reset();
        objects.reset();
    }
    // Signed in with a saved account and started, its window open on its first
    // screen, Today; the sync brings `fetched` once `portal` lets it, single days
    // come from `fetchDays`.
    void startSignedIn(const QDateTime &now, const AppData &fetched, ScheduleBrowser::Fetch fetchDays)
    {
        wallClock.set(now);
        std::unique_ptr<Profile> profile = AppRun::profileOn(wallClock);
        AppRun::skipFirstRun(profile->settings());
        portal.fetched = fetched;
        BrevantStore::Services services = portal.services();
        services.fetchSchedule = std::move(fetchDays);
        AppObjects::Platform platform = AppRun::fakePlatform(std::move(services));
        Credentials::saveAccount(profile->settings(), *platform.keyring, QStringLiteral("maya@example.org"),
                                 QStringLiteral("secret"));
        objects = std::make_unique<AppObjects>(std::move(platform), std::move(profile));
        engine = std::make_unique<QQmlApplicationEngine>();
        ASSERT_TRUE(objects->load(*engine));
        main = AppRun::window(*engine, QStringLiteral("mainWindow"));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return AppRun::shown(main->contentItem(), QStringLiteral("todayPage")); }, 3000));
    }
    // Signed in, synced with `fetched`, on the Today page; single days come from `fetchDays`.
    void openSignedIn(const QDateTime &now, const AppData &fetched, ScheduleBrowser::Fetch fetchDays)
    {
        startSignedIn(now, fetched, std::move(fetchDays));
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(QTest::qWaitFor([&] { return objects->store().isLive() && !objects->store().isSyncing(); }, 3000));
        objects->navigator().setScreen(Navigator::Screen::Today);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return AppRun::shown(main->contentItem(), QStringLiteral("todayPage")); }, 3000));
    }
    QString heroTitle()
    {
        QQuickItem *title = AppRun::shown(main->contentItem(), QStringLiteral("heroTitle"));
        return title ? title->property("text").toString() : QString();
    }

    WarningCollector warnings;
    // The profile's clock, which every "now" of the program reads.
    ManualWallClock wallClock;
    // A signed-in student's portal; it outlives the objects that call it.
    AppRun::HeldPortal portal;
    std::unique_ptr<AppObjects> objects;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *main = nullptr;
};

} // namespace

TEST_F(TodayRunTest, SchoolDayThroughTheDay)
{
    open(at(2025, 10, 15, 7));
    EXPECT_EQ(heroTitle(), QStringLiteral("School starts soon"));
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("today-0700")));
    const struct {
        int h;
        const char *title;
        const char *shot;
    } moments[] = {{11, "English 9", "today-1100"}, {12, "Lunch", "today-1200"}, {14, "School's out", "today-1400"}};
    QObject *model = AppRun::find(main->contentItem(), QStringLiteral("todayPage"))->findChild<QObject *>(QStringLiteral("todayModel"));
    ASSERT_NE(model, nullptr);
    for (const auto &m : moments) {
        wallClock.set(at(2025, 10, 15, m.h));
        QMetaObject::invokeMethod(model, "tick");
        EXPECT_EQ(heroTitle(), QString::fromUtf8(m.title));
        EXPECT_TRUE(AppRun::shoot(main, QString::fromUtf8(m.shot)));
    }
    // Today's page lists the tests coming up.
    EXPECT_TRUE(QTest::qWaitFor([&] { return AppRun::find(main->contentItem(), QStringLiteral("comingUpCard")); }, 3000));
    AppSettings::setBool(objects->profile().settings(), AppSettings::Key::use24Hour, true);
    QMetaObject::invokeMethod(model, "tick");
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("today-24-hour")));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST_F(TodayRunTest, SaturdayAndAnotherDay)
{
    open(at(2025, 10, 18, 10));
    EXPECT_EQ(heroTitle(), QStringLiteral("No school today"));
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("today-saturday")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return AppRun::find(main->contentItem(), QStringLiteral("comingUpCard")); }, 3000));
    QTest::keyClick(main, Qt::Key_Right);
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("today-monday")));
    // Tests coming up belong to the current day only.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !AppRun::find(main->contentItem(), QStringLiteral("comingUpCard")); }, 3000));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST_F(TodayRunTest, AnotherDayLoadingThenFailing)
{
    const QDateTime now = at(2025, 10, 15, 12);
    // A signed-in student whose sync knows only today's bell schedule, so the
    // next school day has to come from the portal, which holds the answer
    // until the test lets it fail.
    AppData fetched = SampleData::make(now, {});
    fetched.schedule.removeIf([&](const DaySchedule &day) { return day.date.date() != now.date(); });
    auto gate = std::make_shared<QTimer>();
    gate->setSingleShot(true);
    openSignedIn(now, fetched, [gate](QString, QString, QString, QList<QDateTime>) -> QCoro::Task<QList<DaySchedule>> {
        gate->start(std::chrono::hours(1));
        co_await gate.get();
        throw GenesisError::network(QStringLiteral("The request timed out."));
    });
    ASSERT_FALSE(HasFatalFailure());

    QTest::keyClick(main, Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->isActive(); }, 3000));
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("today-day-loading")));

    // The portal answers: the day's one request fails.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        if (gate->isActive() && gate->interval() > 0)
            gate->start(0);
        return AppRun::shown(main->contentItem(), QStringLiteral("scheduleMessage")) != nullptr;
    }, 3000));
    EXPECT_TRUE(AppRun::find(main->contentItem(), QStringLiteral("scheduleMessage"))
                    ->property("text").toString().startsWith(QStringLiteral("Couldn't load that day from Genesis.")));
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("today-day-failed")));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The portal's bell page fails for today too: a weekday whose schedule could not
// be loaded says so, and is not shown as a day off.
TEST_F(TodayRunTest, TodaysScheduleFailingToLoad)
{
    const QDateTime now = at(2025, 10, 15, 9);
    AppData fetched = SampleData::make(now, {});
    fetched.schedule.clear();
    openSignedIn(now, fetched, [](QString, QString, QString, QList<QDateTime>) -> QCoro::Task<QList<DaySchedule>> {
        throw GenesisError::network(QStringLiteral("Genesis returned a server error (500)."));
        co_return {};
    });
    ASSERT_FALSE(HasFatalFailure());
    // The page opened before the sync came in, while the day was still known;
    // back on it, it asks the portal for the day.
    objects->navigator().setScreen(Navigator::Screen::Dashboard);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !AppRun::shown(main->contentItem(), QStringLiteral("todayPage")); }, 3000));
    objects->navigator().setScreen(Navigator::Screen::Today);
    QQuickItem *message = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return message = AppRun::shown(main->contentItem(), QStringLiteral("scheduleMessage")); }, 3000));
    EXPECT_EQ(message->property("text").toString().toStdString(),
              "Couldn't load that day from Genesis. Genesis returned a server error (500).");
    EXPECT_EQ(heroTitle(), QString()) << "no hero card: neither a now card nor a day off";
    main->resize(1000, 680);
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("today-failed-to-load")));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// At a start with a saved account, Today is the first screen and opens before
// the sync comes in, while the made-up student's day is on screen. The sync then
// brings no bell schedule for today (the portal's bell page failed, and the sync
// goes on without it): the page asks the portal for the day at once, shows it
// loading, then the day or why it could not be loaded; never "No school today".
TEST_F(TodayRunTest, SyncWithoutTodayAfterThePageOpened)
{
    const QDateTime now = at(2025, 10, 15, 9);
    const AppData sample = SampleData::make(now, {});
    const auto today = std::find_if(sample.schedule.cbegin(), sample.schedule.cend(),
                                    [&](const DaySchedule &day) { return day.date.date() == now.date(); });
    ASSERT_NE(today, sample.schedule.cend());
    const DaySchedule todaysBells = *today;
    AppData fetched = sample;
    fetched.schedule.removeIf([&](const DaySchedule &day) { return day.date.date() == now.date(); });

    const struct {
        const char *name;
        bool portalAnswers;
    } cases[] = {{"the portal fails the day", false}, {"the portal brings the day", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto gate = std::make_shared<QTimer>();
        gate->setSingleShot(true);
        auto asked = std::make_shared<QList<QDate>>();
        portal.hold();
        startSignedIn(now, fetched,
                      [gate, asked, answers = c.portalAnswers,
                       todaysBells](QString, QString, QString, QList<QDateTime> dates) -> QCoro::Task<QList<DaySchedule>> {
                          for (const QDateTime &date : dates)
                              asked->append(date.date());
                          gate->start(std::chrono::hours(1));
                          co_await gate.get();
                          if (!answers)
                              throw GenesisError::network(QStringLiteral("Genesis returned a server error (500)."));
                          co_return QList<DaySchedule>{todaysBells};
                      });
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_FALSE(objects->store().isLive()) << "the sync came in before the page opened";
        QObject *model = AppRun::find(main->contentItem(), QStringLiteral("todayPage"))
                             ->findChild<QObject *>(QStringLiteral("todayModel"));
        ASSERT_NE(model, nullptr);
        const auto card = [&] { return model->property("scheduleCard").value<TodayModel::ScheduleCard>(); };

        portal.release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return objects->store().isLive() && !objects->store().isSyncing(); }, 3000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return gate->isActive(); }, 3000)) << "the page did not ask for the day";
        EXPECT_EQ(*asked, QList<QDate>{now.date()});
        EXPECT_EQ(card(), TodayModel::ScheduleCard::LoadingCard);
        EXPECT_NE(heroTitle(), QStringLiteral("No school today"));

        // The portal answers every ask for the day from here on.
        const auto answer = [&] {
            if (gate->isActive() && gate->interval() > 0)
                gate->start(0);
        };
        if (c.portalAnswers) {
            ASSERT_TRUE(QTest::qWaitFor([&] { answer(); return card() == TodayModel::ScheduleCard::TimelineCard; }, 3000));
            EXPECT_TRUE(AppRun::shown(main->contentItem(), QStringLiteral("timelineCard")));
        } else {
            QQuickItem *message = nullptr;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { answer(); return message = AppRun::shown(main->contentItem(), QStringLiteral("scheduleMessage")); }, 3000));
            EXPECT_EQ(message->property("text").toString().toStdString(),
                      "Couldn't load that day from Genesis. Genesis returned a server error (500).");
            EXPECT_EQ(heroTitle(), QString()) << "no hero card: neither a now card nor a day off";
        }
        EXPECT_EQ(asked->count(now.date()), asked->size()) << "another day was asked for";
        EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
        TearDown();
    }
}

// Left open over midnight, the page shows the earlier day as another day, and
// so does its homework card: only the notes due that day, no longer the
// overdue ones, with their due day read from the new date.
TEST_F(TodayRunTest, HomeworkCardLeftOpenOverMidnightShowsAnotherDay)
{
    open(at(2025, 10, 15, 23, 59));
    const auto note = [](const QString &course, const QDateTime &due) {
        return HomeworkEntry{QUuid::createUuid(), course, due.addDays(-1), due, QStringLiteral("Read"),
                             {QStringLiteral("Read")}, false, due.addDays(-1)};
    };
    objects->store().homeworkStore().setEntries(
        {note(QStringLiteral("English 9"), at(2025, 10, 15, 0)), note(QStringLiteral("Spanish 2"), at(2025, 10, 14, 0))});
    QQuickItem *card = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return card = AppRun::find(main->contentItem(), QStringLiteral("dueHomeworkCard")); }, 3000));
    auto *due = card->findChild<DueHomeworkModel *>();
    ASSERT_NE(due, nullptr);
    const auto title = [&] { return card->property("title").toString().toStdString(); };
    const auto labels = [&] {
        QStringList out;
        for (int row = 0; row < due->rows()->rowCount(); ++row)
            out << due->rows()->index(row).data(HomeworkRowsModel::DueLabelRole).toString();
        return out.join(QStringLiteral(", ")).toStdString();
    };
    EXPECT_EQ(title(), "Homework due today");
    EXPECT_EQ(labels(), "Overdue, Today");

    QObject *model = AppRun::find(main->contentItem(), QStringLiteral("todayPage"))->findChild<QObject *>(QStringLiteral("todayModel"));
    ASSERT_NE(model, nullptr);
    wallClock.set(at(2025, 10, 16, 0, 1));
    QMetaObject::invokeMethod(model, "tick");
    EXPECT_EQ(title(), "Homework due this day");
    EXPECT_EQ(labels(), "Overdue");
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("today-after-midnight")));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The sidebar's Homework badge counts what is due today: a window left open
// over midnight (or a laptop resumed the next morning) counts the new day's
// notes at the window's next minute check, with nothing else changing.
TEST_F(TodayRunTest, HomeworkBadgeMovesOnWithTheDay)
{
    open(at(2025, 10, 15, 23, 59));
    HomeworkEntry note{QUuid::createUuid(), QStringLiteral("English 9"), at(2025, 10, 15, 12), at(2025, 10, 16, 0),
                       QStringLiteral("Read"), {QStringLiteral("Read")}, false, at(2025, 10, 15, 12)};
    objects->store().homeworkStore().setEntries({note});
    QQuickItem *badge = AppRun::find(main->contentItem(), QStringLiteral("badge_homework"));
    ASSERT_NE(badge, nullptr);
    const auto count = [&] { return badge->isVisible() ? badge->property("text").toInt() : 0; };
    EXPECT_EQ(count(), 0) << "a note due tomorrow counted before midnight";
    QObject *watch = AppRun::find(main->contentItem(), QStringLiteral("rootView"))->findChild<QObject *>(QStringLiteral("dayWatch"));
    ASSERT_NE(watch, nullptr);

    // The same day: nothing moves.
    wallClock.set(at(2025, 10, 15, 23, 59, 59));
    QMetaObject::invokeMethod(watch, "triggered");
    EXPECT_EQ(count(), 0);

    wallClock.set(at(2025, 10, 16, 0, 1));
    QMetaObject::invokeMethod(watch, "triggered");
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The day's letter makes the heading taller on a school day than on a weekend.
// A page scrolled away and back to its top shows its top after a step to a day
// whose heading is taller or shorter, with the day picker where the pointer
// left it, at the smallest window size.
TEST_F(TodayRunTest, ScrolledPageKeepsItsTopAcrossDays)
{
    open(at(2025, 10, 18, 10));
    main->resize(1000, 680);
    QQuickItem *sections = AppRun::find(main->contentItem(), QStringLiteral("todaySections"));
    QQuickItem *next = AppRun::find(main->contentItem(), QStringLiteral("nextDay"));
    ASSERT_NE(sections, nullptr);
    ASSERT_NE(next, nullptr);
    const qreal topMargin = sections->property("topMargin").toReal();
    auto pickerY = [&] { return next->mapToItem(sections, QPointF(0, 0)).y(); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return qAbs(pickerY() - topMargin) < 0.5; }, 3000));

    const qreal top = sections->property("contentY").toReal();
    sections->setProperty("contentY", top + 100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pickerY() < topMargin - 50; }, 3000)) << "the page did not scroll";
    sections->setProperty("contentY", top);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qAbs(pickerY() - topMargin) < 0.5; }, 3000));

    // Monday has a letter, the Saturday that Today brings back has none.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool letter;
    } steps[] = {{Qt::Key_Right, Qt::NoModifier, true}, {Qt::Key_T, Qt::ControlModifier, false},
                 {Qt::Key_Right, Qt::NoModifier, true}};
    QQuickItem *letter = AppRun::find(main->contentItem(), QStringLiteral("dayLetter"));
    ASSERT_NE(letter, nullptr);
    for (const auto &step : steps) {
        QTest::keyClick(main, step.key, step.modifiers);
        EXPECT_TRUE(QTest::qWaitFor([&] { return letter->isVisible() == step.letter; }, 3000));
        QTest::qWait(100);
        EXPECT_NEAR(pickerY(), topMargin, 0.5) << "after a step to a day " << (step.letter ? "with" : "without")
                                               << " a letter";
    }
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("today-scrolled-back-monday")));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
