/*
 * Checks the goals card: picking a letter for a course, storing the choice and showing how far the
 * average is from the cutoff. Goals live in one setting as a JSON object from course name to
 * letter, and the model's rows combine that map with the graded courses in the store. The tests
 * change either side, through setGoal, the raw setting or a sync, and read back the rows, the hint
 * and the stored text. The rules for status and rows are also checked directly, without a store.
 */
#include "support/GradeBuilders.h"
#include "support/GradeStoreTest.h"

#include "settings/AppSettings.h"
#include "views/dashboard/GoalsModel.h"

namespace {

using TestData::course;

class GoalsModelTest : public GradeStoreTest
{
protected:
    // Reads the raw setting and not the model's view of it, so the exact JSON is checked.
    QString stored() { return AppSettings::stringValue(profile.profile().settings(), AppSettings::Key::goals); }

    // Gives a copy as it stands now, so call it again after each setGoal. An unknown name records
    // a failure and returns an empty row.
    GoalRow row(const QString &name)
    {
        for (const GoalRow &r : model.rows()->rows()) {
            if (r.name == name)
                return r;
        }
        ADD_FAILURE() << "no row for " << name.toStdString();
        return {};
    }

    GoalsModel model;
};

} // namespace

TEST_F(GoalsModelTest, SettingGoalsStoresSortedJsonAndShowsHowFarToGo)
{
    check(model.rows());
    attach(model);
    EXPECT_TRUE(model.showsHint());
    EXPECT_EQ(model.hint(), QStringLiteral("Pick a goal for any class and Brevant shows how close you are."));
    EXPECT_EQ(model.rows()->rowCount(), 7);
    EXPECT_EQ(row(QStringLiteral("English 9")).divider, true);
    EXPECT_EQ(model.rows()->rows().last().divider, false);
    EXPECT_EQ(model.rows()->data(model.rows()->index(0), GoalRowList::MenuTitleRole), QStringLiteral("Set goal"));

    // English is set first and Biology second, yet the stored object lists Biology first: keys are
    // sorted by name, not by the order of choice.
    model.setGoal(QStringLiteral("English 9"), QStringLiteral("B"));
    model.setGoal(QStringLiteral("Biology Honors"), QStringLiteral("A"));
    EXPECT_EQ(stored(), QStringLiteral(R"({"Biology Honors":"A","English 9":"B"})"));
    EXPECT_FALSE(model.showsHint());
    EXPECT_EQ(row(QStringLiteral("English 9")).status, (GoalStatus{true, QStringLiteral("On track")}));

    model.setGoal(QStringLiteral("English 9"), QStringLiteral("A"));
    model.setGoal(QStringLiteral("Spanish 2"), QStringLiteral("A"));
    // The A cutoff is 90, so 89.5 leaves 0.5 to go. The same average was on track for a B, which
    // needs 80.
    EXPECT_EQ(row(QStringLiteral("English 9")).status, (GoalStatus{false, QStringLiteral("0.5 to go")}));
    EXPECT_EQ(row(QStringLiteral("Spanish 2")).status, (GoalStatus{false, QStringLiteral("5.4 to go")}));
    // Finds the row by comparing whole rows, so it is looked up after the last goal change, when
    // its contents match the list.
    const int english = int(model.rows()->rows().indexOf(row(QStringLiteral("English 9"))));
    EXPECT_EQ(model.rows()->data(model.rows()->index(english), GoalRowList::MenuTitleRole), QStringLiteral("Goal: A"));
    EXPECT_EQ(model.rows()->data(model.rows()->index(english), GoalRowList::MenuHelpRole),
              QStringLiteral("Goal for English 9"));

    // Clearing a course without a goal keeps the map; clearing them all stores "{}".
    model.setGoal(QStringLiteral("World History"), QString());
    EXPECT_EQ(stored(), QStringLiteral(R"({"Biology Honors":"A","English 9":"A","Spanish 2":"A"})"));
    for (const QString &name : {"Biology Honors", "English 9", "Spanish 2"})
        model.setGoal(name, QString());
    EXPECT_EQ(stored(), QStringLiteral("{}"));
    EXPECT_TRUE(model.showsHint());
}

