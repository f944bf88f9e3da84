/*
 * Checks the dashboard: greeting, figure tiles, course lines, recent assignments, changes and
 * overall trend. The model is attached to the store, and data, settings or levels are then changed
 * to see the lists follow without attaching again. Rules that need no store, such as the greeting
 * by hour and the choice of recent rows, are checked through the model's static functions. SetUp
 * puts the four lists under watch before a test fills them, so an ill-formed list change shows up
 * in whichever test causes it.
 */
#include "support/GradeBuilders.h"
#include "support/GradeStoreTest.h"
#include "support/ModelSnapshot.h"
#include "support/OverallFigures.h"

#include "settings/AppSettings.h"
#include "settings/CourseOverrides.h"
#include "views/dashboard/DashboardModel.h"

#include <QSignalSpy>

namespace {

using TestData::assignment;
using TestData::course;

class DashboardModelTest : public GradeStoreTest
{
protected:
    void SetUp() override
    {
        // The base class goes first because it prepares what the tests attach to. The lists
        // already exist, since the model is a member built before SetUp runs.
        GradeStoreTest::SetUp();
        check(model.tiles());
        check(model.courses());
        check(model.recent());
        check(model.changes());
    }

    // Returns a reference into the list's rows, so use it before the list changes and look the
    // line up again afterwards.
    const CourseLineRow &line(const QString &name)
    {
        for (const CourseLineRow &row : model.courses()->rows()) {
            if (row.name == name)
                return row;
        }
        // Static because a reference to it is returned: a local row would be gone by the time the
        // caller reads it.
        static const CourseLineRow none;
        ADD_FAILURE() << "no line for " << name.toStdString();
        return none;
    }

    DashboardModel model;
};

} // namespace

TEST_F(DashboardModelTest, SampleStudentAtNoon)
{
    attach(model);
    EXPECT_EQ(model.title(), QStringLiteral("Good afternoon, Maya"));
    EXPECT_EQ(model.reportHelp(),
              QStringLiteral("A one-page grade summary to print or save as a PDF (Ctrl+Shift+P)"));
    EXPECT_EQ(model.tileColumns(), 5);
    EXPECT_EQ(column<QString>(model.tiles(), "tileValue"),
              (QList<QString>{"91.6%", "4.02", "3.71", "1", "Today, 11:56 AM"}));
    // Only the last tile is compact; it holds a time of day, much longer text than the figures
    // beside it.
    EXPECT_EQ(column<bool>(model.tiles(), "tileCompact"), (QList<bool>{false, false, false, false, true}));

    const CourseLineRow &geometry = line(QStringLiteral("Honors Geometry"));
    EXPECT_TRUE(geometry.weighted);
    EXPECT_EQ(geometry.letter, QStringLiteral("A"));
    EXPECT_EQ(geometry.average, QStringLiteral("92.2%"));
    // This comparison is exact, so the change must be the very double that 0.6 stands for. An
    // unrounded difference that merely prints as 0.6 could fail.
    EXPECT_EQ(geometry.change, 0.6);
    const CourseLineRow &english = line(QStringLiteral("English 9"));
    EXPECT_FALSE(english.weighted);
    EXPECT_EQ(english.letter + english.average, QStringLiteral("B89.5%"));
    EXPECT_EQ(english.change, 0.4);
    const CourseLineRow &pe = line(QStringLiteral("Physical Education 9"));
    EXPECT_EQ(pe.letter + pe.average, QStringLiteral("A95.0%"));
    // No change is an empty optional, not 0, so the page can tell it apart from a measured change
    // of zero.
    EXPECT_FALSE(pe.change.has_value());
    EXPECT_EQ(model.courses()->data(model.courses()->index(0), CourseLineList::HelpRole).toString(),
              QStringLiteral("Show every assignment in Honors Geometry"));

    // Seven courses: seven recent assignments.
    ASSERT_EQ(model.recent()->rowCount(), 7);
    EXPECT_TRUE(column<QString>(model.recent(), "copyText")
                    .contains(QStringLiteral("Project 2: Text Adventure — Not yet graded")));
    // Dividers stand between rows, so seven rows have six and the last has none.
    EXPECT_EQ(column<bool>(model.recent(), "divider").count(true), 6);

    EXPECT_TRUE(model.hasChanges());
    EXPECT_EQ(model.changes()->rowCount(), 4);
    EXPECT_EQ(column<bool>(model.changes(), "divider"), (QList<bool>{true, true, true, false}));

    const TrendChartModel *trend = model.trend();
    // Must hold before first() and last() are read, because both need a list that is not empty.
    ASSERT_EQ(trend->points().size(), 6);
    EXPECT_EQ(trend->points().first().date.date(), QDate(2025, 9, 10));
    EXPECT_EQ(trend->points().last().date.date(), QDate(2025, 10, 15));
    // The bounds are computed, so they are compared within a tiny tolerance. They span 5.0 points,
    // with the current 91.6 inside.
    EXPECT_NEAR(trend->lower(), 89.6, 1e-9);
    EXPECT_NEAR(trend->upper(), 94.6, 1e-9);
    EXPECT_FALSE(trend->hasGoal());

    // Every row of every list as the page reads it.
    EXPECT_TRUE(ModelSnapshot::matches(*model.tiles(), QStringLiteral("dashboard-sample-tiles")));
    EXPECT_TRUE(ModelSnapshot::matches(*model.courses(), QStringLiteral("dashboard-sample-courses")));
    EXPECT_TRUE(ModelSnapshot::matches(*model.recent(), QStringLiteral("dashboard-sample-recent")));
    EXPECT_TRUE(ModelSnapshot::matches(*model.changes(), QStringLiteral("dashboard-sample-changes")));
}

