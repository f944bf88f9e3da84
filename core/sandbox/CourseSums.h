#pragma once

#include "models/Models.h"
#include "sandbox/SandboxAssignment.h"

#include <QHash>
#include <QMap>
#include <QString>

#include <optional>

// The course-average algorithm on running sums: the earned and possible points of a
// course's counting rows in one mode (actual or what-if), per category and over all rows.
// Rows are added in row order, so every sum is the one a row-by-row pass gives and the
// grade equals it to the bit; adding or taking away one row costs O(1), which keeps the
// requirement search and the impact of every row linear in the rows.
class CourseSums
{
public:
    struct Points {
        double earned = 0;
        double possible = 0;
        bool operator==(const Points &) const = default;
    };

    CourseSums(const Course &course, bool hypothetical, bool countMissingAsZero);

    // Adds the row when it counts in this mode (SandboxAssignment::countedEarned).
    void add(const SandboxAssignment &row);
    // Takes away a row added before. The sums then equal a pass without the row up to
    // floating-point rounding (exactly so for whole and half points).
    void remove(const SandboxAssignment &row);

    // Total points without weights, else the weighted categories scaled to those with
    // counting work; nullopt when nothing counts.
    std::optional<double> grade() const;
    // One category alone, whatever its weight; nullopt when nothing counts in it.
    std::optional<double> percent(const QString &category) const;
    // The category's counting points; zeros when it has none.
    Points points(const QString &category) const;
    // The sum of the positive weights of the categories with counting work.
    double activeWeight() const;

private:
    void shift(const SandboxAssignment &row, double sign);

    QMap<QString, double> m_weights;
    bool m_weighted;
    bool m_hypothetical;
    bool m_countMissingAsZero;
    Points m_total;
    QHash<QString, Points> m_categories;
};
