/*
 * Checks how a course's average becomes a trend line, a signed change text and a goal status. The
 * tests that use the model prepare the store, the goals setting or the history file, attach the
 * model, pick a course and read the figures back. Outside the demo, earlier days come from History
 * snapshots in the profile's data folder and the current day from the store's data. The arithmetic
 * of the change text is also checked directly through changeFor, with points made by hand.
 */
#include "support/GradeBuilders.h"
#include "support/GradeStoreTest.h"

#include "data/History.h"
#include "settings/AppSettings.h"
#include "views/dashboard/CourseTrendModel.h"
#include "design/ViewTint.h"

#include <QTest>

namespace {

using TestData::course;

class CourseTrendModelTest : public GradeStoreTest
{
protected:
    void TearDown() override
    {
        // The folder path comes from the store's profile, so the history is cleared before the
        // base class takes its own things down.
        History::clear(store->profile().dataFolder());
        GradeStoreTest::TearDown();
    }

    // The overall average is a fixed 90 because these tests look at the course averages alone. The
    // day of takenAt decides which point of the line a snapshot belongs to.
    static Snapshot snapshotAt(const QDateTime &at, const QMap<QString, double> &averages)
    {
        Snapshot s;
        s.takenAt = at;
        s.overallAverage = 90;
        s.courseAverages = averages;
        return s;
    }

    static TrendPoint point(QDate day, double value)
    {
        return {QUuid::createUuid(), {}, value, QDateTime(day, QTime(9, 0))};
    }

    CourseTrendModel model;
};

} // namespace

TEST_F(CourseTrendModelTest, DemoHistoryGivesTheChangeSinceTheFirstDay)
{
    store->startDemo();
    // The demo never reads the history file.
    History::save(store->profile().dataFolder(), {snapshotAt(now().addDays(-3), {{"English 9", 50}})}, now());
    // Attached after the save, so a model that did read the file would show it: 89.5 against the
    // saved 50 would be a rise of 39.5 since Oct 12.
    attach(model);
    model.setCourse(QStringLiteral("English 9"));
    EXPECT_TRUE(model.hasChart());
    EXPECT_EQ(model.changeText(), QStringLiteral("-2.1 since Sep 10"));
    EXPECT_EQ(model.changeTint(), ViewTint::Red);
    // The tint of the course and the tint of its change are separate values: here one is orange
    // while the other is red.
    EXPECT_EQ(model.tint(), ViewTint::Orange);
    EXPECT_FALSE(model.chart()->empty());
    EXPECT_FALSE(model.chart()->hasGoal());

    model.setCourse(QStringLiteral("Biology Honors"));
    EXPECT_EQ(model.changeText(), QStringLiteral("+1.9 since Sep 10"));
    EXPECT_EQ(model.changeTint(), ViewTint::Green);
}

TEST_F(CourseTrendModelTest, GoalFromTheCardReachesTheSettingStatusAndChart)
{
    store->startDemo();
    attach(model);
    model.setCourse(QStringLiteral("English 9"));
    EXPECT_EQ(model.goalMenuTitle(), QStringLiteral("Set goal"));
    EXPECT_EQ(model.goalMenuHelp(), QStringLiteral("Goal for English 9"));
    EXPECT_FALSE(model.hasStatus());

    // One call has to reach the stored JSON, the menu title, the status and the chart. The status
    // is the distance to the cutoff: 90 for an A less the current 89.5 leaves 0.5.
    model.setGoal(QStringLiteral("A"));
    EXPECT_EQ(AppSettings::stringValue(profile.profile().settings(), AppSettings::Key::goals),
              QStringLiteral(R"({"English 9":"A"})"));
    EXPECT_EQ(model.goalMenuTitle(), QStringLiteral("Goal: A"));
    EXPECT_TRUE(model.hasStatus());
    EXPECT_FALSE(model.onTrack());
    EXPECT_EQ(model.statusText(), QStringLiteral("0.5 to go"));
    EXPECT_TRUE(model.chart()->hasGoal());
    EXPECT_GE(model.chart()->upper(), 92.0);

    // An empty letter removes the course's entry. The setting then holds an empty JSON object, not
    // an empty string.
    model.setGoal(QString());
    EXPECT_EQ(AppSettings::stringValue(profile.profile().settings(), AppSettings::Key::goals), QStringLiteral("{}"));
    EXPECT_FALSE(model.chart()->hasGoal());
}

