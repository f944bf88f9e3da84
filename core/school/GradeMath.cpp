#include "school/GradeMath.h"

#include "sandbox/GradeSandbox.h"

namespace GradeMath {

std::optional<double> average(const Course &course, const QList<Assignment> &items)
{
    return GradeSandbox(course, items, true).actualGrade();
}

} // namespace GradeMath
