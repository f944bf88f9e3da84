/*
 * Runs the course page's assignment table against stored grades and pins what a reader of the
 * table sees: cell texts, tints, order, filters, counts and empty states. Most tests build a
 * model, attach it to the fixture's store, name a course and read back the rows. Sorting, cell
 * formatting and impact figures are also called as static functions on hand-made assignments, so
 * they need no attached model. Where a test brings its own course data for the attached model, it
 * syncs that data into the store before building the model.
 */
#include "support/GradeBuilders.h"
#include "support/GradeStoreTest.h"
#include "support/ModelSnapshot.h"

#include "school/GradeMath.h"
#include "views/course/CourseAssignmentsModel.h"
#include "design/ViewTint.h"

#include <QAbstractItemModelTester>

namespace {

using TestData::assignment;
using TestData::course;

using Filter = CourseAssignmentsModel::Filter;
using Row = CourseAssignmentRowsModel::Row;
const auto G = AssignmentStatus::graded;
const auto N = AssignmentStatus::notGraded;
const auto M = AssignmentStatus::missing;

// Adds two helpers to the store fixture: one builds a model bound to a course, the other reduces
// its rows to titles, so that order and filtering can be compared as plain string lists.
class CourseAssignmentsModelTest : public GradeStoreTest
{
protected:
    std::unique_ptr<CourseAssignmentsModel> table(const QString &name)
    {
        auto model = std::make_unique<CourseAssignmentsModel>();
        attach(*model);
        model->setCourseName(name);
        return model;
    }

