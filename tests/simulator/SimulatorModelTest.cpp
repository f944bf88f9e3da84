/*
 * Checks the grade simulator's model from the outside: tests sync course data or set a request on
 * the navigator, attach the model with open(), edit scores through the row model, and compare the
 * exact texts, states and signals that come back. The fixture holds one SimulatorModel, whose row
 * and segment models are watched by Qt's model tester throughout. A request or a sync may come
 * before open() or after it, and both orders are exercised. Separate NumberField tests pin down
 * how typed numbers are read and shown, which the score fields and the add sheet rely on.
 */
#include "data/SampleData.h"
#include "design/DesignFormat.h"
#include "sandbox/GradeSandbox.h"
#include "support/GradeStoreTest.h"
#include "support/DefaultLocale.h"
#include "support/QtPrinting.h"
#include "views/NumberField.h"
#include "views/simulator/SimulatorModel.h"
#include "design/ViewTint.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <functional>
#include <limits>

#include <gtest/gtest.h>

namespace {

using Request = Navigator::SimulatorRequest;
using RowState = SimulatorRowsModel::RowState;

// These have to equal the course names in the sample data, because courses are found by name. The
// tests also lean on their properties: Geometry comes first, English and Computing have weighted
// categories, and Physical Education has no weights.
const QString kGeometry = QStringLiteral("Honors Geometry");
const QString kEnglish = QStringLiteral("English 9");
const QString kComputing = QStringLiteral("Intro to Computer Science");
const QString kPE = QStringLiteral("Physical Education 9");

// The helpers find rows by title and read them through roles, as a view would. That keeps the
// tests independent of row order and of assignment ids, which some tests replace in a sync.
class SimulatorModelTest : public GradeStoreTest
{
protected:
    // A separate step rather than part of the set-up, so that a test can first sync other data,
    // set a request or change the default locale and then see what the model makes of it on its
    // first fill.
    void open() { attach(model); }

    SimulatorRowsModel &rows() { return *model.rows(); }

    // The row of that title in the shown category; -1 when none.
    int rowOf(const QString &title)
    {
        // Titles are compared whole and the first match wins, so a title that occurs twice needs a
        // row number instead. A number found here goes stale once rows are inserted, removed or
        // rebuilt; look it up again after that.
        for (int i = 0; i < rows().rowCount(); ++i) {
            if (text(i, SimulatorRowsModel::TitleRole) == title)
                return i;
        }
        return -1;
    }
    QVariant value(int row, int role) { return rows().data(rows().index(row), role); }
    QString text(int row, int role) { return value(row, role).toString(); }
    // setScore(), reset() and remove() take this id and not a row number.
    QString rowId(int row) { return text(row, SimulatorRowsModel::RowIdRole); }

    QStringList segmentLabels()
    {
        QStringList labels;
        for (const SimulatorChoicesModel::Choice &choice : model.segments()->choices())
            labels.append(choice.label);
        return labels;
    }

    // difference() and categoryImpact() give raw values, not texts. Formatting them first lets a
    // test compare "+0.7%" rather than an inexact double, and it covers the missing value too,
    // which comes out as "—".
    static QString delta(const QVariant &value, const char *suffix)
    {
        return DesignFormat::deltaText(DesignFormat::number(value), QString::fromLatin1(suffix));
    }

