/*
 * Checks the model behind the assignments page: its filters, the texts of its rows, and the
 * signals it sends when filters or data change. Data enters through sync into the store that the
 * model is attached to, and comes out through the row model and the count text. The static
 * function visible applies the same filters to a plain list, so some tests call it directly and
 * others use it as the measure for the rows shown. Later tests watch the row signals, since a
 * filter or a sync should change single rows and not reset the list.
 */
#include "data/SampleData.h"
#include "design/StatusBadgeValues.h"
#include "support/DefaultLocale.h"
#include "support/GradeBuilders.h"
#include "support/GradeStoreTest.h"
#include "support/LargeGradebook.h"
#include "views/assignments/AssignmentsModel.h"
#include "design/ViewTint.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>

#include <functional>
#include <map>
#include <memory>
#include <set>

#include <gtest/gtest.h>

namespace {

using TestData::assignment;

using Status = AssignmentsModel::StatusFilter;

// The builder converts to an Assignment on return. Fields other than title, course and status keep
// the builder's defaults.
Assignment work(const QString &title, const QString &course, AssignmentStatus status = AssignmentStatus::graded)
{
    return assignment(title).course(course).status(status);
}

QStringList titles(const QList<Assignment> &list)
{
    QStringList names;
    for (const Assignment &a : list)
        names.append(a.title);
    return names;
}

// Holds a model attached to the store of the base class, with a Qt model tester on its rows during
// the whole test. The body of the constructor runs after the members are built, so the tester is
// already watching when the model is attached.
class AssignmentsModelTest : public GradeStoreTest
{
protected:
    AssignmentsModelTest() { attach(model); }

    // A role without data reads as an empty string here.
    QString text(int row, int role) { return rows().data(rows().index(row), role).toString(); }
    AssignmentRowsModel &rows() { return *model.rows(); }
    BrevantStatus status(int row)
    {
        return rows().data(rows().index(row), AssignmentRowsModel::StatusRole).value<BrevantStatus>();
    }

    AssignmentsModel model;
    // Declared after the model because it needs the model's rows, and so destroyed before it. With
    // Fatal, a broken rule of the item model, such as a row count that does not fit the signals
    // sent, ends the test program at once.
    QAbstractItemModelTester tester{model.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal};
};

} // namespace

TEST_F(AssignmentsModelTest, FiltersNarrowTheSampleGradebook)
{
    EXPECT_EQ(model.countText(), QStringLiteral("38 of 38"));
    EXPECT_EQ(model.courseChoices().first(), QStringLiteral("All courses"));
    // One entry more than there are courses, for "All courses" at the front.
    EXPECT_EQ(model.courseChoices().size(), store->data().courses.size() + 1);
    EXPECT_EQ(model.statusChoices(), (QStringList{QStringLiteral("All statuses"), QStringLiteral("Graded"),
                                                  QStringLiteral("Not yet graded"), QStringLiteral("Missing")}));

    // Filters stay set from step to step in this test, so each part lifts the earlier ones before
    // it sets its own.
    model.setStatusFilter(Status::Missing);
    EXPECT_EQ(model.countText(), QStringLiteral("1 of 38"));
    ASSERT_EQ(rows().rowCount(), 1);
    EXPECT_EQ(text(0, AssignmentRowsModel::TitleRole), QStringLiteral("Workbook p. 24-25"));
    EXPECT_EQ(text(0, AssignmentRowsModel::DueTextRole), QStringLiteral("Past due · Fri 10/10"));
    EXPECT_EQ(rows().data(rows().index(0), AssignmentRowsModel::DueTintRole).value<ViewTint::Value>(), ViewTint::Red);
    EXPECT_EQ(text(0, AssignmentRowsModel::ResultRole), QStringLiteral("Marked missing in Genesis"));
    EXPECT_EQ(status(0), StatusBadgeValues::missing());
    EXPECT_EQ(text(0, AssignmentRowsModel::CategoryRole), QStringLiteral("Homework"));
    // A single row is also the last one.
    EXPECT_TRUE(rows().data(rows().index(0), AssignmentRowsModel::LastRole).toBool());

    model.setStatusFilter(Status::AllStatuses);
    model.setSearch(QStringLiteral("biology"));
    EXPECT_EQ(model.countText(), QStringLiteral("6 of 38"));
    // The total counts every assignment, also under a course filter.
    model.setSearch(QString());
    model.setCourseFilter(QStringLiteral("English 9"));
    EXPECT_EQ(model.courseIndex(), model.courseChoices().indexOf(QStringLiteral("English 9")));
    EXPECT_TRUE(model.countText().endsWith(QStringLiteral(" of 38")));
    model.setCourseFilter(QStringLiteral("All courses"));
    // A lone blank is a search like any other. It finds all 38 because each sample assignment has
    // a blank in its title or its course name.
    model.setSearch(QStringLiteral(" "));
    EXPECT_EQ(model.countText(), QStringLiteral("38 of 38"));
    model.setSearch(QStringLiteral("no such thing"));
    EXPECT_TRUE(model.nothingMatches());
    EXPECT_EQ(model.countText(), QStringLiteral("0 of 38"));
}

