/*
 * Turns a portal assignment into a sandbox row and decides what that row is worth. An absent
 * status means a made-up row, so each method tests for it before reading the status.
 * countedEarned() supplies the points for the averages, while state() and realResult() classify
 * and describe the row.
 */
#include "sandbox/SandboxAssignment.h"

const QString SandboxAssignment::uncategorised = QStringLiteral("Uncategorised");

SandboxAssignment SandboxAssignment::of(const Assignment &a, const QUuid &id)
{
    // An absent point value becomes 0, which keeps the row out of every average.
    return SandboxAssignment{id, a.title, a.category.isEmpty() ? uncategorised : a.category,
                             a.pointsPossible.value_or(0), a.pointsEarned, a.status, std::nullopt};
}

std::optional<double> SandboxAssignment::countedEarned(bool hypothetical, bool countMissingAsZero) const
{
    // Written as a negation so that NaN is turned away too.
    if (!(pointsPossible > epsilon))
        return std::nullopt;
    if (!status) {
        // A made-up row exists only in the what-if grade, where an empty score is a zero.
        if (!hypothetical)
            return std::nullopt;
        return overrideEarned.value_or(realEarned.value_or(0));
    }
    switch (*status) {
    case AssignmentStatus::graded:
        if (hypothetical && overrideEarned)
            return overrideEarned;
        return realEarned;
    case AssignmentStatus::notGraded:
        // Points shown before grading are not final; only a what-if score counts.
        return hypothetical ? overrideEarned : std::nullopt;
    case AssignmentStatus::missing:
        // For a missing 20-point row with a what-if score of 15, the what-if mode counts 15; the
        // actual mode counts 0 or skips the row, depending on the flag.
        if (hypothetical && overrideEarned)
            return overrideEarned;
        if (countMissingAsZero)
            return 0.0;
        return std::nullopt;
    }
    return std::nullopt;
}

SandboxAssignment::RowState SandboxAssignment::state() const
{
    if (!status)
        return RowState::hypothetical;
    if (!overrideEarned)
        return RowState::real;
    // An override equal to the portal's value changes nothing.
    if (!realEarned || *realEarned != *overrideEarned)
        return RowState::modified;
    return RowState::real;
}

QString SandboxAssignment::realResult() const
{
    if (!status)
        return QStringLiteral("Not in Genesis");
    // Tested before the status, so missing work without a point value is described by its lack of
    // points.
    if (!(pointsPossible > 0))
        return QStringLiteral("No point value in Genesis");
    if (*status == AssignmentStatus::missing)
        return QStringLiteral("Marked missing");
    if (!realEarned)
        return QStringLiteral("Not yet graded");
    return NumberFormat::trimmed(*realEarned) + QStringLiteral(" / ") + NumberFormat::trimmed(pointsPossible);
}

size_t qHash(const SandboxAssignment &r, size_t seed)
{
    // has_value() is hashed beside each value so that an empty score and a score of 0 differ. Only
    // fields that operator== compares may go in, or equal rows could hash differently.
    return qHashMulti(seed, r.id, r.title, r.category, r.pointsPossible, r.realEarned.has_value(),
                      r.realEarned.value_or(0), r.status ? int(*r.status) : -1, r.overrideEarned.has_value(),
                      r.overrideEarned.value_or(0));
}
