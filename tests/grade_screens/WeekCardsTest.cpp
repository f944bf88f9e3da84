/*
 * Checks the two week cards of the dashboard: ComingUpModel, which lists the tests due in the next
 * seven days, and WeeklyRecapModel, which counts new grades and compares the weighted GPA with a
 * week ago. The fixture's store feeds both once they are attached, and its clock makes today
 * Wednesday, October 15, 2025. The recap depends on the history file, so tests that need a certain
 * baseline save or clear it before attaching. Long lists and large histories arrive through the
 * event loop, so those tests wait before reading the result.
 */
#include "support/GradeBuilders.h"
#include "support/GradeStoreTest.h"
#include "support/OverallFigures.h"

#include "data/History.h"
#include "views/dashboard/ComingUpModel.h"
#include "views/dashboard/WeeklyRecapModel.h"
#include "util/FileIO.h"
#include "design/ViewTint.h"

#include <QTest>

namespace {

using TestData::assignment;

// Both models start unattached, so a test can prepare the store, the clock and the history first
// and then attach just the card it needs.
class WeekCardsTest : public GradeStoreTest
{
protected:
    ComingUpModel coming;
    WeeklyRecapModel recap;
};

// The category Tests is what lets a row titled Lab count as a test. Without possible points the
// detail line has no points part.
Assignment dueOn(const QString &title, const QString &due, std::optional<double> possible = std::nullopt)
{
    return assignment(title)
        .course(QStringLiteral("Chemistry"))
        .category(QStringLiteral("Tests"))
        .status(AssignmentStatus::notGraded)
        .due(due)
        .points({}, possible);
}

} // namespace

TEST_F(WeekCardsTest, ComingUpListsTheSampleTestsOfTheNextWeek)
{
    check(coming.rows());
    attach(coming);
    ASSERT_FALSE(coming.empty());
    EXPECT_EQ(column<QString>(coming.rows(), "day"),
              (QList<QString>{"Friday", "Monday", "Monday", "Monday", "Tuesday"}));
    const ComingUpRow first = coming.rows()->rows().first();
    EXPECT_EQ(first.due, QStringLiteral("Fri 10/17"));
    EXPECT_EQ(first.title, QStringLiteral("Unit 2 Test: Parallel and Perpendicular Lines"));
    EXPECT_EQ(first.detail, QStringLiteral("Honors Geometry · Tests · 100 pts"));
    EXPECT_EQ(coming.rows()->rows().last().title, QStringLiteral("Project 2: Text Adventure"));
    // A divider separates a row from the next one, so the last row has none.
    EXPECT_EQ(column<bool>(coming.rows(), "divider"), (QList<bool>{true, true, true, true, false}));
    EXPECT_EQ(coming.rows()->data(coming.rows()->index(0), ComingUpList::HelpRole),
              QStringLiteral("Open Honors Geometry to see what you need on it"));

    // The window moves with `now`: a week later everything is past.
    coming.setNow(now().addDays(8));
    EXPECT_TRUE(coming.empty());
    EXPECT_EQ(coming.rows()->rowCount(), 0);
    EXPECT_EQ(coming.emptyText(), QStringLiteral("No tests or quizzes posted in Genesis for the next 7 days. "
                                                 "Teachers sometimes post them late, so check again after a sync."));
}