    // Titles come in the order the row model holds them, so a comparison checks sort order and
    // filter result together.
    static QStringList titles(CourseAssignmentsModel &model)
    {
        QStringList list;
        for (const Row &row : model.rows()->rows())
            list.append(row.title);
        return list;
    }
};

TEST_F(CourseAssignmentsModelTest, EnglishNineListsNewestFirstWithScoresGradesAndImpacts)
{
    auto model = table(QStringLiteral("English 9"));
    // The tester checks the row model against Qt's item model contract now and again whenever the
    // model signals a change. In Fatal mode a broken rule ends the run instead of only being
    // logged.
    QAbstractItemModelTester tester(model->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QList<Row> &rows = model->rows()->rows();
    // Asserted rather than expected, because the loop below indexes rows 0 to 4 and would read
    // past the end of a shorter list.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(model->countText(), QStringLiteral("5 assignments"));
    EXPECT_EQ(model->orderText(), QStringLiteral("Newest first"));
    EXPECT_FALSE(model->empty());

    struct Cells {
        const char *title, *score, *grade;
        ViewTint::Value gradeTint;
        const char *impact;
        ViewTint::Value impactTint;
        const char *status;
    };
    // Listed in display order, so entry i belongs to row i. A grade is earned over possible points
    // to one decimal: 17 / 20 gives 85.0% and 23 / 25 gives 92.0%. Work not yet graded has a dash
    // for the earned points and the grade, and an empty impact. The impact's tint follows its
    // sign, independent of the grade's: 86.0% is blue while its -2.3 is red.
    const Cells expected[] = {
        {"Literary Analysis Paragraph", "\u2014 / 50", "\u2014", ViewTint::SecondaryLabel, "", ViewTint::SecondaryLabel,
         "Not yet graded"},
        {"Socratic Seminar Prep", "17 / 20", "85.0%", ViewTint::Blue, "-2.1", ViewTint::Red, "Graded"},
        {"Annotation Check: The Most Dangerous Game", "15 / 15", "100.0%", ViewTint::Green, "+1.6", ViewTint::Green,
         "Graded"},
        {"Short Story Vocabulary Quiz", "23 / 25", "92.0%", ViewTint::Green, "+1.4", ViewTint::Green, "Graded"},
        {"Personal Narrative Final Draft", "86 / 100", "86.0%", ViewTint::Blue, "-2.3", ViewTint::Red, "Graded"},
    };
    // The title is streamed into the failure messages because the comparison runs in a loop and
    // the line number alone would not tell which row failed.
    for (int i = 0; i < 5; ++i) {
        const Cells &e = expected[i];
        const Row &row = rows[i];
        EXPECT_EQ(row.title, QString::fromUtf8(e.title)) << i;
        EXPECT_EQ(row.score, QString::fromUtf8(e.score)) << e.title;
        EXPECT_EQ(row.grade, QString::fromUtf8(e.grade)) << e.title;
        EXPECT_EQ(row.gradeTint, e.gradeTint) << e.title;
        EXPECT_EQ(row.impact, QString::fromUtf8(e.impact)) << e.title;
        EXPECT_EQ(row.impactTint, e.impactTint) << e.title;
        EXPECT_EQ(row.statusLabel, QString::fromUtf8(e.status)) << e.title;
    }
    EXPECT_TRUE(ModelSnapshot::matches(*model->rows(), QStringLiteral("course-english-9-assignments")));
    // Row 0 is the ungraded paragraph: with no impact figure there is no sentence to explain it
    // either, and its score is muted because it is still a placeholder.
    EXPECT_TRUE(rows[0].impactHelp.isEmpty());
    EXPECT_TRUE(rows[0].scoreMuted);
    EXPECT_FALSE(rows[1].scoreMuted);
    EXPECT_EQ(rows[0].statusTint, ViewTint::Orange);
    EXPECT_EQ(rows[0].statusSymbol, QStringLiteral("clock.fill"));
    // The help sentence repeats the figure in the impact column, sign included, so the two must be
    // formatted from the same value.
    EXPECT_EQ(rows[3].impactHelp,
              QStringLiteral("Your average is +1.4 points different because of this assignment"));
    EXPECT_EQ(rows[1].due, QStringLiteral("Fri 10/10"));
}

TEST_F(CourseAssignmentsModelTest, MissingWorkShowsMissingAndCountsAsZero)
{
    auto model = table(QStringLiteral("Spanish 2"));
    const QList<Row> &rows = model->rows()->rows();
    // Looked up by title, so the test does not depend on where the sort places this row among the
    // other Spanish assignments.
    const auto workbook = std::find_if(rows.cbegin(), rows.cend(),
                                       [](const Row &r) { return r.title == QStringLiteral("Workbook p. 24-25"); });
    // Must stop the test here: the lines below dereference the iterator, which is undefined for
    // the end position.
    ASSERT_NE(workbook, rows.cend());
    // Missing work has no percentage to show, yet it still carries an impact. The grade column
    // therefore stays a dash while the impact is a real negative number, -7.9.
    EXPECT_EQ(workbook->score, QStringLiteral("Missing"));
    EXPECT_EQ(workbook->grade, QStringLiteral("\u2014"));
    EXPECT_EQ(workbook->impact, QStringLiteral("-7.9"));
    EXPECT_EQ(workbook->statusTint, ViewTint::Red);
    EXPECT_TRUE(workbook->duePast);
}

TEST_F(CourseAssignmentsModelTest, FilterWithoutMatchesAndCourseWithoutAssignmentsHaveTheirEmptyStates)
{
    auto english = table(QStringLiteral("English 9"));
    // The course has five assignments but none is missing, so the emptiness comes from the filter
    // and the text must say so. A count of zero takes the plural.
    english->setFilter(Filter::missing);
    EXPECT_TRUE(english->empty());
    EXPECT_EQ(english->rows()->rowCount(), 0);
    EXPECT_EQ(english->countText(), QStringLiteral("0 assignments"));
    EXPECT_EQ(english->emptyTitle(), QStringLiteral("Nothing here"));
    EXPECT_EQ(english->emptyDescription(), QStringLiteral("No assignments match this filter."));
    // The same model is filtered again, which shows that an empty result does not stick. One match
    // also switches the count to the singular.
    english->setFilter(Filter::notGraded);
    EXPECT_EQ(english->countText(), QStringLiteral("1 assignment"));
    EXPECT_EQ(titles(*english), QStringList({"Literary Analysis Paragraph"}));

    auto unknown = table(QStringLiteral("Latin"));
    // With nothing listed for the course, the message about the course wins under each of the four
    // filters. Telling the reader that no assignment matches would wrongly suggest that another
    // filter could help.
    for (Filter filter : {Filter::all, Filter::graded, Filter::notGraded, Filter::missing}) {
        unknown->setFilter(filter);
        EXPECT_TRUE(unknown->empty());
        EXPECT_EQ(unknown->emptyTitle(), QStringLiteral("No assignments yet"));
        EXPECT_EQ(unknown->emptyDescription(),
                  QStringLiteral("Genesis hasn't listed any assignments for this course."));
    }
    // The names stand in the same order as the filters in the loop above.
    EXPECT_EQ(english->filterNames(), QStringList({"All", "Graded", "Not graded", "Missing"}));
}

TEST_F(CourseAssignmentsModelTest, SortIsStableWithUndatedWorkAsTheDistantPast)
{
    // The stored order is mixed on purpose: two entries share 9/12 with others between them, one
    // has no due text, and one has due text that holds no date. The last two must be treated
    // alike.
    const QList<Assignment> stored{
        assignment("first 9/12").course("C").graded(1, 1).due(QStringLiteral("9/12")),
        assignment("undated").course("C").graded(1, 1),
        assignment("9/20").course("C").graded(1, 1).due(QStringLiteral("Sat 9/20")),
        assignment("second 9/12").course("C").graded(1, 1).due(QStringLiteral("9/12")),
        assignment("no date in text").course("C").graded(1, 1).due(QStringLiteral("TBA")),
    };
    auto order = [&](bool newestFirst) {
        QStringList list;
        // The current time is passed in rather than read from the clock, which keeps the result of
        // due texts without a year, such as 9/12, repeatable.
        for (const Assignment &a : CourseAssignmentsModel::sorted(stored, newestFirst, now()))
            list.append(a.title);
        return list;
    };
    EXPECT_EQ(order(true), QStringList({"9/20", "first 9/12", "second 9/12", "undated", "no date in text"}));
    // Oldest first is not the newest-first list reversed. Equal dates keep their stored order in
    // both directions, so "first 9/12" precedes "second 9/12" each time; reversing the finished
    // list would swap them, and the two undated entries as well.
    EXPECT_EQ(order(false), QStringList({"undated", "no date in text", "first 9/12", "second 9/12", "9/20"}));
}

TEST_F(CourseAssignmentsModelTest, CellsFollowStatusPointsAndImpact)
{
    const Assignment quiz = assignment("Quiz").course("C").graded(18, 20).due(QStringLiteral("9/12"));
    struct Case {
        std::optional<double> impact;
        const char *text;
        ViewTint::Value tint;
        const char *help;
    };
    // Sign and tint follow the rounded figure, not the raw one. 0.04 is above zero but rounds to
    // 0.0, so the cell has no plus sign and a neutral tint, while -0.06 rounds to -0.1 and turns
    // red. The help sentence differs in one point: it keeps a plus sign at zero. Without an impact
    // both texts are empty.
    const Case cases[] = {
        {0.04, "0.0", ViewTint::SecondaryLabel, "Your average is +0.0 points different because of this assignment"},
        {-0.06, "-0.1", ViewTint::Red, "Your average is -0.1 points different because of this assignment"},
        {1.26, "+1.3", ViewTint::Green, "Your average is +1.3 points different because of this assignment"},
        {std::nullopt, "", ViewTint::SecondaryLabel, ""},
    };
    for (const Case &c : cases) {
        const Row row = CourseAssignmentsModel::row(quiz, c.impact, false);
        EXPECT_EQ(row.impact, QString::fromUtf8(c.text));
        EXPECT_EQ(row.impactTint, c.tint) << c.text;
        EXPECT_EQ(row.impactHelp, QString::fromUtf8(c.help)) << c.text;
        // The grade depends on points alone, 18 / 20 here, and must not shift as the impact varies
        // from case to case.
        EXPECT_EQ(row.grade, QStringLiteral("90.0%"));
        EXPECT_EQ(row.gradeTint, ViewTint::Green);
    }

    struct Score {
        Assignment assignment;
        const char *score, *grade;
        ViewTint::Value gradeTint;
        const char *due;
    };
    // Covers what is shown when points are absent. Graded work without earned points reads "Not
    // yet graded" although 10 possible points are known; waiting work keeps the possible points if
    // there are any and is otherwise a lone dash; missing work names its status instead of a
    // score. The last two rows, with the first, place 69.0% in red, 75.0% in orange and 95.0% in
    // green. A due text is shown as given, and a dash replaces an absent one.
    const Score scores[] = {
        {assignment("graded").course("C").graded(9.5, 10), "9.5 / 10", "95.0%", ViewTint::Green, "\u2014"},
        {assignment("graded, no points").course("C").graded({}, 10), "Not yet graded", "\u2014",
         ViewTint::SecondaryLabel, "\u2014"},
        {assignment("waiting").course("C").status(N).points({}, 25).due(QStringLiteral("Mon 9/8")), "\u2014 / 25",
         "\u2014", ViewTint::SecondaryLabel, "Mon 9/8"},
        {assignment("waiting, no points").course("C").status(N).points({}, {}), "\u2014", "\u2014",
         ViewTint::SecondaryLabel, "\u2014"},
        {assignment("missing").course("C").status(M).points({}, 10), "Missing", "\u2014", ViewTint::SecondaryLabel,
         "\u2014"},
        {assignment("low").course("C").graded(6.9, 10), "6.9 / 10", "69.0%", ViewTint::Red, "\u2014"},
        {assignment("middle").course("C").graded(7.5, 10), "7.5 / 10", "75.0%", ViewTint::Orange, "\u2014"},
    };
    for (const Score &s : scores) {
        const Row row = CourseAssignmentsModel::row(s.assignment, std::nullopt, false);
        EXPECT_EQ(row.score, QString::fromUtf8(s.score)) << s.assignment.title.toStdString();
        EXPECT_EQ(row.grade, QString::fromUtf8(s.grade)) << s.assignment.title.toStdString();
        EXPECT_EQ(row.gradeTint, s.gradeTint) << s.assignment.title.toStdString();
        EXPECT_EQ(row.due, QString::fromUtf8(s.due)) << s.assignment.title.toStdString();
    }
}

TEST_F(CourseAssignmentsModelTest, ImpactsCoverCountedWorkOfTheCurrentPeriodOnly)
{
    Course art = course(QStringLiteral("Art")).average(90);
    AppData data;
    data.courses = {art};
    // The period runs from September 1 to November 10, 2025. The dates 10/1, 10/2 and 10/3 fall
    // inside it and 6/1/25 falls before it.
    data.currentPeriod = MarkingPeriodRange{QStringLiteral("MP1"), TestEnvironment::local(2025, 9, 1),
                                            TestEnvironment::local(2025, 11, 10)};
    const Assignment inside = assignment("inside").course("Art").graded(8, 10).due(QStringLiteral("10/1"));
    const Assignment undated = assignment("undated").course("Art").graded(10, 10);
    const Assignment earlier = assignment("earlier").course("Art").graded(2, 10).due(QStringLiteral("6/1/25"));
    const Assignment waiting = assignment("waiting").course("Art").status(N).points({}, 10).due(QStringLiteral("10/2"));
    const Assignment missing = assignment("missing").course("Art").status(M).points({}, 10).due(QStringLiteral("10/3"));
    data.assignments = {inside, undated, earlier, waiting, missing};
    const auto impacts = CourseAssignmentsModel::impacts(art, data, now());
    // Three of the five remain: "inside", "undated", which counts toward the current period for
    // lack of a date, and "missing". "earlier" fails on its date and "waiting" on its status, even
    // though its date fits.
    EXPECT_EQ(impacts.size(), 3);
    EXPECT_TRUE(impacts.contains(inside.id));
    EXPECT_TRUE(impacts.contains(undated.id));
    EXPECT_TRUE(impacts.contains(missing.id));
    // Missing work counts as zero points, so its presence can only pull this course's average
    // down.
    EXPECT_LT(impacts.value(missing.id), 0);

    // The only countable assignment moves nothing: without it nothing counts.
    data.assignments = {inside, waiting};
    // "waiting" stays in the list but does not count, so it cannot supply the average to compare
    // against. The result is an absent entry, not an entry of zero.
    EXPECT_TRUE(CourseAssignmentsModel::impacts(art, data, now()).isEmpty());
}

// The table's impacts come from one pass over the course; each must be exactly
// the figure of asking for that row alone, whatever the categories and statuses.
TEST_F(CourseAssignmentsModelTest, OnePassImpactsEqualEachRowAskedAlone)
{
    // The weight names differ from some of the categories used below: "Tests" stands against
    // "Tests & Quizzes", and "Extra" has no weight of that name. Both calculations have to resolve
    // these cases in the same way.
    const Course chem = course(QStringLiteral("Chemistry"))
                            .average(88)
                            .weights({{"Tests", 50}, {"Labs", 20}, {"Homework", 20}, {"Projects", 10}});
    AppData data;
    data.courses = {chem};
    data.currentPeriod = MarkingPeriodRange{QStringLiteral("MP1"), TestEnvironment::local(2025, 9, 1),
                                            TestEnvironment::local(2025, 11, 10)};
    // The portal words categories its own way and capitalises course names at will.
    const char *const categories[] = {"Tests & Quizzes", "Labs", "Homework", "Projects", "Extra"};
    // The remainders use different divisors so that name spelling, category, due date and status
    // combine in many ways while the data stays the same on each run. Due days run from 10/1 to
    // 10/28, inside the period.
    for (int i = 0; i < 40; ++i) {
        auto a = assignment(QStringLiteral("Work %1").arg(i))
                     .course(i % 7 == 0 ? QStringLiteral("CHEMISTRY") : QStringLiteral("Chemistry"))
                     .category(QString::fromUtf8(categories[i % 5]))
                     .due(i % 9 == 0 ? std::nullopt : std::optional<QString>(QStringLiteral("10/%1").arg(1 + i % 28)));
        // The order of the branches decides overlaps. Number 6 fits both of the first two
        // conditions and becomes missing, and 30 is missing rather than worth zero points. Numbers
        // 4 and 17 are graded 0 out of 0, which gives no percentage and would invite a division by
        // zero. Other graded work earns at most 11.5 of 12.
        if (i % 6 == 0)
            a.status(M).points({}, 20);
        else if (i % 5 == 1)
            a.status(N).points({}, 10);
        else if (i % 13 == 4)
            a.graded(0, 0);
        else
            a.graded(5 + i % 7 + (i % 2 ? 0.5 : 0), 12);
        data.assignments.append(a);
    }
    // A row the portal lists twice, and work outside the period.
    data.assignments.append(data.assignments.at(3));
    data.assignments.append(assignment("June").course("Chemistry").category("Labs").graded(1, 10).due(QStringLiteral("6/1/25")));

    // The reference figures come from asking about one item at a time against the same item list,
    // so a difference can only come from how the single pass computes.
    const QList<Assignment> items = GradeMath::items(chem, data.assignments, data.currentPeriod, now());
    QHash<QUuid, double> alone;
    for (const Assignment &item : items) {
        // Items that yield no impact are left out, and the single pass must leave out the same
        // ones. The row listed twice shares its id with the original, so it takes one key.
        if (const auto impact = GradeMath::impact(item, chem, items))
            alone.insert(item.id, *impact);
    }
    const QHash<QUuid, double> onePass = CourseAssignmentsModel::impacts(chem, data, now());
    // Guards against an empty comparison: more than 20 impacts must exist, and fewer than there
    // are items, so that both outcomes are really exercised.
    EXPECT_GT(onePass.size(), 20);
    EXPECT_LT(onePass.size(), items.size());
    // Equal sizes together with the lookup of each key below prove that the two key sets are the
    // same; the loop alone would not notice surplus entries in the single pass.
    ASSERT_EQ(onePass.keys().size(), alone.keys().size());
    for (auto it = alone.cbegin(); it != alone.cend(); ++it) {
        ASSERT_TRUE(onePass.contains(it.key()));
        // Bit for bit: the column must show what it showed before.
        EXPECT_EQ(onePass.value(it.key()), it.value());
    }
}

TEST_F(CourseAssignmentsModelTest, RowsWithDetailsOpenAndStayOpenAcrossFilters)
{
    AppData data;
    // "Algebra II" is a course of its own here, yet its name also begins with "Algebra" and a
    // blank, which makes it the interesting neighbour for matching by name.
    data.courses = {course(QStringLiteral("Algebra")).average(90), course(QStringLiteral("Algebra II")).average(90)};
    Assignment proof = assignment("Proof").course("Algebra").graded(9, 10).due(QStringLiteral("10/1"));
    proof.details = QStringLiteral("Show every step.");
    const Assignment plain = assignment("Plain").course("Algebra").status(N).points({}, 10).due(QStringLiteral("10/2"));
    const Assignment other = assignment("Other").course("Algebra II Honors").graded(5, 10).due(QStringLiteral("9/30"));
    const Assignment geometry = assignment("Elsewhere").course("Geometry").graded(5, 10).due(QStringLiteral("9/30"));
    data.assignments = {proof, plain, other, geometry};
    sync(data);

    auto model = table(QStringLiteral("Algebra"));
    QAbstractItemModelTester tester(model->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // A course name followed by a blank starts the names of its own sections.
    EXPECT_EQ(titles(*model), QStringList({"Plain", "Proof", "Other"}));
    const QString proofId = proof.id.toString(QUuid::WithoutBraces);
    const QString plainId = plain.id.toString(QUuid::WithoutBraces);
    // The symbol tells the three states apart: text lines for closed details, an upward chevron
    // for open ones, and an empty string where there is nothing to open. Newest first puts
    // "Proof", due 10/1, at index 1 behind "Plain", due 10/2.
    EXPECT_EQ(model->rows()->data(model->rows()->index(1), CourseAssignmentRowsModel::DetailsSymbolRole),
              QStringLiteral("text.alignleft"));
    EXPECT_EQ(model->rows()->data(model->rows()->index(0), CourseAssignmentRowsModel::DetailsSymbolRole),
              QString());

    // Rows are toggled by id, not by position, so the request still reaches the right row after a
    // filter or a new order has moved it.
    model->toggle(proofId);
    EXPECT_TRUE(model->rows()->rows().at(1).expanded);
    EXPECT_EQ(model->rows()->data(model->rows()->index(1), CourseAssignmentRowsModel::DetailsSymbolRole),
              QStringLiteral("chevron.up"));
    model->toggle(plainId);
    EXPECT_FALSE(model->rows()->rows().at(0).expanded) << "a row without details does not open";

    // This filter drops "Proof", which is graded, and the next call brings it back. The open state
    // must therefore be remembered outside the visible rows.
    model->setFilter(Filter::notGraded);
    model->setFilter(Filter::all);
    model->toggleOrder();
    EXPECT_EQ(model->orderText(), QStringLiteral("Oldest first"));
    EXPECT_EQ(titles(*model), QStringList({"Other", "Proof", "Plain"}));
    // "Proof" is the middle one of three rows, so index 1 names it in either order.
    EXPECT_TRUE(model->rows()->rows().at(1).expanded) << "the open row is open again when it returns";
    model->toggle(proofId);
    EXPECT_FALSE(model->rows()->rows().at(1).expanded);
}

} // namespace
