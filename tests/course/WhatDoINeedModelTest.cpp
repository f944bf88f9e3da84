/*
 * Checks the card that works out which score on one coming or custom piece of work earns each
 * letter from A to D. Most tests build the card for a named course of the fixture's store, then
 * pick an entry or type points and read back the rows, labels and explanation. Ranking, the
 * explanation's note and the simulator's starting score are also checked through static functions
 * with hand-made values. The last test follows the card's answer into the navigator, which the
 * fixture shares with the model.
 */
#include "support/DefaultLocale.h"
#include "support/GradeBuilders.h"
#include "support/GradeStoreTest.h"

#include "views/course/WhatDoINeedModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

using TestData::assignment;
using TestData::course;

using Kind = GradeMath::Requirement::Outcome::Kind;
using Outcome = GradeMath::Requirement::Outcome;

// The store, navigator, clock and sync step come from the base fixture, so a test can change them
// behind a card that is already built.
class WhatDoINeedModelTest : public GradeStoreTest
{
protected:
    // A card on the course page of `name`, as the page builds it.
    std::unique_ptr<WhatDoINeedModel> card(const QString &name)
    {
        // The caller owns the model. As a local of the test body it is destroyed before the
        // fixture's store and navigator that it is attached to.
        auto model = std::make_unique<WhatDoINeedModel>();
        attach(*model);
        model->setCourseName(name);
        return model;
    }

    // Joins letter, cutoff and text with one space each. The double space before a percentage, as
    // in "45.5 / 50  (91%)", therefore belongs to the row's own text.
    static QStringList texts(WhatDoINeedModel &model)
    {
        QStringList list;
        for (const auto &row : model.rows()->rows())
            list.append(row.letter + QLatin1Char(' ') + row.cutoff + QLatin1Char(' ') + row.text);
        return list;
    }
};