TEST_F(WeekCardsTest, ALongWeekFillsInStepsToEveryRowInOrder)
{
    // Forty tests over nine days from today: more than a window shows.
    AppData data;
    // The days run from 10/15 to 10/23 and repeat. Today's window reaches 10/22, so the four tests
    // on 10/23 stay out and 36 of the 40 are listed.
    for (int i = 0; i < 40; ++i)
        data.assignments.append(dueOn(QStringLiteral("Test %1").arg(i), QStringLiteral("10/%1").arg(15 + i % 9), i + 1));
    sync(data);
    // Computes the complete list for a day in one go, as the reference the stepwise filled list
    // must end up equal to.
    const auto rowsOn = [&](int days) { return ComingUpModel::rowsFor(store->data().assignments, now().addDays(days)); };
    // Runs the event loop until the fill ends, for five seconds at most; the steps cannot proceed
    // while the test blocks.
    const auto settled = [&] { return QTest::qWaitFor([&] { return !coming.rows()->filling(); }, 5000); };
    // Guards the premise: with fewer rows the list would not need more than two steps after the
    // first batch, and the checks on filling would prove little.
    ASSERT_GT(rowsOn(0).size(), ComingUpModel::firstRows + 2 * ComingUpModel::rowsPerStep);

    check(coming.rows());
    attach(coming);
    // The rows a window shows come at once, as they will stay.
    EXPECT_EQ(coming.rows()->rows(), rowsOn(0).first(ComingUpModel::firstRows));
    EXPECT_FALSE(coming.empty());
    ASSERT_TRUE(settled());
    EXPECT_EQ(coming.rows()->rows(), rowsOn(0));

    // Another day changes rows in place and takes the rest in steps.
    coming.setNow(now().addDays(2));
    ASSERT_TRUE(settled());
    EXPECT_EQ(coming.rows()->rows(), rowsOn(2));

    // A change while the list still fills: it ends on the newest rows, none of the earlier ones left.
    coming.setNow(now());
    // Going back from 30 rows to 36 must leave work pending; without this check the next change
    // might not interrupt anything.
    ASSERT_TRUE(coming.rows()->filling());
    coming.setNow(now().addDays(6));
    ASSERT_TRUE(settled());
    EXPECT_EQ(coming.rows()->rows(), rowsOn(6));
    // The second call follows with no wait, so the fill for the 35 rows of the next day must be
    // dropped. A step left over from it would add rows to a list that has to end empty.
    coming.setNow(now().addDays(1));
    coming.setNow(now().addDays(30));
    ASSERT_TRUE(settled());
    EXPECT_EQ(coming.rows()->rowCount(), 0);
    EXPECT_TRUE(coming.empty());
}

TEST_F(WeekCardsTest, DayNamesAndDetailLines)
{
    const QList<ComingUpRow> rows = ComingUpModel::rowsFor(
        {dueOn(QStringLiteral("Week Test"), QStringLiteral("10/22"), 50), dueOn(QStringLiteral("Quiz"), QStringLiteral("10/15")),
         dueOn(QStringLiteral("Lab"), QStringLiteral("10/16"), 12.5), dueOn(QStringLiteral("Exam"), QStringLiteral("10/18"))},
        now());
    // Rows come back by due date, whatever the order of the input. The test on 10/22 is exactly a
    // week ahead: it is still inside the window and is named Wednesday, although today is a
    // Wednesday too.
    EXPECT_EQ((QList<QString>{rows.value(0).day, rows.value(1).day, rows.value(2).day, rows.value(3).day}),
              (QList<QString>{"Today", "Tomorrow", "Saturday", "Wednesday"}));
    // Parts that are absent leave no separator behind, and 12.5 keeps its fraction while 50 is
    // written without one.
    EXPECT_EQ(rows.value(0).detail, QStringLiteral("Chemistry · Tests"));
    EXPECT_EQ(rows.value(1).detail, QStringLiteral("Chemistry · Tests · 12.5 pts"));
    EXPECT_EQ(rows.value(3).detail, QStringLiteral("Chemistry · Tests · 50 pts"));

    Assignment bare = dueOn(QStringLiteral("Final"), QStringLiteral("10/16"));
    bare.category.clear();
    bare.course.clear();
    EXPECT_EQ(ComingUpModel::rowsFor({bare}, now()).value(0).detail, QString());
}

TEST_F(WeekCardsTest, ARowOpensTheMatchingCourseOrNothing)
{
    attach(coming);
    // A name that matches no course leaves the navigator untouched.
    coming.openCourse(QStringLiteral("Nowhere 101"));
    EXPECT_FALSE(navigator.openCourse().has_value());
    // The match ignores case and doubled spaces, and the navigator receives the store's own
    // spelling, not the text passed in.
    coming.openCourse(QStringLiteral("honors  geometry"));
    EXPECT_EQ(navigator.openCourse(), QStringLiteral("Honors Geometry"));
}

