#pragma once

#include "data/History.h"
#include "models/Models.h"
#include "school/AssignmentIndex.h"
#include "school/CVRGrading.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// Grade figures of one course over its assignments. Every figure comes from the one
// course-average algorithm (CourseSums, which GradeSandbox grades with too); nothing here
// averages on its own.
namespace GradeMath {

// The course's average over `items` (missing work counted as zero, portal scores only);
// nullopt when nothing counts. Only items whose course equals the course's name count.
std::optional<double> average(const Course &course, const QList<Assignment> &items);

// The course's assignments out of `assignments`, matched loosely by course name, cut to
// `period` by due date (undated ones stay), each renamed to the course's exact name and
// its category mapped to a key of the course's weights. Input order is kept.
QList<Assignment> items(const Course &course, const QList<Assignment> &assignments,
                        const std::optional<MarkingPeriodRange> &period, const QDateTime &reference);
// The same over a data set prepared once, for callers that select every course's items.
QList<Assignment> items(const Course &course, const AssignmentIndex &index,
                        const std::optional<MarkingPeriodRange> &period, const QDateTime &reference);

// The key of `weights` that the portal's category name stands for: the name itself when
// it is a key, else the first key that begins with it or that it begins with, ignoring
// case; the name unchanged when nothing fits.
QString categoryKey(const QString &name, const QMap<QString, double> &weights);

// One line of the what-do-I-need answer.
struct Requirement {
    struct Outcome {
        enum class Kind { needs, outOfReach, secured };

        static Outcome needs(double score) { return {Kind::needs, score}; }
        static Outcome outOfReach(double best) { return {Kind::outOfReach, best}; }
        static Outcome secured() { return {Kind::secured, 0}; }

        Kind kind = Kind::secured;
        // needs: the score that reaches the letter, a multiple of 0.5; outOfReach: the
        // course percentage that full points would give; secured: 0.
        double value = 0;

        bool operator==(const Outcome &) const = default;
    };

    CVRGrading::Letter letter = CVRGrading::Letter::a;
    double cutoff = 0;
    Outcome outcome;

    bool operator==(const Requirement &) const = default;
};

struct LetterTarget {
    CVRGrading::Letter letter;
    double cutoff;
};

// A 90, B 80, C 70, D 60; F has no line.
QList<LetterTarget> cutoffs();

// For a coming assessment worth `possible` points in `category`, what each letter from
// A to D needs; empty when `possible` is not above 0.
QList<Requirement> requirements(const Course &course, const QList<Assignment> &items, const QString &category,
                                double possible);

// Percentage points by which `assignment` moves the course average (positive when it
// raises it); nullopt when it is not graded yet, has no possible points, or either
// average is missing.
std::optional<double> impact(const Assignment &assignment, const Course &course, const QList<Assignment> &items);
// impact(item, course, items) of every item, in order, in one pass over the items.
QList<std::optional<double>> impacts(const Course &course, const QList<Assignment> &items);

// What happened in the grades over the last week.
struct WeeklyRecap {
    // Graded assignments that are new since the baseline snapshot.
    QList<Assignment> newGrades;
    // Every assignment marked missing.
    QList<Assignment> missing;
    double gpa = 0;
    double weightedGPA = 0;
    // The GPAs at the baseline; nullopt without a baseline, and each also while no
    // course counts toward that GPA now: a GPA that does not exist has not moved.
    std::optional<double> gpaBefore;
    std::optional<double> weightedGPABefore;
    // Tests due within the next seven days.
    QList<Assignment> upcoming;

    // "2 new grades, 1 missing, weighted GPA up 0.05, 1 test coming up"
    QString headline() const;

    bool operator==(const WeeklyRecap &) const = default;
};

// Words that mark an assignment as a test, matched anywhere in its category and title.
const QStringList &bigWords();

// Compares the current data with the newest snapshot at least six days old (else the
// oldest at least a day old); `snapshots` are oldest first. Both GPAs follow from the
// course averages alone (with the student's per-course overrides), never from the
// portal's letters.
WeeklyRecap weeklyRecap(const QList<Course> &courses, const QList<Assignment> &assignments,
                        const QList<Snapshot> &snapshots, const QDateTime &now,
                        const CVRGrading::Overrides &overrides);

// Not-yet-graded tests due from the day of `from` through `days` days later, in the local
// time zone, earliest first (ties keep their input order).
QList<Assignment> upcomingTests(const QList<Assignment> &assignments, const QDateTime &from, int days);

} // namespace GradeMath