TEST_F(AssignmentsModelTest, FilterRules)
{
    // The names are chosen to overlap: "Algebra II" is the start of "Algebra II Honors", so a
    // course filter that compared by prefix would let two through. "Essay" in "English" is the one
    // entry without a blank in either name.
    const QList<Assignment> all{
        work(QStringLiteral("Quadratics Quiz"), QStringLiteral("Algebra II")),
        work(QStringLiteral("Matrices Test"), QStringLiteral("Algebra II Honors")),
        work(QStringLiteral("Cell Lab"), QStringLiteral("AP Biology"), AssignmentStatus::missing),
        work(QStringLiteral("Essay"), QStringLiteral("English"), AssignmentStatus::notGraded),
    };
    struct Case {
        const char *name;
        QString course;
        // Empty means any status.
        std::optional<AssignmentStatus> status;
        QString search;
        QStringList expected;
    };
    const QString all_ = AssignmentsModel::allCourses;
    // With all three filters, "Cell Lab" fits the course and the search but is missing, not
    // graded, so nothing is left. A course that no assignment has gives an empty list and does not
    // fall back to all courses.
    const QList<Case> cases{
        {"no filter keeps stored order", all_, {}, {}, {"Quadratics Quiz", "Matrices Test", "Cell Lab", "Essay"}},
        {"course names compare exactly", QStringLiteral("Algebra II"), {}, {}, {"Quadratics Quiz"}},
        {"search reads the course name", all_, {}, QStringLiteral("BIOLOGY"), {"Cell Lab"}},
        {"search reads the title", all_, {}, QStringLiteral("test"), {"Matrices Test"}},
        {"all three together", QStringLiteral("AP Biology"), AssignmentStatus::graded, QStringLiteral("lab"), {}},
        {"a blank is searched as typed", all_, {}, QStringLiteral(" "),
         {"Quadratics Quiz", "Matrices Test", "Cell Lab"}},
        {"a course no longer in the data", QStringLiteral("Chemistry"), {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(titles(AssignmentsModel::visible(all, c.course, c.status, c.search)), c.expected);
    }
}

TEST_F(AssignmentsModelTest, RowTextsFollowTheAssignment)
{
    Assignment undated = work(QStringLiteral("Reading Log"), QStringLiteral("English"), AssignmentStatus::notGraded);
    Assignment graded = work(QStringLiteral("Quiz 2"), QStringLiteral("English"));
    graded.category = QStringLiteral("Assessments");
    graded.pointsEarned = 9.5;
    graded.pointsPossible = 10;
    graded.due = QStringLiteral("Mon 10/13");
    // The courses stay those of the sample; the assignments alone are replaced, so the two rows
    // follow the order of this list.
    AppData data = SampleData::make(now(), {});
    data.assignments = {undated, graded};
    sync(data);
    ASSERT_EQ(rows().rowCount(), 2);
    EXPECT_EQ(text(0, AssignmentRowsModel::DueTextRole), QStringLiteral("No due date in Genesis"));
    EXPECT_EQ(rows().data(rows().index(0), AssignmentRowsModel::DueTintRole).value<ViewTint::Value>(),
              ViewTint::SecondaryLabel);
    EXPECT_EQ(text(0, AssignmentRowsModel::ResultRole), QStringLiteral("Not yet graded"));
    EXPECT_EQ(status(0), StatusBadgeValues::notGraded());
    // This row was given no category, while the next one was set to "Assessments" and shows it.
    EXPECT_FALSE(rows().data(rows().index(0), AssignmentRowsModel::ShowsCategoryRole).toBool());
    EXPECT_FALSE(rows().data(rows().index(0), AssignmentRowsModel::LastRole).toBool());
    EXPECT_EQ(text(1, AssignmentRowsModel::DueTextRole), QStringLiteral("Due Mon 10/13"));
    // Points keep a needed decimal, but a whole number gets none: 10, not 10.0.
    EXPECT_EQ(text(1, AssignmentRowsModel::ResultRole), QStringLiteral("9.5 / 10"));
    EXPECT_EQ(status(1), StatusBadgeValues::graded());
    EXPECT_TRUE(rows().data(rows().index(1), AssignmentRowsModel::ShowsCategoryRole).toBool());
    EXPECT_TRUE(rows().data(rows().index(1), AssignmentRowsModel::LastRole).toBool());
}

TEST_F(AssignmentsModelTest, SyncsKeepTheFiltersAndShowTheNewWork)
{
    AppData first = SampleData::make(now(), {});
    // Both syncs carry this same text, so the model cannot tell new data by the sync text and must
    // still pick up the second one.
    first.lastSync = QStringLiteral("Today, 12:00 PM");
    sync(first);
    model.setStatusFilter(Status::Missing);
    model.setCourseFilter(QStringLiteral("Spanish 2"));
    ASSERT_EQ(model.countText(), QStringLiteral("1 of 38"));

    // A second sync within the same minute: same sync text, the missing work handed in.
    AppData second = first;
    // The sample has one missing assignment, so this leaves the Missing filter with nothing to
    // show.
    for (Assignment &a : second.assignments) {
        if (a.status == AssignmentStatus::missing) {
            a.status = AssignmentStatus::graded;
            a.pointsEarned = 8;
        }
    }
    sync(second);
    // The filters outlast the sync even though they now match nothing; the page must not quietly
    // go back to showing everything.
    EXPECT_EQ(model.statusFilter(), Status::Missing);
    EXPECT_EQ(model.courseFilter(), QStringLiteral("Spanish 2"));
    EXPECT_EQ(model.countText(), QStringLiteral("0 of 38"));
    EXPECT_TRUE(model.nothingMatches());
}

TEST_F(AssignmentsModelTest, SearchFocusRequestIsTakenOnce)
{
    QSignalSpy focus(&model, &AssignmentsModel::focusSearch);
    // Asked before the page shows: taken when it appears.
    navigator.setSearchFocused(true);
    // The request waits as a flag in the navigator until the page appears.
    EXPECT_EQ(focus.size(), 0);
    model.appeared();
    EXPECT_EQ(focus.size(), 1);
    // Taking the request clears the flag, so the same request cannot move the focus a second time.
    EXPECT_FALSE(navigator.searchFocused());
    // Asked again while it shows: taken at once; the flag's own reset does nothing.
    navigator.setSearchFocused(true);
    // Exactly one more signal: clearing the flag is itself a change of the flag, and it must not
    // count as a request.
    EXPECT_EQ(focus.size(), 2);
    EXPECT_FALSE(navigator.searchFocused());
}

// The search folds case as a case-insensitive QString::contains does, also
// where lower-casing would not: final sigma, the Kelvin sign, letters beyond
// the basic plane; and it folds no letter into two.
TEST_F(AssignmentsModelTest, SearchFoldsCaseAsACaseInsensitiveContains)
{
    struct Case {
        const char *name;
        QString text;
        QString search;
    };
    // The sigma case searches with the final form, which the capitals do not tell apart from the
    // other. The Deseret letters take two UTF-16 units each, so folding unit by unit would miss
    // them: U+10400 has to meet U+10428. In the sharp s and ligature cases one letter stands
    // against two in the search.
    const QList<Case> cases{
        {"plain letters", QStringLiteral("Quadratics Quiz"), QStringLiteral("QUIZ")},
        {"final sigma", QStringLiteral("\u039F\u0394\u03A5\u03A3\u03A3\u0395\u0391\u03A3"),
         QStringLiteral("\u03C3\u03B5\u03B1\u03C2")},
        {"Kelvin sign", QStringLiteral("\u212A-12 review"), QStringLiteral("k-12")},
        {"accented capitals", QStringLiteral("\u00C9TUDE No. 3"), QStringLiteral("\u00E9tude")},
        {"Deseret letters", QStringLiteral("\U00010400\U00010401 notes"), QStringLiteral("\U00010428\U00010429")},
        {"sharp s is one letter", QStringLiteral("Stra\u00DFe"), QStringLiteral("STRASSE")},
        {"a ligature is one letter", QStringLiteral("\uFB01nal draft"), QStringLiteral("FI")},
        {"dotted capital I", QStringLiteral("\u0130stanbul"), QStringLiteral("istanbul")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Qt's own answer is the measure, so the table does not say which cases match.
        const bool expected = c.text.contains(c.search, Qt::CaseInsensitive);
        // The other field holds a word that none of the searches occurs in, so a hit can come just
        // from the field under test.
        const QList<Assignment> byTitle{work(c.text, QStringLiteral("English"))};
        const QList<Assignment> byCourse{work(QStringLiteral("Essay"), c.text)};
        EXPECT_EQ(!AssignmentsModel::visible(byTitle, AssignmentsModel::allCourses, {}, c.search).isEmpty(), expected);
        EXPECT_EQ(!AssignmentsModel::visible(byCourse, AssignmentsModel::allCourses, {}, c.search).isEmpty(), expected);
    }
}

// Turkish pairs I with ı and İ with i, where case folding pairs I with i and
// leaves İ and ı alone. Under a Turkish locale the four are one letter, so a
// Turkish keyboard's capital İ finds "English" and "ışık" finds "Işık"; an
// English keyboard still finds English titles. Other locales fold as before.
TEST_F(AssignmentsModelTest, TurkishDottedAndDotlessIAreOneLetterUnderATurkishLocale)
{
    const struct {
        QString text;
        QString search;
        bool underTurkish;
        bool underEnglish;
    } cases[] = {
        {QStringLiteral("English Essay"), QStringLiteral("ENGL\u0130SH"), true, false},
        {QStringLiteral("English Essay"), QStringLiteral("ENGLISH"), true, true},
        {QStringLiteral("I\u015F\u0131k deneyi"), QStringLiteral("\u0131\u015F\u0131k"), true, false},
        {QStringLiteral("I\u015F\u0131k deneyi"), QStringLiteral("I\u015EIK"), true, false},
        {QStringLiteral("\u0130leri okuma"), QStringLiteral("ileri"), true, false},
        {QStringLiteral("\u0130leri okuma"), QStringLiteral("\u0130LER\u0130"), true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.search.toStdString());
        const QList<Assignment> byTitle{work(c.text, QStringLiteral("Physics"))};
        const QList<Assignment> byCourse{work(QStringLiteral("Lab"), c.text)};
        // Each case runs under both locales, so one that passes merely because the folding is too
        // loose fails in the English half.
        for (const auto &[locale, expected] : {std::pair{QLocale(QLocale::Turkish, QLocale::Turkey), c.underTurkish},
                                               std::pair{QLocale(QLocale::English, QLocale::UnitedStates), c.underEnglish}}) {
            SCOPED_TRACE(locale.name().toStdString());
            // The function visible has no locale parameter, so it has to take the language from
            // the default locale that is set here.
            const DefaultLocale chosen(locale);
            // The list has one entry, so the size says whether it was found.
            EXPECT_EQ(AssignmentsModel::visible(byTitle, AssignmentsModel::allCourses, {}, c.search).size(), expected ? 1 : 0);
            EXPECT_EQ(AssignmentsModel::visible(byCourse, AssignmentsModel::allCourses, {}, c.search).size(), expected ? 1 : 0);
        }
    }
}

// The portal may send a letter and its accent as two code points, where a
// keyboard types one: the search finds either from the other, in the title
// and in the course name.
TEST_F(AssignmentsModelTest, SearchFindsAnAccentWrittenEitherWay)
{
    // In the first case the title has e and a combining accent, two code points, and the search
    // has the single U+00E9. The second turns this round and adds a change of case. The Hebrew
    // title has no accents and checks that a plain search for its first letters still works.
    const struct {
        QString text;
        QString search;
    } cases[] = {
        {QStringLiteral("World History \U0001F30D Cafe\u0301"), QStringLiteral("caf\u00E9")},
        {QStringLiteral("R\u00E9sum\u00E9 draft"), QStringLiteral("RE\u0301SUME\u0301")},
        {QStringLiteral("\u05E2\u05D1\u05E8\u05D9\u05EA 2"), QStringLiteral("\u05E2\u05D1\u05E8")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.search.toStdString());
        const QList<Assignment> byTitle{work(c.text, QStringLiteral("English"))};
        const QList<Assignment> byCourse{work(QStringLiteral("Essay"), c.text)};
        EXPECT_EQ(AssignmentsModel::visible(byTitle, AssignmentsModel::allCourses, {}, c.search).size(), 1);
        EXPECT_EQ(AssignmentsModel::visible(byCourse, AssignmentsModel::allCourses, {}, c.search).size(), 1);
    }
}

// Typing, erasing and picking filters over a long list: the rows shown are
// always those a fresh filter of the data gives, in the data's order, and the
// list changes by rows, so a row that stays keeps its place and its delegate.
TEST_F(AssignmentsModelTest, FilterChangesMoveRowsWithoutAReset)
{
    // The sync comes before the spies are made, so the first filling of the list is not counted.
    sync(TestData::largeGradebook(now(), 300));
    ASSERT_EQ(model.countText(), QStringLiteral("300 of 300"));
    QSignalSpy resets(&rows(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(&rows(), &QAbstractItemModel::rowsRemoved);
    // A persistent index moves with its row and turns invalid once that row is removed, which
    // shows whether a row was kept or taken out and put back.
    const QPersistentModelIndex quiz = rows().index(0);
    ASSERT_EQ(quiz.data(AssignmentRowsModel::TitleRole).toString(), QStringLiteral("Quiz 0"));

    struct Step {
        QString course;
        Status status;
        QString search;
    };
    const QString all = AssignmentsModel::allCourses;
    // The steps narrow the list, widen it again, change just the letter case, and swap several
    // filters at once, so rows have to leave and return at many places.
    const QList<Step> steps{
        {all, Status::AllStatuses, QStringLiteral("q")},     {all, Status::AllStatuses, QStringLiteral("qu")},
        {all, Status::AllStatuses, QStringLiteral("QUIZ")},  {all, Status::AllStatuses, QStringLiteral("qui")},
        {all, Status::AllStatuses, QString()},               {all, Status::Graded, QString()},
        {QStringLiteral("Algebra II"), Status::Graded, QString()},
        {QStringLiteral("Algebra II"), Status::Graded, QStringLiteral("0")},
        {all, Status::AllStatuses, QStringLiteral("0")},     {all, Status::AllStatuses, QStringLiteral("e")},
        {all, Status::Missing, QStringLiteral("e")},         {all, Status::AllStatuses, QString()},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(QStringLiteral("%1 / %2 / \"%3\"").arg(step.course).arg(int(step.status)).arg(step.search)
                         .toStdString());
        // The setters run one after another, so a step can pass through filters that are in
        // neither the step before nor this one. The checks look at the end result, while the model
        // tester and the spies see the changes between as well.
        model.setCourseFilter(step.course);
        model.setStatusFilter(step.status);
        model.setSearch(step.search);
        // The model takes its own filter value where visible takes an optional status. The steps
        // use three of the choices, and AllStatuses leaves the optional empty.
        std::optional<AssignmentStatus> status;
        if (step.status == Status::Graded)
            status = AssignmentStatus::graded;
        else if (step.status == Status::Missing)
            status = AssignmentStatus::missing;
        const QList<Assignment> expected
            = AssignmentsModel::visible(store->data().assignments, step.course, status, step.search);
        EXPECT_EQ(column<QString>(&rows(), "title"), titles(expected));
        // Exactly one row, the last, is marked as last. The check for an empty list is needed
        // because back() on an empty list is undefined.
        QList<bool> last(expected.size(), false);
        if (!last.isEmpty())
            last.back() = true;
        EXPECT_EQ(column<bool>(&rows(), "last"), last);
        EXPECT_EQ(model.countText(), QStringLiteral("%1 of 300").arg(expected.size()));
    }
    EXPECT_EQ(resets.size(), 0);
    // Without this, zero resets could also mean that no rows had moved at all.
    EXPECT_GT(removed.size(), 0);
    // "Quiz 0" left under the Missing filter.
    EXPECT_FALSE(quiz.isValid());
    // A row that passes each new search keeps its place.
    model.setSearch(QStringLiteral("quiz"));
    // A new index is taken because the first one no longer points to a row. The search widens to
    // "q" and then narrows to "quiz 0", and since this row matches each time it must not be
    // removed in between.
    const QPersistentModelIndex again = rows().index(0);
    model.setSearch(QStringLiteral("q"));
    model.setSearch(QStringLiteral("quiz 0"));
    ASSERT_TRUE(again.isValid());
    EXPECT_EQ(again.row(), 0);
    EXPECT_EQ(again.data(AssignmentRowsModel::TitleRole).toString(), QStringLiteral("Quiz 0"));
}

// A sync brings every assignment with a new id. Rows that read the same stay
// as they are: a changed grade updates its row in place, new work enters at
// its place, and the divider follows the last row.
TEST_F(AssignmentsModelTest, ASyncChangesOnlyTheRowsThatChanged)
{
    AppData data = TestData::largeGradebook(now(), 60);
    sync(data);
    QSignalSpy resets(&rows(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&rows(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&rows(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&rows(), &QAbstractItemModel::dataChanged);
    const QPersistentModelIndex first = rows().index(0);
    const QPersistentModelIndex end = rows().index(59);

    // New ids alone must not touch a row; the check below allows one change among the 60 rows.
    for (Assignment &a : data.assignments)
        a.id = QUuid::createUuid();
    // One row gets a new grade, which its result text shows.
    data.assignments[30].status = AssignmentStatus::graded;
    data.assignments[30].pointsEarned = 20;
    data.assignments[30].pointsPossible = 20;
    sync(data);
    EXPECT_EQ(inserted.size() + removed.size() + resets.size(), 0);
    // One signal that covers just row 30. A signal for the whole list would make the view read all
    // the rows again.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 30);
    EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), 30);
    EXPECT_EQ(text(30, AssignmentRowsModel::ResultRole), QStringLiteral("20 / 20"));
    EXPECT_EQ(first.row(), 0);
    EXPECT_EQ(end.row(), 59);

    // Forgets the change above, so that the insertion can be shown to send no dataChanged. The
    // other spies keep counting through the whole test.
    changed.clear();
    data.assignments.insert(20, work(QStringLiteral("Pop Quiz"), QStringLiteral("Physics")));
    sync(data);
    ASSERT_EQ(inserted.size(), 1);
    // The arguments after the parent are the first and last new row, so this was a single row at
    // place 20.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 20);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 20);
    EXPECT_EQ(changed.size(), 0);
    // The rows behind the new one move down by one, from 59 to 60, and the index moves with them.
    EXPECT_EQ(end.row(), 60);

    // This row goes to the very end, so the row that was last has to lose its mark as well.
    data.assignments.append(work(QStringLiteral("Late Lab"), QStringLiteral("Physics")));
    sync(data);
    EXPECT_EQ(resets.size(), 0);
    // Two in all: the count still includes "Pop Quiz".
    EXPECT_EQ(inserted.size(), 2);
    EXPECT_EQ(column<QString>(&rows(), "title"), titles(data.assignments));
    EXPECT_EQ(first.row(), 0);
    QList<bool> last(62, false);
    last.back() = true;
    EXPECT_EQ(column<bool>(&rows(), "last"), last);
    EXPECT_EQ(model.countText(), QStringLiteral("62 of 62"));

    // Work that leaves the end gives the divider up on the new last row.
    data.assignments.removeLast();
    data.assignments.removeLast();
    sync(data);
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(column<QString>(&rows(), "title"), titles(data.assignments));
    last = QList<bool>(60, false);
    last.back() = true;
    EXPECT_EQ(column<bool>(&rows(), "last"), last);
}

// Each property of the page tells its own change: after every step the
// change signals that came are exactly those of the properties whose values
// changed (the count's text and number share one), so a text never stays
// stale, and a keystroke that changes only the count makes the page re-read
// only the count.
TEST_F(AssignmentsModelTest, EachPropertySignalsOnlyItsOwnChange)
{
    // The properties are read from the meta-object, so one that is added to the model later is
    // covered without a change here.
    const QMetaObject *meta = model.metaObject();
    QList<QMetaProperty> notifying;
    // Starting at the offset leaves out the properties inherited from the base class.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        // A property without a signal cannot announce a change, so there is nothing to compare for
        // it.
        if (meta->property(i).hasNotifySignal())
            notifying.append(meta->property(i));
    }
    // Each step names what it does; `holds` checks that it did, so that a step
    // cannot quietly test some other change.
    struct Step {
        const char *name;
        std::function<void()> act;
        // Gets the number of rows shown before the step. A step that gives no check of its own
        // passes.
        std::function<bool(int countBefore)> holds = [](int) { return true; };
    };
    // The sync that drops a course also drops one assignment, so it can change the course choices
    // and the count in one step.
    AppData next = SampleData::make(now(), {});
    next.assignments.removeLast();
    next.courses.removeIf([](const Course &course) { return course.name == QLatin1String("Spanish 2"); });
    // The steps build on one another: "QU" keeps the count because "qu" was searched just before,
    // and the dropped course is the one picked two steps earlier. Changing their order would
    // change what they test.
    const QList<Step> steps{
        {"a search that narrows", [&] { model.setSearch(QStringLiteral("qu")); },
         [&](int before) { return model.visibleCount() > 0 && model.visibleCount() < before; }},
        {"a search that keeps the count", [&] { model.setSearch(QStringLiteral("QU")); },
         [&](int before) { return model.visibleCount() == before; }},
        {"a search that matches nothing", [&] { model.setSearch(QStringLiteral("no such work")); },
         [&](int) { return model.nothingMatches(); }},
        {"the search erased", [&] { model.setSearch(QString()); }},
        {"a course", [&] { model.setCourseFilter(QStringLiteral("Spanish 2")); },
         [&](int) { return model.courseIndex() > 0; }},
        {"a status", [&] { model.setStatusFilter(Status::Missing); }},
        {"a sync that drops the course shown", [&] { sync(next); },
         [&](int) { return model.courseIndex() == -1; }},
        {"every course", [&] { model.setCourseFilter(AssignmentsModel::allCourses); }},
        {"the same course again", [&] { model.setCourseFilter(AssignmentsModel::allCourses); }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        QList<QVariant> before;
        // Keyed by signal and not by property, so properties that share a signal also share one
        // spy. The map is made anew for each step, so signals from earlier steps do not count.
        std::map<QByteArray, std::unique_ptr<QSignalSpy>> spies;
        for (const QMetaProperty &property : notifying) {
            // Kept in the same order as the list of properties, because the values are compared by
            // index after the step.
            before.append(property.read(&model));
            const QByteArray signal = property.notifySignal().methodSignature();
            if (!spies.count(signal))
                spies[signal] = std::make_unique<QSignalSpy>(&model, property.notifySignal());
        }
        const int countBefore = model.visibleCount();
        step.act();
        EXPECT_TRUE(step.holds(countBefore));
        std::set<QByteArray> expected;
        for (qsizetype i = 0; i < notifying.size(); ++i) {
            // A property whose value differs adds its signal. Two properties with one signal add
            // it once, so a change in either is enough to expect it.
            if (notifying[i].read(&model) != before[i])
                expected.insert(notifying[i].notifySignal().methodSignature());
        }
        std::set<QByteArray> signalled;
        for (const auto &[signal, spy] : spies) {
            // What counts is whether a signal came, not how often.
            if (!spy->isEmpty())
                signalled.insert(signal);
        }
        // Comparing the sets checks both directions: a change without its signal would leave a
        // stale text, and a signal without a change would make the page read a value again for
        // nothing. For the course picked a second time, both sets are empty.
        EXPECT_EQ(signalled, expected);
    }
}
