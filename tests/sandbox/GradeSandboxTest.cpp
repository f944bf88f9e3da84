/*
 * Tests GradeSandbox as its user sees it: changes to rows, the signals and version steps they
 * cause, the grades before and after, category figures and the summary text. Most tests share a
 * fixture of three real Biology rows, with an Observer recording signals as letters. Overrides and
 * made-up rows move only the hypothetical grade, while the setting for missing work moves the
 * actual grade as well. The later tests build small sandboxes of their own, with numbers that can
 * be checked by hand.
 */
#include "sandbox/GradeSandbox.h"
#include "support/GradeBuilders.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

Assignment item(const QString &title, const QString &category, AssignmentStatus status, std::optional<double> earned,
                std::optional<double> possible)
{
    return TestData::assignment(title)
        .course(QStringLiteral("Biology"))
        .category(category)
        .status(status)
        .points(earned, possible);
}

// Called without weights it gives a course averaged by total points, which most of these tests
// use.
Course biology(QMap<QString, double> weights = {})
{
    return TestData::course(QStringLiteral("Biology")).average(85).weights(std::move(weights));
}

// Counts each signal of one sandbox and the order in which they came.
struct Observer {
    // The lambdas keep a plain pointer to this observer and the connections have no context object
    // to end them. The observer must therefore stay in place, and the sandbox must not signal once
    // it is gone.
    explicit Observer(GradeSandbox &sandbox)
    {
        QObject::connect(&sandbox, &GradeSandbox::rowsChanged, [this] { heard += QLatin1Char('r'); });
        QObject::connect(&sandbox, &GradeSandbox::versionChanged, [this] { heard += QLatin1Char('v'); });
        QObject::connect(&sandbox, &GradeSandbox::countMissingAsZeroChanged, [this] { heard += QLatin1Char('m'); });
    }
    // Empties the record as it hands it over, so each check sees only the signals since the last
    // one.
    QString take() { return std::exchange(heard, QString()); }
    QString heard;
};

// Members are set up in the order they are declared: the observer and the ids both need the
// sandbox before them. Each test gets a new fixture, so versions start at 0.
class GradeSandboxTest : public ::testing::Test
{
protected:
    // Quiz 17/20 graded, Lab missing of 10, Essay not graded of 20.
    GradeSandbox sandbox{biology(),
                         {item("Quiz", "Quizzes", AssignmentStatus::graded, 17, 20),
                          item("Lab", "Labs", AssignmentStatus::missing, std::nullopt, 10),
                          item("Essay", "", AssignmentStatus::notGraded, std::nullopt, 20)},
                         true};
    Observer observer{sandbox};
    // Row ids are generated, so the tests read them back by position, which follows the order of
    // the items above.
    QUuid quiz = sandbox.rows().at(0).id;
    QUuid lab = sandbox.rows().at(1).id;
    QUuid essay = sandbox.rows().at(2).id;
};

} // namespace

TEST_F(GradeSandboxTest, NewSandboxHasNoChanges)
{
    EXPECT_EQ(sandbox.version(), 0);
    EXPECT_FALSE(sandbox.hasChanges());
    // The missing Lab counts as 0 of 10 and the Essay not at all, leaving 17 of 30.
    EXPECT_DOUBLE_EQ(*sandbox.actualGrade(), 17.0 / 30 * 100);
    EXPECT_DOUBLE_EQ(sandbox.difference(), 0);
    EXPECT_EQ(sandbox.summary(), QString::fromUtf8("No changes yet \u2014 this is your current Genesis grade."));

    GradeSandbox empty(biology(), {}, true);
    // With no grade on either side the difference is 0 rather than absent.
    EXPECT_DOUBLE_EQ(empty.difference(), 0);
    EXPECT_EQ(empty.rows().size(), 0);
}

