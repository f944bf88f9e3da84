/*
 * Maps an assignment's status to the label, symbol name and tint name used to show it.
 */
#pragma once

#include "models/Models.h"

#include <QString>

// TEMPORARY until the kit's status badge values land.
namespace GradeStyle {
struct Status {
    QString label;
    QString symbol;
    QString tint;
};
inline Status status(AssignmentStatus s)
{
    switch (s) {
    case AssignmentStatus::graded:
        return {QStringLiteral("Graded"), QStringLiteral("checkmark.circle.fill"), QStringLiteral("green")};
    case AssignmentStatus::notGraded:
        return {QStringLiteral("Not yet graded"), QStringLiteral("clock.fill"), QStringLiteral("orange")};
    case AssignmentStatus::missing:
        // Leaves the switch for the return below, which also covers a value outside the enum.
        // Having no default label lets the compiler warn when a new status is not handled.
        break;
    }
    return {QStringLiteral("Missing"), QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("red")};
}
} // namespace GradeStyle
