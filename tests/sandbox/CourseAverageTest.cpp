/*
 * Checks how a course average is worked out from its assignments, both by GradeMath::average and
 * by a GradeSandbox built on the same course and items. The two helpers build a Chemistry course
 * and single assignments, so each test differs only in weights, status and points. Results are
 * optional: a missing average is a result of its own, distinct from zero, and the tests
 * dereference only where a value is expected.
 */
#include "sandbox/GradeSandbox.h"
#include "school/GradeMath.h"
#include "support/GradeBuilders.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// An empty map gives a course averaged by total points. The fixed 80 is never an expected average
// for a whole course here, apart from the 8 of 10 row in RowRules.
Course weightedCourse(QMap<QString, double> weights)
{
    return TestData::course(QStringLiteral("Chemistry")).average(80).weights(std::move(weights));
}

Assignment item(const QString &category, AssignmentStatus status, std::optional<double> earned,
                std::optional<double> possible, const QString &course = QStringLiteral("Chemistry"))
{
    return TestData::assignment(category + QStringLiteral(" work"))
        .course(course)
        .category(category)
        .status(status)
        .points(earned, possible);
}

constexpr auto graded = AssignmentStatus::graded;
constexpr auto notGraded = AssignmentStatus::notGraded;
constexpr auto missing = AssignmentStatus::missing;

// Tests 45/50; Homework 9/10 and one missing of 10.
QList<Assignment> workedExample()
{
    // Tests stands at 90 %. Homework is 9 of 20, or 45 %, while the missing row counts as zero,
    // and 9 of 10 when it is left out.
    return {item("Tests", graded, 45, 50), item("Homework", graded, 9, 10), item("Homework", missing, std::nullopt, 10)};
}

} // namespace

TEST(CourseAverage, WorkedExample)
{
    const Course weighted = weightedCourse({{"Tests", 60}, {"Homework", 40}});
    // 0.6 x 90 + 0.4 x 45 = 54 + 18 = 72.
    EXPECT_DOUBLE_EQ(*GradeMath::average(weighted, workedExample()), 72);
    // Without weights the categories don't matter: 54 earned of 50 + 10 + 10 possible.
    EXPECT_NEAR(*GradeMath::average(weightedCourse({}), workedExample()), 54.0 / 70 * 100, 1e-12);

    GradeSandbox notCounted(weighted, workedExample(), false);
    // With the missing row left out both categories stand at 90, so the weights cannot change the
    // result.
    EXPECT_DOUBLE_EQ(*notCounted.actualGrade(), 90);
    EXPECT_DOUBLE_EQ(*notCounted.categoryPercent(QStringLiteral("Homework"), false), 90);
    GradeSandbox counted(weighted, workedExample(), true);
    EXPECT_DOUBLE_EQ(*counted.categoryPercent(QStringLiteral("Homework"), false), 45);
    EXPECT_DOUBLE_EQ(*counted.categoryPercent(QStringLiteral("Tests"), true), 90);
    // A category with neither rows nor weight has no percentage, rather than 0.
    EXPECT_FALSE(counted.categoryPercent(QStringLiteral("Labs"), false).has_value());
}

// What one row contributes, by status and mode.
TEST(CourseAverage, RowRules)
{
    const struct {
        const char *name;
        AssignmentStatus status;
        std::optional<double> earned;
        std::optional<double> possible;
        // Only the missing rows depend on this: the same 8 of 10 counts as 0 of 10 when true and
        // drops out when false.
        bool missingAsZero;
        std::optional<double> expected; // grade of a course holding only this row
    } cases[] = {
        {"graded", graded, 8, 10, true, 80},
        {"graded zero", graded, 0, 10, true, 0},
        {"graded without points", graded, std::nullopt, 10, true, std::nullopt},
        {"no possible points", graded, 8, 0, true, std::nullopt},
        {"absent possible points", graded, 8, std::nullopt, true, std::nullopt},
        {"tiny possible points", graded, 0, 1e-10, true, std::nullopt},
        {"not graded with points", notGraded, 8, 10, true, std::nullopt},
        {"missing as zero ignores points", missing, 8, 10, true, 0},
        {"missing left out", missing, 8, 10, false, std::nullopt},
        {"extra credit", graded, 12, 10, true, 120},
    };
    for (const auto &c : cases) {
        GradeSandbox sandbox(weightedCourse({}), {item("Tests", c.status, c.earned, c.possible)}, c.missingAsZero);
        EXPECT_EQ(sandbox.actualGrade(), c.expected) << c.name;
        // Nothing is overridden or made up, so both grades must agree on every row.
        EXPECT_EQ(sandbox.hypotheticalGrade(), c.expected) << c.name;
    }
}