TEST_F(GradeSandboxTest, EachOperationSignalsRowsThenVersionOnce)
{
    // One operation gives one rows signal and then one version signal, so whoever listens for the
    // version finds the rows already announced.
    sandbox.setOverride(quiz, 20.0);
    EXPECT_EQ(observer.take(), QStringLiteral("rv"));
    const QUuid extra = sandbox.addHypothetical(QStringLiteral("Test"), QStringLiteral("Quizzes"), 9, 10);
    EXPECT_EQ(observer.take(), QStringLiteral("rv"));
    sandbox.setPossible(extra, 20);
    sandbox.reset(quiz);
    EXPECT_TRUE(sandbox.remove(extra));
    // Nothing is left to reset at this point, yet resetAll still signals and counts as the fourth
    // of these operations.
    sandbox.resetAll();
    EXPECT_EQ(observer.take(), QStringLiteral("rvrvrvrv"));
    sandbox.setCountMissingAsZero(false);
    // The setting has its own signal in place of the rows signal, as the rows themselves stay the
    // same.
    EXPECT_EQ(observer.take(), QStringLiteral("mv"));
    sandbox.setCountMissingAsZero(false);
    EXPECT_EQ(observer.take(), QString());
    // Two single operations, the four in a row and one effective change of the setting; the
    // repeated setting adds nothing.
    EXPECT_EQ(sandbox.version(), 7);
}

TEST_F(GradeSandboxTest, OperationsThatChangeNothingDoNotAdvance)
{
    const QUuid unknown = QUuid::createUuid();
    const QList<SandboxAssignment> before = sandbox.rows();
    sandbox.setOverride(unknown, 5.0);
    sandbox.setPossible(unknown, 5);
    sandbox.reset(unknown);
    EXPECT_FALSE(sandbox.remove(unknown));
    sandbox.setPossible(quiz, 40); // real rows keep their points possible
    EXPECT_FALSE(sandbox.remove(quiz));
    // The one call in this test that takes effect, hence the version of 1 at the end. Its signals
    // are cleared before the reset is tried.
    const QUuid extra = sandbox.addHypothetical(QString(), QString(), 9, 10);
    observer.take();
    sandbox.reset(extra); // made-up rows have no override to reset
    EXPECT_EQ(observer.take(), QString());
    EXPECT_EQ(sandbox.version(), 1);
    // Compares whole rows with the copy taken at the start, leaving out the made-up fourth row.
    EXPECT_EQ(sandbox.rows().mid(0, 3), before);
}

TEST_F(GradeSandboxTest, OverrideEqualToPortalValueStaysReal)
{
    // Setting the portal's own value still advances the version, but the row is not shown as
    // modified and does not count as a change.
    sandbox.setOverride(quiz, 17.0);
    EXPECT_EQ(sandbox.version(), 1);
    EXPECT_EQ(sandbox.rows().at(0).state(), SandboxAssignment::RowState::real);
    EXPECT_FALSE(sandbox.hasChanges());

    sandbox.setOverride(quiz, 19.0);
    EXPECT_EQ(sandbox.rows().at(0).state(), SandboxAssignment::RowState::modified);
    EXPECT_EQ(sandbox.rows().at(0).effectiveEarned(), 19.0);
    // An empty override takes the what-if score away again and brings the real one back.
    sandbox.setOverride(quiz, std::nullopt);
    EXPECT_EQ(sandbox.rows().at(0).state(), SandboxAssignment::RowState::real);
    EXPECT_FALSE(sandbox.hasChanges());
}

TEST_F(GradeSandboxTest, WhatIfScoresMoveOnlyTheHypotheticalGrade)
{
    // An override makes a row count whatever its status. The Essay adds 18 of 20 and the Lab 10 of
    // 10, which with the Quiz gives 45 of 50.
    sandbox.setOverride(essay, 18.0);
    sandbox.setOverride(lab, 10.0);
    EXPECT_DOUBLE_EQ(*sandbox.actualGrade(), 17.0 / 30 * 100);
    EXPECT_DOUBLE_EQ(*sandbox.hypotheticalGrade(), 45.0 / 50 * 100);
    EXPECT_EQ(sandbox.modifiedRows().size(), 2);
    EXPECT_TRUE(sandbox.hasChanges());
}

