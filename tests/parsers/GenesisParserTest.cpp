/*
 * Pins how the Genesis page readers turn page text into courses, grades, assignments and student
 * details. Small tables of input and expected value cover the text helpers, such as name matching
 * and score reading. Short inline pages cover the readers, which take raw HTML, and hand-built
 * courses and assignments cover the averages, where a course without a figure is filled from the
 * summary text first and from points second. The last test feeds in huge broken pages, where a
 * typed error or an empty reading are the accepted outcomes. The tests share no changing state, so
 * they can run in any order.
 */
#include "data/GenesisError.h"
#include "data/GenesisParser.h"
#include "html/HtmlError.h"
#include "school/CVRGrading.h"
#include "support/GradeBuilders.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace {

using namespace GenesisParser;

// Kept as a QString so that it can be joined to plain literals with +, which puts the no-break
// space visibly into the test inputs.
const QString nbsp(QChar(0x00A0));

TEST(GenesisParserNames, NormaliseCollapsesEveryKindOfSpace)
{
    // The ends are trimmed and every inner run becomes one plain space: two no-break spaces give
    // one, and so does the line break with its following space.
    EXPECT_EQ(normalise(" AP" + nbsp + nbsp + "Biology\n 10 "), QStringLiteral("AP Biology 10"));
    // Null and whitespace-only input both come out empty, which lets callers test for a blank name
    // with one check.
    EXPECT_EQ(normalise(QString()), QString());
    EXPECT_EQ(normalise(nbsp + " \t" + nbsp), QString());
    // U+2003 is an em space, so the collapsing has to go by the Unicode idea of a space and not by
    // an ASCII list. Case must survive, because the result is also shown as a name.
    EXPECT_EQ(normalise(QStringLiteral("Keep CASE\u2003here")), QStringLiteral("Keep CASE here"));
}

