#pragma once

#include "models/Models.h"
#include "school/CVRGrading.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// Grade figures of one course over its assignments. Every figure comes from the course
// average of GradeSandbox; nothing here averages on its own.
namespace GradeMath {

// The course's average over `items` (missing work counted as zero, portal scores only);
// nullopt when nothing counts. Only items whose course equals the course's name count.
std::optional<double> average(const Course &course, const QList<Assignment> &items);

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

} // namespace GradeMath
