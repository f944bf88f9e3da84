/*
 * Generates one student from a fixed course table and a seeded number sequence, and gives it out
 * as data in memory, as portal pages on disk or as a history of past syncs. The work is laid out
 * once as rows over the marking period; from them comes the list as it stands at a given moment,
 * and from that list the course averages. The pages are printed from the same data that make()
 * returns, so the two agree. The history repeats the step from rows to averages for a series of
 * earlier moments. Dates hang on the `now` passed in, so calls that are to match must get the same
 * one.
 */
#include "LargeStudent.h"

#include "data/GenesisParser.h"
#include "data/History.h"
#include "school/CVRGrading.h"
#include "util/DayText.h"
#include "util/FileIO.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <array>
#include <cmath>

namespace LargeStudent {

namespace {

// The weights of a course's named categories add up to 100.
struct Category {
    // Null marks an unused slot, and the loops over the categories skip or stop at it.
    const char *name;
    int weight; // percent
    int possible; // points of one assignment
    const char *title; // the assignment's title, %1 its number within the course
};

// The position in kCourses matters: a Row refers to its course by index, and the page writers pair
// the course at index i with the entry at index i.
struct CourseSpec {
    const char *name;
    const char *code;
    const char *section;
    const char *teacher;
    const char *term; // the grading page's "Sem" cell
    const char *credits;
    int assignments; // of the 2,000
    // Named categories must come first, since makeRows counts them up to the first null name. The
    // first one is also the rarer kind of work wherever a course has more than one.
    std::array<Category, 3> categories; // unused ones have no name
};

// Course sizes differ, as in a real year: the largest course has 260 assignments.
const std::array<CourseSpec, courseCount> kCourses = {{
    {"Algebra 2 Honors", "MA201", "3", "Lin, Peter", "FY", "1.0", 260,
     {{{"Tests", 50, 100, "Unit %1 Test"}, {"Quizzes", 30, 20, "Quiz %1"}, {"Homework", 20, 10, "Problem Set %1"}}}},
    {"AP Biology", "SC310", "1", "Okafor, Grace", "FY", "1.0", 240,
     {{{"Labs", 40, 50, "Lab %1 Write-up"}, {"Tests", 40, 100, "Chapter %1 Test"}, {"Homework", 20, 10, "Reading Guide %1"}}}},
    {"English 10 Honors", "EN110", "2", "Moss, Ellen", "FY", "1.0", 220,
     {{{"Essays", 60, 100, "Essay %1"}, {"Participation", 40, 10, "Seminar Discussion %1"}, {}}}},
    {"US History", "SS205", "4", "Park, June", "FY", "1.0", 200,
     {{{"Tests", 50, 100, "Unit %1 Exam"}, {"Projects", 30, 100, "Document Analysis %1"}, {"Homework", 20, 10, "Reading Notes %1"}}}},
    {"Spanish III", "WL330", "2", "Ruiz, Ana", "FY", "1.0", 200,
     {{{"Tests", 40, 100, "Prueba %1"}, {"Speaking", 30, 25, "Conversación %1"}, {"Homework", 30, 10, "Tarea %1"}}}},
    {"Chemistry Honors", "SC220", "5", "Hale, Ira", "FY", "1.0", 190,
     {{{"Labs", 30, 50, "Lab %1 Report"}, {"Tests", 50, 100, "Unit %1 Test"}, {"Homework", 20, 10, "Problem Set %1"}}}},
    {"Studio Art", "AR110", "1", "Voss, Kim", "S1", "0.5", 120,
     {{{"Projects", 70, 100, "Studio Project %1"}, {"Participation", 30, 10, "Critique %1"}, {}}}},
    {"Physical Education 10", "PE100", "6", "Diaz, Sam", "FY", "0.5", 80,
     {{{"Participation", 100, 10, "Activity Day %1"}, {}, {}}}},
    {"AP Computer Science A", "CS300", "1", "Nakamura, Ken", "FY", "1.0", 180,
     {{{"Projects", 40, 100, "Programming Project %1"}, {"Tests", 40, 100, "Unit %1 Test"}, {"Homework", 20, 10, "Practice Set %1"}}}},
    {"Concert Band", "MU120", "1", "Ferris, Lee", "FY", "1.0", 60,
     {{{"Performances", 60, 50, "Playing Test %1"}, {"Participation", 40, 10, "Rehearsal Week %1"}, {}}}},
    {"Health 10", "HE100", "3", "Brandt, Ola", "S2", "0.5", 100,
     {{{"Tests", 50, 100, "Health Test %1"}, {"Homework", 50, 10, "Wellness Log %1"}, {}}}},
    {"Economics", "SS310", "2", "Quinn, Rosa", "S1", "0.5", 150,
     {{{"Tests", 40, 100, "Unit %1 Test"}, {"Projects", 40, 100, "Market Study %1"}, {"Homework", 20, 10, "Case Reading %1"}}}},
}};

// Contains no markup, but still goes through escaped() on the page; make() reads the name back
// from there.
const QString kStudent = QStringLiteral("Rivera, Maya");
// Every so often a title runs to two lines and a note to a long paragraph.
const QString kLongTitleTail = QStringLiteral(": Exponential and Logarithmic Models, with Applications to Compound "
                                              "Interest, Population Growth and Radioactive Decay");
// The space at the end separates the copies when the text is repeated; the last one is trimmed
// off.
const QString kNote = QStringLiteral("Bring your lab notebook and a calculator. The write-up follows the usual "
                                     "format: purpose, materials, procedure, data tables, graphs, analysis and a "
                                     "conclusion that answers the guiding question. ");

// A fixed sequence of numbers in [0, 1): the same student every run.
class Dice
{
public:
    explicit Dice(quint32 seed) : m_state(seed) {}
    double next()
    {
        // Unsigned arithmetic wraps at 2^32, which is the modulus this generator needs.
        m_state = m_state * 1664525u + 1013904223u;
        // Uses the upper 24 bits, as the low bits of such a generator repeat after short cycles.
        // The largest result is 16777215 / 16777216, so 1 is never reached.
        return double(m_state >> 8) / double(1u << 24);
    }

private:
    quint32 m_state;
};

// One assignment as the portal lists it, with what later syncs learn of it.
struct Row {
    // Index into kCourses.
    int course = 0;
    // Index into the categories of that course.
    int category = 0;
    QString title;
    QDate due;
    double earned = 0; // its grade once posted
    int possible = 0;
    bool missing = false; // marked missing once due
    QString details;
};

// The day in local time. Due days, posting days and the marking period are all measured against
// it, so a moment late in the evening counts for the local date and not the UTC one.
QDate dayOf(const QDateTime &now)
{
    return now.toLocalTime().date();
}

// The current marking period: 110 days behind today to 40 days ahead.
MarkingPeriodRange period(const QDateTime &now)
{
    // For 2025-10-15 the period runs from 2025-06-27 to 2025-11-24, both taken at the start of the
    // day.
    const QDate today = dayOf(now);
    return {QStringLiteral("Marking Period 2"), today.addDays(-110).startOfDay(), today.addDays(40).startOfDay()};
}

// Grades appear two days after the due day.
QDate postedOn(const Row &row)
{
    return row.due.addDays(2);
}

// Lays out the work of all courses, whatever its state at `now`. The state is left to
// assignmentsAt, so that one set of rows can serve many moments.
QList<Row> makeRows(const QDateTime &now)
{
    const QDate first = period(now).start.date();
    // Two weeks past today, so that some work is still to come. Together with the 110 days behind,
    // the span is 124 days.
    const QDate last = dayOf(now).addDays(14);
    const qint64 span = first.daysTo(last);
    QList<Row> rows;
    rows.reserve(assignmentCount);
    // One sequence runs through all courses in table order. Changing the size of a course
    // therefore changes the grades of the courses after it.
    Dice dice(20260901u);
    for (int c = 0; c < courseCount; ++c) {
        const CourseSpec &course = kCourses[size_t(c)];
        int used = 0;
        // With three categories the rows go 1, 2, 1, 2, 0 and then 2, 1, 2, 1, 0; with two, four
        // rows of category 1 are followed by one of category 0. A single category is handled
        // apart, because i % (used - 1) would divide by zero.
        while (used < 3 && course.categories[size_t(used)].name)
            ++used;
        // Counts each category on its own, so titles run "Quiz 1", "Quiz 2" beside "Unit 1 Test".
        std::array<int, 3> numbers {};
        for (int i = 0; i < course.assignments; ++i) {
            Row row;
            row.course = c;
            // Mostly small work, now and then a test or project.
            row.category = used == 1 ? 0 : (i % 5 == 4 ? 0 : 1 + i % (used - 1));
            const Category &category = course.categories[size_t(row.category)];
            // Read as UTF-8 because a title in the table has an accented letter. The counter goes
            // up before use, so numbers start at 1.
            row.title = QString::fromUtf8(category.title).arg(++numbers[size_t(row.category)]);
            // Rows 5, 42, 79 and so on within a course.
            if (i % 37 == 5)
                row.title += kLongTitleTail;
            // Spreads the course evenly over the span: row 130 of 260 falls 62 days after the
            // first day. The fraction of a day is cut off.
            QDate due = first.addDays(qint64(double(i) / course.assignments * double(span)));
            // Weekend days move on to Monday, so more work is due on Mondays than on other days.
            while (due.dayOfWeek() > 5)
                due = due.addDays(1);
            row.due = due;
            row.possible = category.possible;
            // Between 62 % and 100 %, in half points.
            row.earned = std::round((0.62 + 0.38 * dice.next()) * category.possible * 2) / 2;
            // About three rows in a hundred. The number is drawn for each row, right after the one
            // for the grade; a draw added, dropped or made conditional would shift the grades of
            // the rows that follow.
            row.missing = dice.next() < 0.03;
            // Rows 7, 48, 89 and so on. Row 48 divides by 3 and gets the note 16 times over, row 7
            // gets it twice.
            if (i % 41 == 7)
                row.details = kNote.repeated(i % 3 == 0 ? 16 : 2).trimmed();
            rows.append(row);
        }
    }
    // The portal lists them by due day.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.due < b.due; });
    // Rows due on the same day stay in table order, since the sort is stable.
    return rows;
}

// What the student's assignments look like at `moment`: posted grades are
// graded, passed due days with no grade yet missing where the teacher marked it.
QList<Assignment> assignmentsAt(const QList<Row> &rows, const QDateTime &moment)
{
    // For work due on Monday 10/13: on that day it is not graded, on 10/14 it is missing if so
    // marked and otherwise still not graded, and from 10/15 it is graded unless missing.
    const QDate day = dayOf(moment);
    QList<Assignment> list;
    list.reserve(rows.size());
    for (const Row &row : rows) {
        const CourseSpec &course = kCourses[size_t(row.course)];
        Assignment a;
        // New on each call, so the same row has a different id in each list made from it.
        a.id = QUuid::createUuid();
        a.title = row.title;
        a.course = QString::fromUtf8(course.name);
        a.category = QString::fromUtf8(course.categories[size_t(row.category)].name);
        a.teacher = QString::fromUtf8(course.teacher);
        // The C locale keeps the names of the days English under any default locale. The single
        // space in "Mon 10/13" is where assignmentsPage splits the text.
        a.due = QLocale::c().toString(row.due, QStringLiteral("ddd M/d"));
        a.details = row.details;
        // Comes before the test for a posted grade, so work marked missing stays missing and never
        // shows the grade its row holds.
        if (row.missing && row.due < day) {
            a.status = AssignmentStatus::missing;
            a.pastDue = true;
        } else if (postedOn(row) <= day) {
            a.status = AssignmentStatus::graded;
            // Both points are set for graded work, and coursesAt and assignmentsPage read them
            // without a check because of that.
            a.pointsEarned = row.earned;
            a.pointsPossible = row.possible;
            a.posted = QLocale::c().toString(postedOn(row), QStringLiteral("M/d/yy"));
        } else {
            a.status = AssignmentStatus::notGraded;
            a.pointsPossible = row.possible;
        }
        list.append(a);
    }
    return list;
}

// Each course's weighted average of its graded work (missing work counts 0), one decimal.
QList<Course> coursesAt(const QList<Assignment> &assignments)
{
    // Gives one course per table entry, in table order, even where nothing is graded yet; the page
    // writers count on this. The letter is not set here, make() adds it.
    QList<Course> courses;
    for (const CourseSpec &spec : kCourses) {
        Course course;
        course.name = QString::fromUtf8(spec.name);
        course.teacher = QString::fromUtf8(spec.teacher);
        course.period = QString::fromUtf8(spec.term);
        course.credits = QString::fromUtf8(spec.credits).toDouble();
        course.symbol = GenesisParser::symbol(course.name);
        course.tint = GenesisParser::tint(course.name);
        double weighted = 0;
        double weights = 0;
        for (const Category &category : spec.categories) {
            if (!category.name)
                continue;
            course.categories.insert(QString::fromUtf8(category.name), category.weight);
            double earned = 0;
            double possible = 0;
            // Goes through the whole list for each of the 30 named categories, some 60,000 steps
            // per call, and writeHistory makes one call per snapshot.
            for (const Assignment &a : assignments) {
                // An assignment carries names and no indexes, so the match is by name; course
                // names in the table must differ from one another.
                if (a.course != course.name || a.category != QString::fromUtf8(category.name))
                    continue;
                if (a.status == AssignmentStatus::graded) {
                    earned += *a.pointsEarned;
                    possible += *a.pointsPossible;
                } else if (a.status == AssignmentStatus::missing) {
                    // Missing work has no possible points of its own, so they come from the table.
                    // They enter the divisor alone, which is what makes it count as 0.
                    possible += category.possible;
                }
            }
            // A category without such work is left out together with its weight, rather than
            // counted as 0. With tests (50) at 80 %, homework (20) at 90 % and no quizzes yet, the
            // result is (40 + 18) / 70, or 82.9.
            if (possible > 0) {
                weighted += category.weight * earned / possible;
                weights += category.weight;
            }
        }
        // Scaling by 1000 before rounding and dividing by 10 after gives a percentage with one
        // decimal. A course with nothing to count gets 0.
        course.average = weights > 0 ? std::round(1000 * weighted / weights) / 10 : 0;
        courses.append(course);
    }
    return courses;
}

// The floors run from high to low and the first one reached wins: 89.9 is a "B+", 90 an "A-". A
// new floor has to go in at its place in this order.
QString letterFor(double average)
{
    static const std::array<std::pair<double, const char *>, 12> letters = {{
        {97, "A+"}, {93, "A"}, {90, "A-"}, {87, "B+"}, {83, "B"}, {80, "B-"},
        {77, "C+"}, {73, "C"}, {70, "C-"}, {67, "D+"}, {65, "D"}, {0, "F"},
    }};
    for (const auto &[floor, letter] : letters) {
        if (average >= floor)
            return QString::fromLatin1(letter);
    }
    // A number gets here only if it is below 0.
    return QStringLiteral("F");
}

// Keeps the decimal on whole numbers: 93 becomes "93.0% (A)".
QString percentText(double average)
{
    return QString::asprintf("%.1f%% (%s)", average, qPrintable(letterFor(average)));
}

// The body goes in as it is, so callers escape the text they put into it.
QString page(const char *title, const QString &body)
{
    return QStringLiteral("<!DOCTYPE html>\n<html><head><title>Genesis Parent Access - ") + QString::fromLatin1(title)
        + QStringLiteral("</title></head>\n<body>\n") + body + QStringLiteral("</body></html>\n");
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString schoolYear(const QDateTime &now)
{
    // The year turns over in August: October 2025 and March 2026 both give "2025-26". The second
    // half is padded to two digits, so 2099 gives "2099-00".
    const QDate today = dayOf(now);
    const int start = today.month() >= 8 ? today.year() : today.year() - 1;
    return QStringLiteral("%1-%2").arg(start).arg((start + 1) % 100, 2, 10, QLatin1Char('0'));
}

QString gradingPage(const QList<Course> &courses, const QDateTime &now)
{
    QString rows;
    // The index serves both lists, so `courses` must have the order and length that coursesAt
    // gives it.
    for (qsizetype i = 0; i < courses.size(); ++i) {
        const Course &c = courses[i];
        const CourseSpec &spec = kCourses[size_t(i)];
        // The cells must line up with the nine headings below: the first marking period, the
        // current one, three empty cells, then the term and the credits. The first period has no
        // data of its own and is shown 1.3 above the current average, capped at 100.
        rows += QStringLiteral("  <tr class=\"listroweven\">\n    <td class=\"cellLeft\">%1</td><td class=\"cellLeft\">%2</td>\n"
                               "    <td class=\"cellCenter\">%3</td><td class=\"cellCenter\">%4</td><td></td><td></td><td></td>\n"
                               "    <td class=\"cellCenter\">%5</td><td class=\"cellCenter\">%6</td>\n  </tr>\n")
                    .arg(escaped(c.name), escaped(c.teacher), percentText(std::min(100.0, c.average + 1.3)),
                         percentText(c.average), QString::fromLatin1(spec.term), QString::fromLatin1(spec.credits));
    }
    return page("Grading",
                QStringLiteral("<table class=\"notecard\"><tr><td>%1</td></tr><tr><td>Grade 10</td></tr></table>\n"
                               "<div class=\"pageTitle\">Grading &mdash; School Year %2</div>\n"
                               "<table class=\"list\" role=\"presentation\">\n  <tr class=\"listheading\">\n"
                               "    <td>Course</td><td>Teacher</td><td>MP1</td><td>MP2</td><td>MP3</td><td>MP4</td>"
                               "<td>FG</td><td>Sem</td><td>Att.</td>\n  </tr>\n")
                        .arg(escaped(kStudent), schoolYear(now))
                    + rows + QStringLiteral("</table>\n"));
}

QString assignmentsPage(const QList<Assignment> &assignments)
{
    QString rows;
    // Room for about 600 characters per row, to save growing the string again and again over 2,000
    // rows.
    rows.reserve(assignments.size() * 600);
    for (const Assignment &a : assignments) {
        // "Mon 10/13" becomes two parts, printed on two lines of the cell. The due text must be
        // set, as assignmentsAt does for each assignment.
        const QStringList due = a.due->split(u' ');
        QString grade;
        if (a.status == AssignmentStatus::missing)
            grade = QStringLiteral("Missing");
        else if (a.status == AssignmentStatus::graded)
            grade = NumberFormat::trimmed(*a.pointsEarned) + QStringLiteral(" / ") + NumberFormat::trimmed(*a.pointsPossible);
        else
            grade = QStringLiteral("Not Graded Pts: ") + NumberFormat::trimmed(*a.pointsPossible);
        // Stays empty for most rows, so that no dialog markup is printed for work without details.
        QString note;
        if (!a.details.isEmpty())
            note = QStringLiteral("\n      <div class=\"customDialogContainer\" style=\"display:none\"><div class=\"customDialog\">"
                                  "<div style=\"text-align:left\">%1</div></div></div>")
                       .arg(escaped(a.details));
        // All values go in through one arg() call, which does not search inserted text for further
        // markers; a "%1" within a title or note would stay as it is. The category marker appears
        // twice, under the title and in its own column.
        rows += QStringLiteral("  <tr class=\"listroweven\">\n    <td class=\"cellLeft\" nowrap>%1<br>%2</td>\n"
                               "    <td class=\"cellLeft\"><div>%3</div><div style=\"font-size:8pt\">%4</div></td>\n"
                               "    <td class=\"cellLeft\"><b>%5</b><div style=\"font-style:italic\">%6</div>%7\n    </td>\n"
                               "    <td class=\"cellCenter\">%8</td>\n    <td class=\"cellLeft\">%6</td>\n"
                               "    <td class=\"cellCenter\">%9</td>\n  </tr>\n")
                    .arg(due.value(0), due.value(1), escaped(a.course), escaped(a.teacher), escaped(a.title),
                         escaped(a.category), note, grade, a.posted);
    }
    return page("Gradebook", QStringLiteral("<table class=\"list\" width=\"100%\">\n  <tr class=\"listheading\">\n"
                                            "    <td>Due</td><td>Course</td><td>Assignment</td><td>Grade</td>"
                                            "<td>Category</td><td>Posted</td>\n  </tr>\n")
                                 + rows + QStringLiteral("</table>\n"));
}

// Serves both summary pages, which differ in their title alone. The link carries the code and
// section of the course, taken from the table by index as in gradingPage.
QString summaryPage(const char *title, const QList<Course> &courses)
{
    QString rows;
    for (int i = 0; i < courses.size(); ++i) {
        const CourseSpec &spec = kCourses[size_t(i)];
        rows += QStringLiteral("  <tr><td><a href=\"javascript:void(0);\" onclick=\"goToCourseSummary('%1','%2','MP2')\">"
                               "%3</a></td><td>%4</td><td>%5</td></tr>\n")
                    .arg(QString::fromLatin1(spec.code), QString::fromLatin1(spec.section), escaped(courses[i].name),
                         escaped(courses[i].teacher), percentText(courses[i].average));
    }
    return page(title, QStringLiteral("<table class=\"list\">\n  <tr class=\"listheading\"><td>Course</td><td>Teacher</td>"
                                      "<td>Current Grade</td></tr>\n")
                           + rows + QStringLiteral("</table>\n"));
}

QString coursePage(const CourseSpec &spec, const QDateTime &now)
{
    const MarkingPeriodRange range = period(now);
    // The same format as the posted dates, so the period prints as "6/27/25 to 11/24/25" for a
    // `now` of 2025-10-15.
    const auto date = [](const QDateTime &d) { return QLocale::c().toString(d.date(), QStringLiteral("M/d/yy")); };
    QString weights;
    for (const Category &category : spec.categories) {
        // The second percent sign in "%2%" is literal text: a weight of 50 prints as "50%".
        if (category.name)
            weights += QStringLiteral("  <tr><td>%1</td><td>%2%</td><td></td></tr>\n")
                           .arg(QString::fromUtf8(category.name))
                           .arg(category.weight);
    }
    return page("Course Summary",
                QStringLiteral("<div class=\"courseTitle\">%1</div>\n<table class=\"list\"><tr><td class=\"cellLeft\">"
                               "%2<br>%3 to %4</td></tr></table>\n<table class=\"list\">\n  <tr class=\"listheading\">"
                               "<td>Category</td><td>Weight</td><td>Grade</td></tr>\n")
                        .arg(escaped(QString::fromUtf8(spec.name)), range.name, date(range.start), date(range.end))
                    + weights + QStringLiteral("  <tr><td>Total</td><td></td><td></td></tr>\n</table>\n"));
}

bool write(const QString &path, const QString &text)
{
    return FileIO::writeAtomically(path, text.toUtf8(), false);
}

} // namespace

bool writePortal(const QString &root, const QDateTime &now)
{
    // Built from the same `now` as the pages, so a caller can compare what is read from them with
    // its own make(now).
    const AppData data = make(now);
    const QString fixtures = QStringLiteral(BREVANT_FIXTURES_DIR "/portal/");
    const QString fake = root + QStringLiteral("/fake/");
    const QString site = root + QStringLiteral("/site/");
    // mkpath also succeeds for a folder that already exists, so a portal can be written again over
    // an earlier one.
    if (!QDir().mkpath(fake) || !QDir().mkpath(site))
        return false;
    // Once a step has failed, the later copies and writes are skipped and the result stays false.
    // Files written up to then are left in place.
    bool ok = true;
    for (const QString &name : QDir(fixtures + QStringLiteral("fake")).entryList(QDir::Files)) {
        // QFile::copy does not overwrite, so a file from an earlier run has to go first.
        QFile::remove(fake + name);
        ok = ok && QFile::copy(fixtures + QStringLiteral("fake/") + name, fake + name);
    }
    QFile::remove(site + QStringLiteral("home.html"));
    ok = ok && QFile::copy(fixtures + QStringLiteral("site/home.html"), site + QStringLiteral("home.html"));
    ok = ok && write(site + QStringLiteral("grading.html"), gradingPage(data.courses, now));
    ok = ok && write(site + QStringLiteral("assignments.html"), assignmentsPage(data.assignments));
    ok = ok && write(site + QStringLiteral("summary-weekly.html"), summaryPage("Weekly Summary", data.courses));
    ok = ok && write(site + QStringLiteral("summary-gradebook.html"), summaryPage("Gradebook", data.courses));
    // One page per course, named by its code, as in "course_MA201.html".
    for (const CourseSpec &spec : kCourses)
        ok = ok && write(site + QStringLiteral("course_%1.html").arg(QString::fromLatin1(spec.code)), coursePage(spec, now));
    return ok;
}

AppData make(const QDateTime &now)
{
    AppData data;
    // The order matters: averages come from the assignments, letters from the averages, and the
    // overall figures further down from the finished courses.
    data.assignments = assignmentsAt(makeRows(now), now);
    data.courses = coursesAt(data.assignments);
    // The portal prints "91.2% (A-)"; a course keeps the letter without its sign.
    for (Course &course : data.courses)
        course.letter = letterFor(course.average).left(1);
    // Read back from the generated page by the parser, so that the name has the form a sync would
    // give it rather than the one in the table.
    data.studentName = GenesisParser::studentName(gradingPage(data.courses, now), QString());
    data.schoolYear = schoolYear(now);
    data.currentPeriod = period(now);
    data.markingPeriod = data.currentPeriod->name;
    data.overallAverage = GenesisParser::overallAverage(data.courses);
    data.estimatedGPA = CVRGrading::gpa(data.courses, {});
    data.weightedGPA = CVRGrading::weightedGPA(data.courses, {});
    data.lastSyncAt = now;
    data.lastSync = QStringLiteral("Today, ") + DayText::timeOfDay(now);
    return data;
}

qint64 writeHistory(const QString &folder, const QDateTime &now)
{
    // Laid out once for `now` and shared by all snapshots: between two of them grades appear and
    // work turns missing, but titles, due days and scores do not change.
    const QList<Row> rows = makeRows(now);
    History::clear(folder);
    QList<Snapshot> snapshots;
    std::optional<Snapshot> previous;
    // Runs from the oldest sync to the newest, because each one is compared with the one before
    // it. They are 12 hours apart: sync 2 lies 24 hours before `now` and the last, sync 1, 12
    // hours before.
    for (int sync = History::maxSnapshots; sync >= 1; --sync) {
        const QDateTime taken = now.addSecs(-qint64(sync) * 12 * 3600);
        const QList<Assignment> assignments = assignmentsAt(rows, taken);
        const QList<Course> courses = coursesAt(assignments);
        const Snapshot snapshot = Snapshot::build(GenesisParser::overallAverage(courses), courses, assignments, taken);
        // In the first round `previous` is still empty, as there is no older sync to compare with.
        History::accumulate(folder, History::diff(previous, snapshot), now);
        previous = snapshot;
        snapshots.append(snapshot);
    }
    History::save(folder, snapshots, now);

    // Rewritten as plain files with older times: this process keeps nothing of
    // them, and reads them as settled files left by an earlier run.
    const QByteArray history = FileIO::readAll(History::snapshotsFile(folder));
    // Both files have to be in memory before the folder is cleared in the next step.
    const QByteArray events = FileIO::readAll(History::eventsFile(folder));
    History::clear(folder);
    // An hour before the real clock and not before `now`, since file times are measured against
    // the real clock.
    const QDateTime written = QDateTime::currentDateTimeUtc().addSecs(-3600);
    // Without snapshots the call fails; an empty events file is accepted.
    bool ok = !history.isEmpty();
    for (const auto &[path, bytes] : {std::pair(History::snapshotsFile(folder), history), std::pair(History::eventsFile(folder), events)}) {
        ok = ok && FileIO::writeAtomically(path, bytes, true);
        // A file must be open for its time to be set. ReadWrite opens it without cutting off what
        // was just written.
        QFile file(path);
        ok = ok && file.open(QIODevice::ReadWrite) && file.setFileTime(written, QFileDevice::FileModificationTime);
    }
    // The size in bytes of the snapshots file alone, with 0 standing for failure.
    return ok ? history.size() : 0;
}

} // namespace LargeStudent
