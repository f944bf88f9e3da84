#include "fakes/ManualClock.h"
#include "data/Credentials.h"
#include "data/GenesisError.h"
#include "data/ScheduleCache.h"
#include "fakes/MemorySecretStore.h"
#include "support/DefaultLocale.h"
#include "support/TestProfile.h"
#include "views/today/TodayModel.h"

#include <QAbstractItemModelTester>
#include <QMap>
#include <QTest>
#include <QTimeZone>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>

#include <memory>

#include <gtest/gtest.h>

using Card = TodayModel::ScheduleCard;

namespace {

const QTimeZone newYork("America/New_York");

QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), newYork);
}

// The demo student on Wednesday 15 October 2025.
class TodayModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        profile.clock().set(at(2025, 10, 15, 12));
        store.startDemo();
        open();
    }
    // The page is made when it shows, so it starts on the clock's day.
    void open()
    {
        page = std::make_unique<TodayModel>();
        page->setStore(&store);
        page->setNavigator(&nav);
        page->setSettings(&appSettings);
        page->appeared();
    }
    void TearDown() override {}

    TestProfile profile;
    Settings appSettings{profile.profile().settings()};
    MemorySecretStore keyring;
    ManualClock clock;
    BrevantStore store{profile.profile(), keyring, clock};
    Navigator nav;
    std::unique_ptr<TodayModel> page;
};

} // namespace

TEST_F(TodayModelTest, NowCardThroughTheDay)
{
    const struct {
        int h, m;
        const char *eyebrow, *title, *subtitle, *countdown, *label;
        double progress;
        const char *footer;
    } cases[] = {
        {7, 0, "GOOD MORNING", "School starts soon", "Block 1 · Honors Geometry · Room 214", "20:00", "until Block 1", -1, ""},
        {8, 45, "BETWEEN BLOCKS", "Passing Time", "Head to Biology Honors · Room B108", "4:00", "until Block 2", 3.0 / 7, ""},
        {11, 0, "BLOCK 3", "English 9", "Room 131 · Marchetti, Laura", "40:00", "left", -2,
         "Next: Block 4 · World History in Room 122, after lunch at 12:22 PM"},
        {12, 0, "BETWEEN BLOCK 3 AND BLOCK 4", "Lunch", "Next: Block 4 · World History · Room 122", "22:00", "left",
         20.0 / 42, ""},
    };
    for (const auto &c : cases) {
        page->tick(at(2025, 10, 15, c.h, c.m));
        ASSERT_TRUE(page->nowVisible()) << c.h;
        EXPECT_EQ(page->heroEyebrow(), QString::fromUtf8(c.eyebrow)) << c.h;
        EXPECT_EQ(page->heroTitle(), QString::fromUtf8(c.title)) << c.h;
        EXPECT_EQ(page->heroSubtitle(), QString::fromUtf8(c.subtitle)) << c.h;
        EXPECT_EQ(page->heroCountdown(), QString::fromUtf8(c.countdown)) << c.h;
        EXPECT_EQ(page->heroCountdownLabel(), QString::fromUtf8(c.label)) << c.h;
        if (c.progress >= -1)
            EXPECT_NEAR(page->heroProgress(), c.progress, 1e-9) << c.h;
        EXPECT_EQ(page->heroFooter(), QString::fromUtf8(c.footer)) << c.h;
    }
    page->tick(at(2025, 10, 15, 14));
    EXPECT_EQ(page->heroTitle(), QStringLiteral("School's out"));
    EXPECT_EQ(page->heroSubtitle(), QStringLiteral("Tomorrow is B Day. First up: Spanish 2 at 7:20 AM."));
    EXPECT_EQ(page->heroCountdown(), QString());
}

