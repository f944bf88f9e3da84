#pragma once

#include "models/Models.h"

#include <QMetaType>
#include <QString>
#include <QUuid>

#include <optional>

// One row of the grade simulator: a portal assignment (status present) or a made-up one
// (status absent). On a real row the user's score is `overrideEarned`; on a made-up row
// it is `realEarned`.
struct SandboxAssignment {
    enum class RowState { real, modified, hypothetical };

    // A row, a category or a denominator has points only above this.
    static constexpr double epsilon = 1e-9;

    QUuid id;
    QString title;
    QString category;
    double pointsPossible = 0;
    std::optional<double> realEarned;
    std::optional<AssignmentStatus> status;
    std::optional<double> overrideEarned;

    RowState state() const;
    bool isHypothetical() const { return !status.has_value(); }
    bool isModified() const { return state() == RowState::modified; }
    std::optional<double> effectiveEarned() const { return overrideEarned ? overrideEarned : realEarned; }
    bool counts() const { return pointsPossible > 0; }
    // What the portal says about the row: "Not in Genesis", "Marked missing", "9 / 10", ...
    QString realResult() const;
    // The points the row adds to the course average in the actual or the what-if mode;
    // nullopt when it does not count there. Rows without possible points never count.
    std::optional<double> countedEarned(bool hypothetical, bool countMissingAsZero) const;

    // The category given to an assignment that has none.
    static const QString uncategorised;
    // A real row for a portal assignment, filed under `uncategorised` when it has no category.
    static SandboxAssignment of(const Assignment &assignment, const QUuid &id = {});

    bool operator==(const SandboxAssignment &) const = default;
};

size_t qHash(const SandboxAssignment &row, size_t seed = 0);

Q_DECLARE_METATYPE(SandboxAssignment)
