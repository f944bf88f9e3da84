#include "school/GradeMath.h"
#include "support/GradeBuilders.h"

#include <gtest/gtest.h>

using CVRGrading::Letter;
using Outcome = GradeMath::Requirement::Outcome;

namespace {

Course course(QMap<QString, double> weights = {})
{
    return TestData::course(QStringLiteral("Geometry")).average(80).weights(std::move(weights));
}

Assignment graded(double earned, double possible, const QString &category = QStringLiteral("Tests"))
{
    return TestData::assignment().course(QStringLiteral("Geometry")).category(category).graded(earned, possible);
}

QList<Outcome> outcomes(const QList<GradeMath::Requirement> &lines)
{
    QList<Outcome> taken;
    for (const auto &line : lines)
        taken.append(line.outcome);
    return taken;
}

} // namespace

TEST(Requirements, LinesFollowTheLetterCutoffs)
{
    const auto lines = GradeMath::requirements(course(), {graded(95, 100)}, QStringLiteral("Tests"), 10);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(0), (GradeMath::Requirement{Letter::a, 90, Outcome::needs(4)}));
    EXPECT_EQ(lines.at(1), (GradeMath::Requirement{Letter::b, 80, Outcome::secured()}));
    EXPECT_EQ(lines.at(2).letter, Letter::c);
    EXPECT_EQ(lines.at(3).cutoff, 60);
}

TEST(Requirements, NeededScores)
{
    const struct {
        const char *name;
        QList<Assignment> items;
        double possible;
        QList<Outcome> expected;
    } cases[] = {
        // Exactly 4 needed; the search ends just above it, and 4 is the answer, not 4.5.
        {"95 of 100", {graded(95, 100)}, 10,
         {Outcome::needs(4), Outcome::secured(), Outcome::secured(), Outcome::secured()}},
        {"no graded work", {}, 10,
         {Outcome::needs(9), Outcome::needs(8), Outcome::needs(7), Outcome::needs(6)}},
        // 5.8 needed for an A: the next half point up.
        {"95 of 100, 12 possible", {graded(95, 100)}, 12,
         {Outcome::needs(6), Outcome::secured(), Outcome::secured(), Outcome::secured()}},
        // 5 is the first midpoint and hits the cutoff exactly.
        {"85 of 90", {graded(85, 90)}, 10,
         {Outcome::needs(5.0), Outcome::secured(), Outcome::secured(), Outcome::secured()}},
        // 10.27 needed for an A: the next half point up is past the points
        // possible, which reach the cutoff themselves.
        {"8 of 10, 10.3 possible", {graded(8, 10)}, 10.3,
         {Outcome::needs(10.3), Outcome::needs(8.5), Outcome::needs(6.5), Outcome::needs(4.5)}},
        // Work worth less than half a point: the whole of it, not 0.5.
        {"no graded work, 0.25 possible", {}, 0.25,
         {Outcome::needs(0.25), Outcome::needs(0.25), Outcome::needs(0.25), Outcome::needs(0.25)}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(outcomes(GradeMath::requirements(course(), c.items, QStringLiteral("Tests"), c.possible)), c.expected)
            << c.name;
}

TEST(Requirements, OutOfReachReportsTheBestAverage)
{
    const auto lines = GradeMath::requirements(course(), {graded(50, 100)}, QStringLiteral("Tests"), 10);
    const double best = 60.0 / 110 * 100;
    for (const auto &line : lines)
        EXPECT_EQ(line.outcome, Outcome::outOfReach(best));
    EXPECT_NEAR(best, 54.545, 1e-3);
}

TEST(Requirements, NoPossiblePointsNoAnswer)
{
    EXPECT_TRUE(GradeMath::requirements(course(), {graded(8, 10)}, QStringLiteral("Tests"), 0).isEmpty());
    EXPECT_TRUE(GradeMath::requirements(course(), {graded(8, 10)}, QStringLiteral("Tests"), -5).isEmpty());
}

TEST(Requirements, WeightedCourseIgnoresForeignCategory)
{
    const Course weighted = course({{"Tests", 70}, {"Homework", 30}});
    // Foreign category: the average stays 85, so A is out of reach and the rest secured.
    EXPECT_EQ(outcomes(GradeMath::requirements(weighted, {graded(85, 100)}, QStringLiteral("Projects"), 10)),
              (QList<Outcome>{Outcome::outOfReach(85), Outcome::secured(), Outcome::secured(), Outcome::secured()}));
    // No category with work at all: both averages are 0.
    EXPECT_EQ(outcomes(GradeMath::requirements(weighted, {graded(85, 100, "Labs")}, QStringLiteral("Projects"), 10)),
              QList<Outcome>(4, Outcome::outOfReach(0)));
    // A weight key: the next test alone decides Tests, Homework has no work.
    EXPECT_EQ(GradeMath::requirements(weighted, {}, QStringLiteral("Tests"), 20).at(0).outcome, Outcome::needs(18));
}

TEST(Impact, DifferenceWithAndWithoutTheAssignment)
{
    const Assignment perfect = graded(10, 10);
    const QList<Assignment> items{graded(70, 90), perfect};
    EXPECT_DOUBLE_EQ(*GradeMath::impact(perfect, course(), items), 80.0 - 70.0 / 90 * 100);

    Assignment missing = graded(0, 10);
    missing.status = AssignmentStatus::missing;
    missing.pointsEarned.reset();
    EXPECT_LT(*GradeMath::impact(missing, course(), {graded(70, 90), missing}), 0);

    Assignment ungraded = graded(10, 10);
    ungraded.pointsEarned.reset();
    EXPECT_DOUBLE_EQ(*GradeMath::impact(ungraded, course(), {graded(70, 90), ungraded}), 0);
    EXPECT_DOUBLE_EQ(*GradeMath::impact(graded(1, 10), course(), items), 0);
}

TEST(Impact, AbsentWhenNotGradedOrNoAverage)
{
    Assignment notGraded = graded(9, 10);
    notGraded.status = AssignmentStatus::notGraded;
    EXPECT_FALSE(GradeMath::impact(notGraded, course(), {graded(5, 10), notGraded}).has_value());

    Assignment noPoints = graded(9, 10);
    noPoints.pointsPossible.reset();
    EXPECT_FALSE(GradeMath::impact(noPoints, course(), {graded(5, 10), noPoints}).has_value());

    const Assignment only = graded(9, 10);
    EXPECT_FALSE(GradeMath::impact(only, course(), {only}).has_value());
    // Every item sharing the id is removed.
    EXPECT_FALSE(GradeMath::impact(only, course(), {only, only}).has_value());
}

TEST(CategoryKey, MapsPortalWordingToWeightKeys)
{
    const QMap<QString, double> weights{{"Tests", 50}, {"Homework", 30}, {"Quizzes", 20}};
    const std::pair<const char *, const char *> cases[] = {
        {"Tests", "Tests"}, {"tests & quizzes", "Tests"}, {"Home", "Homework"}, {"homework", "Homework"},
        {"Projects", "Projects"}, {"", ""},
    };
    for (const auto &[name, expected] : cases)
        EXPECT_EQ(GradeMath::categoryKey(QString::fromUtf8(name), weights), QString::fromUtf8(expected)) << name;
    EXPECT_EQ(GradeMath::categoryKey(QStringLiteral("homework"), {}), QStringLiteral("homework"));
    // The empty key begins every name and sorts first.
    EXPECT_EQ(GradeMath::categoryKey(QStringLiteral("Labs"), {{"", 10}, {"Tests", 90}}), QString());
}