// The now card names the room first ("Room 214 · Okafor, Grace"); the timeline's
// line under the class names the teacher first. Empty parts leave no separator.
TEST(TodayBlockLines, NowCardPutsTheRoomFirstAndTheTimelineTheTeacher)
{
    const struct {
        const char *teacher, *room, *subtitle, *details;
    } cases[] = {
        {"Okafor, Grace", "214", "Room 214 · Okafor, Grace", "Okafor, Grace · Room 214"},
        {"Okafor, Grace", "", "Okafor, Grace", "Okafor, Grace"},
        {"", "214", "Room 214", "Room 214"},
        {"", "", "", ""},
    };
    for (const auto &c : cases) {
        BellBlock block;
        block.name = QStringLiteral("Block 1");
        block.course = QStringLiteral("Honors Geometry");
        block.teacher = QString::fromUtf8(c.teacher);
        block.room = QString::fromUtf8(c.room);
        EXPECT_EQ(TodayModel::blockSubtitle(block), QString::fromUtf8(c.subtitle)) << c.teacher << "/" << c.room;
        EXPECT_EQ(TimelineModel::details(block), QString::fromUtf8(c.details)) << c.teacher << "/" << c.room;
    }
}

TEST_F(TodayModelTest, TimelineMarksTheRunningBlockAndLunch)
{
    QAbstractItemModelTester tester(page->timeline(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    page->tick(at(2025, 10, 15, 12));
    EXPECT_EQ(page->scheduleCard(), Card::TimelineCard);
    EXPECT_EQ(page->timelineTitle(), QStringLiteral("Today's schedule"));
    const auto &rows = page->timeline()->currentRows();
    int lunchAt = -1;
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].lunch)
            lunchAt = i;
    }
    ASSERT_GE(lunchAt, 1);
    EXPECT_EQ(rows[lunchAt].course, QStringLiteral("Lunch")) << "the row's title";
    EXPECT_TRUE(rows[lunchAt].running);
    EXPECT_TRUE(rows[lunchAt - 1].ended);
    EXPECT_FALSE(rows[lunchAt - 1].divider) << "the lunch row takes the divider's place";
    EXPECT_FALSE(rows.last().divider);

    page->openRow(0);
    EXPECT_EQ(nav.openCourse(), rows[0].opensCourse);
}

TEST_F(TodayModelTest, SteppingSkipsWeekendsAndShowsTheDaysState)
{
    const struct {
        QDate from;
        int delta;
        QDate to;
    } steps[] = {
        {QDate(2025, 10, 3), 1, QDate(2025, 10, 6)},  {QDate(2025, 10, 6), -1, QDate(2025, 10, 3)},
        {QDate(2025, 10, 4), 1, QDate(2025, 10, 6)},  {QDate(2025, 10, 4), -1, QDate(2025, 10, 3)},
        {QDate(2025, 10, 31), 1, QDate(2025, 11, 3)},
    };
    for (const auto &s : steps)
        EXPECT_EQ(TodayModel::stepped(s.from, s.delta), s.to) << s.from.toString().toStdString();

    page->tick(at(2025, 10, 15, 12));
    page->step(1);
    EXPECT_FALSE(page->isToday());
    EXPECT_EQ(page->letterText(), QStringLiteral("B Day"));
    EXPECT_EQ(page->timelineTitle(), QStringLiteral("Schedule"));
    EXPECT_FALSE(page->nowVisible());
    EXPECT_FALSE(page->property("comingVisible").toBool());
    EXPECT_TRUE(page->clockText().isEmpty());

    for (int i = 0; i < 12; ++i)
        page->step(1);
    EXPECT_EQ(page->scheduleCard(), Card::MessageCard);
    EXPECT_EQ(page->messageText(), QStringLiteral("The sample schedule only covers the next school week."));

    page->goToday();
    EXPECT_TRUE(page->isToday());
    EXPECT_EQ(page->clockText(), QStringLiteral("12:00 PM"));
    EXPECT_EQ(page->dateText(), QStringLiteral("Wednesday, October 15"));
}

TEST_F(TodayModelTest, SaturdayShowsTheNoSchoolCard)
{
    profile.clock().set(at(2025, 10, 18, 10));
    open();
    EXPECT_FALSE(page->nowVisible());
    EXPECT_EQ(page->scheduleCard(), Card::NoSchoolCard);
    EXPECT_EQ(page->heroEyebrow(), QStringLiteral("WEEKEND"));
    EXPECT_EQ(page->heroTitle(), QStringLiteral("No school today"));
}

