/*
 * Compares GradeMath's averages, requirements and impacts, and the grades and category sums of a
 * GradeSandbox, with a slow reference that adds everything up afresh. Each entry of kDataSets is
 * turned into a course by courseOf and into seeded random items by itemsOf, and both sides get the
 * same input. Most comparisons are exact to the last bit, so the order in which the reference adds
 * its numbers is part of what is tested. Only impacts on decimal scores are allowed a small
 * tolerance. The last test works on CourseSums directly, adding rows and taking them out again.
 */
#include "sandbox/GradeSandbox.h"
#include "school/GradeMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

// The running sums must give what the row-by-row algorithm gave before them. The
// reference below is that algorithm as it was: every category's rows picked out and
// added up afresh, a whole sandbox for every average, the requirement search on a
// sandbox with the made-up row "Next" appended.
namespace {

// Holds no state: every function rebuilds its rows and sums from its arguments, so no result can
// depend on an earlier call.
struct Reference {
    struct Points {
        double earned = 0;
        double possible = 0;
    };

    // Adds in row order, since floating point sums can change in the last bit with the order and
    // the tests compare with EXPECT_EQ.
    static Points sum(const QList<SandboxAssignment> &rows, bool hypothetical, bool zeroes)
    {
        Points points;
        for (const SandboxAssignment &row : rows) {
            // A row that doesn't count gives no value here and must leave the possible points
            // alone too. A counted zero does give a value, so it adds 0 earned and its full
            // possible points.
            if (const auto earned = row.countedEarned(hypothetical, zeroes)) {
                points.earned += *earned;
                points.possible += row.pointsPossible;
            }
        }
        return points;
    }

    static QList<SandboxAssignment> rowsIn(const QList<SandboxAssignment> &rows, const QString &category)
    {
        QList<SandboxAssignment> taken;
        for (const SandboxAssignment &row : rows) {
            if (row.category == category)
                taken.append(row);
        }
        return taken;
    }

    // Gives no value when nothing counts. A weighted course averages the category percentages by
    // weight, any other course divides total earned by total possible points.
    static std::optional<double> grade(const Course &course, const QList<SandboxAssignment> &rows, bool hypothetical,
                                       bool zeroes = true)
    {
        if (!course.isWeighted()) {
            if (rows.isEmpty())
                return std::nullopt;
            const Points points = sum(rows, hypothetical, zeroes);
            // Written as a negated comparison so that NaN is turned away along with sums too small
            // to divide by.
            if (!(points.possible > 1e-9))
                return std::nullopt;
            return points.earned / points.possible * 100;
        }
        double weightedSum = 0;
        double weightSum = 0;
        for (auto it = course.categories.cbegin(); it != course.categories.cend(); ++it) {
            // Zero and negative weights add to neither sum, even when the category has work.
            if (!(it.value() > 0))
                continue;
            const QList<SandboxAssignment> in = rowsIn(rows, it.key());
            if (in.isEmpty())
                continue;
            const Points points = sum(in, hypothetical, zeroes);
            // A category whose rows don't count is skipped before its weight is added, so the
            // other weights are scaled up. With weights 60 and 40 and work only in the second at
            // 70 %, the result is 2800 / 40 = 70.
            if (!(points.possible > 1e-9))
                continue;
            weightedSum += it.value() * (points.earned / points.possible * 100);
            weightSum += it.value();
        }
        if (!(weightSum > 1e-9))
            return std::nullopt;
        return weightedSum / weightSum;
    }

    // Takes the rows of exactly this course, in item order. Their ids are new on every call and
    // play no part in the sums.
    static QList<SandboxAssignment> rows(const Course &course, const QList<Assignment> &items)
    {
        QList<SandboxAssignment> built;
        for (const Assignment &a : items) {
            if (a.course == course.name)
                built.append(SandboxAssignment::of(a, QUuid::createUuid()));
        }
        return built;
    }

    // Looks at real scores only and leaves zeroes at its default, so missing work counts as zero.
    // The requirement search below relies on the same default.
    static std::optional<double> average(const Course &course, const QList<Assignment> &items)
    {
        return grade(course, rows(course, items), false);
    }

