/*
 * Checks, line by line, the plain-text summary of a student's grades written for the assistant,
 * along with the fixed prompts that go with it. The tests take AppData from sample data or build
 * it by hand, pass it to GradeContext::build with a moment and the course overrides, and split the
 * result at the line ends. Many checks go by position: a heading, three overall figures, an empty
 * line and the COURSES heading come first, so course lines begin at index 6, and each later group
 * follows after an empty line. Overrides are written to the settings and read back through
 * CourseOverrides::all before the build.
 */
#include "support/OverallFigures.h"
#include "support/TestProfile.h"
#include "support/TestEnvironment.h"

#include "ai/GradeContext.h"
#include "data/SampleData.h"
#include "settings/CourseOverrides.h"

#include <gtest/gtest.h>

namespace {

// Without a letter the summary derives one from the percent, and without credits it shows 5.
Course course(const QString &name, double average, std::optional<QString> letter = std::nullopt,
              std::optional<double> credits = std::nullopt)
{
    Course c;
    c.name = name;
    c.average = average;
    c.letter = letter;
    c.credits = credits;
    return c;
}

// What is left out here is left out of the printed line too: with no category, due text or points,
// only the title and the course remain, as in "- Essay (Biology)".
Assignment assignment(const QString &title, const QString &courseText, AssignmentStatus status,
                      std::optional<double> earned = std::nullopt, std::optional<double> possible = std::nullopt)
{
    Assignment a;
    a.id = QUuid::createUuid();
    a.title = title;
    a.course = courseText;
    a.status = status;
    a.pointsEarned = earned;
    a.pointsPossible = possible;
    return a;
}

// The split keeps empty parts, so the empty lines between groups count towards the indexes used in
// the tests.
QStringList linesOf(const AppData &data, const CVRGrading::Overrides &overrides = {})
{
    return GradeContext::build(data, TestEnvironment::local(2025, 10, 15, 12), overrides).split(QLatin1Char('\n'));
}

} // namespace

class GradeContextTest : public ::testing::Test
{
protected:
    AppSettingsStore &settings() { return profile.profile().settings(); }

    TestProfile profile;
};

TEST_F(GradeContextTest, DemoStudentSummary)
{
    const QDateTime now = TestEnvironment::local(2025, 10, 15, 12);
    // The same fixed moment feeds the sample data and the summary, so dates such as "Fri 10/10"
    // come out alike on each run.
    const QString text = GradeContext::build(SampleData::make(now, {}), now, {});
    EXPECT_FALSE(text.endsWith(QLatin1Char('\n')));
    const QStringList lines = text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 53) << text.toStdString();
    const QStringList head{
        QStringLiteral("GRADE DATA (2025\u201326, Marking Period 1)"),
        QStringLiteral("Overall average: 91.6%"),
        QStringLiteral("Projected unweighted GPA: 3.71"),
        QStringLiteral("Projected weighted GPA: 4.02"),
        QString(),
        QStringLiteral("COURSES"),
        QStringLiteral("- Honors Geometry [HNS, 5 credits]: 92.25% = A"),
    };
    EXPECT_EQ(lines.mid(0, head.size()), head);
    // The distance is 90 - 89.46 = 0.54. Raising this one course lifts the weighted GPA from the
    // 4.02 in the heading lines to 4.18 and the unweighted one from 3.71 to 3.85.
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "- English 9 [5 credits]: 89.46% = B; 0.54 points below the next letter (90%); raising it one letter would "
        "make weighted GPA 4.18, unweighted 3.85")));
    EXPECT_TRUE(lines.contains(QStringLiteral("- World History [5 credits]: 92.20% = A")));
    EXPECT_TRUE(lines.contains(QStringLiteral("- Physical Education 9 [PE, 3.8 credits]: 95.00% = A")));

    const qsizetype missing = lines.indexOf(QStringLiteral("MARKED MISSING BY TEACHER"));
    const qsizetype ungraded = lines.indexOf(QStringLiteral("NOT YET GRADED (newest first)"));
    const qsizetype graded = lines.indexOf(QStringLiteral("RECENT GRADED WORK (newest first)"));
    // Guards the lookup at missing - 1 below, since indexOf gives -1 when the heading is absent.
    ASSERT_GT(missing, 0);
    EXPECT_EQ(lines.at(missing - 1), QString());
    EXPECT_EQ(lines.at(missing + 1),
              QStringLiteral("- Workbook p. 24-25 (Spanish 2) | Homework | worth 10 pts | due Fri 10/10"));
    EXPECT_EQ(ungraded - missing, 3); // one missing line and the empty line
    EXPECT_EQ(graded - ungraded, 10); // eight ungraded lines and the empty line
    // With 53 lines the graded heading sits at index 27, and 53 - 27 - 1 = 25 is also the limit on
    // graded work that GroupsAndTheirLimits checks.
    EXPECT_EQ(lines.size() - graded - 1, 25);
    EXPECT_EQ(lines.at(graded + 1),
              QStringLiteral("- Map Activity: Ancient Greece (World History) | Classwork | 14 / 15 = 93.3% | due Tue 10/14"));
}