TEST(GenesisParserNames, SameCourseIsLooseContainment)
{
    // Two names match when either contains the other after spaces and case are evened out. "Art"
    // is therefore the same course as "Art History", while "Chemistry Honors" and "AP Chemistry"
    // share a word but neither holds the other. Blank names need their own refusal, since an empty
    // string is contained in every string. The Greek pair differs in case and in its last letter,
    // where capital sigma must match the final form of the small one.
    struct Case {
        QString first;
        QString second;
        bool same;
    };
    const Case cases[] = {
        {"", "Biology", false},
        {"  ", nbsp, false},
        {"AP Biology", "biology", true},
        {"Art", "Art History", true},
        {"Chemistry Honors", "AP Chemistry", false},
        {"AP" + nbsp + "Chemistry", "ap  chemistry", true},
        // Composed and decomposed spellings are one course.
        {QStringLiteral(u"Fran\u00E7ais 2"), QStringLiteral(u"Franc\u0327ais 2"), true},
        {QStringLiteral(u"\u0399\u03A3\u03A4\u039F\u03A1\u0399\u0391\u03A3"), QStringLiteral(u"\u0399\u03C3\u03C4\u03BF\u03C1\u03B9\u03B1\u03C2"), true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(sameCourse(c.first, c.second), c.same) << c.first.toStdString() << " / " << c.second.toStdString();
        // The swapped call guards the containment test in both directions; checking only whether
        // the first name holds the second would fail for "Art" and "Art History".
        EXPECT_EQ(sameCourse(c.second, c.first), c.same) << "symmetric";
    }
}

TEST(GenesisParserNames, SubjectsByKeywordInTestOrder)
{
    // The first keyword that matches decides, so names that fit two subjects pin the order of the
    // tests. "Spanish Literature" goes to literature and not to languages, "Art History" to
    // history and not to art, and "Physical Science" must not be caught by the rule for physical
    // education. Moving a keyword test can change these rows without touching any keyword.
    struct Case {
        const char *name;
        const char *symbol;
        Tint tint;
    };
    const Case cases[] = {
        {"AP Computer Science A", "chevron.left.forwardslash.chevron.right", Tint::purple},
        {"Intro to Programming", "chevron.left.forwardslash.chevron.right", Tint::purple},
        {"Health & Physical Education", "figure.run", Tint::red},
        {"PE 10", "figure.run", Tint::red},
        {"Spanish Literature", "text.book.closed.fill", Tint::orange},
        {"French II", "character.book.closed.fill", Tint::cyan},
        {"Art History", "building.columns.fill", Tint::brown},
        {"Academy Seminar", "gearshape.2.fill", Tint::gray},
        {"Trigonometry", "triangle", Tint::indigo},
        {"Pre-Calculus", "function", Tint::green},
        {"Precalculus", "function", Tint::green},
        {"Chemistry Honors", "flask.fill", Tint::blue},
        {"Anatomy", "leaf.fill", Tint::mint},
        {"Physical Science", "atom", Tint::yellow},
        {"Wellness", "heart.fill", Tint::pink},
        {"World Geography", "globe.americas.fill", Tint::teal},
        {"Graphic Design", "paintpalette.fill", Tint::pink},
        {"Concert Band", "music.note", Tint::indigo},
        {"Economics", "briefcase.fill", Tint::brown},
        {"Culinary Arts", "fork.knife", Tint::orange},
        {"Dance", "figure.dance", Tint::pink},
        {"Drama", "theatermasks.fill", Tint::indigo},
        {"TV Production", "tv.fill", Tint::cyan},
        {"Environmental Science", "atom", Tint::yellow},
        {"Sports Medicine", "book.closed.fill", Tint::gray},
        {"Pep Rally", "book.closed.fill", Tint::gray}, // "pe" only as a whole word
    };
    for (const Case &c : cases) {
        // Symbol and tint are looked up by separate calls on the same name, so both are checked
        // for each row to keep them on the same subject.
        EXPECT_EQ(symbol(QString::fromUtf8(c.name)), QString::fromLatin1(c.symbol)) << c.name;
        EXPECT_EQ(tint(QString::fromUtf8(c.name)), c.tint) << c.name;
    }
}

TEST(GenesisParserValues, PointsPercentLetterStatusAndPossible)
{
    // Points need an earned and a possible number around a slash. Spaces around them and a
    // trailing percentage are ignored, so "9/10 (90%)" reads as 9 of 10.
    EXPECT_EQ(points(" 9.5 / 10 "), (Points{9.5, 10}));
    EXPECT_EQ(points("9/10 (90%)"), (Points{9, 10}));
    // A lone possible value is not a score; possiblePoints reads that form instead.
    EXPECT_FALSE(points("Pts: 10"));

    struct PercentCase {
        QString text;
        std::optional<double> value;
    };
    // A percent sign lets a value pass 100, so "120%" is 120 while a bare "120" is refused. A
    // fraction is converted, 18/20 giving 90, and 0/0 gives nothing because there is nothing to
    // divide by. The whole text has to be the figure, which rules out "93.5 (A)". Exponent form
    // counts as a number, but hexadecimal and "inf" do not.
    const PercentCase percents[] = {
        {"87.5%", 87.5}, {"120%", 120}, {" 92 ", 92}, {nbsp + "92\t", 92}, {"120", std::nullopt},
        {"18/20", 90}, {"0/0", std::nullopt}, {"A", std::nullopt}, {"", std::nullopt},
        {"93.5 (A)", std::nullopt}, {"1e2", 100}, {"0x10", std::nullopt}, {"inf", std::nullopt},
    };
    for (const PercentCase &c : percents)
        EXPECT_EQ(percent(c.text), c.value) << c.text.toStdString();

    struct LetterCase {
        const char *text;
        std::optional<QString> letter;
    };
    // The sign is dropped, so "A-" gives "A". The letter must be a capital standing apart from
    // other letters: "C(74)" is read, but the B of "Bio" is not. "G" is refused as no grade
    // letter.
    const LetterCase letters[] = {
        {"93.5 (A-)", "A"}, {"B+ 88", "B"}, {"C(74)", "C"}, {"Bio", std::nullopt}, {"a", std::nullopt},
        {"( F )", "F"}, {"  D", "D"}, {"G", std::nullopt},
    };
    for (const LetterCase &c : letters)
        EXPECT_EQ(letter(QString::fromLatin1(c.text)), c.letter) << c.text;

    EXPECT_EQ(status("Missing"), AssignmentStatus::missing);
    // The word "missing" outranks a score in the same text and is matched in either case.
    EXPECT_EQ(status("missing 9/10"), AssignmentStatus::missing);
    EXPECT_EQ(status("9/10"), AssignmentStatus::graded);
    // A "No Grade" text also outranks its score; otherwise 0/10 would count as a graded zero and
    // pull averages down.
    EXPECT_EQ(status("No Grade 0/10"), AssignmentStatus::notGraded);
    EXPECT_EQ(status(""), AssignmentStatus::notGraded);

    // The number follows the label "Pts:", with or without a space. The label is case-sensitive,
    // as the last check shows.
    EXPECT_EQ(possiblePoints("Not Graded Pts: 25"), 25);
    EXPECT_EQ(possiblePoints("Pts:2.5"), 2.5);
    EXPECT_FALSE(possiblePoints("pts: 25"));
}

TEST(GenesisParserAssignments, ParsesGiveNewIdsAndGivenStatus)
{
    // The cells and rows are left unclosed and the class is unquoted, so this also leans on the
    // HTML reader closing them as a browser would. The header row must not become an assignment,
    // hence one result.
    const QString page = QStringLiteral(
        "<table class=list><tr><td>Due<td>Course<td>Assignment<td>Grade"
        "<tr><td>10/03<td>Biology<td><b>Lab</b><td>9/10</table>");
    const auto first = parseAssignments(page);
    const auto second = parseAssignments(page);
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    // Each parse makes fresh ids, so an id cannot be used to recognise the same assignment across
    // two readings. Copying the id over leaves the comparison to the parsed fields.
    EXPECT_NE(first[0].id, second[0].id);
    Assignment sameId = second[0];
    sameId.id = first[0].id;
    EXPECT_EQ(sameId, first[0]);

    // A status passed in overrides what the row says. Although the cell holds 9/10, the assignment
    // becomes missing and past due, and carries neither earned nor possible points.
    const auto missing = parseAssignments(page, AssignmentStatus::missing);
    EXPECT_EQ(missing[0].status, AssignmentStatus::missing);
    EXPECT_TRUE(missing[0].pastDue);
    EXPECT_FALSE(missing[0].pointsEarned);
    EXPECT_EQ(missing[0].pointsPossible, std::nullopt);
}

TEST(GenesisParserAssignments, MergeKeepsTheFirstOfEachTitleAndCourse)
{
    // Every record gets its own id and the two "A" records differ in their posted text, so
    // comparing whole records shows which duplicate was kept.
    const auto make = [](const char *title, const char *course, const char *posted) {
        Assignment a;
        a.id = QUuid::createUuid();
        a.title = QString::fromLatin1(title);
        a.course = QString::fromLatin1(course);
        a.posted = QString::fromLatin1(posted);
        return a;
    };
    const Assignment a1 = make("A", "Biology", "first");
    const Assignment b = make("B", "Biology", "");
    const Assignment a2 = make("A", "Biology", "second");
    const Assignment aChem = make("A", "Chemistry", "");
    const Assignment quiz = make("Quiz", "Biology", "");
    const Assignment lowerQuiz = make("quiz", "Biology", "");
    // Lists are taken in the order given. a2 repeats the title and course of a1 and is dropped,
    // while aChem stays because its course differs, so the order of first appearance is kept.
    EXPECT_EQ(merge({{a1, b}, {a2, aChem}}), (QList<Assignment>{a1, b, aChem}));
    // Titles are compared with their case, unlike course names, so "Quiz" and "quiz" remain two
    // assignments even within one list.
    EXPECT_EQ(merge({{quiz, lowerQuiz}}).size(), 2);
    EXPECT_TRUE(merge({}).isEmpty());
}

TEST(GenesisParserSummary, LinkNamesHaveCharacterReferencesDecoded)
{
    // The names mix named, decimal and hexadecimal references. The last one decodes to nothing but
    // a space, so its link is dropped and three of the four remain.
    const QString page = QStringLiteral(
        "<a onclick=\"goToCourseSummary('1','1','MP1')\">AP&nbsp;Biology</a>"
        "<a onclick=\"goToCourseSummary('2','1','MP1')\">Health &amp; PE</a>"
        "<a onclick=\"goToCourseSummary('3','1','MP1')\">Algebra&#160;2 &#x41;P</a>"
        "<a onclick=\"goToCourseSummary('4','1','MP1')\">&nbsp;</a>");
    const auto links = courseSummaryLinks(page);
    ASSERT_EQ(links.size(), 3);
    // The three arguments of the onclick call become code, section and marking period, in that
    // order. The decoded no-break space is already a plain space in the name.
    EXPECT_EQ(links[0], (CourseLink{"AP Biology", "1", "1", "MP1"}));
    EXPECT_EQ(links[1].name, QStringLiteral("Health & PE"));
    EXPECT_EQ(links[2].name, QStringLiteral("Algebra 2 AP"));
    EXPECT_TRUE(sameCourse(links[0].name, QStringLiteral("AP Biology")));
}

TEST(GenesisParserSummary, CurrentGradesStopAtTheNextCourseName)
{
    const QString page = QStringLiteral("<p>Algebra 2 92.4% Biology (B+) Chemistry 84 (B)</p>");
    // Each name opens a window that closes at the next listed name. Biology has no number before
    // "Chemistry", so it is left out instead of borrowing 84.
    const auto grades = currentGrades(page, {"Algebra 2", "Biology", "Chemistry"});
    // The 2 belongs to the name, so the figure is 92.4. The letter stays empty because the "(B+)"
    // lies in Biology's window.
    EXPECT_EQ(grades.value("Algebra 2"), (CurrentGrade{92.4, std::nullopt}));
    EXPECT_FALSE(grades.contains("Biology"));
    EXPECT_EQ(grades.value("Chemistry"), (CurrentGrade{84, QStringLiteral("B")}));

    // An unusable figure sends the search to the name's next appearance.
    const auto retried = currentGrades(QStringLiteral("<p>Biology 250% ... Biology 150%</p>"), {"Biology"});
    // 150 is accepted and 250 is not, so figures above 100 are allowed up to a limit between the
    // two.
    EXPECT_EQ(retried.value("Biology").average, 150);

    // Names ending at the same place share the figure.
    const auto shared = currentGrades(QStringLiteral("<p>AP Biology 95%</p>"), {"Biology", "AP Biology"});
    EXPECT_EQ(shared.value("Biology").average, 95);
    EXPECT_EQ(shared.value("AP Biology").average, 95);

    EXPECT_EQ(currentAverages(page, {"Algebra 2"}), (QHash<QString, double>{{"Algebra 2", 92.4}}));
    // A page without readable text gives an empty result and not an error, so callers can go on to
    // their next source.
    EXPECT_TRUE(currentGrades(QStringLiteral("<frameset></frameset>"), {"Biology"}).isEmpty());
}

// The letter defaults to none, so a test names one only where the letter matters.
Course course(const char *name, double average, std::optional<QString> letter = std::nullopt)
{
    return TestData::course(QString::fromLatin1(name)).average(average).letter(letter);
}

// Despite its name it builds other statuses too, for rows that must be left out of an average. The
// possible points may be absent.
Assignment graded(const char *course, double earned, std::optional<double> possible,
                  AssignmentStatus status = AssignmentStatus::graded)
{
    return TestData::assignment().course(QString::fromLatin1(course)).status(status).points(earned, possible);
}

TEST(GenesisParserAverages, PointsAveragesCountOnlyGradedPoints)
{
    // Points are summed before dividing. "AP Biology" matches "Biology" loosely, so Biology has 9
    // + 18 of 10 + 20, which is 27/30 or 90. Counting the 5 of 0 would give 32/30, and counting
    // the missing 0 of 10 would give 27/40.
    const QList<Assignment> assignments = {
        graded("AP Biology", 9, 10),
        graded("Biology", 18, 20),
        graded("Biology", 5, 0),
        graded("Biology", 5, std::nullopt),
        graded("Biology", 0, 10, AssignmentStatus::missing),
        graded("Biology", 0, 10, AssignmentStatus::notGraded),
        graded("Chemistry", 2, 3),
    };
    const auto averages = pointsAverages(assignments, {"Biology", "Chemistry", "Art"});
    EXPECT_EQ(averages.value("Biology"), 90.0);
    // 2/3 is 66.66..., rounded to one decimal.
    EXPECT_EQ(averages.value("Chemistry"), 66.7);
    // A course without usable points has no entry; a 0 would look like a real average.
    EXPECT_FALSE(averages.contains("Art"));
}

TEST(GenesisParserAverages, FillMissingAveragesTakesSummaryThenPoints)
{
    // Biology prints no figure; its window ends at the next course's name, so it
    // never takes Chemistry's figure even though Chemistry has its own average.
    const QString summary = QStringLiteral("<p>Biology (pending) Chemistry 84% Art 91.5 (A-) </p>");
    // An average of 0 marks a course that still needs one. Chemistry has 88 and so ignores the
    // summary's 84; the others go to the summary first.
    QList<Course> courses = {course("Biology", 0, "B"), course("Chemistry", 88), course("Art", 0, "C"),
                             course("Music", 0, "A")};
    const QList<Assignment> assignments = {graded("Biology", 7, 10), graded("Music", 1, 4), graded("Art", 1, 2)};
    fillMissingAverages(courses, summary, assignments);
    // No summary figure, so the points decide: 7/10 is 70.
    EXPECT_EQ(courses[0].average, 70.0);
    EXPECT_EQ(courses[0].letter, QStringLiteral("B")); // points keep the letter
    EXPECT_EQ(courses[1].average, 88.0);                // never touched
    // The summary wins over the points, which would give 1/2 or 50.
    EXPECT_EQ(courses[2].average, 91.5);
    EXPECT_EQ(courses[2].letter, QStringLiteral("A"));
    EXPECT_EQ(courses[3].average, 25.0);

    // Without a summary the points are used directly. A negative average counts as missing as
    // well, so Art goes from -1 to 50.
    QList<Course> noSummary = {course("Biology", 0, "B"), course("Art", -1)};
    fillMissingAverages(noSummary, std::nullopt, assignments);
    EXPECT_EQ(noSummary[0].average, 70.0);
    EXPECT_EQ(noSummary[1].average, 50.0);

    // A summary figure without a letter clears the old one.
    QList<Course> cleared = {course("Chemistry", 0, "B")};
    fillMissingAverages(cleared, summary, {});
    EXPECT_EQ(cleared[0].average, 84.0);
    EXPECT_EQ(cleared[0].letter, std::nullopt);
}

TEST(GenesisParserAverages, OverallAverageLeavesOutZeros)
{
    // (90 + 85.5) / 2 is 87.75, rounded to 87.8. Counting the zero would divide by three and give
    // 58.5.
    EXPECT_EQ(overallAverage({course("A", 90), course("B", 85.5), course("C", 0)}), 87.8);
    EXPECT_EQ(overallAverage({}), 0);
    // With no positive average left the result is 0, which avoids dividing by zero.
    EXPECT_EQ(overallAverage({course("A", 0), course("B", -2)}), 0);
}

TEST(GenesisParserAverages, EstimatedGPAIsTheDistrictGPA)
{
    const QList<Course> courses = {course("Algebra 2", 93), course("Biology", 84, "B"), course("Art", 0)};
    // Compares against the grading rule itself and not a fixed number, so a change to that rule
    // does not break this test, but a second formula here would.
    EXPECT_EQ(estimatedGPA(courses, {}), CVRGrading::gpa(courses, {}));
}

TEST(GenesisParserStudent, NameFromNotecardElseUsername)
{
    // Decodes the text as UTF-8, which the accented name below needs.
    const auto card = [](const char *text) {
        return QStringLiteral("<table class=\"notecard\"><tr><td>%1</td></tr></table>").arg(QString::fromUtf8(text));
    };
    // The first name is what follows the comma, cut before "Grade". Hyphens and accents belong to
    // the name.
    EXPECT_EQ(studentName(card("Lastname, Firstname Grade 10"), "x"), QStringLiteral("Firstname"));
    EXPECT_EQ(studentName(card("O'Neil-Ray, Ann-Marie"), "x"), QStringLiteral("Ann-Marie"));
    EXPECT_EQ(studentName(card("O'Brien, Zoë Grade 9"), "x"), QStringLiteral(u"Zoë"));
    // A lower-case name is not recognised as one, so the username's part before the @ is used.
    EXPECT_EQ(studentName(card("lastname, firstname"), "kid@school.org"), QStringLiteral("kid"));
    EXPECT_EQ(studentName(QStringLiteral("<p>none</p>"), "kid"), QStringLiteral("kid"));
    // With nothing beside the @ the username is returned whole; with leading @ signs the first
    // non-empty part is taken. The name is thus not blank for either.
    EXPECT_EQ(studentName(QStringLiteral("<p>none</p>"), "@"), QStringLiteral("@"));
    EXPECT_EQ(studentName(QStringLiteral("<p>none</p>"), "@@kid@x"), QStringLiteral("kid"));

    EXPECT_EQ(schoolYear("School Year 2025-26"), QStringLiteral("2025-26"));
    EXPECT_EQ(schoolYear("2025-2026"), QStringLiteral("2025-20"));
    EXPECT_EQ(schoolYear("1999-00"), std::nullopt);
}

TEST(GenesisParserRobustness, BrokenPagesNeverCrash)
{
    // Nothing is ever closed, so each 36-byte piece nests deeper. Around 145,000 repeats would
    // exhaust the stack of a reader that recurses without a limit.
    QByteArray deep;
    while (deep.size() < 5 * 1024 * 1024)
        deep.append("<table class=\"list\"><tr><td><div><b>");
    QByteArray garbage(1 << 20, '\0');
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator random(42);
    for (char &byte : garbage)
        byte = char(random.bounded(256));

    for (const QByteArray &bytes : {deep, garbage}) {
        // Invalid UTF-8 becomes replacement characters, so the readers get a well-formed string
        // with senseless content.
        const QString page = QString::fromUtf8(bytes);
        // Either a typed error or an empty reading, never a crash.
        try {
            EXPECT_TRUE(parseCourses(page).isEmpty());
        } catch (const GenesisError &) {
        } catch (const HtmlError &) {
        }
        try {
            EXPECT_TRUE(parseAssignments(page).isEmpty());
        } catch (const GenesisError &) {
        } catch (const HtmlError &) {
        }
        // These calls stand outside the try blocks, so they must cope without throwing; an
        // escaping exception fails the test.
        EXPECT_TRUE(categoryWeights(page).isEmpty());
        EXPECT_TRUE(currentGrades(page, {"Biology"}).isEmpty());
        (void)courseSummaryLinks(page);
        (void)markingPeriodRange(page);
        EXPECT_EQ(studentName(page, "kid"), QStringLiteral("kid"));
    }
}

} // namespace