    // Gives one line for each letter cutoff, in the order of GradeMath::cutoffs(), telling what a
    // new assignment worth the given points must earn. The average can only rise with the earned
    // points, so the averages at zero and at full points settle the easy cases and the rest can be
    // searched by halving.
    static QList<GradeMath::Requirement> requirements(const Course &course, const QList<Assignment> &items,
                                                      const QString &category, double possible)
    {
        using Outcome = GradeMath::Requirement::Outcome;
        if (!(possible > 0))
            return {};
        // The made-up row has no status and counts only in hypothetical mode, which is why grade
        // is called with true. A course without any average is taken as 0 here, so the comparisons
        // with the cutoffs always have a number.
        const auto averageWith = [&](double earned) {
            QList<SandboxAssignment> all = rows(course, items);
            all.append(SandboxAssignment{QUuid::createUuid(), QStringLiteral("Next"), category, possible, earned,
                                         std::nullopt, std::nullopt});
            return grade(course, all, true).value_or(0);
        };
        const double low = averageWith(0);
        const double high = averageWith(possible);
        QList<GradeMath::Requirement> lines;
        for (const GradeMath::LetterTarget &target : GradeMath::cutoffs()) {
            GradeMath::Requirement line{target.letter, target.cutoff, Outcome::secured()};
            // Tested before the out-of-reach case: a cutoff that is met even with zero points
            // needs nothing.
            if (target.cutoff <= low) {
                line.outcome = Outcome::secured();
            } else if (high < target.cutoff) {
                line.outcome = Outcome::outOfReach(high);
            } else {
                double lo = 0;
                double hi = possible;
                // Throughout the loop hi reaches the cutoff and lo does not. Forty halvings shrink
                // the range to possible / 2^40, about 1e-10 for 100 points.
                for (int step = 0; step < 40; ++step) {
                    const double mid = (hi + lo) * 0.5;
                    if (target.cutoff <= averageWith(mid))
                        hi = mid;
                    else
                        lo = mid;
                }
                // Rounds up to the next half point, so 7.2 becomes ceil(14.4) / 2 = 7.5.
                double needed = std::ceil(2 * hi) / 2;
                // The search ends at or slightly above the true bound, so an exact 7.5 may arrive
                // as 7.5000000001 and be rounded up to 8. Trying half a point less brings it back
                // to 7.5. The first condition keeps the result above zero.
                if (needed > 0.5 && target.cutoff <= averageWith(needed - 0.5))
                    needed -= 0.5;
                // Rounding up can pass the top score: with 10.3 possible points a need of 10.2
                // becomes 10.5 and is cut back to 10.3.
                line.outcome = Outcome::needs(std::min(needed, possible));
            }
            lines.append(line);
        }
        return lines;
    }