TEST_F(CourseTrendModelTest, FirstSyncOnlyShowsTheWaitingText)
{
    History::clear(store->profile().dataFolder());
    attach(model);
    model.setCourse(QStringLiteral("English 9"));
    EXPECT_FALSE(model.hasChart());
    EXPECT_TRUE(model.changeText().isEmpty());
    EXPECT_EQ(model.waitingText(), QStringLiteral("The line appears after a few syncs on different days."));

    // Two syncs earlier today still make one point: today's current average.
    History::save(store->profile().dataFolder(), {snapshotAt(now().addSecs(-7200), {{"English 9", 80}}),
                   snapshotAt(now().addSecs(-3600), {{"English 9", 81}})}, now());
    // Loading the sample data again after the save gives the model an occasion to take in the new
    // history.
    store->useSampleData();
    EXPECT_FALSE(model.hasChart());

    // A sync on another day gives the line.
    History::save(store->profile().dataFolder(), {snapshotAt(now().addDays(-2), {{"English 9", 80}})}, now());
    store->useSampleData();
    EXPECT_TRUE(model.hasChart());
    // The sample average of 89.5 less the 80 saved two days before Oct 15 gives +9.5.
    EXPECT_EQ(model.changeText(), QStringLiteral("+9.5 since Oct 13"));
    EXPECT_EQ(model.changeTint(), ViewTint::Green);
}

// A course page left open past midnight: yesterday's sync and today's average are
// two days, so the line appears at the window's next day check, as it would on
// opening the page.
TEST_F(CourseTrendModelTest, ThePageLeftOpenPastMidnightDrawsTheLineOfTwoDays)
{
    const QDateTime evening = TestEnvironment::local(2025, 10, 15, 23, 58);
    profile.clock().set(evening);
    History::save(store->profile().dataFolder(), {snapshotAt(evening.addSecs(-3600), {{"English 9", 80}})}, evening);
    attach(model);
    model.setCourse(QStringLiteral("English 9"));
    // Loading finishes later, and a chart that is missing only because nothing has loaded yet
    // would prove nothing. The wait therefore comes before the check, and a timeout ends the test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.loading(); }, 5000));
    EXPECT_FALSE(model.hasChart());

    // The clock moves first and the day check follows. At 00:01 on Oct 16 the snapshot of 22:58
    // belongs to the day before, so 80 and 89.5 become two points without a new sync.
    profile.clock().set(TestEnvironment::local(2025, 10, 16, 0, 1));
    store->checkDay();
    EXPECT_TRUE(model.hasChart());
    EXPECT_EQ(model.changeText(), QStringLiteral("+9.5 since Oct 15"));
}

TEST_F(CourseTrendModelTest, UngradedCourseShowsItsGoalButNoStatus)
{
    AppData data;
    data.courses = {course(QStringLiteral("Art")).average(0)};
    sync(data);
    AppSettings::setString(profile.profile().settings(), AppSettings::Key::goals, QStringLiteral(R"({"Art":"B"})"));
    attach(model);
    model.setCourse(QStringLiteral("Art"));
    EXPECT_EQ(model.goalMenuTitle(), QStringLiteral("Goal: B"));
    // An average of 0 stands for no grade yet. Measured as a real average it would read as 80.0 to
    // go for a B.
    EXPECT_FALSE(model.hasStatus());
    EXPECT_FALSE(model.hasChart());
}

TEST_F(CourseTrendModelTest, ChangeLineIsSignedWithOneDecimal)
{
    using Change = CourseTrendModel::Change;
    // No change counts as not falling, so it gets a plus sign and green.
    EXPECT_EQ(CourseTrendModel::changeFor({point({2025, 9, 3}, 88), point({2025, 10, 1}, 88)}),
              (Change{QStringLiteral("+0.0 since Sep 3"), ViewTint::Green}));
    // The difference is exactly 2.25, halfway between two tenths, and the expected text settles on
    // 2.2.
    EXPECT_EQ(CourseTrendModel::changeFor({point({2025, 9, 3}, 88), point({2025, 10, 1}, 90.25)}),
              (Change{QStringLiteral("+2.2 since Sep 3"), ViewTint::Green}));
    EXPECT_EQ(CourseTrendModel::changeFor({point({2025, 9, 3}, 88), point({2025, 10, 1}, 85.5)}),
              (Change{QStringLiteral("-2.5 since Sep 3"), ViewTint::Red}));
    // A single point has nothing to compare with, so the result is a default Change with no text.
    EXPECT_EQ(CourseTrendModel::changeFor({point({2025, 9, 3}, 88)}), Change{});
}