TEST(CourseAverage, NoAssignmentsNoAverage)
{
    EXPECT_FALSE(GradeMath::average(weightedCourse({}), {}).has_value());
    EXPECT_FALSE(GradeMath::average(weightedCourse({{"Tests", 100}}), {}).has_value());
    GradeSandbox empty(weightedCourse({{"Tests", 100}}), {}, true);
    EXPECT_FALSE(empty.hypotheticalGrade().has_value());
}

TEST(CourseAverage, WeightsScaleToCategoriesWithWork)
{
    // The Tests row has no earned points, so its category has no counting work and its weight of
    // 60 drops out: 70 x 40 / 40 = 70.
    const QList<Assignment> items{item("Homework", graded, 7, 10), item("Tests", graded, std::nullopt, 50)};
    EXPECT_DOUBLE_EQ(*GradeMath::average(weightedCourse({{"Tests", 60}, {"Homework", 40}}), items), 70);
}

TEST(CourseAverage, ZeroWeightsAndForeignCategories)
{
    // Tests is 90 %, Labs 50 % and both together 14 of 20, or 70 %, so the result shows which rows
    // and which rule were used.
    const QList<Assignment> items{item("Tests", graded, 9, 10), item("Labs", graded, 5, 10)};
    // A zero or negative weight is ignored even with work.
    EXPECT_DOUBLE_EQ(*GradeMath::average(weightedCourse({{"Tests", 50}, {"Labs", 0}}), items), 90);
    // Quizzes has a usable weight but no work, and the other weights are ignored. The course still
    // counts as weighted, so there is no fall back to total points.
    EXPECT_FALSE(GradeMath::average(weightedCourse({{"Tests", -10}, {"Labs", 0}, {"Quizzes", 50}}), items).has_value());
    EXPECT_FALSE(GradeMath::average(weightedCourse({{"Quizzes", 100}}), items).has_value());
    // All weights zero: averaged by total points.
    EXPECT_DOUBLE_EQ(*GradeMath::average(weightedCourse({{"Tests", 0}, {"Labs", 0}}), items), 70);
}

TEST(CourseAverage, OnlyExactCourseNamesGiveRows)
{
    // Each near miss in the name earns 0 of 10. Letting in just one would pull the average from 90
    // down to 45.
    const QList<Assignment> items{item("Tests", graded, 9, 10), item("Tests", graded, 0, 10, "chemistry"),
                                  item("Tests", graded, 0, 10, "Chemistry "), item("Tests", graded, 0, 10, "AP Chemistry")};
    GradeSandbox sandbox(weightedCourse({}), items, true);
    EXPECT_EQ(sandbox.rows().size(), 1);
    EXPECT_DOUBLE_EQ(*sandbox.actualGrade(), 90);
}

TEST(CourseAverage, EmptyCategoryBecomesUncategorised)
{
    const QList<Assignment> items{item("", graded, 9, 10), item(" ", graded, 5, 10)};
    // The weight is keyed by the replacement name, so it reaches the first row only. The single
    // space is kept as a category of its own without weight, and its 50 % does not count.
    GradeSandbox sandbox(weightedCourse({{"Uncategorised", 50}}), items, true);
    ASSERT_EQ(sandbox.rows().size(), 2);
    EXPECT_EQ(sandbox.rows().at(0).category, QStringLiteral("Uncategorised"));
    EXPECT_EQ(sandbox.rows().at(1).category, QStringLiteral(" "));
    EXPECT_DOUBLE_EQ(*sandbox.actualGrade(), 90);
    EXPECT_FALSE(GradeMath::average(weightedCourse({{"Tests", 50}}), items).has_value());
}

TEST(CourseAverage, RowsCopyTheAssignment)
{
    // A missing assignment that still carries points shows that the copy keeps both, although
    // counting treats the row as a zero.
    const Assignment a = item("Tests", missing, 3, 10);
    GradeSandbox sandbox(weightedCourse({}), {a}, true);
    const SandboxAssignment row = sandbox.rows().at(0);
    // Rows get ids of their own, so a row is looked up by the row's id and not by the
    // assignment's.
    EXPECT_NE(row.id, a.id);
    EXPECT_FALSE(row.id.isNull());
    EXPECT_EQ(row.title, a.title);
    EXPECT_EQ(row.pointsPossible, 10);
    EXPECT_EQ(row.realEarned, 3);
    EXPECT_EQ(row.status, missing);
    EXPECT_FALSE(row.overrideEarned.has_value());
    EXPECT_EQ(sandbox.version(), 0);
}