    // The average with the assignment minus the average without it, so a positive result means
    // that it lifts the grade. There is no value if either average is absent, for instance when it
    // is the only counting row.
    static std::optional<double> impact(const Assignment &assignment, const Course &course,
                                        const QList<Assignment> &items)
    {
        if (assignment.status == AssignmentStatus::notGraded)
            return std::nullopt;
        if (!assignment.pointsPossible || !(*assignment.pointsPossible > 0))
            return std::nullopt;
        const auto with = average(course, items);
        if (!with)
            return std::nullopt;
        QList<Assignment> others = items;
        // Matches by id, so every item sharing the id goes, not just the one asked about.
        others.removeIf([&](const Assignment &a) { return a.id == assignment.id; });
        const auto without = average(course, others);
        if (!without)
            return std::nullopt;
        return *with - *without;
    }
};

// Projects has no weight in any data set, while Quizzes, which is weighted in one of them, is
// never drawn. Together they cover work without weight and weight without work.
const QStringList kCategories{"Tests", "Homework", "Labs", "", "Projects"};

struct DataSet {
    const char *name;
    QMap<QString, double> weights;
    // Scores in whole and half points only: every sum is exact, so removing a row by
    // subtraction gives the very same bits as adding up the others.
    bool halfPoints;
    int count;
    // Fixes the drawn scores, categories and statuses. The ids come from createUuid and differ
    // from run to run.
    unsigned seed;
};

// A course's items drawn at random but reproducibly: every status, scores above the
// possible points, rows without possible points, foreign and empty categories, rows of
// another course and pairs of rows sharing an id.
QList<Assignment> itemsOf(const DataSet &set)
{
    std::mt19937 random(set.seed);
    // n must be above zero, as it is the divisor of the remainder.
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const auto score = [&](double top) {
        // Both forms can go past the top score. For 10 points the first gives 0 to 11 in half
        // points, the second 0 to about 13 in hundredths.
        return set.halfPoints ? pick(int(top * 2) + 3) * 0.5 : pick(int(top * 100) + 300) / 100.0 + 0.01 * pick(3);
    };
    QList<Assignment> items;
    for (int i = 0; i < set.count; ++i) {
        Assignment a;
        // Rows 5, 22, 39 and so on take the id of a randomly chosen earlier row.
        a.id = i % 17 == 5 && !items.isEmpty() ? items.at(pick(int(items.size()))).id : QUuid::createUuid();
        a.title = QStringLiteral("Work %1").arg(i);
        // Rows 7, 30, 53 and so on belong to a course whose name merely begins with the tested
        // one.
        a.course = i % 23 == 7 ? QStringLiteral("Chemistry II") : QStringLiteral("Chemistry");
        a.category = kCategories.at(pick(int(kCategories.size())));
        a.status = std::array{AssignmentStatus::graded, AssignmentStatus::graded, AssignmentStatus::graded,
                              AssignmentStatus::missing, AssignmentStatus::notGraded}[pick(5)];
        // About one row in twenty has no possible points and as many have zero. The rest get 5 to
        // 100 whole points, or 5.00 to 100.99 with decimals.
        const int kind = pick(20);
        if (kind == 0)
            a.pointsPossible.reset();
        else if (kind == 1)
            a.pointsPossible = 0;
        else
            a.pointsPossible = set.halfPoints ? double(5 + pick(96)) : 5 + pick(9600) / 100.0;
        // About one row in eight stays without earned points, whatever its status. Where possible
        // points are absent the score is drawn as if out of 10.
        if (pick(8) != 0)
            a.pointsEarned = score(a.pointsPossible.value_or(10));
        items.append(a);
    }
    return items;
}

const DataSet kDataSets[] = {
    {"points, half points", {}, true, 60, 1},
    {"points, decimals", {}, false, 60, 2},
    {"weighted, half points", {{"Tests", 50}, {"Homework", 30}, {"Labs", 20}}, true, 80, 3},
    {"weighted, decimals", {{"Tests", 45.5}, {"Homework", 30}, {"Labs", 24.5}}, false, 80, 4},
    {"weighted with zero and empty keys", {{"Tests", 60}, {"Homework", 0}, {"", 40}}, false, 50, 5},
    {"weights summing to zero", {{"Tests", 0}, {"Homework", 0}}, true, 40, 6},
    {"only foreign weights", {{"Quizzes", 100}}, false, 30, 7},
    {"one row", {{"Tests", 100}}, false, 1, 8},
    {"no rows", {{"Tests", 100}}, true, 0, 9},
    {"large, decimals", {{"Tests", 50}, {"Homework", 30}, {"Labs", 20}}, false, 400, 10},
};

// Sets only the name and the weights, the two parts of a course that the reference reads.
Course courseOf(const DataSet &set)
{
    Course c;
    c.name = QStringLiteral("Chemistry");
    c.categories = set.weights;
    return c;
}

} // namespace

TEST(CourseSums, AverageAndRequirementsEqualTheRowByRowAlgorithm)
{
    for (const DataSet &set : kDataSets) {
        const Course course = courseOf(set);
        const QList<Assignment> items = itemsOf(set);
        EXPECT_EQ(GradeMath::average(course, items), Reference::average(course, items)) << set.name;
        for (const QString &category : {QStringLiteral("Tests"), QStringLiteral("Labs"), QStringLiteral("Quizzes")}) {
            // 10.3 is no multiple of a half, so it reaches the final cap in the search. 1e-10
            // passes the check for positive points yet is too small to make a category count by
            // itself.
            for (const double possible : {10.0, 37.5, 10.3, 100.0, 1e-10}) {
                EXPECT_EQ(GradeMath::requirements(course, items, category, possible),
                          Reference::requirements(course, items, category, possible))
                    << set.name << ", " << qPrintable(category) << ", " << possible;
            }
        }
    }
}

