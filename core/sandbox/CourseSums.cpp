/*
 * Keeps running point totals for a course, overall and per category, and derives grades from them
 * on request. Adding and removing share one signed update, and the mode fixed at construction
 * decides which rows count. The overall grade uses the plain totals or, for a weighted course, the
 * category percentages.
 */
#include "sandbox/CourseSums.h"

namespace {
constexpr double kEpsilon = SandboxAssignment::epsilon;

std::optional<double> percentOf(const CourseSums::Points &points)
{
    // Written as a negated comparison so that NaN is rejected too, along with zero, negative and
    // tiny totals.
    if (!(points.possible > kEpsilon))
        return std::nullopt;
    return points.earned / points.possible * 100;
}
} // namespace

CourseSums::CourseSums(const Course &course, bool hypothetical, bool countMissingAsZero)
    : m_weights(course.categories)
    , m_weighted(course.isWeighted())
    , m_hypothetical(hypothetical)
    , m_countMissingAsZero(countMissingAsZero)
{
}

void CourseSums::add(const SandboxAssignment &row)
{
    shift(row, 1);
}

void CourseSums::remove(const SandboxAssignment &row)
{
    shift(row, -1);
}

void CourseSums::shift(const SandboxAssignment &row, double sign)
{
    // Removal repeats this test, so the row must be passed exactly as it was added, or the sums
    // keep a remainder.
    const std::optional<double> earned = row.countedEarned(m_hypothetical, m_countMissingAsZero);
    if (!earned)
        return;
    // x + (-y) is x - y exactly, so a removal is the plain difference.
    m_total.earned += sign * *earned;
    m_total.possible += sign * row.pointsPossible;
    // Creates a zeroed entry on first use. The entry stays after its last row is removed, and
    // percentOf then treats it as having no work.
    Points &category = m_categories[row.category];
    category.earned += sign * *earned;
    category.possible += sign * row.pointsPossible;
}

std::optional<double> CourseSums::grade() const
{
    if (!m_weighted)
        return percentOf(m_total);
    // Weights are rescaled to the categories that have counting work, so an empty
    // category neither helps nor hurts and the weights need not add up to 100.
    double weightedSum = 0;
    double weightSum = 0;
    for (auto it = m_weights.cbegin(); it != m_weights.cend(); ++it) {
        if (!(it.value() > 0))
            continue;
        const auto found = m_categories.constFind(it.key());
        if (found == m_categories.cend())
            continue;
        const std::optional<double> percent = percentOf(*found);
        if (!percent)
            continue;
        weightedSum += it.value() * *percent;
        weightSum += it.value();
    }
    if (!(weightSum > kEpsilon))
        return std::nullopt;
    // Weights 40 at 90% and 20 at 75% give (3600 + 1500) / 60 = 85.
    return weightedSum / weightSum;
}

std::optional<double> CourseSums::percent(const QString &category) const
{
    return percentOf(points(category));
}

CourseSums::Points CourseSums::points(const QString &category) const
{
    // Unlike the subscript in shift, value() adds no entry for an unknown category.
    return m_categories.value(category);
}

double CourseSums::activeWeight() const
{
    double active = 0;
    for (auto it = m_weights.cbegin(); it != m_weights.cend(); ++it) {
        // Same conditions as in grade(), so this sum matches the divisor used there.
        if (it.value() > 0 && points(it.key()).possible > kEpsilon)
            active += it.value();
    }
    return active;
}
