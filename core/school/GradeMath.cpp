#include "school/GradeMath.h"

#include "data/GenesisParser.h"
#include "sandbox/CourseSums.h"
#include "util/CFormat.h"

#include <algorithm>
#include <cmath>

namespace GradeMath {

namespace {

// The course's rows of `items` in the actual or the what-if mode, missing work counted as
// zero; like a sandbox's rows, only items whose course is the course's exact name count.
CourseSums sumsOf(const Course &course, const QList<Assignment> &items, bool hypothetical)
{
    CourseSums sums(course, hypothetical, true);
    for (const Assignment &a : items) {
        if (a.course == course.name)
            sums.add(SandboxAssignment::of(a));
    }
    return sums;
}

// The course's rows whose assignment has `id` taken away.
void removeRows(CourseSums &sums, const Course &course, const QList<Assignment> &items, const QUuid &id)
{
    for (const Assignment &a : items) {
        if (a.id == id && a.course == course.name)
            sums.remove(SandboxAssignment::of(a));
    }
}

bool hasImpact(const Assignment &assignment)
{
    return assignment.status != AssignmentStatus::notGraded && assignment.pointsPossible
        && *assignment.pointsPossible > 0;
}

std::optional<double> difference(const std::optional<double> &with, const std::optional<double> &without)
{
    if (!with || !without)
        return std::nullopt;
    return *with - *without;
}

} // namespace

std::optional<double> average(const Course &course, const QList<Assignment> &items)
{
    return sumsOf(course, items, false).grade();
}

QList<Assignment> items(const Course &course, const QList<Assignment> &assignments,
                        const std::optional<MarkingPeriodRange> &period, const QDateTime &reference)
{
    return items(course, AssignmentIndex(assignments), period, reference);
}

QList<Assignment> items(const Course &course, const AssignmentIndex &index,
                        const std::optional<MarkingPeriodRange> &period, const QDateTime &reference)
{
    // The period's ends and the reference's school year, worked out once for every item.
    QDate firstDay;
    QDate lastDay;
    int schoolYear = 0;
    if (period) {
        firstDay = period->start.toLocalTime().date();
        lastDay = period->end.toLocalTime().date();
        schoolYear = DueDay::schoolYearStart(reference);
    }
    QHash<QString, QString> keys;
    QList<Assignment> taken;
    for (const qsizetype position : index.positionsOf(course.name)) {
        if (period) {
            // An undated item, or one whose date the calendar cannot make, stays in.
            if (const std::optional<DueDay> &due = index.due(position)) {
                const QDate day = due->date(schoolYear);
                if (day.isValid() && (day < firstDay || day > lastDay))
                    continue;
            }
        }
        const Assignment &a = index.assignments().at(position);
        auto key = keys.constFind(a.category);
        if (key == keys.cend())
            key = keys.insert(a.category, categoryKey(a.category, course.categories));
        Assignment renamed = a;
        renamed.course = course.name;
        renamed.category = *key;
        taken.append(renamed);
    }
    return taken;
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
    // The what-if average with one made-up row "Next" appended; the sums of the real
    // rows are added up once and the row goes on top, as it would in a sandbox.
    const CourseSums base = sumsOf(course, items, true);
    const auto averageWith = [&](double earned) {
        CourseSums sums = base;
        sums.add(SandboxAssignment{{}, QStringLiteral("Next"), category, possible, earned, std::nullopt, std::nullopt});
        return sums.grade().value_or(0);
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
            // The search stops a hair above an exact answer, and rounding that up
            // would ask for half a point more than needed: 85 that reaches the
            // cutoff must not read 85.5.
            double needed = std::ceil(2 * hi) / 2;
            if (needed > 0.5 && target.cutoff <= averageWith(needed - 0.5))
                needed -= 0.5;
            // Full points reach the cutoff (it is not out of reach), so a half point
            // rounded up past them asks for a score the work cannot give:
            // 10.5 of 10.3 is 10.3 of 10.3.
            line.outcome = Requirement::Outcome::needs(std::min(needed, possible));
        }
        lines.append(line);
    }
    return lines;
}

std::optional<double> impact(const Assignment &assignment, const Course &course, const QList<Assignment> &items)
{
    if (!hasImpact(assignment))
        return std::nullopt;
    CourseSums sums = sumsOf(course, items, false);
    const std::optional<double> with = sums.grade();
    if (!with)
        return std::nullopt;
    removeRows(sums, course, items, assignment.id);
    return difference(with, sums.grade());
}

QList<std::optional<double>> impacts(const Course &course, const QList<Assignment> &items)
{
    const CourseSums sums = sumsOf(course, items, false);
    const std::optional<double> with = sums.grade();
    QHash<QUuid, QList<qsizetype>> rowsById;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).course == course.name)
            rowsById[items.at(i).id].append(i);
    }
    // Items sharing an id share the average without them.
    QHash<QUuid, std::optional<double>> withoutById;
    QList<std::optional<double>> result;
    result.reserve(items.size());
    for (const Assignment &a : items) {
        if (!hasImpact(a) || !with) {
            result.append(std::nullopt);
            continue;
        }
        auto without = withoutById.constFind(a.id);
        if (without == withoutById.cend()) {
            CourseSums less = sums;
            for (const qsizetype i : rowsById.value(a.id))
                less.remove(SandboxAssignment::of(items.at(i)));
            without = withoutById.insert(a.id, less.grade());
        }
        result.append(difference(with, *without));
    }
    return result;
}