TEST_F(GradeContextTest, CourseLines)
{
    AppData data;
    // An average of 0 with no letter means no grade, so Art stays out of both GPAs. The letter "
    // f+ " is read as a plain F, without its blanks, case and sign, and credits of 0 fall back to
    // 5.
    data.courses = {
        course(QStringLiteral("AP Biology"), 87.45),
        course(QStringLiteral("Art"), 0),
        course(QStringLiteral("Chorus"), 91, QStringLiteral("B"), 2.5),
        course(QStringLiteral("Algebra"), 55, QStringLiteral(" f+ ")),
        course(QStringLiteral("Algebra"), 72),
        course(QStringLiteral("PE 10"), 100, std::nullopt, 0),
    };
    const QStringList lines = linesOf(data).mid(6);
    // PE counts only in the unweighted GPA, and an honors course gets one extra point in the
    // weighted one. With AP Biology raised to A, weighted is (5*5 + 3*2.5 + 0*5 + 2*5) / 17.5 =
    // 2.43, and unweighted is (4*5 + 3*2.5 + 0*5 + 2*5 + 4*5) / 22.5 = 2.56. For the two Algebra
    // courses, both take the letter that the line is about: the first line sets both to D, the
    // second sets both to B.
    const QStringList expected{
        QStringLiteral("- AP Biology [HNS, 5 credits]: 87.45% = B; 2.55 points below the next letter (90%); raising it "
                       "one letter would make weighted GPA 2.43, unweighted 2.56"),
        QStringLiteral("- Art [5 credits]: no grade yet"),
        // The portal's letter wins over the percent, so the distance can be negative.
        QStringLiteral("- Chorus [2.5 credits]: 91.00% = B; -1.00 points below the next letter (90%); raising it one "
                       "letter would make weighted GPA 2.29, unweighted 2.44"),
        // Both courses of the same name are raised together.
        QStringLiteral("- Algebra [5 credits]: 55.00% = F; 5.00 points below the next letter (60%); raising it one "
                       "letter would make weighted GPA 2.14, unweighted 2.33"),
        QStringLiteral("- Algebra [5 credits]: 72.00% = C; 8.00 points below the next letter (80%); raising it one "
                       "letter would make weighted GPA 3.29, unweighted 3.22"),
        QStringLiteral("- PE 10 [PE, 5 credits]: 100.00% = A"),
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(GradeContextTest, FiguresWithNoCourseBehindThemSayNoGradeYet)
{
    // The figures the pages show as "—" reach the assistant in a course line's words.
    const auto said = [](const QString &shown) { return shown == QStringLiteral("—") ? QStringLiteral("no grade yet") : shown; };
    for (const OverallFigures::Case &c : OverallFigures::cases()) {
        // Index 0 is the GRADE DATA heading, so mid(1, 3) picks the three overall figures.
        EXPECT_EQ(linesOf(c.data).mid(1, 3), (QStringList{QStringLiteral("Overall average: ") + said(c.overall),
                                                          QStringLiteral("Projected unweighted GPA: ") + said(c.unweighted),
                                                          QStringLiteral("Projected weighted GPA: ") + said(c.weighted)}))
            << c.name;
    }
}

TEST_F(GradeContextTest, OverridesDecideTagsAndCredits)
{
    AppData data;
    data.courses = {course(QStringLiteral("Honors Chemistry"), 95), course(QStringLiteral("Drawing"), 95, {}, 2)};
    // An override beats the tag that the name would give: false takes HNS off the honors course
    // and true puts it on Drawing.
    CourseOverrides::setWeighted(settings(),
                                 {{QStringLiteral("Honors Chemistry"), false}, {QStringLiteral("Drawing"), true}});
    // At one decimal 1.25 lies halfway, and it is printed as 1.2, not 1.3.
    CourseOverrides::setCredits(settings(), {{QStringLiteral("Drawing"), 1.25}});
    EXPECT_EQ(linesOf(data, CourseOverrides::all(settings())).mid(6),
              QStringList({QStringLiteral("- Honors Chemistry [5 credits]: 95.00% = A"),
                           QStringLiteral("- Drawing [HNS, 1.2 credits]: 95.00% = A")}));

    // A stored map holding a value of another type counts as no overrides at all.
    settings().setValue(QStringLiteral("brevant.grades.weightOverrides"),
                        QJsonObject{{QStringLiteral("Drawing"), true}, {QStringLiteral("Art"), 1}});
    settings().setValue(QStringLiteral("brevant.grades.creditOverrides"),
                        QJsonObject{{QStringLiteral("Drawing"), QStringLiteral("3")}});
    // One bad value drops its whole map: Drawing's own true is valid but is lost along with Art's
    // number, so the HNS tags follow the names again. The credits given as text are dropped too,
    // which brings back the course's own 2.
    EXPECT_EQ(linesOf(data, CourseOverrides::all(settings())).mid(6),
              QStringList({QStringLiteral("- Honors Chemistry [HNS, 5 credits]: 95.00% = A"),
                           QStringLiteral("- Drawing [2 credits]: 95.00% = A")}));
}

TEST_F(GradeContextTest, AssignmentLines)
{
    AppData data;
    // These names overlap so that the matching has to choose. "AP Biology" must find its exact
    // course and not Biology, while "Biology Honors" has only Biology to match. "MATH 2 (Smith)"
    // matches without regard to case, and the first of the two spellings, Math, is the one shown.
    // "Art" fits none and becomes "a course".
    data.courses = {course(QStringLiteral("Biology"), 90), course(QStringLiteral("AP Biology"), 90),
                    course(QStringLiteral("Math"), 90), course(QStringLiteral("math"), 90)};
    Assignment quiz = assignment(QStringLiteral("Cell quiz"), QStringLiteral("AP Biology"), AssignmentStatus::graded,
                                 18, 20);
    quiz.category = QStringLiteral("Quizzes");
    // Only the due text is set, and it is printed as it stands, without the weekday that the demo
    // lines show.
    quiz.due = QStringLiteral("10/14");
    data.assignments = {
        quiz,
        assignment(QStringLiteral("Free points"), QStringLiteral("MATH 2 (Smith)"), AssignmentStatus::graded, 5, 0),
        assignment(QStringLiteral("Poster"), QStringLiteral("Art"), AssignmentStatus::graded, std::nullopt, 10),
        assignment(QStringLiteral("Essay"), QStringLiteral("Biology Honors"), AssignmentStatus::graded),
    };
    // The six fixed lines, four courses and one empty line make 11. A percent needs earned points
    // and a possible total above 0: 18 / 20 gives 90.0%, but 5 of 0 and a missing score show only
    // what the work is worth.
    EXPECT_EQ(linesOf(data).mid(11), QStringList({
                                         QStringLiteral("RECENT GRADED WORK (newest first)"),
                                         QStringLiteral("- Cell quiz (AP Biology) | Quizzes | 18 / 20 = 90.0% | due 10/14"),
                                         QStringLiteral("- Free points (Math) | worth 0 pts"),
                                         QStringLiteral("- Poster (a course) | worth 10 pts"),
                                         QStringLiteral("- Essay (Biology)"),
                                     }));
}

TEST_F(GradeContextTest, GroupsAndTheirLimits)
{
    AppData empty;
    empty.schoolYear = QStringLiteral("2025\u201326");
    empty.markingPeriod = QStringLiteral("MP2");
    // With no assignments the later groups leave no heading behind, and the text ends at COURSES
    // without a line end. An invalid moment is accepted here.
    EXPECT_EQ(GradeContext::build(empty, {}, {}),
              QStringLiteral("GRADE DATA (2025\u201326, MP2)\nOverall average: no grade yet\nProjected unweighted GPA: "
                             "no grade yet\nProjected weighted GPA: no grade yet\n\nCOURSES"));

    AppData data;
    // The three kinds are mixed in the input, so the summary has to sort them into groups. None
    // has a due date, and within a group they then keep their input order.
    for (int i = 0; i < 30; ++i) {
        data.assignments.append(assignment(QStringLiteral("G%1").arg(i), {}, AssignmentStatus::graded));
        if (i < 20)
            data.assignments.append(assignment(QStringLiteral("N%1").arg(i), {}, AssignmentStatus::notGraded));
        if (i < 3)
            data.assignments.append(assignment(QStringLiteral("M%1").arg(i), {}, AssignmentStatus::missing));
    }
    const QStringList lines = linesOf(data);
    // There are no courses, so the six fixed lines come first. Each 2 is an empty line and a
    // heading, followed by the 3 missing items, 15 of the 20 ungraded and 25 of the 30 graded.
    ASSERT_EQ(lines.size(), 6 + 2 + 3 + 2 + 15 + 2 + 25);
    EXPECT_EQ(lines.at(8), QStringLiteral("- M0 (a course)"));
    EXPECT_EQ(lines.at(13), QStringLiteral("- N0 (a course)"));
    // The ungraded lines run from index 13 to 27, so N14 is the last that fits and N15 to N19 are
    // cut.
    EXPECT_EQ(lines.at(27), QStringLiteral("- N14 (a course)"));
    EXPECT_EQ(lines.last(), QStringLiteral("- G24 (a course)"));
}

TEST_F(GradeContextTest, SystemPromptAndQuickPrompts)
{
    const QString &prompt = GradeContext::systemPrompt;
    // The length is pinned in UTF-16 units, so an edit to the prompt that changes its length needs
    // a new number here, and perhaps new line positions below.
    EXPECT_EQ(prompt.size(), 2510);
    const QStringList lines = prompt.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 22);
    // The list of empty lines counts from 1, hence i + 1; the lookups after the loop count from 0,
    // so lines[5] is the sixth line.
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].isEmpty(), QList<int>({2, 8, 14, 16, 21}).contains(i + 1)) << "line " << i + 1;
    EXPECT_TRUE(lines[5].contains(QStringLiteral("\"spend 30 minutes on Biology on Tuesday\"")));
    EXPECT_TRUE(lines[14].contains(QStringLiteral("(marked HNS)")));

    const QList<GradeContext::QuickPrompt> quick = GradeContext::quickPrompts();
    ASSERT_EQ(quick.size(), 3);
    EXPECT_EQ(quick[0].title, QStringLiteral("Weekly recap"));
    EXPECT_EQ(quick[1].title, QStringLiteral("What should I focus on?"));
    EXPECT_EQ(quick[2].title, QStringLiteral("Plan my week"));
    // The prompt quotes words that the course lines carry, so a change to that wording in the
    // summary has to be made here and in the prompt as well.
    EXPECT_TRUE(quick[1].prompt.endsWith(QStringLiteral("Use the 'raising it one letter' numbers.")));
}
