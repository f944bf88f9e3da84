#include "views/GradeFigures.h"

#include "school/CVRGrading.h"
#include "util/CFormat.h"

namespace {

const QString none = QStringLiteral("\u2014");

} // namespace

namespace GradeFigures {

QString overallAverage(double value)
{
    return value > 0 ? NumberFormat::asPercent(value) : none;
}

QString gpa(double value, const QList<Course> &courses, bool weighted)
{
    return CVRGrading::hasGPA(courses, weighted) ? CFormat::format("%.2f", value) : none;
}

} // namespace GradeFigures