namespace {

constexpr qint64 kDay = 86'400;
constexpr qint64 kWeek = 604'800;

QString counted(qsizetype n, const char *noun)
{
    return QString::number(n) + QLatin1String(noun) + (n == 1 ? QString() : QStringLiteral("s"));
}

std::optional<Snapshot> baseline(const QList<Snapshot> &snapshots, const QDateTime &now)
{
    const QDateTime sixDaysAgo = now.addSecs(-kWeek + kDay);
    for (auto it = snapshots.crbegin(); it != snapshots.crend(); ++it) {
        if (it->takenAt <= sixDaysAgo)
            return *it;
    }
    // A young history: compare with the oldest sync that is at least a day old.
    const QDateTime dayAgo = now.addSecs(-kDay);
    for (const Snapshot &s : snapshots) {
        if (s.takenAt <= dayAgo)
            return s;
    }
    return std::nullopt;
}

// The courses as the GPA sees them in the recap: letters follow from the averages.
QList<Course> withoutPortalLetters(QList<Course> courses)
{
    for (Course &c : courses)
        c.letter.reset();
    return courses;
}

} // namespace

QString WeeklyRecap::headline() const
{
    QStringList phrases{counted(newGrades.size(), " new grade")};
    if (!missing.isEmpty())
        phrases.append(QString::number(missing.size()) + QStringLiteral(" missing"));
    if (weightedGPABefore) {
        const double d = weightedGPA - *weightedGPABefore;
        if (std::fabs(d) >= 0.005)
            phrases.append(QStringLiteral("weighted GPA ") + (d > 0 ? QStringLiteral("up ") : QStringLiteral("down "))
                           + CFormat::format("%.2f", std::fabs(d)));
        else
            phrases.append(QStringLiteral("GPA steady"));
    }
    if (!upcoming.isEmpty())
        phrases.append(counted(upcoming.size(), " test") + QStringLiteral(" coming up"));
    return phrases.join(QStringLiteral(", "));
}

const QStringList &bigWords()
{
    static const QStringList words{
        QStringLiteral("test"),        QStringLiteral("quiz"),         QStringLiteral("exam"),
        QStringLiteral("assessment"),  QStringLiteral("midterm"),      QStringLiteral("final"),
        QStringLiteral("project"),     QStringLiteral("lab"),          QStringLiteral("essay"),
        QStringLiteral("presentation"), QStringLiteral("performance"), QStringLiteral("benchmark"),
    };
    return words;
}

WeeklyRecap weeklyRecap(const QList<Course> &courses, const QList<Assignment> &assignments,
                        const QList<Snapshot> &snapshots, const QDateTime &now, const CVRGrading::Overrides &overrides)
{
    const QDateTime weekAgo = now.addSecs(-kWeek);
    const std::optional<Snapshot> base = baseline(snapshots, now);

    WeeklyRecap recap;
    for (const Assignment &a : assignments) {
        if (a.status == AssignmentStatus::missing)
            recap.missing.append(a);
        if (a.status != AssignmentStatus::graded)
            continue;
        bool isNew = false;
        if (base) {
            isNew = !base->assignmentResults.value(Snapshot::key(a)).startsWith(QLatin1String("Graded"));
        } else {
            const auto due = a.dueDate(now);
            isNew = due && *due >= weekAgo && *due <= now;
        }
        if (isNew)
            recap.newGrades.append(a);
    }

    const QList<Course> current = withoutPortalLetters(courses);
    recap.gpa = CVRGrading::gpa(current, overrides);
    recap.weightedGPA = CVRGrading::weightedGPA(current, overrides);
    if (base) {
        // Only a course graded both now and then is compared with its earlier average.
        // One without any grade yet (a new school year over last June's sync) counts in
        // neither GPA, so it does not read as a fall of the whole GPA; one that had no
        // grade then (its first grades came this week) counts at today's average in
        // both, so the first grades of a year do not read as a rise from 0.00.
        QList<Course> before = current;
        for (Course &c : before) {
            const double then = base->courseAverages.value(c.name, c.average);
            if (c.average > 0 && then > 0)
                c.average = then;
        }
        // Without a graded course now (a new school year, a new marking period) there is
        // no GPA to compare: a 0 beside last week's figure is neither a fall nor steady.
        if (CVRGrading::hasGPA(current, false))
            recap.gpaBefore = CVRGrading::gpa(before, overrides);
        if (CVRGrading::hasGPA(current, true))
            recap.weightedGPABefore = CVRGrading::weightedGPA(before, overrides);
    }
    recap.upcoming = upcomingTests(assignments, now, 7);
    return recap;
}

QList<Assignment> upcomingTests(const QList<Assignment> &assignments, const QDateTime &from, int days)
{
    const QDateTime start = from.toLocalTime().date().startOfDay();
    const QDateTime end = start.addDays(days);
    if (!start.isValid() || !end.isValid())
        return {};

    QList<std::pair<QDateTime, Assignment>> dated;
    for (const Assignment &a : assignments) {
        if (a.status != AssignmentStatus::notGraded)
            continue;
        const auto due = a.dueDate(from);
        if (!due || *due < start || *due > end)
            continue;
        const QString text = (a.category + QLatin1Char(' ') + a.title).toLower();
        const bool isTest = std::any_of(bigWords().cbegin(), bigWords().cend(),
                                        [&](const QString &word) { return text.contains(word); });
        if (isTest)
            dated.append({*due, a});
    }
    std::stable_sort(dated.begin(), dated.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
    QList<Assignment> sorted;
    for (const auto &[due, a] : dated)
        sorted.append(a);
    return sorted;
}

} // namespace GradeMath