TEST(CourseSums, ImpactEqualsTheAverageWithoutTheRow)
{
    for (const DataSet &set : kDataSets) {
        const Course course = courseOf(set);
        const QList<Assignment> items = itemsOf(set);
        // Results come in item order, one for each item, including those without an impact.
        const QList<std::optional<double>> all = GradeMath::impacts(course, items);
        ASSERT_EQ(all.size(), items.size()) << set.name;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const std::optional<double> expected = Reference::impact(items.at(i), course, items);
            const std::optional<double> one = GradeMath::impact(items.at(i), course, items);
            // Stops the test on a mismatch, because both values are dereferenced below.
            ASSERT_EQ(one.has_value(), expected.has_value()) << set.name << ", row " << i;
            // The batch and the single call must agree exactly, even on decimal scores where both
            // may differ slightly from the reference.
            EXPECT_EQ(all.at(i), one) << set.name << ", row " << i;
            if (!expected)
                continue;
            if (set.halfPoints)
                EXPECT_EQ(*one, *expected) << set.name << ", row " << i;
            else
                EXPECT_NEAR(*one, *expected, 1e-9) << set.name << ", row " << i;
        }
        // An assignment that is not among the items moves nothing.
        Assignment stranger = itemsOf({"", {}, true, 1, 99}).at(0);
        // Graded with 10 possible points, the stranger passes the early checks of impact. What is
        // left is removing an id that no item has, which gives 0, or no value when the course has
        // no average.
        stranger.status = AssignmentStatus::graded;
        stranger.pointsPossible = 10;
        EXPECT_EQ(GradeMath::impact(stranger, course, items),
                  Reference::impact(stranger, course, items)) << set.name;
    }
}

TEST(CourseSums, SandboxGradesEqualTheRowByRowAlgorithm)
{
    for (const DataSet &set : kDataSets) {
        const Course course = courseOf(set);
        for (const bool zeroes : {true, false}) {
            GradeSandbox sandbox(course, itemsOf(set), zeroes);
            // What-if scores on every third real row, made-up rows in a known and a foreign category.
            for (qsizetype i = 0; i < sandbox.rows().size(); i += 3)
                sandbox.setOverride(sandbox.rows().at(i).id, 0.5 * double(i % 21));
            sandbox.addHypothetical(QStringLiteral("Extra"), QStringLiteral("Tests"), 8.25, 10);
            // This row ends up without points: clearing the score of a made-up row leaves it
            // counting as 0 of 5 in the hypothetical grade.
            const QUuid blank = sandbox.addHypothetical(QString(), QStringLiteral("Other"), 0, 5);
            sandbox.setOverride(blank, std::nullopt);

            // Taken after all changes, so the reference adds up the final rows while the sandbox
            // has gone through each step.
            const QList<SandboxAssignment> rows = sandbox.rows();
            for (const bool hypothetical : {false, true}) {
                EXPECT_EQ(hypothetical ? sandbox.hypotheticalGrade() : sandbox.actualGrade(),
                          Reference::grade(course, rows, hypothetical, zeroes))
                    << set.name << ", hypothetical " << hypothetical << ", zeroes " << zeroes;
                for (const QString &category : sandbox.categories()) {
                    const Reference::Points points =
                        Reference::sum(Reference::rowsIn(rows, category), hypothetical, zeroes);
                    const CategoryStats stats = sandbox.stats(category);
                    const auto &shown = hypothetical ? stats.hypotheticalPoints : stats.actualPoints;
                    // Exact even for decimal scores: changing a row must not leave rounding behind
                    // in the sandbox's category sums.
                    EXPECT_EQ(shown.earned, points.earned) << set.name << ", " << qPrintable(category);
                    EXPECT_EQ(shown.possible, points.possible) << set.name << ", " << qPrintable(category);
                    const std::optional<double> percent =
                        points.possible > 1e-9 ? std::optional(points.earned / points.possible * 100) : std::nullopt;
                    EXPECT_EQ(sandbox.categoryPercent(category, hypothetical), percent)
                        << set.name << ", " << qPrintable(category);
                }
            }
        }
    }
}

TEST(CourseSums, RemovingEveryRowLeavesNothingThatCounts)
{
    Course course;
    course.name = QStringLiteral("Chemistry");
    course.categories = {{"Tests", 60}, {"Homework", 40}};
    const QList<Assignment> items = itemsOf({"", {}, false, 50, 11});
    CourseSums sums(course, false, true);
    for (const Assignment &a : items)
        sums.add(SandboxAssignment::of(a));
    // Each row is built again from its assignment, so removal has to work with an equal row and
    // not the very object that was added.
    for (const Assignment &a : items)
        sums.remove(SandboxAssignment::of(a));
    // Decimal scores leave rounding dust far below the threshold of a counting sum.
    EXPECT_FALSE(sums.grade().has_value());
    EXPECT_FALSE(sums.percent(QStringLiteral("Tests")).has_value());
    // Compared exactly: a category whose points have shrunk to dust must take its whole weight out
    // of the active sum.
    EXPECT_EQ(sums.activeWeight(), 0);
}
