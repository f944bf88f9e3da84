/*
 * Checks the text a grade report is made of, before any drawing. ReportContent::build takes the
 * student's data, homework, a sample flag, a moment, goals and a locale, and gives back finished
 * strings, which the tests compare with fixed expectations for the demo student, for hand-made
 * edge cases and for an empty AppData. The later tests cover the two date formats that depend on
 * the locale: the one in the proposed file name and the long date in the header.
 */
#include "data/SampleData.h"
#include "support/OverallFigures.h"
#include "views/report/ReportContent.h"
#include "views/report/ReportModel.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// The moment and its time zone are fixed, so the header date and the due dates around it do not
// change with the machine that runs the tests.
const QDateTime noon(QDate(2025, 10, 15), QTime(12, 0), QTimeZone("America/New_York"));
const QLocale us(QLocale::English, QLocale::UnitedStates);

// Leaving out `letter` gives a course with an average alone, which is how a test asks for the
// letter to be worked out from the number.
Course course(const QString &name, double average, std::optional<QString> letter = std::nullopt)
{
    Course c;
    c.name = name;
    c.average = average;
    c.letter = std::move(letter);
    return c;
}

// Each call makes a fresh id, so assignments that differ only in title still count as separate
// ones.
Assignment missing(const QString &title, const QString &courseName, std::optional<QString> due = std::nullopt)
{
    Assignment a;
    a.id = QUuid::createUuid();
    a.title = title;
    a.course = courseName;
    a.status = AssignmentStatus::missing;
    a.due = std::move(due);
    return a;
}

} // namespace

TEST(ReportContentTest, DemoStudent)
{
    const AppData data = SampleData::make(noon, {});
    const ReportContent c = ReportContent::build(data, SampleData::homework(data, noon), true, noon, {}, us);
    EXPECT_EQ(c.title, QStringLiteral("Grade report"));
    EXPECT_EQ(c.subtitle, QStringLiteral("Maya · 2025–26 · Marking Period 1"));
    EXPECT_EQ(c.date, QStringLiteral("October 15, 2025"));
    EXPECT_EQ(c.sampleNote, QStringLiteral("Sample data for a made-up student."));
    ASSERT_EQ(c.stats.size(), 4);
    const QStringList values{c.stats[0].value, c.stats[1].value, c.stats[2].value, c.stats[3].value};
    // The order is fixed: overall average, weighted GPA, unweighted GPA, number of missing
    // assignments. The 1 at the end agrees with the single entry in c.missing below.
    EXPECT_EQ(values, (QStringList{"91.6%", "4.02", "3.71", "1"}));
    EXPECT_EQ(c.stats[0].label, QStringLiteral("OVERALL AVERAGE"));
    ASSERT_FALSE(c.tableRows.isEmpty());
    EXPECT_EQ(c.tableRows[0], (QStringList{"Honors Geometry", "Okafor, Grace", "92.2%", "A", ""}));
    EXPECT_EQ(c.missing, QStringList{QStringLiteral("Workbook p. 24-25 (Spanish 2), due Fri 10/10")});
    ASSERT_EQ(c.upcoming.size(), 5);
    EXPECT_EQ(c.upcoming[0], QStringLiteral("Fri 10/17 · Unit 2 Test: Parallel and Perpendicular Lines (Honors Geometry)"));
    EXPECT_EQ(c.homework.size(), 3);
    EXPECT_TRUE(c.homework.contains(
        QStringLiteral("Biology Honors: Write reading notes for section 2.3 on the cell membrane")));
}

TEST(ReportContentTest, LettersFiguresAndCaps)
{
    AppData data;
    // One row for each rule about letters. "A-" and " b+" lose their sign, spaces and lower case
    // and become A and B. "E" is not taken over, so 84.0 decides and gives B. With no letter, 59.9
    // gives F. An average of 0 counts as no average: both figure and letter become a dash, even
    // though an A was sent.
    data.courses = {course(QStringLiteral("A"), 84.0, QStringLiteral("A-")), course(QStringLiteral("B"), 84.0, QStringLiteral(" b+")),
                    course(QStringLiteral("C"), 84.0, QStringLiteral("E")), course(QStringLiteral("D"), 59.9),
                    course(QStringLiteral("Zero"), 0, QStringLiteral("A"))};
    // Nine is one more than the list shows: the report lists 8 titles while the figure at the top
    // still says 9.
    for (int i = 0; i < 9; ++i)
        data.assignments.append(missing(QStringLiteral("Essay %1").arg(i), QStringLiteral("English 11")));
    data.assignments[1].due = QStringLiteral("10/14");
    data.weightedGPA = 3.456;
    data.estimatedGPA = 4.0;
    data.overallAverage = 93.44;
    // An entry with a course but no text is still listed, as "History: " with nothing after the
    // colon.
    HomeworkEntry empty;
    empty.course = QStringLiteral("History");
    // Goals are keyed by course name, so the goal A lands only in the row of course B.
    const ReportContent c = ReportContent::build(data, {empty}, false, noon, {{QStringLiteral("B"), QStringLiteral("A")}}, us);

    QStringList letters, goals;
    for (const QStringList &row : c.tableRows) {
        letters << row[3];
        goals << row[4];
    }
    EXPECT_EQ(letters, (QStringList{"A", "B", "B", "F", "\u2014"}));
    EXPECT_EQ(c.tableRows[4][2], QStringLiteral("\u2014"));
    EXPECT_EQ(goals, (QStringList{"", "A", "", "", ""}));
    EXPECT_EQ(c.stats[0].value, QStringLiteral("93.4%"));
    EXPECT_EQ(c.stats[1].value, QStringLiteral("3.46"));
    EXPECT_EQ(c.stats[2].value, QStringLiteral("4.00"));
    EXPECT_EQ(c.stats[3].value, QStringLiteral("9"));
    EXPECT_EQ(c.missing.size(), 8);
    EXPECT_EQ(c.missing[0], QStringLiteral("Essay 0 (English 11)"));
    EXPECT_EQ(c.missing[1], QStringLiteral("Essay 1 (English 11), due 10/14"));
    EXPECT_TRUE(c.sampleNote.isEmpty());
    EXPECT_EQ(c.homework, QStringList{QStringLiteral("History: ")});

    // Finished homework is left out, so the same entry now gives an empty list.
    empty.done = true;
    EXPECT_TRUE(ReportContent::build(data, {empty}, false, noon, {}, us).homework.isEmpty());
    const ReportContent blank = ReportContent::build(AppData(), {}, false, noon, {}, us);
    // The subtitle keeps its two separators even when the name, year and marking period are all
    // empty.
    EXPECT_EQ(blank.subtitle, QStringLiteral(" ·  · "));
    EXPECT_TRUE(blank.tableRows.isEmpty());
    EXPECT_TRUE(blank.missing.isEmpty());
    EXPECT_TRUE(blank.upcoming.isEmpty());
}

