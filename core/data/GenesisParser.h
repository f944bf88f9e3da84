#pragma once

#include "html/HtmlDocument.h"
#include "models/Models.h"
#include "school/CVRGrading.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// Reads the portal's pages. Every parser works on the page text it is given
// and never fetches anything. The grading and assignment parsers throw
// GenesisError (missing table) or HtmlError (unreadable page); the readers of
// optional pages never throw and give an empty result instead.
namespace GenesisParser {

// ---- Course names and subjects ----

// No-break spaces become spaces, whitespace runs one space, both ends trimmed;
// letter case unchanged. The one normaliser of every portal text.
QString normalise(const QString &text);
// Loose course-name match: equal, or one contains the other, after normalise
// and lower-casing. Empty names match nothing.
bool sameCourse(const QString &first, const QString &second);
// The form of a course name that sameCourse compares: normalised and lower-cased.
QString courseKey(const QString &name);
// sameCourse on names already turned into keys, for callers that match many names.
bool sameCourseKey(const QString &firstKey, const QString &secondKey);
// The symbol name and tint of the course's subject (the subject is guessed from
// keywords in the name; "book.closed.fill" and gray when nothing fits).
QString symbol(const QString &courseName);
Tint tint(const QString &courseName);

// ---- Tables ----

// A table's columns: normalised, lower-cased header text to 0-based position.
using HeaderIndex = QHash<QString, int>;
// One data row: column name to normalised cell text.
using RowMap = QHash<QString, QString>;

struct FoundTable {
    HtmlElement table;
    HeaderIndex index;
};

// Moves every detail pop-up's text into the attribute "data-brevant-details" of
// its parent and removes the pop-up (the document changes), then returns the
// first "table.list" whose header row has every `requiredColumns` name.
// Nothing when none qualifies.
std::optional<FoundTable> findTable(const HtmlDocument &document, const QStringList &requiredColumns);
// The table's own rows (directly or inside tbody/thead/tfoot), never nested tables' rows.
QList<HtmlElement> directRows(const HtmlElement &table);
// The row's own td and th cells.
QList<HtmlElement> directCells(const HtmlElement &row);
// The data rows (after the header) as row maps; empty and placeholder rows left out.
QList<RowMap> rows(const HtmlElement &table, const HeaderIndex &index);

struct Points {
    double earned = 0;
    double possible = 0;
    bool operator==(const Points &) const = default;
};

// "a / b" anywhere in the text.
std::optional<Points> points(const QString &text);
// "87.5%" (any size), a bare number from 0 to 100, or "a / b" as a percentage.
std::optional<double> percent(const QString &text);
// "A" to "F" from "93.5 (A-)" or a leading "B+"; signs are dropped.
std::optional<QString> letter(const QString &text);
// From the text of an assignment's grade cell.
AssignmentStatus status(const QString &gradeCell);
// The figure after "Pts:".
std::optional<double> possiblePoints(const QString &text);

// ---- Grading page and assignment list ----

// The courses of the grading page in table order. Throws GenesisError::parse
// when the page has no course table, HtmlError when it cannot be read.
QList<Course> parseCourses(const QString &html);
// The assignments of the assignment list in row order, each with a new id; with
// `status` given every row gets it. Throws GenesisError::parse when the page has
// no assignment table, HtmlError when it cannot be read.
QList<Assignment> parseAssignments(const QString &html, std::optional<AssignmentStatus> status = std::nullopt);
// One list without duplicates by title and course (exact); the first one wins.
QList<Assignment> merge(const QList<QList<Assignment>> &lists);

// ---- Course summary pages ----

struct CourseLink {
    QString name;
    QString code;
    QString section;
    QString markingPeriod;
    bool operator==(const CourseLink &) const = default;
};

// The course-summary links of the gradebook summary page, one per course code, in page order.
QList<CourseLink> courseSummaryLinks(const QString &html);
// "Marking Period N<br>m/d/y to m/d/y" of a course page; dates at local midnight.
std::optional<MarkingPeriodRange> markingPeriodRange(const QString &html);
// Category name to weight in percent from a course page's Category/Weight table;
// empty when there is none.
QMap<QString, double> categoryWeights(const QString &html);

// ---- Student details and average fallbacks ----

struct CurrentGrade {
    double average = 0;
    std::optional<QString> letter;
    bool operator==(const CurrentGrade &) const = default;
};

// The figure printed after each course name in a page's text, keyed by the name
// as listed. A course's figure is searched only up to the next listed name, so
// pass every course of the page. Courses without a figure are absent.
QHash<QString, CurrentGrade> currentGrades(const QString &html, const QStringList &courseNames);
QHash<QString, double> currentAverages(const QString &html, const QStringList &courseNames);
// Earned over possible points of each course's graded assignments, to one decimal.
QHash<QString, double> pointsAverages(const QList<Assignment> &assignments, const QStringList &courseNames);
// Gives courses whose average is 0 or less the figure of the summary page, else
// their average by points; courses with an average are left alone.
void fillMissingAverages(QList<Course> &courses, const std::optional<QString> &summaryHTML,
                         const QList<Assignment> &assignments);
// Mean of the averages above 0, to one decimal; 0 when there are none.
double overallAverage(const QList<Course> &courses);
// The district's unweighted GPA of the courses (the same figure as CVRGrading::gpa).
double estimatedGPA(const QList<Course> &courses, const CVRGrading::Overrides &overrides);
// The given name from the page's "Surname, Given" notecard, else the fallback's
// part before an at sign.
QString studentName(const QString &html, const QString &fallback);
// The first "20yy-yy" of the page.
std::optional<QString> schoolYear(const QString &html);

} // namespace GenesisParser