// The Dashboard left open past midnight with no sync meanwhile: at the window's
// next day check its week cards count from the new day, as its Last sync tile
// does. Yesterday's quiz is no longer coming up, and today's test is today's.
TEST_F(WeekCardsTest, TheDashboardsWeekCardsMoveOnWhenTheStoresDayTurns)
{
    // An empty history keeps the recap from comparing with snapshots of another test.
    History::clear(store->profile().dataFolder());
    // The clock is set before the sync, so the cards first count from the evening of October 15,
    // three minutes before midnight.
    profile.clock().set(TestEnvironment::local(2025, 10, 15, 23, 57));
    AppData data;
    data.assignments = {dueOn(QStringLiteral("Quiz"), QStringLiteral("10/15")),
                        dueOn(QStringLiteral("Unit Test"), QStringLiteral("10/16"))};
    sync(data);
    check(coming.rows());
    attach(coming);
    attach(recap);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recap.loading(); }, 5000));
    EXPECT_EQ(column<QString>(coming.rows(), "day"), (QList<QString>{"Today", "Tomorrow"}));
    EXPECT_EQ(recap.upcoming(), QStringLiteral("2"));

    profile.clock().set(TestEnvironment::local(2025, 10, 16, 0, 1));
    // Moving the clock alone announces nothing; this call makes the store notice the new day. Both
    // cards are read right after it, so they have to update without another sync.
    store->checkDay();
    EXPECT_EQ(column<QString>(coming.rows(), "title"), (QList<QString>{"Unit Test"}));
    EXPECT_EQ(column<QString>(coming.rows(), "day"), (QList<QString>{"Today"}));
    EXPECT_EQ(recap.upcoming(), QStringLiteral("1"));
    History::clear(store->profile().dataFolder());
}

TEST_F(WeekCardsTest, RecapOfTheDemoWeek)
{
    check(recap.grades());
    store->startDemo();
    // The demo never reads the history file, whatever it holds.
    const Snapshot everythingGraded =
        Snapshot::build(90, store->data().courses, store->data().assignments, now().addDays(-7));
    // If the demo did read this file, each grade would already be known from a week ago and the
    // count below would be 0 instead of 9.
    History::save(store->profile().dataFolder(), {everythingGraded}, now());
    attach(recap);
    EXPECT_EQ(recap.newGrades(), QStringLiteral("9"));
    EXPECT_EQ(recap.missing(), QStringLiteral("1"));
    EXPECT_EQ(recap.missingTint(), ViewTint::Red);
    EXPECT_EQ(recap.weightedGPA(), QStringLiteral("4.02"));
    EXPECT_EQ(recap.gpaCaption(), QStringLiteral("weighted GPA, steady"));
    EXPECT_EQ(recap.upcoming(), QStringLiteral("5"));
    // The card shows at most a few of the new grades and sums up the rest: 4 rows and 5 more make
    // the 9 counted above.
    ASSERT_EQ(recap.grades()->rowCount(), 4);
    EXPECT_EQ(recap.grades()->rows().first().title, QStringLiteral("Map Activity: Ancient Greece"));
    EXPECT_EQ(recap.grades()->rows().first().course, QStringLiteral("World History"));
    EXPECT_EQ(recap.grades()->rows().first().result, QStringLiteral("14 / 15"));
    EXPECT_EQ(recap.more(), QStringLiteral("and 5 more"));

    // Outside the demo the same file is the baseline: nothing new since.
    store->exitDemo();
    store->useSampleData();
    EXPECT_EQ(recap.newGrades(), QStringLiteral("0"));
    EXPECT_EQ(recap.grades()->rowCount(), 0);
    EXPECT_EQ(recap.more(), QString());
    History::clear(store->profile().dataFolder());
}

TEST_F(WeekCardsTest, ALargeHistoryIsReadOffTheWindowsThreadBeforeTheRecapCompares)
{
    // Ninety syncs with everything graded, the newest a week ago: nothing is new since.
    QList<Snapshot> snapshots;
    for (int i = 0; i < History::maxSnapshots; ++i) {
        // The snapshots lie an hour apart, oldest first. The last one is taken an hour before the
        // point a week ago, so all of them are old enough to serve as the baseline.
        snapshots.append(Snapshot::build(90, store->data().courses, store->data().assignments,
                                         now().addDays(-7).addSecs(-3600 * (History::maxSnapshots - i))));
    }
    History::save(store->profile().dataFolder(), snapshots, now());
    // The bytes are held here because the clear below removes the file along with the copy in
    // memory; writing them back restores the file only.
    const QByteArray file = FileIO::readAll(History::snapshotsFile(store->profile().dataFolder()));
    ASSERT_GT(file.size(), 128 * 1024);
    // As another run of the program left it: not in this one's memory.
    History::clear(store->profile().dataFolder());
    ASSERT_TRUE(FileIO::writeAtomically(History::snapshotsFile(store->profile().dataFolder()), file, true));

    attach(recap);
    // Right after attaching, the file is still being read: the card reports loading and leaves its
    // figures blank rather than showing a count without a baseline.
    EXPECT_TRUE(recap.loading());
    EXPECT_EQ(recap.newGrades(), QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recap.loading(); }, 10000));
    EXPECT_EQ(recap.newGrades(), QStringLiteral("0"));
    EXPECT_EQ(recap.gpaCaption(), QStringLiteral("weighted GPA, steady"));
    EXPECT_EQ(recap.grades()->rowCount(), 0);
    History::clear(store->profile().dataFolder());
}

