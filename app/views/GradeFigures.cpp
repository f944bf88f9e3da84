/*
 * Formats averages, GPAs and credits as display text, with a dash for missing figures.
 */
#include "views/GradeFigures.h"

#include "school/CVRGrading.h"
#include "util/CFormat.h"

namespace {

const QString none = QStringLiteral("\u2014");

} // namespace

namespace GradeFigures {

QString overallAverage(double value)
{
    // NaN also fails this comparison and shows the dash.
    return value > 0 ? NumberFormat::asPercent(value) : none;
}

QString gpa(double value, const QList<Course> &courses, bool weighted)
{
    // The courses decide, not the value, so a real 0.00 survives.
    return CVRGrading::hasGPA(courses, weighted) ? CFormat::format("%.2f", value) : none;
}

QString credits(double value)
{
    QString text = CFormat::format("%.2f", value);
    if (text.contains(QLatin1Char('.'))) {
        // "10.00" becomes "10.", then "10": the point stops the loop before the whole part's zero.
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

} // namespace GradeFigures
