#include "sandbox/SandboxAssignment.h"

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
    return qHashMulti(seed, r.id, r.title, r.category, r.pointsPossible, r.realEarned.has_value(),
                      r.realEarned.value_or(0), r.status ? int(*r.status) : -1, r.overrideEarned.has_value(),
                      r.overrideEarned.value_or(0));
}