TEST_F(WeekCardsTest, RecapWithoutHistoryTakesTheWeeksDueDates)
{
    History::clear(store->profile().dataFolder());
    attach(recap);
    // With no snapshot to compare against, the count rests on assignments due during the week, and
    // the caption has no earlier GPA to name a move from.
    EXPECT_EQ(recap.newGrades(), QStringLiteral("8"));
    EXPECT_EQ(recap.gpaCaption(), QStringLiteral("weighted GPA"));
}

TEST_F(WeekCardsTest, RecapGpaWithNoCourseBehindItShowsADash)
{
    attach(recap);
    for (const OverallFigures::Case &c : OverallFigures::cases()) {
        sync(c.data);
        // Waits for the figure as well as for loading to end, since loading may still be false
        // from the previous case just after a sync.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !recap.loading() && recap.weightedGPA() == c.weighted; }, 5000))
            << c.name << ": " << recap.weightedGPA().toStdString();
    }
    History::clear(store->profile().dataFolder());
}

// A week ago every course had a grade; this week (a new marking period) none
// counts toward the weighted GPA, which reads "—". A GPA that is not there has
// not held steady: the caption reads as it does without a week to compare with.
TEST_F(WeekCardsTest, RecapCaptionClaimsNoMoveForAGpaThatIsNotThere)
{
    using TestData::course;
    const QString chemistry = QStringLiteral("Honors Chemistry"), english = QStringLiteral("English 10"),
                  pe = QStringLiteral("PE 10");
    const QList<Course> weekAgo{course(chemistry).average(91), course(english).average(85), course(pe).average(95)};
    // Saved before the recap is attached, so every case below has a week-old GPA available and a
    // missing move cannot be put down to a missing baseline.
    History::save(store->profile().dataFolder(), {Snapshot::build(90, weekAgo, {}, now().addDays(-7))}, now());
    const struct {
        // The last case proves that the baseline is in use: with the same averages as a week ago
        // the caption does say steady.
        const char *name;
        QList<Course> courses;
        const char *weighted, *caption;
    } cases[] = {
        {"no course graded", {course(chemistry).average(0), course(english).average(0), course(pe).average(0)},
         "—", "weighted GPA"},
        {"only physical education graded",
         {course(chemistry).average(0), course(english).average(0), course(pe).average(95)}, "—", "weighted GPA"},
        {"graded as a week ago", weekAgo, "4.00", "weighted GPA, steady"},
    };
    attach(recap);
    for (const auto &c : cases) {
        sync(OverallFigures::synced(c.courses));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !recap.loading() && recap.weightedGPA() == QString::fromUtf8(c.weighted); }, 5000))
            << c.name << ": " << recap.weightedGPA().toStdString();
        EXPECT_EQ(recap.gpaCaption().toStdString(), c.caption) << c.name;
    }
    History::clear(store->profile().dataFolder());
}

TEST_F(WeekCardsTest, GpaCaptionComparesWithAWeekAgo)
{
    // The difference is shown to two decimals with an arrow for its direction. 4.12 against 4.123
    // differs by 0.003, which would read 0.00, so it counts as steady.
    EXPECT_EQ(WeeklyRecapModel::gpaCaptionFor(4.12, std::nullopt), QStringLiteral("weighted GPA"));
    EXPECT_EQ(WeeklyRecapModel::gpaCaptionFor(4.12, 4.00), QStringLiteral("weighted GPA, \u25B20.12"));
    EXPECT_EQ(WeeklyRecapModel::gpaCaptionFor(4.00, 4.12), QStringLiteral("weighted GPA, \u25BC0.12"));
    EXPECT_EQ(WeeklyRecapModel::gpaCaptionFor(4.12, 4.123), QStringLiteral("weighted GPA, steady"));
}