// Left open over midnight, the page keeps the day it showed until the student
// acts: that day no longer counts as today, so the clock goes and the Today
// button brings the new day back.
TEST_F(TodayModelTest, PageLeftOpenOverMidnightKeepsItsDayUntilTodayIsChosen)
{
    page->tick(at(2025, 10, 15, 23, 59));
    ASSERT_TRUE(page->isToday());
    const QDateTime shown = page->selected();

    profile.clock().set(at(2025, 10, 16, 0, 1));
    page->tick(at(2025, 10, 16, 0, 1));
    EXPECT_EQ(page->selected(), shown);
    EXPECT_FALSE(page->isToday());
    EXPECT_TRUE(page->clockText().isEmpty());

    page->goToday();
    EXPECT_TRUE(page->isToday());
    EXPECT_EQ(page->dateText(), QStringLiteral("Thursday, October 16"));
    const DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(page->dateText(), QStringLiteral("Donnerstag, 16. Oktober"));
}

namespace {

// A saved account whose first sync of the run has not come in (as the launch
// leaves it before the sync answers, or with the portal down): the store still
// holds the made-up student; the account's schedule cache has today, a D day
// whose classes end at 11:00, and tomorrow, an A day. The page has appeared.
class TodayBeforeTheFirstSync : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Credentials::saveAccount(profile.profile().settings(), keyring, QStringLiteral("maya.rivera@example.org"),
                                 QStringLiteral("secret"));
        const QDateTime today = at(2025, 10, 15);
        const QDateTime tomorrow = at(2025, 10, 16);
        store.scheduleCache().merge({
            DaySchedule(today, QStringLiteral("D"),
                        {block(today, "Period 1", 9, 45, 10, 20, "Algebra 2 Honors"),
                         block(today, "Period 2", 10, 25, 11, 0, "AP Biology")}),
            DaySchedule(tomorrow, QStringLiteral("A"), {block(tomorrow, "Period 1", 7, 45, 8, 40, "Algebra 2 Honors")}),
        });
        store.useGenesis();
        page.setStore(&store);
        page.setNavigator(&nav);
        page.setSettings(&appSettings);
        page.appeared();
    }
    static BellBlock block(const QDateTime &day, const char *name, int h1, int m1, int h2, int m2, const char *course)
    {
        return BellBlock{QString::fromUtf8(name), day.addSecs(h1 * 3600 + m1 * 60), day.addSecs(h2 * 3600 + m2 * 60),
                         QString::fromUtf8(course), QStringLiteral("Lin, Peter"), QStringLiteral("214")};
    }

    TestProfile profile{at(2025, 10, 15, 10, 5)};
    MemorySecretStore keyring;
    ManualClock clock;
    BrevantStore store{profile.profile(), keyring, clock};
    Settings appSettings{profile.profile().settings()};
    Navigator nav;
    TodayModel page;
};

} // namespace

// The page shows the account's own day from the schedule cache, never a
// made-up class with a countdown, nor a made-up next school day.
TEST_F(TodayBeforeTheFirstSync, ShowsTheAccountsCachedDay)
{
    ASSERT_FALSE(store.data().schedule.isEmpty()) << "the made-up student is still on screen";

    page.tick(at(2025, 10, 15, 10, 5));
    EXPECT_EQ(page.letterText(), QStringLiteral("D Day"));
    ASSERT_TRUE(page.nowVisible());
    EXPECT_EQ(page.heroEyebrow(), QStringLiteral("PERIOD 1"));
    EXPECT_EQ(page.heroTitle(), QStringLiteral("Algebra 2 Honors"));
    EXPECT_EQ(page.heroCountdown(), QStringLiteral("15:00"));
    ASSERT_EQ(page.scheduleCard(), Card::TimelineCard);
    ASSERT_EQ(page.timeline()->currentRows().size(), 2);
    EXPECT_EQ(page.timeline()->currentRows()[1].course, QStringLiteral("AP Biology"));

    page.tick(at(2025, 10, 15, 11, 30));
    EXPECT_EQ(page.heroTitle(), QStringLiteral("School's out"));
    EXPECT_EQ(page.heroSubtitle(), QStringLiteral("Tomorrow is A Day. First up: Algebra 2 Honors at 7:45 AM."));
}

