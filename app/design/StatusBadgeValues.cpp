/*
 * Pairs an assignment status with its label, symbol and tint, the first two taken from
 * AssignmentStatusInfo.
 */
#include "design/StatusBadgeValues.h"

BrevantStatus StatusBadgeValues::of(AssignmentStatus status)
{
    const QString label = AssignmentStatusInfo::toString(status);
    const QString symbol = AssignmentStatusInfo::symbol(status);
    switch (status) {
    case AssignmentStatus::graded:
        return {label, symbol, ViewTint::Green};
    case AssignmentStatus::notGraded:
        return {label, symbol, ViewTint::Orange};
    case AssignmentStatus::missing:
        return {label, symbol, ViewTint::Red};
    }
    // Reached by a status without a case above; it stays neutral.
    return {label, symbol, ViewTint::Gray};
}