TEST_F(GradeSandboxTest, MadeUpRows)
{
    // An empty title is replaced by a default one, but an empty category stays empty, unlike that
    // of a real assignment.
    const QUuid extra = sandbox.addHypothetical(QString(), QString(), 9, 10);
    const SandboxAssignment row = sandbox.rows().last();
    EXPECT_EQ(row.id, extra);
    EXPECT_EQ(row.title, QStringLiteral("Hypothetical assignment"));
    EXPECT_EQ(row.category, QString());
    EXPECT_EQ(row.state(), SandboxAssignment::RowState::hypothetical);
    EXPECT_EQ(row.realResult(), QStringLiteral("Not in Genesis"));
    EXPECT_DOUBLE_EQ(*sandbox.actualGrade(), 17.0 / 30 * 100);
    // 17 + 0 + 9 earned of 20 + 10 + 10 possible.
    EXPECT_DOUBLE_EQ(*sandbox.hypotheticalGrade(), 26.0 / 40 * 100);

    // Clearing the entered points makes the row a zero.
    sandbox.setOverride(extra, std::nullopt);
    // A made-up row keeps its entered points in realEarned and not as an override, so clearing
    // them empties that field.
    EXPECT_FALSE(sandbox.rows().last().realEarned.has_value());
    EXPECT_DOUBLE_EQ(*sandbox.hypotheticalGrade(), 17.0 / 40 * 100);
    // Made-up rows may change their possible points, unlike real ones: the total becomes 20 + 10 +
    // 30.
    sandbox.setPossible(extra, 30);
    EXPECT_DOUBLE_EQ(*sandbox.hypotheticalGrade(), 17.0 / 60 * 100);
    EXPECT_EQ(sandbox.hypotheticalRows().size(), 1);
}

TEST_F(GradeSandboxTest, ResetAllKeepsRealRowsInOrder)
{
    sandbox.addHypothetical(QStringLiteral("A"), QStringLiteral("Quizzes"), 1, 2);
    sandbox.setOverride(quiz, 3.0);
    // Made-up rows are added before and after an override, so the reset has to undo a mixture of
    // both kinds of change.
    sandbox.addHypothetical(QStringLiteral("B"), QStringLiteral("Quizzes"), 1, 2);
    const qint64 before = sandbox.version();
    sandbox.resetAll();
    // Removing two rows and one override together is a single step.
    EXPECT_EQ(sandbox.version(), before + 1);
    ASSERT_EQ(sandbox.rows().size(), 3);
    EXPECT_EQ(sandbox.rows().at(0).id, quiz);
    EXPECT_EQ(sandbox.rows().at(2).id, essay);
    EXPECT_FALSE(sandbox.hasChanges());

    GradeSandbox unchanged(biology(), {}, true);
    // Even on a sandbox without rows resetAll advances the version, while a reset of an unknown id
    // does not.
    unchanged.resetAll();
    EXPECT_EQ(unchanged.version(), 1);
}

TEST_F(GradeSandboxTest, MissingWorkSettingMovesTheActualGrade)
{
    sandbox.setCountMissingAsZero(false);
    EXPECT_EQ(sandbox.version(), 1);
    // The Lab's 10 possible points leave the sum, so 17 of 30 becomes 17 of 20.
    EXPECT_DOUBLE_EQ(*sandbox.actualGrade(), 17.0 / 20 * 100);

    GradeSandbox onlyMissing(biology(), {item("Lab", "Labs", AssignmentStatus::missing, std::nullopt, 10)}, true);
    EXPECT_DOUBLE_EQ(*onlyMissing.actualGrade(), 0);
    onlyMissing.setCountMissingAsZero(false);
    EXPECT_FALSE(onlyMissing.actualGrade().has_value());
    // Without any change this text is used even though there is no grade to speak of.
    EXPECT_EQ(onlyMissing.summary(), QString::fromUtf8("No changes yet \u2014 this is your current Genesis grade."));
    // A row with zero possible points is a change but cannot give a grade, which leads to the
    // other text.
    onlyMissing.addHypothetical(QString(), QString(), 1, 0);
    EXPECT_EQ(onlyMissing.summary(), QStringLiteral("Not enough graded work to project a grade for this course."));
}