// Another account is saved in the settings window while the page stays open,
// before that account's first sync has come in (or when it fails): the page
// names none of the old account's classes as the next school day's.
TEST_F(TodayBeforeTheFirstSync, AnotherAccountSavedMeanwhileLeavesNoneOfTheOldAccountsDays)
{
    page.tick(at(2025, 10, 15, 11, 30));
    ASSERT_EQ(page.heroTitle(), QStringLiteral("School's out"));
    ASSERT_EQ(page.heroSubtitle(), QStringLiteral("Tomorrow is A Day. First up: Algebra 2 Honors at 7:45 AM."));

    store.saveAccount(QStringLiteral("jordan.lee@example.org"), QStringLiteral("other"));
    page.tick(at(2025, 10, 15, 11, 31));
    EXPECT_EQ(page.heroTitle(), QStringLiteral("No school today"));
    EXPECT_EQ(page.heroSubtitle(), QStringLiteral("Sync with Genesis to load your bell schedule."));
}

namespace {

// A signed-in student, synced with `synced` from the portal, whose portal
// answers the fetch of single days with `fetchDays`; the Today page opens on
// the profile's moment, as the main window builds it.
struct SignedInStudent {
    SignedInStudent(const QDateTime &now, const AppData &synced, ScheduleBrowser::Fetch fetchDays)
        : profile(now)
        , portal(std::make_shared<AppData>(synced))
        , store(profile.profile(), keyring, clock, services(portal, std::move(fetchDays)))
    {
        Credentials::saveAccount(profile.profile().settings(), keyring, QStringLiteral("maya.rivera@example.org"),
                                 QStringLiteral("secret"));
        store.useGenesis();
        EXPECT_TRUE(QCoro::waitFor(store.syncGenesis()));
        EXPECT_TRUE(store.isLive());
        page.setStore(&store);
        page.setNavigator(&nav);
        page.setSettings(&appSettings);
        page.appeared();
    }
    static BrevantStore::Services services(std::shared_ptr<AppData> synced, ScheduleBrowser::Fetch fetchDays)
    {
        BrevantStore::Services out;
        out.fetchAppData = [synced](QString, QString, QString) -> QCoro::Task<AppData> { co_return *synced; };
        out.fetchSchedule = std::move(fetchDays);
        return out;
    }

    TestProfile profile;
    // What the portal's next sync brings.
    std::shared_ptr<AppData> portal;
    MemorySecretStore keyring;
    ManualClock clock;
    BrevantStore store;
    Settings appSettings{profile.profile().settings()};
    Navigator nav;
    TodayModel page;
};

// Holds the portal's answers to single-day fetches while `holding`, until released.
class DayGate : public QObject
{
    Q_OBJECT
public:
    bool holding = false;
Q_SIGNALS:
    void released();
};

} // namespace