TEST_F(DashboardModelTest, GreetingFollowsTheHour)
{
    // The times sit on both sides of each switch: noon already counts as afternoon, 18:00 as
    // evening, and midnight as morning again.
    const QList<std::pair<QTime, QString>> cases{
        {{11, 59}, "Good morning"},  {{12, 0}, "Good afternoon"}, {{17, 59}, "Good afternoon"},
        {{18, 0}, "Good evening"},   {{0, 0}, "Good morning"},
    };
    for (const auto &[time, expected] : cases)
        EXPECT_EQ(DashboardModel::greeting(time), expected) << time.toString().toStdString();
}

TEST_F(DashboardModelTest, GpaDisplaySettingChoosesTheTilesAtOnce)
{
    attach(model);
    QSignalSpy columns(&model, &DashboardModel::tileColumnsChanged);
    // The order matters for the signal count at the end. The model starts with both GPAs and five
    // columns, goes to four, stays at four when one GPA replaces the other, and returns to five.
    const QList<std::tuple<QString, int, QString>> cases{
        {"weighted", 4, "Unweighted GPA"},
        {"unweighted", 4, "Weighted GPA"},
        {"both", 5, ""},
    };
    for (const auto &[display, count, missing] : cases) {
        // Writing the setting is the only step: no sync or recomputation follows, so the tiles
        // must react to the setting itself.
        AppSettings::setString(profile.profile().settings(), AppSettings::Key::gpaDisplay, display);
        const QList<QString> captions = column<QString>(model.tiles(), "tileCaption");
        EXPECT_EQ(captions.size(), count) << display.toStdString();
        EXPECT_EQ(model.tileColumns(), count) << display.toStdString();
        if (!missing.isEmpty())
            EXPECT_FALSE(captions.contains(missing)) << display.toStdString();
    }
    // Three settings give two signals, because going from weighted to unweighted keeps four
    // columns.
    EXPECT_EQ(columns.count(), 2);
}

TEST_F(DashboardModelTest, RecentCardShowsFiveOrOnePerCourse)
{
    AppData data;
    for (int i = 0; i < 12; ++i)
        data.assignments.append(
            assignment(QStringLiteral("Work %1").arg(i)).course(QStringLiteral("Art")).status(AssignmentStatus::graded));
    for (int i = 0; i < 3; ++i)
        data.courses.append(course(QStringLiteral("Course %1").arg(i)).average(90));
    // Three courses would allow three rows, but the card shows at least five when there is enough
    // work.
    EXPECT_EQ(DashboardModel::recentRows(data).size(), 5);
    for (int i = 3; i < 8; ++i)
        data.courses.append(course(QStringLiteral("Course %1").arg(i)).average(90));
    // Above five courses the number of courses sets the limit: eight courses give eight rows, Work
    // 0 to Work 7. The courses are not called Art, so it is their number that counts and not whose
    // work it is.
    const QList<RecentAssignmentRow> eight = DashboardModel::recentRows(data);
    ASSERT_EQ(eight.size(), 8);
    EXPECT_EQ(eight.last().title, QStringLiteral("Work 7"));

    // With less work than the limit the card shows what there is: two rows, not five.
    data.assignments = data.assignments.first(2);
    data.assignments[0].status = AssignmentStatus::missing;
    data.assignments[1].pointsEarned = 18;
    data.assignments[1].pointsPossible = 20;
    const QList<RecentAssignmentRow> two = DashboardModel::recentRows(data);
    ASSERT_EQ(two.size(), 2);
    EXPECT_TRUE(two[0].divider);
    EXPECT_FALSE(two[1].divider);
    // A missing assignment explains its state in the detail line, while the graded one below
    // copies its score.
    EXPECT_EQ(two[0].detail, QStringLiteral("Art · Marked missing in Genesis"));
    EXPECT_EQ(two[0].status, StatusBadgeValues::missing());
    EXPECT_EQ(two[1].copyText, QStringLiteral("Work 1 — 18 / 20"));
    EXPECT_EQ(two[1].status, StatusBadgeValues::graded());
}