TEST(GradeSandboxSummary, Wording)
{
    const auto graded = AssignmentStatus::graded;
    // Eight graded rows of 10 points: 88.0 % at 70.4 earned of 80.
    QList<Assignment> items;
    // Four scores of 8.6 and four of 9.0 add up to the 70.4.
    for (int i = 0; i < 8; ++i)
        items.append(item(QStringLiteral("HW %1").arg(i), "Homework", graded, i < 4 ? 8.6 : 9.0, 10));

    GradeSandbox down(biology(), items, true);
    down.setOverride(down.rows().at(0).id, 7.64); // -0.96 of 80 points = -1.2
    EXPECT_EQ(down.summary(), QStringLiteral("1 changed score would move your grade down 1.2 points, from 88.0% to 86.8%."));

    GradeSandbox up(biology(), {item("Test", "Tests", graded, 17, 20)}, true);
    // Half a point of 20 is 2.5 points of grade. Only one score is changed, which also checks the
    // singular wording.
    up.setOverride(up.rows().at(0).id, 17.5);
    EXPECT_EQ(up.summary(), QStringLiteral("1 changed score would move your grade up 2.5 points, from 85.0% to 87.5%."));

    GradeSandbox same(biology(), items, true);
    same.setOverride(same.rows().at(0).id, 8.63); // +0.0375 points of grade
    // Equal to the real score, so this override is not counted among the changed scores.
    same.setOverride(same.rows().at(1).id, 8.6 + 0.0);
    // A difference of 0.00001 is enough to count as changed, which makes two with the first
    // override. The change in grade is still too small to show at one decimal.
    same.setOverride(same.rows().at(2).id, 8.60001);
    // Zero of zero points is counted in the sentence but adds nothing to either sum.
    same.addHypothetical(QString(), QString(), 0, 0);
    EXPECT_EQ(same.summary(),
              QStringLiteral("2 changed scores and 1 hypothetical assignment would leave your grade unchanged."));

    GradeSandbox madeUp(biology(), items, true);
    // 100.4 of 110 is about 91.3, up from 88. With no changed scores the sentence starts with the
    // made-up rows.
    for (int i = 0; i < 3; ++i)
        madeUp.addHypothetical(QString(), QStringLiteral("Homework"), 10, 10);
    EXPECT_TRUE(madeUp.summary().startsWith(QStringLiteral("3 hypothetical assignments would move your grade up")));
}

TEST(GradeSandboxCategories, WeightOrderThenRowOrder)
{
    // Tests and Homework tie at 40, and Homework comes first by name. Labs is listed for its
    // weight although it has no rows.
    GradeSandbox sandbox(biology({{"Tests", 40}, {"Homework", 40}, {"Labs", 20}}),
                         {item("Q", "Quizzes", AssignmentStatus::graded, 1, 1), item("T", "Tests", AssignmentStatus::graded, 1, 1)},
                         true);
    sandbox.addHypothetical(QString(), QStringLiteral("Extra"), 1, 1);
    // A second row in Quizzes must not list the category twice. Unweighted categories follow the
    // weighted ones in the order of their first row.
    sandbox.addHypothetical(QString(), QStringLiteral("Quizzes"), 1, 1);
    EXPECT_EQ(sandbox.categories(), (QStringList{"Homework", "Tests", "Labs", "Quizzes", "Extra"}));
    EXPECT_DOUBLE_EQ(sandbox.weight(QStringLiteral("Labs")), 20);
    EXPECT_DOUBLE_EQ(sandbox.weight(QStringLiteral("Extra")), 0);
    EXPECT_TRUE(sandbox.isWeighted());
}