// A signed-in student whose sync brought no bell schedule, so the page fetches
// the day shown on its own. A failed fetch of a weekday is no day off: the page
// says the day could not be loaded, as it does for any other weekday. Known days
// without blocks, weekends, and a fetch that found no day keep the no-school card.
TEST(TodayFetchedDay, AWeekdayThatFailedToLoadIsNotADayOff)
{
    enum class Answer { Fails, DayWithoutBlocks, NoDay };
    const struct {
        const char *what;
        QDate today;
        Answer answer;
        // Another weekday looked at first, whose fetch fails, leaving its error behind.
        bool failedDayVisited;
        Card card;
        const char *eyebrowOrMessage;
    } cases[] = {
        {"Thursday, fetch failed", QDate(2025, 10, 16), Answer::Fails, false, Card::MessageCard,
         "Couldn't load that day from Genesis. The request timed out."},
        {"Saturday, fetch failed", QDate(2025, 10, 18), Answer::Fails, false, Card::NoSchoolCard, "WEEKEND"},
        {"Thursday listed without blocks", QDate(2025, 10, 16), Answer::DayWithoutBlocks, false, Card::NoSchoolCard,
         "DAY OFF"},
        {"Thursday without blocks, back from a day that failed", QDate(2025, 10, 16), Answer::DayWithoutBlocks, true,
         Card::NoSchoolCard, "DAY OFF"},
        {"Thursday the portal has no day for", QDate(2025, 10, 16), Answer::NoDay, false, Card::NoSchoolCard,
         "DAY OFF"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QDateTime now = QDateTime(c.today, QTime(9, 0), newYork);
        const QMap<QDate, Answer> answers{{c.today, c.answer}, {TodayModel::stepped(c.today, 1), Answer::Fails}};
        AppData synced;
        synced.studentName = QStringLiteral("Maya Rivera");
        SignedInStudent student(now, synced,
                                [answers](QString, QString, QString,
                                          QList<QDateTime> dates) -> QCoro::Task<QList<DaySchedule>> {
                                    QList<DaySchedule> days;
                                    for (const QDateTime &date : dates) {
                                        switch (answers.value(date.date(), Answer::NoDay)) {
                                        case Answer::Fails:
                                            throw GenesisError::network(QStringLiteral("The request timed out."));
                                        case Answer::DayWithoutBlocks:
                                            days.append(DaySchedule(date, std::nullopt, {}));
                                            break;
                                        case Answer::NoDay: break;
                                        }
                                    }
                                    co_return days;
                                });
        TodayModel &page = student.page;
        if (c.failedDayVisited) {
            page.step(1);
            ASSERT_TRUE(student.store.scheduleBrowser().scheduleError().has_value());
            page.goToday();
        }
        page.tick(now);
        ASSERT_FALSE(student.store.scheduleBrowser().loadingScheduleDay().has_value());
        EXPECT_FALSE(page.nowVisible());
        EXPECT_EQ(page.scheduleCard(), c.card);
        if (c.card == Card::MessageCard) {
            EXPECT_EQ(page.messageText().toStdString(), c.eyebrowOrMessage);
        } else {
            EXPECT_EQ(page.heroEyebrow().toStdString(), c.eyebrowOrMessage);
            EXPECT_EQ(page.heroTitle().toStdString(), "No school today");
        }
    }
}

// A block the portal lists without a class (Homeroom, an assembly) goes by its
// own name wherever the now card would name the class, and no separator is left
// standing for the missing class; the blocks with a class read as they always have.
TEST(TodayNowCard, ABlockWithoutAClassGoesByItsName)
{
    const QDateTime thursday = at(2025, 10, 16);
    const QDateTime friday = at(2025, 10, 17);
    const auto block = [](const QDateTime &day, const char *name, int h1, int m1, int h2, int m2, const char *course,
                          const char *room, const char *teacher = "") {
        return BellBlock{QString::fromUtf8(name),      day.addSecs(h1 * 3600 + m1 * 60),
                         day.addSecs(h2 * 3600 + m2 * 60), QString::fromUtf8(course),
                         QString::fromUtf8(teacher),   QString::fromUtf8(room)};
    };
    AppData synced;
    synced.studentName = QStringLiteral("Maya Rivera");
    synced.schedule = {
        DaySchedule(thursday, QStringLiteral("D"),
                    {block(thursday, "Homeroom", 7, 30, 7, 40, "", "101"),
                     block(thursday, "Period 1", 7, 45, 8, 40, "Algebra 2 Honors", "214", "Lin, Peter"),
                     block(thursday, "Assembly", 8, 45, 9, 10, "", "Auditorium"),
                     block(thursday, "Period 3", 9, 15, 10, 0, "English 10", "118", "Moss, Ellen"),
                     block(thursday, "Advisory", 10, 40, 11, 0, "", "207")}),
        DaySchedule(friday, QStringLiteral("A"),
                    {block(friday, "Homeroom", 7, 30, 7, 40, "", "101"),
                     block(friday, "Period 1", 7, 45, 8, 40, "Algebra 2 Honors", "214", "Lin, Peter")}),
    };
    SignedInStudent student(at(2025, 10, 16, 7), synced,
                            [](QString, QString, QString, QList<QDateTime>) -> QCoro::Task<QList<DaySchedule>> {
                                co_return QList<DaySchedule>{};
                            });
    const struct {
        int h, m;
        const char *eyebrow, *title, *subtitle, *footer;
    } cases[] = {
        {7, 20, "GOOD MORNING", "School starts soon", "Homeroom · Room 101", ""},
        {7, 35, "HOMEROOM", "Homeroom", "Room 101", "Next: Period 1 · Algebra 2 Honors in Room 214, at 7:45 AM"},
        {8, 30, "PERIOD 1", "Algebra 2 Honors", "Room 214 · Lin, Peter", "Next: Assembly in Room Auditorium, at 8:45 AM"},
        {8, 42, "BETWEEN BLOCKS", "Passing Time", "Head to Assembly · Room Auditorium", ""},
        {8, 50, "ASSEMBLY", "Assembly", "Room Auditorium", "Next: Period 3 · English 10 in Room 118, at 9:15 AM"},
        {9, 12, "BETWEEN BLOCKS", "Passing Time", "Head to English 10 · Room 118", ""},
        {10, 20, "BETWEEN BLOCK 3 AND BLOCK 4", "Lunch", "Next: Advisory · Room 207", ""},
        {10, 50, "ADVISORY", "Advisory", "Room 207", ""},
        {11, 30, "THAT'S A WRAP", "School's out", "Tomorrow is A Day. First up: Homeroom at 7:30 AM.", ""},
    };
    TodayModel &page = student.page;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << ":" << c.m);
        page.tick(at(2025, 10, 16, c.h, c.m));
        ASSERT_TRUE(page.nowVisible());
        EXPECT_EQ(page.heroEyebrow().toStdString(), c.eyebrow);
        EXPECT_EQ(page.heroTitle().toStdString(), c.title);
        EXPECT_EQ(page.heroSubtitle().toStdString(), c.subtitle);
        EXPECT_EQ(page.heroFooter().toStdString(), c.footer);
    }
}