// A course without a grade has no average to copy: "0.0%" on the clipboard would
// read as a failing grade. A graded course copies its average as it shows.
TEST_F(DashboardModelTest, UngradedCourseShowsNoLetterAndCopiesNothing)
{
    const QList<CourseLineRow> rows = DashboardModel::courseRows(
        {course(QStringLiteral("AP Art")).average(0), course(QStringLiteral("English 10")).average(85)}, {});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].letter.isEmpty());
    // The dash is for the eye only; the clipboard text of the same row is empty.
    EXPECT_EQ(rows[0].average, QStringLiteral("—"));
    EXPECT_EQ(rows[0].copyText, QString());
    // The level comes from the "AP" in the name and does not depend on a grade.
    EXPECT_TRUE(rows[0].weighted);
    EXPECT_TRUE(rows[0].divider);
    EXPECT_EQ(rows[1].copyText, QStringLiteral("85.0%"));
    EXPECT_FALSE(rows[1].divider);
}

TEST_F(DashboardModelTest, FiguresWithNoCourseBehindThemShowADash)
{
    attach(model);
    for (const OverallFigures::Case &c : OverallFigures::cases()) {
        // The cases go through the same attached model one after another, so a figure left over
        // from the case before would be caught.
        sync(c.data);
        // Joining the first three tiles into one string makes a failure show the overall average
        // and both GPAs together.
        EXPECT_EQ(QStringList(column<QString>(model.tiles(), "tileValue").first(3)).join(" | "),
                  QStringList({c.overall, c.weighted, c.unweighted}).join(" | "))
            << c.name;
    }
}

TEST_F(DashboardModelTest, ALevelChosenInTheSettingsWindowMarksTheLineAtOnce)
{
    // PE's level leaves both GPAs as they were, so no new data arrives.
    attach(model);
    const QString pe = QStringLiteral("Physical Education 9");
    // The line has to start unmarked, or the check at the end would pass without any change.
    ASSERT_FALSE(line(pe).weighted);
    CourseOverrides::setWeighted(profile.profile().settings(), true, pe);
    // The stored level reaches the page through this recomputation, so it follows the write to the
    // settings.
    store->recomputeGPA();
    EXPECT_TRUE(line(pe).weighted);
}

TEST_F(DashboardModelTest, NewDataReplacesEveryFigure)
{
    attach(model);
    AppData data;
    data.studentName = QStringLiteral("Jordan");
    data.courses = {course(QStringLiteral("Chemistry")).average(88)};
    // The new data has no assignments, changes or trend, so the lists filled by the sample student
    // must shrink and not keep old rows.
    sync(data);
    EXPECT_EQ(model.title(), QStringLiteral("Good afternoon, Jordan"));
    EXPECT_FALSE(model.hasChanges());
    EXPECT_EQ(model.changes()->rowCount(), 0);
    EXPECT_EQ(model.courses()->rowCount(), 1);
    EXPECT_EQ(model.recent()->rowCount(), 0);
    EXPECT_TRUE(model.trend()->empty());
}

TEST_F(DashboardModelTest, ActionsGoThroughTheNavigator)
{
    attach(model);
    model.openCourse(QStringLiteral("English 9"));
    EXPECT_EQ(navigator.openCourse(), QStringLiteral("English 9"));
    model.showReport();
    // The model asks the navigator to show the report, so the result is read there and not from
    // the model.
    EXPECT_TRUE(navigator.showingReport());
    EXPECT_EQ(model.reportHelp(), QStringLiteral("A one-page grade summary to print or save as a PDF (Ctrl+Shift+P)"));
}
