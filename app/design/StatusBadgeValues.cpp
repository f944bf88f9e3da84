#include "design/StatusBadgeValues.h"

BrevantStatus StatusBadgeValues::of(AssignmentStatus status)
{
    const QString label = AssignmentStatusInfo::toString(status);
    const QString symbol = AssignmentStatusInfo::symbol(status);
    switch (status) {
    case AssignmentStatus::graded:
        return {label, symbol, QStringLiteral("green")};
    case AssignmentStatus::notGraded:
        return {label, symbol, QStringLiteral("orange")};
    case AssignmentStatus::missing:
        return {label, symbol, QStringLiteral("red")};
    }
    return {label, symbol, QStringLiteral("gray")};
}
