#pragma once

#include "models/Models.h"

#include <QList>
#include <QString>

// The student's overall figures as the pages show them (the Dashboard's tiles, the
// weekly recap, the parent report, the Grades pane). Before any course is graded, at
// the start of a school year or a marking period, they read "—" as an ungraded course's
// line does, not the 0.0% and 0.00 a failing student would also see.
namespace GradeFigures {

// "%.1f%%" of the overall average, or "—" when it is not above 0 (no course has an average).
QString overallAverage(double value);
// "%.2f" of a GPA of `courses` (the weighted one when `weighted`), or "—" while no course
// counts toward it; a student with every counted course at F keeps "0.00".
QString gpa(double value, const QList<Course> &courses, bool weighted);
// A course's credits: whole values bare, else up to two decimals without trailing zeros
// ("5", "2.5", "3.75"). Credits come in quarters, and one decimal would show a course's
// 3.75 credits as "3.8", a figure it does not carry.
QString credits(double value);

} // namespace GradeFigures