TEST(GradeSandboxStats, UnweightedCategoriesCarryTheWholeChange)
{
    GradeSandbox sandbox(biology(),
                         {item("T", "Tests", AssignmentStatus::graded, 8, 10), item("H", "Homework", AssignmentStatus::graded, 5, 10),
                          item("L", "Labs", AssignmentStatus::notGraded, std::nullopt, 10)},
                         true);
    sandbox.setOverride(sandbox.rows().at(0).id, 10.0);
    const CategoryStats tests = sandbox.stats(QStringLiteral("Tests"));
    EXPECT_EQ(tests.actualPercent, 80);
    EXPECT_EQ(tests.hypotheticalPercent, 100);
    EXPECT_DOUBLE_EQ(tests.delta(), 20);
    EXPECT_EQ(tests.actualPoints, (CategoryStats::Points{8, 10}));
    EXPECT_EQ(tests.hypotheticalPoints, (CategoryStats::Points{10, 10}));
    // The grade goes from 13 of 20 to 15 of 20, so the difference is 10 and not the 20 points by
    // which Tests itself moved. Homework reports the same 10 although none of its rows changed.
    EXPECT_DOUBLE_EQ(tests.overallImpact, sandbox.difference());
    EXPECT_DOUBLE_EQ(sandbox.stats(QStringLiteral("Homework")).overallImpact, sandbox.difference());
    // No counting work in either mode: no percentages, no impact.
    const CategoryStats labs = sandbox.stats(QStringLiteral("Labs"));
    EXPECT_FALSE(labs.actualPercent.has_value());
    EXPECT_EQ(labs.actualPoints, (CategoryStats::Points{0, 0}));
    EXPECT_DOUBLE_EQ(labs.overallImpact, 0);
    EXPECT_DOUBLE_EQ(labs.delta(), 0);
}

TEST(GradeSandboxStats, WeightedImpactScalesByActiveWeights)
{
    GradeSandbox sandbox(biology({{"Tests", 60}, {"Homework", 30}, {"Labs", 10}}),
                         {item("T", "Tests", AssignmentStatus::graded, 8, 10), item("H", "Homework", AssignmentStatus::graded, 5, 10),
                          item("X", "Extra", AssignmentStatus::graded, 5, 10)},
                         true);
    // Tests goes from 80 to 100 while Homework stays at 50, so the grade moves from 6300 / 90 = 70
    // to 7500 / 90, about 83.3.
    sandbox.setOverride(sandbox.rows().at(0).id, 10.0);
    // Extra is not among the weights, so this change must not reach the course grade.
    sandbox.setOverride(sandbox.rows().at(2).id, 10.0);
    // Labs has no work, so the active weights are 90: 20 points x 60/90.
    EXPECT_NEAR(sandbox.stats(QStringLiteral("Tests")).overallImpact, 20.0 * 60 / 90, 1e-12);
    EXPECT_NEAR(sandbox.difference(), 20.0 * 60 / 90, 1e-12);
    EXPECT_DOUBLE_EQ(sandbox.stats(QStringLiteral("Homework")).overallImpact, 0);
    // A category without weight reports no impact even though its percentage moved.
    const CategoryStats extra = sandbox.stats(QStringLiteral("Extra"));
    // 5 of 10 to 10 of 10: the category's own change is still reported.
    EXPECT_DOUBLE_EQ(extra.delta(), 50);
    EXPECT_DOUBLE_EQ(extra.overallImpact, 0);
}

TEST(SandboxAssignment, RealResultTexts)
{
    // Only the possible points, the earned points and the status decide the text here; there is
    // never an override.
    const auto row = [](std::optional<AssignmentStatus> status, std::optional<double> earned, double possible) {
        return SandboxAssignment{QUuid::createUuid(), QString(), QString(), possible, earned, status, std::nullopt};
    };
    // A row without a status is a made-up one, and its points do not show.
    EXPECT_EQ(row(std::nullopt, 9, 10).realResult(), QStringLiteral("Not in Genesis"));
    EXPECT_EQ(row(AssignmentStatus::graded, 9, 0).realResult(), QStringLiteral("No point value in Genesis"));
    // The missing mark goes before the points, so the 9 of 10 is not shown.
    EXPECT_EQ(row(AssignmentStatus::missing, 9, 10).realResult(), QStringLiteral("Marked missing"));
    EXPECT_EQ(row(AssignmentStatus::graded, std::nullopt, 10).realResult(), QStringLiteral("Not yet graded"));
    // Points are shown once there are any, even for a row whose status keeps it out of the grade.
    EXPECT_EQ(row(AssignmentStatus::notGraded, 8.5, 10).realResult(), QStringLiteral("8.5 / 10"));
    EXPECT_EQ(row(AssignmentStatus::graded, 9, 10).realResult(), QStringLiteral("9 / 10"));
}
