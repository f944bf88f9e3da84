/*
 * Turns grade data and homework notes into the finished texts of a report: heading, figures,
 * course table and three capped lists. build does this in one call and returns a plain value, with
 * the date and the upcoming tests both taken from the same `now`. The texts for empty lists are
 * filled in whether or not a list is empty, so the choice between them is left to whoever shows
 * the report.
 */
#include "ReportContent.h"

#include "school/CVRGrading.h"
#include "school/GradeMath.h"
#include "views/GradeFigures.h"

#include <QRegularExpression>

namespace {

const QString dot = QStringLiteral(" \u00B7 ");
const QString dash = QStringLiteral("\u2014");

} // namespace

QString ReportContent::longDate(const QDate &date, const QLocale &locale)
{
    QString pattern = locale.dateFormat(QLocale::LongFormat);
    // Drop the weekday and the separator that ties it to the rest: a comma, or
    // the Arabic, Ethiopic or ideographic one ("dddd، d MMMM yyyy" in Egypt).
    static const QRegularExpression weekday(
        QStringLiteral("d{4}[,\u060C\u1363\u3001\uFF0C\\s]*|[,\u060C\u1363\u3001\uFF0C\\s]*d{4}"));
    // "dddd, MMMM d, yyyy" becomes "MMMM d, yyyy". The first branch takes the weekday with the
    // separators after it, the second a weekday at the end with those before it. The day of the
    // month stays, since a match needs four d's in a row.
    pattern.remove(weekday);
    return locale.toString(date, pattern.trimmed());
}

ReportContent ReportContent::build(const AppData &data, const QList<HomeworkEntry> &homework, bool isSample,
                                   const QDateTime &now, const QMap<QString, QString> &goals, const QLocale &locale)
{
    ReportContent c;
    c.title = QStringLiteral("Grade report");
    c.subtitle = data.studentName + dot + data.schoolYear + dot + data.markingPeriod;
    c.brand = QStringLiteral("Brevant");
    c.date = longDate(now.date(), locale);
    if (isSample)
        c.sampleNote = QStringLiteral("Sample data for a made-up student.");

    // Holds pointers into data.assignments, which stay valid because `data` is not changed during
    // the call. The list is complete, so the MISSING figure counts every missing assignment even
    // where the printed list stops at its cap.
    QList<const Assignment *> missingList;
    for (const Assignment &assignment : data.assignments) {
        if (assignment.status == AssignmentStatus::missing)
            missingList.append(&assignment);
    }

    c.stats = {
        {QStringLiteral("OVERALL AVERAGE"), GradeFigures::overallAverage(data.overallAverage)},
        {QStringLiteral("WEIGHTED GPA"), GradeFigures::gpa(data.weightedGPA, data.courses, true)},
        {QStringLiteral("UNWEIGHTED GPA"), GradeFigures::gpa(data.estimatedGPA, data.courses, false)},
        {QStringLiteral("MISSING"), QString::number(missingList.size())},
    };

    c.tableHeader = {QStringLiteral("Course"), QStringLiteral("Teacher"), QStringLiteral("Average"),
                     QStringLiteral("Letter"), QStringLiteral("Goal")};
    for (const Course &course : data.courses) {
        // An average of 0 or less counts as no grade yet, and both the average and the letter show
        // a dash.
        const bool graded = course.average > 0;
        // The goal is looked up by course name; a course without one gets an empty cell, not a
        // dash.
        c.tableRows.append({course.name, course.teacher, graded ? NumberFormat::asPercent(course.average) : dash,
                            graded ? CVRGrading::toString(CVRGrading::letter(course.letter, course.average)) : dash,
                            goals.value(course.name)});
    }

    for (const Assignment *assignment : missingList) {
        if (c.missing.size() == missingCap)
            break;
        QString line = assignment->title + QStringLiteral(" (") + assignment->course + QLatin1Char(')');
        // An assignment without a due date ends after the course, as in "Essay (English)".
        if (assignment->due)
            line += QStringLiteral(", due ") + *assignment->due;
        c.missing.append(line);
    }
    c.missingEmpty = QStringLiteral("Nothing is marked missing.");

    const QList<Assignment> upcoming = GradeMath::upcomingTests(data.assignments, now, 14);
    for (const Assignment &assignment : upcoming) {
        // Tested before adding, so the list holds at most upcomingCap lines, the first ones in the
        // order upcomingTests returns.
        if (c.upcoming.size() == upcomingCap)
            break;
        c.upcoming.append(assignment.due.value_or(QString()) + dot + assignment.title + QStringLiteral(" (")
                          + assignment.course + QLatin1Char(')'));
    }
    c.upcomingEmpty = QStringLiteral("None posted in Genesis yet.");

    for (const HomeworkEntry &entry : homework) {
        // Done notes are passed over before the cap is tested, so they use up no place in the
        // list.
        if (entry.done)
            continue;
        if (c.homework.size() == homeworkCap)
            break;
        // A note for Math with the bullets "Read 4.1" and "Do page 12" becomes "Math: Read 4.1; Do
        // page 12".
        c.homework.append(entry.course + QStringLiteral(": ") + entry.bullets.join(QStringLiteral("; ")));
    }

    c.footer = QStringLiteral("Averages are running averages from Genesis, not final grades. GPAs are projections "
                              "using CVR's scale. Check Genesis for anything important.");
    return c;
}