TEST_F(WhatDoINeedModelTest, EnglishNineAnswersForItsComingParagraph)
{
    auto model = card(QStringLiteral("English 9"));
    // Checks the filled rows model against Qt's rules for item models; in Fatal mode a breach ends
    // the whole run instead of failing one test.
    QAbstractItemModelTester tester(model->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    EXPECT_EQ(model->pickLabels(),
              QStringList({QStringLiteral("Literary Analysis Paragraph \u00B7 50 pts"),
                           QStringLiteral("Custom assignment")}));
    // The coming paragraph is picked without any call to choose(). It brings its own category, so
    // the category picker stays away although the course is weighted.
    EXPECT_EQ(model->pickIndex(), 0);
    EXPECT_FALSE(model->custom());
    EXPECT_FALSE(model->showsCategoryPicker());
    // Rows run from A down to D. 45.5 of 50 is 91% and 8 of 50 is 16%; a zero still keeps the C
    // but not the B, which is why only the first two rows ask for points.
    EXPECT_EQ(texts(*model), QStringList({
                                 QStringLiteral("A 90%+ Need 45.5 / 50  (91%)"),
                                 QStringLiteral("B 80%+ Need 8 / 50  (16%)"),
                                 QStringLiteral("C 70%+ Safe, even with a 0"),
                                 QStringLiteral("D 60%+ Safe, even with a 0"),
                             }));
    EXPECT_EQ(model->rows()->rows().at(0).outcome, RequirementRowsModel::Outcome::Needs);
    EXPECT_EQ(model->rows()->rows().at(2).outcome, RequirementRowsModel::Outcome::Secured);
    // Brevant's 89.457 against the portal's 89.46: no note.
    EXPECT_EQ(model->explanation(),
              QStringLiteral("Uses your teacher's weights from Genesis: Writing 40%, Assessments 35%, Classwork 25%. "
                             "Categories with no grades yet don't count until they get one. "
                             "Missing work counts as 0, like in Genesis."));
}

TEST_F(WhatDoINeedModelTest, SampleCoursesWordTheirAnswersWithPrintfRounding)
{
    struct Case {
        const char *course;
        bool custom;
        int row;
        const char *text;
    };
    // The second and third cases pin how a tie rounds when no decimals are printed: it goes to the
    // even neighbour, so 7.5% reads 8% and 0.5% reads 0%. Rounding halves up would give 1% for the
    // latter.
    const Case cases[] = {
        // No coming work with points: the custom entry of 100 points.
        {"Physical Education 9", true, 0, "Need 88 / 100  (88%)"},
        {"Intro to Computer Science", false, 2, "Need 7.5 / 100  (8%)"},
        {"World History", false, 3, "Need 0.5 / 100  (0%)"},
        {"Spanish 2", false, 0, "Out of reach on this one. A perfect score gets you 87.7%"},
    };
    for (const Case &c : cases) {
        auto model = card(QString::fromUtf8(c.course));
        EXPECT_EQ(model->custom(), c.custom) << c.course;
        // Must stop the test when rows are missing, since at() below has no valid row to return
        // then.
        ASSERT_EQ(model->rows()->rows().size(), 4) << c.course;
        EXPECT_EQ(model->rows()->rows().at(c.row).text, QString::fromUtf8(c.text)) << c.course;
    }
}

TEST_F(WhatDoINeedModelTest, PickerListsComingWorkSoonestFirst)
{
    auto model = card(QStringLiteral("Honors Geometry"));
    // The labels carry no dates, so this order can only come from the due dates in the sample
    // data. The custom entry closes the list whatever is coming.
    EXPECT_EQ(model->pickLabels(),
              QStringList({QStringLiteral("Unit 2 Test: Parallel and Perpendicular Lines \u00B7 100 pts"),
                           QStringLiteral("HW 3.1 Triangle Sums \u00B7 10 pts"), QStringLiteral("Custom assignment")}));
}

TEST_F(WhatDoINeedModelTest, UpcomingRanksTodayThenUndatedThenMostRecentlyPastDue)
{
    const auto N = AssignmentStatus::notGraded;
    // The input is deliberately out of order. The last three items are due the day after today and
    // would come second if let through; being graded, having 0 points or having unknown points
    // each keeps one out.
    const QList<Assignment> items{
        assignment("last week").course("C").status(N).points({}, 10).due(QStringLiteral("10/8")),
        assignment("yesterday").course("C").status(N).points({}, 10).due(QStringLiteral("10/14")),
        assignment("undated").course("C").status(N).points({}, 10),
        assignment("next week").course("C").status(N).points({}, 10).due(QStringLiteral("10/22")),
        assignment("today").course("C").status(N).points({}, 10).due(QStringLiteral("10/15")),
        assignment("undated too").course("C").status(N).points({}, 10),
        assignment("graded").course("C").graded(9, 10).due(QStringLiteral("10/16")),
        assignment("no points").course("C").status(N).points({}, 0).due(QStringLiteral("10/16")),
        assignment("points unknown").course("C").status(N).points({}, {}).due(QStringLiteral("10/16")),
    };
    QStringList titles;
    for (const Assignment &a : WhatDoINeedModel::upcoming(items, now()))
        titles.append(a.title);
    // Dates from today on go forwards, past ones go backwards from yesterday, and the undated
    // stand between them. The two undated items tie and keep their input order.
    EXPECT_EQ(titles, QStringList({"today", "next week", "undated", "undated too", "yesterday", "last week"}));
}

TEST_F(WhatDoINeedModelTest, CustomEntryAnswersForTypedPointsAndCategory)
{
    auto model = card(QStringLiteral("English 9"));
    QSignalSpy choices(model.get(), &WhatDoINeedModel::choiceChanged);
    model->choose(1); // "Custom assignment"
    EXPECT_TRUE(model->custom());
    EXPECT_EQ(model->choice(), QString());
    EXPECT_TRUE(model->showsCategoryPicker());
    EXPECT_EQ(model->categories(), QStringList({"Writing", "Assessments", "Classwork"}));
    EXPECT_EQ(model->customCategory(), QStringLiteral("Writing")) << "filled in when the card showed";
    EXPECT_EQ(model->categoryIndex(), 0);
    // The custom entry starts at 100 points in Writing. It needs 89% where the 50-point paragraph
    // in the same category needs 91%, because more points pull the category's average further.
    EXPECT_EQ(model->rows()->rows().at(0).text, QStringLiteral("Need 89 / 100  (89%)"));

    model->chooseCategory(2);
    EXPECT_EQ(model->customCategory(), QStringLiteral("Classwork"));
    EXPECT_EQ(model->categoryIndex(), 2);
    const QString classworkA = model->rows()->rows().at(0).text;
    EXPECT_NE(classworkA, QStringLiteral("Need 89 / 100  (89%)"));

    // Below 1 point counts as 1; text that is no number changes nothing.
    model->setCustomPointsText(QStringLiteral("1"));
    // The rows for exactly 1 point are the yardstick for the smaller entries below. Only the
    // calculation raises them to 1: the locale test shows that a typed -2 stays -2 in the field.
    const QStringList onePoint = texts(*model);
    for (const char *typed : {"0", "-5", "0.5"}) {
        model->setCustomPointsText(QString::fromUtf8(typed));
        EXPECT_EQ(texts(*model), onePoint) << typed;
    }
    model->setCustomPointsText(QStringLiteral("25"));
    model->setCustomPointsText(QStringLiteral("lots"));
    // The last number that could be read survives "lots", both as value and as text.
    EXPECT_EQ(model->customPoints(), 25);
    EXPECT_EQ(model->customPointsText(), QStringLiteral("25"));

    // A sync keeps the custom choice: the defaults are filled only once.
    sync(store->data());
    // The same data was synced back, so a card that filled in its defaults again would have jumped
    // to the coming paragraph at index 0.
    EXPECT_TRUE(model->custom());
    EXPECT_EQ(model->choice(), QString());
}

// The custom points read as the simulator's fields do: under a comma locale "12,5"
// and "12.5" are both 12.5, "1.500" is never fifteen hundred, and the field shows
// the points back with the comma.
TEST_F(WhatDoINeedModelTest, CustomPointsReadAndShowTheCommaLocale)
{
    // Set before the card is built and destroyed after it, so reading and showing both happen
    // under the comma locale.
    const DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    auto model = card(QStringLiteral("English 9"));
    model->choose(1); // "Custom assignment"
    // The order of the cases matters because one model takes them all: "1.000,5", "abc" and the
    // empty text are refused and keep the 30 left by " 30 ". A single dot counts as a decimal
    // point, so "1.500" is 1.5.
    const struct {
        const char *typed;
        double points;
        const char *shown;
    } cases[] = {
        {"12,5", 12.5, "12,5"}, {"20.5", 20.5, "20,5"}, {"1.500", 1.5, "1,5"}, {" 30 ", 30, "30"},
        {"1.000,5", 30, "30"},  {"abc", 30, "30"},      {"", 30, "30"},       {"-2", -2, "-2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        model->setCustomPointsText(QString::fromUtf8(c.typed));
        EXPECT_EQ(model->customPoints(), c.points);
        EXPECT_EQ(model->customPointsText(), QString::fromLatin1(c.shown));
    }
}

TEST_F(WhatDoINeedModelTest, ChoiceThatNamesNoComingWorkAnswersForTheCustomEntry)
{
    auto model = card(QStringLiteral("English 9"));
    // A fresh random id matches no assignment, as when the chosen work is no longer coming. The
    // card falls back to index 1, the entry after the single coming paragraph, and gives the same
    // 89 of 100 as choosing it by hand.
    model->setChoice(QUuid::createUuid().toString(QUuid::WithoutBraces));
    EXPECT_TRUE(model->custom());
    EXPECT_EQ(model->pickIndex(), 1);
    EXPECT_EQ(model->rows()->rows().at(0).text, QStringLiteral("Need 89 / 100  (89%)"));
}

TEST_F(WhatDoINeedModelTest, UnweightedCourseHasNoCategoryPickerAndExplainsTotalPoints)
{
    auto model = card(QStringLiteral("Physical Education 9"));
    // Nothing was chosen here: without coming work that has points, the card opens on the custom
    // entry. The category picker needs weights as well, so it stays hidden.
    EXPECT_TRUE(model->custom());
    EXPECT_FALSE(model->showsCategoryPicker());
    EXPECT_TRUE(model->categories().isEmpty());
    EXPECT_EQ(model->explanation(),
              QStringLiteral("This class is graded on total points, so every point counts the same. "
                             "Missing work counts as 0, like in Genesis."));
}

TEST_F(WhatDoINeedModelTest, NoteOnlyWhenTheAveragesDifferByMoreThanSixTenths)
{
    const Course unweighted = course(QStringLiteral("Art")).average(90);
    const QString plain = QStringLiteral("This class is graded on total points, so every point counts the same. "
                                         "Missing work counts as 0, like in Genesis.");
    struct Case {
        std::optional<double> computed;
        double genesis;
        bool note;
    };
    // A gap of 0.6 is still quiet and 0.61 is not. A portal average of 0 gives no note even at 80
    // points apart, and neither does a missing computed average.
    const Case cases[] = {{90.6, 90, false}, {89.39, 90, true}, {80, 0, false}, {std::nullopt, 90, false}};
    for (const Case &c : cases) {
        const QString text = WhatDoINeedModel::explanation(unweighted, c.computed, c.genesis);
        EXPECT_EQ(text != plain, c.note) << text.toStdString();
    }
    // The averages are compared unrounded but printed with one decimal, so 89.39 appears as 89.4.
    EXPECT_EQ(WhatDoINeedModel::explanation(unweighted, 89.39, 90),
              plain + QStringLiteral(" Note: Brevant's math gives 89.4% but Genesis shows 90.0%, so treat these "
                                     "as estimates."));
}

TEST_F(WhatDoINeedModelTest, SimulatorGetsTheFirstNeededScoreElseNinetyPercent)
{
    using CVRGrading::Letter;
    // Pairs four outcomes with the cutoffs 90, 80, 70 and 60, in the A to D order that
    // simulatorEarned() walks.
    auto rows = [](Outcome a, Outcome b, Outcome c, Outcome d) {
        return QList<GradeMath::Requirement>{{Letter::a, 90, a}, {Letter::b, 80, b}, {Letter::c, 70, c},
                                             {Letter::d, 60, d}};
    };
    // With no score needed, the simulator starts at 90% of the points: 0.9 * 50 = 45.
    EXPECT_EQ(WhatDoINeedModel::simulatorEarned(
                  50, rows(Outcome::secured(), Outcome::secured(), Outcome::secured(), Outcome::secured())),
              45);
    // The unreachable A is passed over and B's 17.5 wins over C's lower 9. It is handed on as it
    // is, not replaced by 90% of 20, which would be 18.
    EXPECT_EQ(WhatDoINeedModel::simulatorEarned(20, rows(Outcome::outOfReach(85), Outcome::needs(17.5),
                                                         Outcome::needs(9), Outcome::secured())),
              17.5);
    // A letter that is safe before any needs a score stops the walk.
    EXPECT_EQ(WhatDoINeedModel::simulatorEarned(10, rows(Outcome::outOfReach(75), Outcome::outOfReach(75),
                                                         Outcome::secured(), Outcome::secured())),
              9);
    EXPECT_EQ(WhatDoINeedModel::simulatorEarned(10, rows(Outcome::outOfReach(5), Outcome::outOfReach(5),
                                                         Outcome::outOfReach(5), Outcome::outOfReach(5))),
              9);
}

TEST_F(WhatDoINeedModelTest, OpenInSimulatorHandsOverTheScenarioAndLeavesThePage)
{
    // Starts on an open course page, so that the checks below can see it being closed.
    navigator.setScreen(Navigator::Screen::Courses);
    navigator.setOpenCourse(QStringLiteral("English 9"));
    auto model = card(QStringLiteral("English 9"));
    model->openInSimulator();

    // The earned score is the one the A row asks for, 45.5 of 50. Comparing the whole request also
    // covers fields that are not set here.
    Navigator::SimulatorRequest expected;
    expected.course = QStringLiteral("English 9");
    expected.assignmentTitle = QStringLiteral("Literary Analysis Paragraph");
    expected.category = QStringLiteral("Writing");
    expected.possible = 50;
    expected.earned = 45.5;
    EXPECT_EQ(navigator.simulatorRequest(), expected);
    EXPECT_FALSE(navigator.openCourse().has_value());
    EXPECT_EQ(navigator.screen(), Navigator::Screen::Simulator);

    // The custom entry sends no assignment title.
    model->choose(1);
    model->openInSimulator();
    // The request is optional and is dereferenced below, so the test has to stop here if it is
    // empty.
    ASSERT_TRUE(navigator.simulatorRequest().has_value());
    EXPECT_FALSE(navigator.simulatorRequest()->assignmentTitle.has_value());
    EXPECT_EQ(navigator.simulatorRequest()->possible, 100);
}

} // namespace