    // Has to stay above the two testers: members are built in declaration order and destroyed in
    // reverse, so the testers get live sub-models and are gone before the model is.
    SimulatorModel model;
    // The tester listens to the model's signals and checks the row bookkeeping on each change. In
    // Fatal mode an inconsistency, such as a row count that does not match an announced insertion,
    // aborts the run, even in a test that does not look at signals.
    QAbstractItemModelTester rowsTester{model.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester segmentsTester{model.segments(), QAbstractItemModelTester::FailureReportingMode::Fatal};
};

} // namespace

TEST_F(SimulatorModelTest, FirstOpenShowsTheFirstCourseUnchanged)
{
    open();
    EXPECT_TRUE(model.hasCourses());
    // Nothing was requested, so the choice falls on the course at index 0.
    EXPECT_EQ(model.courseName(), kGeometry);
    EXPECT_EQ(model.courseIndex(), 0);
    EXPECT_EQ(model.courseNote(), QStringLiteral("Okafor, Grace · Room 214. Weighted by category: Tests 50%, "
                                                 "Quizzes 30%, Homework 20%."));
    EXPECT_EQ(segmentLabels(), (QStringList{QStringLiteral("Tests — 50%"), QStringLiteral("Quizzes — 30%"),
                                            QStringLiteral("Homework — 20%")}));
    EXPECT_EQ(model.category(), QStringLiteral("Tests"));
    // The add sheet's category starts out equal to the selected one, so a row added without
    // further choice lands in the list on view.
    EXPECT_EQ(model.newCategory(), QStringLiteral("Tests"));
    EXPECT_EQ(model.scenarioText(), QStringLiteral("No changes yet — this is your current Genesis grade."));
    EXPECT_FALSE(model.resetAllEnabled());
    // With no edits both grades are the same figure, and the difference is a real zero, "+0.0%",
    // not the "—" of a missing value.
    EXPECT_EQ(model.actualText(), model.hypotheticalText());
    EXPECT_EQ(delta(model.difference(), "%"), QStringLiteral("+0.0%"));
    EXPECT_TRUE(model.methodNote().startsWith(QStringLiteral("Each category is averaged on its own points")));

    // A course without weights: bare names, "Not weighted", graded on points.
    model.setCourseName(kPE);
    EXPECT_EQ(segmentLabels(), (QStringList{QStringLiteral("Participation"), QStringLiteral("Fitness")}));
    EXPECT_EQ(model.weightText(), QStringLiteral("Not weighted"));
    EXPECT_TRUE(model.courseNote().endsWith(
        QStringLiteral(". Genesis publishes no category weights for this course, so it is graded on total points.")));
    EXPECT_TRUE(model.methodNote().startsWith(QStringLiteral("No weights available for this course")));
}

TEST_F(SimulatorModelTest, RequestForAnotherCourseIsTakenAndFilled)
{
    // Set before open(), so the model has to pick up a request that was already waiting when it
    // was attached. The test after this one covers requests that arrive later.
    navigator.setSimulatorRequest(Request{kEnglish, QStringLiteral("Literary Analysis Paragraph"),
                                          QStringLiteral("Writing"), 50, 45.5});
    open();
    // Taking a request clears it in the navigator, so the same one is not applied twice.
    EXPECT_FALSE(navigator.simulatorRequest().has_value());
    EXPECT_EQ(model.courseName(), kEnglish);
    EXPECT_EQ(model.category(), QStringLiteral("Writing"));
    const int row = rowOf(QStringLiteral("Literary Analysis Paragraph"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(text(row, SimulatorRowsModel::SubtitleRole), QStringLiteral("Modified · Genesis has Not yet graded"));
    // The request carries 45.5 of 50 points: 45.5 / 50 = 91.0%. It is filled into the matching
    // portal row, which until then had no grade.
    EXPECT_EQ(text(row, SimulatorRowsModel::PercentTextRole), QStringLiteral("91.0%"));
    EXPECT_EQ(text(row, SimulatorRowsModel::FieldTextRole), QStringLiteral("45.5"));
    EXPECT_EQ(value(row, SimulatorRowsModel::StateRole).value<RowState>(), RowState::Modified);
    EXPECT_EQ(value(row, SimulatorRowsModel::TintRole).value<ViewTint::Value>(), ViewTint::Orange);
    // The title matched a portal row, so no made-up row may be added beside it.
    EXPECT_EQ(rowOf(QStringLiteral("Next assignment")), -1);

    EXPECT_EQ(model.actualText(), QStringLiteral("89.5%"));
    EXPECT_EQ(model.hypotheticalText(), QStringLiteral("90.1%"));
    // The difference is not taken from the rounded texts: 90.1 - 89.5 would give 0.6. It is
    // rounded once, from the unrounded grades, and comes to 0.7.
    EXPECT_EQ(delta(model.difference(), "%"), QStringLiteral("+0.7%"));
    EXPECT_EQ(model.scenarioText(),
              QStringLiteral("1 changed score would move your grade up 0.7 points, from 89.5% to 90.1%."));
    EXPECT_EQ(model.weightText(), QStringLiteral("40%"));
    EXPECT_EQ(model.categoryActualText(), QStringLiteral("86.0%"));
    EXPECT_EQ(model.categoryHypotheticalText(), QStringLiteral("87.7%"));
    // The category moves from 86.0% to 87.7%, and its weight is 40%: 1.7 x 0.4 = 0.68, shown as
    // +0.7. Only this category changed, so its impact equals the change of the whole grade.
    EXPECT_EQ(delta(model.categoryImpact(), " pts"), QStringLiteral("+0.7 pts"));
    EXPECT_TRUE(model.resetAllEnabled());
}

TEST_F(SimulatorModelTest, RequestsThatNameNoPortalRowAddTheNextAssignment)
{
    // Opened first, so each request below reaches a model that is already showing a course:
    // Geometry for the first case, Computing for the other two.
    open();
    struct Case {
        const char *name;
        // An empty title and a title that matches no row must end alike, in a row called "Next
        // assignment". The unknown title itself is not used as the row's name.
        std::optional<QString> title;
        QString category;
    };
    const QList<Case> cases{
        {"no title", std::nullopt, QStringLiteral("Labs")},
        {"unknown title", QStringLiteral("Lab 9: Recursion"), QStringLiteral("Labs")},
        // A category the course does not weight gains a segment and is selected.
        {"new category", std::nullopt, QStringLiteral("Extra Credit")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        navigator.setSimulatorRequest(Request{kComputing, c.title, c.category, 20, 17});
        EXPECT_EQ(model.courseName(), kComputing);
        EXPECT_EQ(model.category(), c.category);
        const int row = rowOf(QStringLiteral("Next assignment"));
        ASSERT_GE(row, 0);
        EXPECT_EQ(text(row, SimulatorRowsModel::SubtitleRole), QStringLiteral("Hypothetical · not in Genesis"));
        // 17 / 20 = 85.0%, from the earned and possible points in the request.
        EXPECT_EQ(text(row, SimulatorRowsModel::PercentTextRole), QStringLiteral("85.0%"));
        EXPECT_TRUE(value(row, SimulatorRowsModel::DeletableRole).toBool());
        EXPECT_EQ(text(row, SimulatorRowsModel::ActionTipRole), QStringLiteral("Delete this hypothetical assignment"));
        // A request for the course already shown starts again: one made-up row only.
        EXPECT_EQ(model.sandbox()->hypotheticalRows().size(), 1);
    }
    // Looked at after the loop because the last case is the one that asks for this category.
    EXPECT_TRUE(segmentLabels().contains(QStringLiteral("Extra Credit")));
}

TEST_F(SimulatorModelTest, ScoringResettingAndAddingARow)
{
    open();
    model.setCourseName(kComputing);
    model.setCategory(QStringLiteral("Labs"));
    const int lab = rowOf(QStringLiteral("Lab 3: Loops"));
    ASSERT_GE(lab, 0);
    // The id is kept for the whole test: the row must still answer to it after edits, a reset, and
    // the insertion and removal of another row.
    const QString id = rowId(lab);
    EXPECT_EQ(text(lab, SimulatorRowsModel::SubtitleRole), QStringLiteral("Genesis: 18 / 20"));
    EXPECT_EQ(text(lab, SimulatorRowsModel::FieldTextRole), QStringLiteral("18"));
    EXPECT_EQ(text(lab, SimulatorRowsModel::PointsTextRole), QStringLiteral("/ 20"));
    EXPECT_EQ(text(lab, SimulatorRowsModel::PercentTextRole), QStringLiteral("90.0%"));
    // An untouched portal row has nothing to reset, yet its tip already names the action. A
    // made-up row offers deletion in the same place.
    EXPECT_FALSE(value(lab, SimulatorRowsModel::ResetEnabledRole).toBool());
    EXPECT_EQ(text(lab, SimulatorRowsModel::ActionTipRole), QStringLiteral("Reset to the Genesis score"));
    EXPECT_TRUE(value(lab, SimulatorRowsModel::FieldEnabledRole).toBool());
    EXPECT_EQ(value(lab, SimulatorRowsModel::TintRole).value<ViewTint::Value>(), ViewTint::None);

    // Only the edited row changes; the others keep their place and fields.
    QSignalSpy changedRows(&rows(), &QAbstractItemModel::dataChanged);
    // Both spies are created after the course and category were chosen, so they count just the
    // signals of the edit that follows.
    QSignalSpy resets(&rows(), &QAbstractItemModel::modelReset);
    EXPECT_TRUE(rows().setScore(id, QStringLiteral("15")));
    // An assertion rather than an expectation, because the next line takes the first recorded
    // signal and there must be one.
    ASSERT_EQ(changedRows.size(), 1);
    EXPECT_EQ(changedRows.first().at(0).toModelIndex().row(), lab);
    // A reset would make a view rebuild all its rows, and the field being typed in would lose its
    // focus and cursor.
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(text(lab, SimulatorRowsModel::SubtitleRole), QStringLiteral("Modified · Genesis has 18 / 20"));
    // 15 / 20 = 75.0%.
    EXPECT_EQ(text(lab, SimulatorRowsModel::PercentTextRole), QStringLiteral("75.0%"));
    EXPECT_TRUE(value(lab, SimulatorRowsModel::ResetEnabledRole).toBool());
    EXPECT_EQ(model.scenarioText(),
              QStringLiteral("1 changed score would move your grade down 2.0 points, from 96.9% to 94.9%."));

    // reset() brings back the portal's score. As this was the only change, there is nothing left
    // for "reset all" either.
    rows().reset(id);
    EXPECT_EQ(text(lab, SimulatorRowsModel::FieldTextRole), QStringLiteral("18"));
    EXPECT_EQ(text(lab, SimulatorRowsModel::SubtitleRole), QStringLiteral("Genesis: 18 / 20"));
    EXPECT_FALSE(model.resetAllEnabled());

    // Typing the portal's own score leaves the row real.
    EXPECT_TRUE(rows().setScore(id, QStringLiteral("17")));
    EXPECT_TRUE(rows().setScore(id, QStringLiteral("18")));
    // So the state follows from comparing the score with the portal's, not from whether the row
    // was ever edited.
    EXPECT_EQ(value(lab, SimulatorRowsModel::StateRole).value<RowState>(), RowState::Real);
    EXPECT_FALSE(value(lab, SimulatorRowsModel::ResetEnabledRole).toBool());

    QSignalSpy inserted(&rows(), &QAbstractItemModel::rowsInserted);
    // The sheet takes over the selected category, Labs, instead of the Tests it held when Geometry
    // was open.
    model.openAdd();
    EXPECT_TRUE(model.showingAdd());
    EXPECT_EQ(model.newCategory(), QStringLiteral("Labs"));
    // Nothing was typed into the sheet, so this adds a row from its defaults: the title
    // "Hypothetical assignment" and a score of 94.0%.
    model.add();
    EXPECT_FALSE(model.showingAdd());
    EXPECT_EQ(inserted.size(), 1);
    const int added = rowOf(QStringLiteral("Hypothetical assignment"));
    // New rows go to the end of the list. The lab's row number therefore stays valid and is used
    // again below.
    ASSERT_EQ(added, rows().rowCount() - 1);
    EXPECT_EQ(text(added, SimulatorRowsModel::PercentTextRole), QStringLiteral("94.0%"));
    EXPECT_EQ(value(added, SimulatorRowsModel::TintRole).value<ViewTint::Value>(), ViewTint::Purple);
    EXPECT_EQ(model.scenarioText(),
              QStringLiteral("1 hypothetical assignment would move your grade down 0.7 points, from 96.9% to 96.2%."));

    QSignalSpy removed(&rows(), &QAbstractItemModel::rowsRemoved);
    rows().remove(rowId(lab)); // a portal row stays
    rows().remove(rowId(added));
    // Two calls but one removal: the call for the portal row is ignored, and only the made-up row
    // goes.
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(rowOf(QStringLiteral("Hypothetical assignment")), -1);
    EXPECT_EQ(rowId(lab), id);
}

// Every field a student types points into reads the user's locale first and then
// the C form, the whole text and nothing but one finite number. Group separators
// are not read, so "." is a decimal point wherever it is taken.
TEST(NumberFieldTest, ReadsTheLocaleThenTheCForm)
{
    // The two locales disagree about the comma, which is the decimal mark in German and a group
    // separator in American English.
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    struct Case {
        const char *text;
        // An empty optional means the text is rejected. That is different from reading 0, and the
        // comparison keeps the two apart.
        std::optional<double> german; // also the answer of every comma locale
        std::optional<double> american;
        std::optional<double> c;
    };
    // "9.5" fails as German and is then read in the C form. "1.500" is 1.5 in German too, not
    // 1500, since the dot does not group. "1,000" is 1 in German, where the comma is the decimal
    // mark, and is rejected elsewhere. "1e999" has the form of a number but overflows to infinity,
    // so it is rejected like "inf".
    const QList<Case> cases{
        {"9,5", 9.5, {}, {}},
        {"9.5", 9.5, 9.5, 9.5},
        {"-2", -2, -2, -2},
        {" 9 ", 9, 9, 9},
        {"+4", 4, 4, 4},
        {"1e1", 10, 10, 10},
        {"1.500", 1.5, 1.5, 1.5},
        {"1.000,5", {}, {}, {}},
        {"1,000.5", {}, {}, {}},
        {"1,000", 1, {}, {}},
        {"", {}, {}, {}},
        {"  ", {}, {}, {}},
        {"abc", {}, {}, {}},
        {"12abc", {}, {}, {}},
        {"9,5 pts", {}, {}, {}},
        {"inf", {}, {}, {}},
        {"nan", {}, {}, {}},
        {"1e999", {}, {}, {}},
        {"0x10", {}, {}, {}},
        {"+-2", {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(NumberField::read(text, german), c.german);
        EXPECT_EQ(NumberField::read(text, american), c.american);
        EXPECT_EQ(NumberField::read(text, QLocale::c()), c.c);
    }
}

// A Persian or Arabic keyboard types its own digits and a full stop, a Japanese
// input method full-width forms: each reads as the ASCII text it stands for,
// whatever the locale, and still only when it is wholly one number.
TEST(NumberFieldTest, ReadsDigitsOfOtherScriptsAndFullWidthForms)
{
    // One expected value per text serves the whole list, because these spellings must not depend
    // on the locale. The last two locales write plain ASCII digits themselves and still have to
    // read the others.
    const QList<QLocale> locales{QLocale(QLocale::Persian, QLocale::Iran), QLocale(QLocale::Arabic, QLocale::Egypt),
                                 QLocale(QLocale::Japanese, QLocale::Japan), QLocale(QLocale::English, QLocale::UnitedStates),
                                 QLocale::c()};
    struct Case {
        const char *text;
        std::optional<double> expected;
    };
    const QList<Case> cases{
        {"\u06F9.\u06F5", 9.5}, // Persian digits, full stop
        {"\u0669.\u0665", 9.5}, // Arabic-Indic digits, full stop
        {"-\u06F1\u06F2", -12},
        {"\u06F1\u06F0\u06F0", 100},
        {"\uFF19\uFF0E\uFF15", 9.5}, // full-width digits and full stop
        {"\uFF0D\uFF13", -3},
        {"\u0969\u096B", 35}, // Devanagari digits
        {"\u06F9.\u06F5 pts", {}},
        {"\u06F9..\u06F5", {}},
        {"\u00B2", {}}, // a superscript is no digit
        {"\u00BD", {}},
        {"\uFF19\uFF0C\uFF15", {}}, // a full-width comma is no decimal point
    };
    for (const QLocale &locale : locales) {
        for (const Case &c : cases) {
            // Names the pair that failed, as the same text runs once per locale.
            SCOPED_TRACE(locale.name().toStdString() + " " + c.text);
            EXPECT_EQ(NumberField::read(QString::fromUtf8(c.text), locale), c.expected);
        }
    }
}

// A field shows its value as the locale writes it, without group separators, so
// what a student sees is what they can type back.
TEST(NumberFieldTest, ShowsTheLocaleFormThatReadsBack)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    struct Case {
        double value;
        const char *german;
        const char *american;
    };
    // Negative zero loses its sign, and small or large values are written out instead of using an
    // exponent. The value 12345678901234567890 cannot be held exactly in a double; the nearest one
    // is 12345678901234567168, and its digits are shown in full rather than padded with zeros.
    const QList<Case> cases{
        {18, "18", "18"},
        {45.5, "45,5", "45.5"},
        {-2.25, "-2,25", "-2.25"},
        {-0.0, "0", "0"},
        {1500, "1500", "1500"},
        {0.1, "0,1", "0.1"},
        {1e-7, "0,0000001", "0.0000001"},
        {1e9, "1000000000", "1000000000"},
        {12345678901234567890.0, "12345678901234567168", "12345678901234567168"},
        {1e20, "100000000000000000000", "100000000000000000000"},
        {-250000000, "-250000000", "-250000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.american);
        EXPECT_EQ(NumberField::show(c.value, german), QString::fromLatin1(c.german));
        EXPECT_EQ(NumberField::show(c.value, american), QString::fromLatin1(c.american));
    }
    // Scores are not limited: every magnitude shows in plain digits and reads back,
    // also where the locale has digits of its own.
    for (const double extreme : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                                 std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::min(),
                                 0.1 + 0.2}) {
        for (const QLocale &locale : {german, american, QLocale::c(), QLocale(QLocale::Arabic, QLocale::Egypt)}) {
            SCOPED_TRACE(locale.name().toStdString() + " " + std::to_string(extreme));
            const QString text = NumberField::show(extreme, locale);
            EXPECT_FALSE(text.contains(QLatin1Char('e'))) << text.toStdString();
            // Exact equality on purpose: the round trip through text must return the same double,
            // not a close one.
            EXPECT_EQ(NumberField::read(text, locale), extreme) << text.toStdString();
        }
    }
}

// Under a comma locale the row fields and the add sheet take "45,5" as the "What
// do I need?" card does, and show their values back with the comma; the percent
// texts keep their "." as every shown figure does.
TEST_F(SimulatorModelTest, ScoreFieldsReadAndShowTheCommaLocale)
{
    // Set before the request and before open(), so that the prefilled field text is already
    // written with a comma.
    const DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    navigator.setSimulatorRequest(Request{kEnglish, QStringLiteral("Literary Analysis Paragraph"),
                                          QStringLiteral("Writing"), 50, 45.5});
    open();
    const int row = rowOf(QStringLiteral("Literary Analysis Paragraph"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(text(row, SimulatorRowsModel::FieldTextRole), QStringLiteral("45,5")) << "prefilled";
    // German cannot read "45.5", so the C form does and gives 45.5, the score already in the row.
    // False here means no change, not a rejected text.
    EXPECT_FALSE(rows().setScore(rowId(row), QStringLiteral("45.5"))) << "the same score in the C form";
    EXPECT_TRUE(rows().setScore(rowId(row), QStringLiteral("40,25")));
    EXPECT_EQ(text(row, SimulatorRowsModel::FieldTextRole), QStringLiteral("40,25"));
    // 40.25 / 50 = 80.5%.
    EXPECT_EQ(text(row, SimulatorRowsModel::PercentTextRole), QStringLiteral("80.5%"));
    // Here false does mean rejected: neither form reads a text with both separators. The field
    // goes on showing the last accepted score.
    EXPECT_FALSE(rows().setScore(rowId(row), QStringLiteral("1.000,5")));
    EXPECT_EQ(text(row, SimulatorRowsModel::FieldTextRole), QStringLiteral("40,25"));

    // Typed before the sheet is opened: openAdd() leaves the points alone, as the added row below
    // proves.
    EXPECT_TRUE(model.setNewEarnedText(QStringLiteral("9,5")));
    EXPECT_TRUE(model.setNewPossibleText(QStringLiteral("12.5")));
    EXPECT_EQ(model.newEarnedText(), QStringLiteral("9,5"));
    // Typed with a dot and shown with a comma, since the field is written from the stored number
    // and does not echo the typed text.
    EXPECT_EQ(model.newPossibleText(), QStringLiteral("12,5"));
    model.openAdd();
    model.add();
    const int added = rowOf(QStringLiteral("Hypothetical assignment"));
    ASSERT_GE(added, 0);
    EXPECT_EQ(text(added, SimulatorRowsModel::FieldTextRole), QStringLiteral("9,5"));
    // The points label is a figure and not an input, so it keeps the dot while the field next to
    // it has the comma.
    EXPECT_EQ(text(added, SimulatorRowsModel::PointsTextRole), QStringLiteral("/ 12.5"));
    // 9.5 / 12.5 = 76.0%.
    EXPECT_EQ(text(added, SimulatorRowsModel::PercentTextRole), QStringLiteral("76.0%"));
}

TEST_F(SimulatorModelTest, RejectedOrUnchangedTextLeavesTheRowAlone)
{
    open();
    model.setCourseName(kEnglish);
    model.setCategory(QStringLiteral("Writing"));
    const int ungraded = rowOf(QStringLiteral("Literary Analysis Paragraph"));
    ASSERT_GE(ungraded, 0);
    // An ungraded row shows 0 in its field but "—" as its percentage, so the field text alone does
    // not tell whether there is a score.
    EXPECT_EQ(text(ungraded, SimulatorRowsModel::FieldTextRole), QStringLiteral("0"));
    EXPECT_EQ(text(ungraded, SimulatorRowsModel::PercentTextRole), QStringLiteral("—"));
    // Compared again after the loop, to show that refused input leaves no trace in the model,
    // beyond returning false.
    const qint64 version = model.version();
    // Two reasons for the same answer: "0" and "0.0" read as the 0 already in the field, while
    // "1,5", "abc" and the empty text are no numbers in this locale. In both cases the row stays
    // "Not yet graded".
    for (const char *typed : {"0", "0.0", "1,5", "abc", ""})
        EXPECT_FALSE(rows().setScore(rowId(ungraded), QString::fromLatin1(typed))) << typed;
    EXPECT_EQ(model.version(), version);
    EXPECT_EQ(text(ungraded, SimulatorRowsModel::SubtitleRole), QStringLiteral("Genesis: Not yet graded"));
    // Negative and extra credit go in as typed.
    EXPECT_TRUE(rows().setScore(rowId(ungraded), QStringLiteral("55")));
    // 55 / 50 = 110.0%; the score is not capped at the points possible.
    EXPECT_EQ(text(ungraded, SimulatorRowsModel::PercentTextRole), QStringLiteral("110.0%"));

    // The sheet's fields keep their value on rejected text.
    EXPECT_FALSE(model.setNewEarnedText(QStringLiteral("9,5")));
    // "94" is valid but equals the value in the field, so it returns false like the rejected text
    // before it. The setters report a change, not whether the text could be read.
    EXPECT_FALSE(model.setNewEarnedText(QStringLiteral("94")));
    EXPECT_EQ(model.newEarnedText(), QStringLiteral("94"));
    EXPECT_TRUE(model.setNewEarnedText(QStringLiteral("9.5")));
    EXPECT_EQ(model.newEarned(), 9.5);
}

TEST_F(SimulatorModelTest, MadeUpRowWithoutPointsCannotBeScored)
{
    open();
    model.setCourseName(kComputing);
    model.openAdd();
    model.setNewName(QStringLiteral("Bonus Lab"));
    // A percentage needs points possible above zero. Zero and a negative number are accepted by
    // the sheet, but the row made from them shows "—" for points and percentage and has its field
    // switched off.
    for (const char *possible : {"0", "-5"}) {
        SCOPED_TRACE(possible);
        ASSERT_TRUE(model.setNewPossibleText(QString::fromLatin1(possible)));
        model.add();
        EXPECT_EQ(model.newName(), QString()) << "Add clears the name";
        model.setNewName(QStringLiteral("Bonus Lab"));
        // Taken by position, because in the second round a search by title would find the row of
        // the first round.
        const int row = rows().rowCount() - 1;
        EXPECT_EQ(text(row, SimulatorRowsModel::TitleRole), QStringLiteral("Bonus Lab"));
        EXPECT_FALSE(value(row, SimulatorRowsModel::FieldEnabledRole).toBool());
        EXPECT_EQ(text(row, SimulatorRowsModel::PointsTextRole), QStringLiteral("/ —"));
        EXPECT_EQ(text(row, SimulatorRowsModel::PercentTextRole), QStringLiteral("—"));
        // The model refuses the score itself and does not depend on the view having disabled the
        // field.
        EXPECT_FALSE(rows().setScore(rowId(row), QStringLiteral("5")));
    }
    // Cancel keeps the typed name for next time.
    model.openAdd();
    model.cancelAdd();
    EXPECT_FALSE(model.showingAdd());
    EXPECT_EQ(model.newName(), QStringLiteral("Bonus Lab"));
}

TEST_F(SimulatorModelTest, ResetAllBringsBackEveryPortalScore)
{
    open();
    model.setCourseName(kComputing);
    model.setCategory(QStringLiteral("Labs"));
    // Scoring a row changes it in place, so walking by row number while editing is sound: no row
    // moves or disappears during the loop.
    for (int i = 0; i < rows().rowCount(); ++i)
        rows().setScore(rowId(i), QStringLiteral("3"));
    // A made-up row joins the changed scores, as resetAll() has to undo both kinds: portal rows
    // get their score back and made-up rows are dropped.
    model.openAdd();
    model.add();
    ASSERT_TRUE(model.resetAllEnabled());
    model.resetAll();
    EXPECT_FALSE(model.resetAllEnabled());
    EXPECT_EQ(rowOf(QStringLiteral("Hypothetical assignment")), -1);
    EXPECT_EQ(text(rowOf(QStringLiteral("Lab 3: Loops")), SimulatorRowsModel::FieldTextRole), QStringLiteral("18"));
    EXPECT_EQ(model.scenarioText(), QStringLiteral("No changes yet — this is your current Genesis grade."));
}

TEST_F(SimulatorModelTest, SameMinuteSecondSyncRebuildsOtherWritesKeepTheEdits)
{
    AppData first = SampleData::make(now(), {});
    // The copies made from this data keep the same sync time, so that text cannot tell one sync
    // from another. Whether to rebuild has to be decided from the data itself.
    first.lastSync = QStringLiteral("Today, 12:00 PM");
    sync(first);
    open();
    model.setCourseName(kComputing);
    model.setCategory(QStringLiteral("Labs"));
    ASSERT_TRUE(rows().setScore(rowId(rowOf(QStringLiteral("Lab 3: Loops"))), QStringLiteral("15")));

    // Writes that leave the course and its work alone keep the what-if changes.
    store->updateStudentName(QStringLiteral("Sam Rivera"));
    store->recomputeGPA();
    sync(first);
    EXPECT_TRUE(model.resetAllEnabled());
    EXPECT_EQ(text(rowOf(QStringLiteral("Lab 3: Loops")), SimulatorRowsModel::FieldTextRole), QStringLiteral("15"));
    // So does a second sync in the same minute that only measures the course's
    // change anew (nothing moved since the first: +0.0).
    AppData again = first;
    for (Course &c : again.courses) {
        if (c.name == kComputing)
            c.change = c.change.value_or(0) + 1.4;
    }
    sync(again);
    EXPECT_TRUE(model.resetAllEnabled());
    EXPECT_EQ(text(rowOf(QStringLiteral("Lab 3: Loops")), SimulatorRowsModel::FieldTextRole), QStringLiteral("15"));

    // A second sync in the same minute with a new score starts from it.
    AppData second = first;
    for (Assignment &a : second.assignments) {
        if (a.title == QStringLiteral("Lab 3: Loops"))
            a.pointsEarned = 20;
        // New ids for all assignments, so the edited row cannot be recognised by its old id after
        // this sync.
        a.id = QUuid::createUuid();
    }
    sync(second);
    EXPECT_FALSE(model.resetAllEnabled());
    EXPECT_EQ(model.courseName(), kComputing);
    EXPECT_EQ(model.category(), QStringLiteral("Labs"));
    // Looked up again, since the rebuild made new rows.
    const int lab = rowOf(QStringLiteral("Lab 3: Loops"));
    EXPECT_EQ(text(lab, SimulatorRowsModel::SubtitleRole), QStringLiteral("Genesis: 20 / 20"));
    EXPECT_EQ(text(lab, SimulatorRowsModel::FieldTextRole), QStringLiteral("20"));

    // A changed course record (here its weights) rebuilds too; a category that
    // is gone falls back to the first.
    rows().setScore(rowId(lab), QStringLiteral("1"));
    AppData third = second;
    for (Course &c : third.courses) {
        if (c.name == kComputing)
            c.categories = {{QStringLiteral("Projects"), 100}};
    }
    // The work moves along with the weights. Labs is left with neither a weight nor an assignment,
    // so it is really gone and the selection has to fall back.
    for (Assignment &a : third.assignments) {
        if (a.course == kComputing)
            a.category = QStringLiteral("Projects");
    }
    sync(third);
    EXPECT_FALSE(model.resetAllEnabled());
    EXPECT_EQ(model.category(), QStringLiteral("Projects"));
}

TEST_F(SimulatorModelTest, UnknownCourseLeavesNoSandboxAndKeepsTheRequestPending)
{
    open();
    navigator.setSimulatorRequest(Request{QStringLiteral("Chemistry"), std::nullopt, QStringLiteral("Labs"), 10, 9});
    // The navigator's copy is cleared although the course does not exist. The model holds on to
    // the request itself, which is what the sync further down relies on.
    EXPECT_FALSE(navigator.simulatorRequest().has_value());
    EXPECT_FALSE(model.hasSandbox());
    EXPECT_EQ(model.courseIndex(), -1);
    EXPECT_EQ(model.actualText(), QStringLiteral("—"));
    EXPECT_EQ(model.hypotheticalText(), QStringLiteral("—"));
    // Without a sandbox there is no difference at all, hence "—" and not "+0.0%".
    EXPECT_EQ(delta(model.difference(), "%"), QStringLiteral("—"));
    EXPECT_FALSE(model.resetAllEnabled());
    EXPECT_EQ(rows().rowCount(), 0);
    EXPECT_EQ(model.segments()->count(), 0);
    model.add(); // nothing to add to; the sheet still closes
    EXPECT_FALSE(model.showingAdd());

    // Data that brings the course applies the request waiting for it.
    AppData data = SampleData::make(now(), {});
    Course chemistry;
    chemistry.name = QStringLiteral("Chemistry");
    chemistry.teacher = QStringLiteral("Ruiz, Ana");
    chemistry.period = QStringLiteral("Room 9");
    data.courses.append(chemistry);
    sync(data);
    ASSERT_TRUE(model.hasSandbox());
    // The new course has neither weights nor work, so Labs can come only from the request that was
    // waiting.
    EXPECT_EQ(model.category(), QStringLiteral("Labs"));
    // Row 0 because the course has no assignments of its own: the requested score is its sole row.
    EXPECT_EQ(rowOf(QStringLiteral("Next assignment")), 0);

    // No courses at all: only the empty state.
    AppData empty = data;
    empty.courses.clear();
    empty.assignments.clear();
    sync(empty);
    EXPECT_FALSE(model.hasCourses());
    EXPECT_FALSE(model.hasSandbox());
}

TEST_F(SimulatorModelTest, CourseWithoutWeightsOrWorkHasNoCategory)
{
    AppData data = SampleData::make(now(), {});
    Course empty;
    empty.name = QStringLiteral("Study Hall");
    data.courses = {empty};
    data.assignments.clear();
    // Synced before open(), so the model's first fill already sees the course without weights or
    // work.
    sync(data);
    open();
    ASSERT_TRUE(model.hasSandbox());
    EXPECT_EQ(model.category(), QString());
    EXPECT_EQ(model.emptyCategoryTitle(), QStringLiteral("Nothing in this category yet."));
    EXPECT_EQ(model.actualText(), QStringLiteral("—"));
    // The grades are unknown, but the course does have a sandbox, and an unchanged sandbox reports
    // a difference of zero. Compare the unknown course, where the difference is "—" as well.
    EXPECT_EQ(delta(model.difference(), "%"), QStringLiteral("+0.0%"));
    EXPECT_EQ(model.segments()->count(), 0);
}

TEST_F(SimulatorModelTest, LaterSyncKeepsTheEditsUnlessTheCourseOrItsWorkMoved)
{
    AppData first = SampleData::make(now(), {});
    first.lastSync = QStringLiteral("Today, 12:00 PM");
    sync(first);
    open();
    model.setCourseName(kComputing);

    // A scenario under way: one changed score and one made-up row, in Labs.
    const auto edit = [this] {
        model.setCategory(QStringLiteral("Labs"));
        ASSERT_TRUE(rows().setScore(rowId(rowOf(QStringLiteral("Lab 3: Loops"))), QStringLiteral("15")));
        model.setNewName(QStringLiteral("Lab 9: Recursion"));
        model.openAdd();
        model.add();
        ASSERT_GE(rowOf(QStringLiteral("Lab 9: Recursion")), 0);
    };
    // The next sync is a quarter hour later: a new sync time, new ids, and
    // every course's change measured anew.
    const auto later = [](AppData data, const QString &time) {
        data.lastSync = QStringLiteral("Today, ") + time;
        for (Assignment &a : data.assignments)
            a.id = QUuid::createUuid();
        return data;
    };
    // All three parts are needed: some change exists, the made-up row is still there, and the lab
    // still shows the typed 15.
    const auto edited = [this] {
        return model.resetAllEnabled() && rowOf(QStringLiteral("Lab 9: Recursion")) >= 0
               && text(rowOf(QStringLiteral("Lab 3: Loops")), SimulatorRowsModel::FieldTextRole)
                      == QStringLiteral("15");
    };

    edit();
    // Kept for comparison after the harmless syncs: the whole sentence, with its grades and
    // counts, must stay the same, not just the edited fields.
    const QString scenario = model.scenarioText();
    sync(later(first, QStringLiteral("12:15 PM")));
    EXPECT_TRUE(edited());
    EXPECT_EQ(model.scenarioText(), scenario);
    EXPECT_EQ(model.courseName(), kComputing);
    EXPECT_EQ(model.category(), QStringLiteral("Labs"));
    // So does one that moves another course's work.
    AppData other = later(first, QStringLiteral("12:30 PM"));
    for (Assignment &a : other.assignments) {
        if (a.course == kEnglish && a.pointsPossible)
            a.pointsEarned = 0;
    }
    sync(other);
    EXPECT_TRUE(edited());
    EXPECT_EQ(model.scenarioText(), scenario);
    // So does one in which only the portal's own average, letter and credits of the
    // chosen course moved: the page shows none of them and grades from the work.
    AppData recounted = later(first, QStringLiteral("12:45 PM"));
    for (Course &c : recounted.courses) {
        if (c.name == kComputing) {
            c.average += 1.5;
            c.letter = QStringLiteral("A");
            c.credits = 2.5;
        }
    }
    sync(recounted);
    EXPECT_TRUE(edited());
    EXPECT_EQ(model.scenarioText(), scenario);
    EXPECT_EQ(model.category(), QStringLiteral("Labs"));

    // What the page shows of the chosen course moved: it starts again from the portal.
    struct Case {
        const char *name;
        // Applied to a copy of the first data, so each case differs from the state before it in
        // one respect that matters to the page.
        std::function<void(AppData &)> change;
    };
    const QList<Case> cases{
        {"a new score",
         [](AppData &data) {
             for (Assignment &a : data.assignments) {
                 if (a.title == QStringLiteral("Lab 3: Loops"))
                     a.pointsEarned = 20;
             }
         }},
        {"a new assignment",
         [](AppData &data) {
             Assignment project;
             project.title = QStringLiteral("Project 2: Text Adventure");
             project.course = kComputing;
             project.category = QStringLiteral("Projects");
             project.status = AssignmentStatus::graded;
             project.pointsEarned = 45;
             project.pointsPossible = 50;
             data.assignments.append(project);
         }},
        {"new weights",
         [](AppData &data) {
             for (Course &c : data.courses) {
                 if (c.name == kComputing)
                     c.categories[QStringLiteral("Labs")] += 5;
             }
         }},
        {"another period",
         [](AppData &data) {
             for (Course &c : data.courses) {
                 if (c.name == kComputing)
                     c.period = QStringLiteral("Room 101");
             }
         }},
    };
    // Gives the four cases the times 1:45 to 1:48, each later than the 1:00 sync that begins a
    // round.
    int minute = 45;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Goes back to the unchanged data, undoing what the previous case did to the course.
        sync(later(first, QStringLiteral("1:00 PM")));
        // Needed in the first round, where the edits from above have survived this far, as nothing
        // the page shows has moved. edit() would then find the lab at 15 already and fail.
        model.resetAll();
        edit();
        AppData next = later(first, QStringLiteral("1:%1 PM").arg(minute++));
        c.change(next);
        sync(next);
        EXPECT_FALSE(model.resetAllEnabled());
        // The made-up row is gone too: starting again discards the whole scenario, not just the
        // changed scores.
        EXPECT_EQ(rowOf(QStringLiteral("Lab 9: Recursion")), -1);
        EXPECT_EQ(model.scenarioText(), QStringLiteral("No changes yet — this is your current Genesis grade."));
        EXPECT_EQ(model.courseName(), kComputing);
    }

    // The course gone: no sandbox; when it comes back it starts afresh.
    sync(later(first, QStringLiteral("1:00 PM")));
    // No resetAll() is needed here, because the last case left the page without edits.
    edit();
    AppData gone = later(first, QStringLiteral("2:00 PM"));
    gone.courses.removeIf([](const Course &c) { return c.name == kComputing; });
    sync(gone);
    EXPECT_FALSE(model.hasSandbox());
    sync(later(first, QStringLiteral("2:15 PM")));
    ASSERT_TRUE(model.hasSandbox());
    // The course returns with the same content it had when it was edited, yet the edits are not
    // restored: losing the course ended the scenario.
    EXPECT_FALSE(model.resetAllEnabled());
}