// The store fetches one day at a time and drops an ask while another day loads,
// so the page asks again for its day when a fetch of another day ends. The fetch
// of the day shown was the ask itself: when it fails the page says so and sends
// a failing portal no second request. Picking a day, opening the page again and
// a sync that changes the days still ask.
TEST(TodayFetchedDay, AFailedDayIsAskedOnceAndADroppedAskAgain)
{
    const std::string wednesday = "2025-10-15", thursday = "2025-10-16", friday = "2025-10-17";
    // The days the portal was asked for, as "2025-10-15".
    auto asked = std::make_shared<std::vector<std::string>>();
    auto gate = std::make_shared<DayGate>();
    AppData synced;
    synced.studentName = QStringLiteral("Maya Rivera");
    SignedInStudent student(at(2025, 10, 15, 9), synced,
                            [asked, gate](QString, QString, QString,
                                          QList<QDateTime> dates) -> QCoro::Task<QList<DaySchedule>> {
                                for (const QDateTime &date : dates)
                                    asked->push_back(date.date().toString(Qt::ISODate).toStdString());
                                if (gate->holding)
                                    co_await qCoro(gate.get(), &DayGate::released);
                                throw GenesisError::network(QStringLiteral("Genesis returned a server error (500)."));
                            });
    TodayModel &page = student.page;
    const ScheduleBrowser &browser = student.store.scheduleBrowser();

    // Opened on today, whose fetch fails: one request, and the failure shown.
    page.tick(at(2025, 10, 15, 9));
    EXPECT_EQ(*asked, std::vector{wednesday});
    EXPECT_EQ(page.scheduleCard(), Card::MessageCard);
    EXPECT_EQ(page.messageText().toStdString(),
              "Couldn't load that day from Genesis. Genesis returned a server error (500).");

    // Stepping on while Thursday loads: the ask for Friday is dropped, then asked
    // again once Thursday's fetch has ended, and Friday's failure is not asked again.
    gate->holding = true;
    page.step(1);
    page.step(1);
    ASSERT_EQ(browser.loadingScheduleDay(), at(2025, 10, 16));
    EXPECT_EQ(*asked, (std::vector{wednesday, thursday}));
    gate->holding = false;
    Q_EMIT gate->released();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !browser.loadingScheduleDay().has_value(); }, 5000));
    EXPECT_EQ(*asked, (std::vector{wednesday, thursday, friday}));
    EXPECT_EQ(page.scheduleCard(), Card::MessageCard);

    // The page shown again asks again.
    page.appeared();
    EXPECT_EQ(*asked, (std::vector{wednesday, thursday, friday, friday}));
    // So does a day picked.
    page.goToday();
    EXPECT_EQ(*asked, (std::vector{wednesday, thursday, friday, friday, wednesday}));
    // And a sync that changes the days without bringing today.
    student.portal->schedule = {DaySchedule(at(2025, 10, 20), QStringLiteral("A"), {})};
    ASSERT_TRUE(QCoro::waitFor(student.store.syncGenesis()));
    EXPECT_EQ(*asked, (std::vector{wednesday, thursday, friday, friday, wednesday, wednesday}));
}

#include "TodayModelTest.moc"