TEST(ReportContentTest, FiguresWithNoCourseBehindThemShowADash)
{
    for (const OverallFigures::Case &c : OverallFigures::cases()) {
        const ReportContent report = ReportContent::build(c.data, {}, false, noon, {}, us);
        ASSERT_EQ(report.stats.size(), 4) << c.name;
        // The three figures are joined into one string, so a failure shows them side by side with
        // the name of the case.
        EXPECT_EQ(QStringList({report.stats[0].value, report.stats[1].value, report.stats[2].value}).join(" | "),
                  QStringList({c.overall, c.weighted, c.unweighted}).join(" | "))
            << c.name;
    }
}

TEST(ReportContentTest, FileNameFollowsTheLocale)
{
    // A day above 12 cannot be mistaken for a month, so each expected name proves the order of its
    // parts. Slashes, which a file name cannot hold, come out as hyphens, while the German dots
    // stay.
    const QDate day(2025, 1, 31);
    EXPECT_EQ(ReportModel::fileName(day, us), QStringLiteral("Brevant report 01-31-2025.pdf"));
    EXPECT_EQ(ReportModel::fileName(day, QLocale(QLocale::English, QLocale::UnitedKingdom)),
              QStringLiteral("Brevant report 31-01-2025.pdf"));
    EXPECT_EQ(ReportModel::fileName(day, QLocale(QLocale::German, QLocale::Germany)),
              QStringLiteral("Brevant report 31.01.2025.pdf"));
    // LANG=C or POSIX: the month as a number, arranged as in the United States.
    EXPECT_EQ(ReportModel::fileName(day, QLocale::c()), QStringLiteral("Brevant report 01-31-2025.pdf"));
    EXPECT_EQ(ReportModel::fileName(day, QLocale(QLocale::Japanese, QLocale::Japan)),
              QStringLiteral("Brevant report 2025-01-31.pdf"));
    EXPECT_EQ(ReportModel::fileName(day, QLocale(QLocale::French, QLocale::France)),
              QStringLiteral("Brevant report 31-01-2025.pdf"));
}

// The header's date is the locale's long date without its weekday, and without
// the comma that joined the weekday on, whichever script writes that comma.
TEST(ReportContentTest, HeaderDateLeavesOutTheWeekdayAndItsComma)
{
    // The rows cover a weekday written before the date, after it, or joined on by a comma of
    // another script. Only that comma goes: the one in "December 17, 2026" stays, and so does the
    // Urdu one before the year.
    const QDate day(2026, 12, 17);
    const struct {
        QLocale locale;
        QString expected;
    } cases[] = {
        {us, QStringLiteral("December 17, 2026")},
        {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("17. Dezember 2026")},
        {QLocale(QLocale::Hungarian, QLocale::Hungary), QStringLiteral("2026. december 17.")},
        {QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("17 Aral\u0131k 2026")},
        {QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("2026\u5E7412\u670817\u65E5")},
        {QLocale(QLocale::Arabic, QLocale::Egypt), QStringLiteral("\u0661\u0667 \u062F\u064A\u0633\u0645\u0628\u0631 \u0662\u0660\u0662\u0666")},
        {QLocale(QLocale::Urdu, QLocale::Pakistan), QStringLiteral("17 \u062F\u0633\u0645\u0628\u0631\u060C 2026")},
    };
    for (const auto &c : cases) {
        // All rows share one assertion, so the locale's name is added to tell which of them
        // failed.
        SCOPED_TRACE(c.locale.name().toStdString());
        EXPECT_EQ(ReportContent::longDate(day, c.locale), c.expected);
    }
}