TEST_F(GoalsModelTest, StatusAgainstTheCutoff)
{
    EXPECT_EQ(GoalStatus::of(88.0, 80), (GoalStatus{true, QStringLiteral("On track")}));
    // Reaching the cutoff exactly is enough.
    EXPECT_EQ(GoalStatus::of(80.0, 80), (GoalStatus{true, QStringLiteral("On track")}));
    // The decision uses the unrounded average: 79.96 is 0.04 short, which prints as 0.0 but is
    // still not on track.
    EXPECT_EQ(GoalStatus::of(79.96, 80), (GoalStatus{false, QStringLiteral("0.0 to go")}));
    EXPECT_EQ(GoalStatus::of(77.57, 80), (GoalStatus{false, QStringLiteral("2.4 to go")}));
    EXPECT_EQ(GoalMenu::choices(), (QStringList{"A (90%+)", "B (80%+)", "C (70%+)", "D (60%+)"}));
    // The letters stand in the same order as the choices above, so a position in one list fits the
    // other.
    EXPECT_EQ(GoalMenu::letters(), (QStringList{"A", "B", "C", "D"}));
}

TEST_F(GoalsModelTest, UngradedCoursesHaveNoRowAndUnknownLettersNoStatus)
{
    const QMap<QString, QString> goals{{"Art", "A"}, {"Chemistry", "E"}, {"Latin", "B"}};
    const QList<GoalRow> rows = GoalsModel::rowsFor(
        {course(QStringLiteral("Art")).average(0), course(QStringLiteral("Chemistry")).average(85),
         course(QStringLiteral("Latin")).average(70)},
        goals);
    // Art has a goal but no grade, so it gets no row. The size must hold before the rows are read
    // by index.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].name, QStringLiteral("Chemistry"));
    EXPECT_EQ(rows[0].goal, QStringLiteral("E"));
    // "E" has no cutoff to measure against, so the goal is shown without a status.
    EXPECT_FALSE(rows[0].status.has_value());
    EXPECT_TRUE(rows[0].divider);
    // An average of 70 against the B cutoff of 80.
    EXPECT_EQ(rows[1].status, (GoalStatus{false, QStringLiteral("10.0 to go")}));
    EXPECT_FALSE(rows[1].divider);
    EXPECT_EQ(GoalMenu::title(QStringLiteral("E")), QStringLiteral("Goal: E"));
}

TEST_F(GoalsModelTest, ANewSchoolYearWithoutGradesShowsTheHintDespiteLastYearsGoals)
{
    AppSettings::setString(profile.profile().settings(), AppSettings::Key::goals,
                           QStringLiteral(R"({"AP Biology":"A","Algebra 2 Honors":"A"})"));
    // Starts from the sample data and replaces just the courses, so the rest of the student stays
    // as it was.
    AppData september = store->data();
    september.courses = {course(QStringLiteral("AP Biology")).average(0),
                         course(QStringLiteral("Precalculus Honors")).average(0)};
    sync(september);
    attach(model);
    EXPECT_EQ(model.rows()->rowCount(), 0);
    // The hint depends on goals of courses that have a row, not on whether the stored map is
    // empty.
    EXPECT_TRUE(model.showsHint());

    // The first grade brings its row, with last year's goal for a course of the same name.
    september.courses[0].average = 86;
    sync(september);
    ASSERT_EQ(model.rows()->rowCount(), 1);
    EXPECT_FALSE(model.showsHint());
    // The A goal was in the setting all along; 90 less the new average of 86 gives 4.0.
    EXPECT_EQ(row(QStringLiteral("AP Biology")).status, (GoalStatus{false, QStringLiteral("4.0 to go")}));
}

TEST_F(GoalsModelTest, UnreadableGoalsReadAsNoneAndTheNextChangeWritesAFreshMap)
{
    AppSettings::setString(profile.profile().settings(), AppSettings::Key::goals, QStringLiteral("{not json"));
    attach(model);
    EXPECT_TRUE(model.showsHint());
    // The broken text cannot be merged with, so the new map holds this one goal and replaces it.
    model.setGoal(QStringLiteral("English 9"), QStringLiteral("C"));
    EXPECT_EQ(stored(), QStringLiteral(R"({"English 9":"C"})"));
    model.openCourse(QStringLiteral("English 9"));
    EXPECT_EQ(navigator.openCourse(), QStringLiteral("English 9"));
}
