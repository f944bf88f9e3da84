#pragma once

#include "models/Models.h"

#include <QList>

#include <optional>

// Grade figures of one course over its assignments. Every figure comes from the course
// average of GradeSandbox; nothing here averages on its own.
namespace GradeMath {

// The course's average over `items` (missing work counted as zero, portal scores only);
// nullopt when nothing counts. Only items whose course equals the course's name count.
std::optional<double> average(const Course &course, const QList<Assignment> &items);

} // namespace GradeMath
