#include "school/GradeMath.h"

#include "sandbox/GradeSandbox.h"

#include <cmath>

namespace GradeMath {

std::optional<double> average(const Course &course, const QList<Assignment> &items)
{
    return GradeSandbox(course, items, true).actualGrade();
}

QString categoryKey(const QString &name, const QMap<QString, double> &weights)
{
    if (weights.isEmpty() || weights.contains(name))
        return name;
    // The assignment list and the summary page word categories differently
    // ("Tests & Quizzes" against "Tests"), so a prefix either way is a match.
    const QString n = name.toLower();
    if (n.isEmpty())
        return name;
    for (auto it = weights.cbegin(); it != weights.cend(); ++it) {
        const QString m = it.key().toLower();
        if (m.startsWith(n) || n.startsWith(m))
            return it.key();
    }
    return name;
}

QList<LetterTarget> cutoffs()
{
    using CVRGrading::Letter;
    return {{Letter::a, 90}, {Letter::b, 80}, {Letter::c, 70}, {Letter::d, 60}};
}

QList<Requirement> requirements(const Course &course, const QList<Assignment> &items, const QString &category,
                                double possible)
{
    if (!(possible > 0))
        return {};
    const auto averageWith = [&](double earned) {
        GradeSandbox sandbox(course, items, true);
        sandbox.addHypothetical(QStringLiteral("Next"), category, earned, possible);
        return sandbox.hypotheticalGrade().value_or(0);
    };
    const double low = averageWith(0);
    const double high = averageWith(possible);

    QList<Requirement> lines;
    for (const LetterTarget &target : cutoffs()) {
        Requirement line{target.letter, target.cutoff, Requirement::Outcome::secured()};
        if (target.cutoff <= low) {
            line.outcome = Requirement::Outcome::secured();
        } else if (high < target.cutoff) {
            line.outcome = Requirement::Outcome::outOfReach(high);
        } else {
            // The average grows with the score, so bisect for the least score that reaches
            // the cutoff and round it up to the half points a teacher gives.
            double lo = 0;
            double hi = possible;
            for (int step = 0; step < 40; ++step) {
                const double mid = (hi + lo) * 0.5;
                if (target.cutoff <= averageWith(mid))
                    hi = mid;
                else
                    lo = mid;
            }
            line.outcome = Requirement::Outcome::needs(std::ceil(2 * hi) / 2);
        }
        lines.append(line);
    }
    return lines;
}

std::optional<double> impact(const Assignment &assignment, const Course &course, const QList<Assignment> &items)
{
    if (assignment.status == AssignmentStatus::notGraded)
        return std::nullopt;
    if (!assignment.pointsPossible || !(*assignment.pointsPossible > 0))
        return std::nullopt;
    const auto with = average(course, items);
    if (!with)
        return std::nullopt;
    QList<Assignment> others = items;
    others.removeIf([&](const Assignment &a) { return a.id == assignment.id; });
    const auto without = average(course, others);
    if (!without)
        return std::nullopt;
    return *with - *without;
}

} // namespace GradeMath
