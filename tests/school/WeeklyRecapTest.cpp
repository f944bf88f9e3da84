/*
 * Checks the weekly recap: which older snapshot serves as baseline, which grades are new since
 * then, how both GPAs moved, and how the headline words it. The recap gets the current courses and
 * assignments, the snapshots and a fixed current time, so the results do not depend on the day the
 * tests run. It also checks the search for upcoming tests, which the recap uses with a window of
 * seven days.
 */
#include "AssignmentTitles.h"
#include "school/GradeMath.h"
#include "support/TestEnvironment.h"
#include "support/GradeBuilders.h"

#include <gtest/gtest.h>

namespace {

// Thursday; daylight saving starts on the Sunday after.
const QDateTime kNow = TestEnvironment::local(2026, 3, 5, 10, 0);

// Holds an average for Biology only, so other courses are unknown to the baseline. Results are
// keyed "course|title" with "status|score" as the value.
Snapshot snapshot(double daysOld, double biologyAverage, QMap<QString, QString> results = {})
{
    // Whole seconds make the limits exact: 6 days is 518,400 seconds, and 0.9 days is 77,760, or
    // 21.6 hours.
    return Snapshot{kNow.addSecs(qint64(-daysOld * 86'400)), biologyAverage, {{"Biology", biologyAverage}},
                    std::move(results)};
}

Course course(const QString &name, double average, std::optional<QString> letter = std::nullopt)
{
    return TestData::course(name).average(average).letter(std::move(letter));
}

Assignment work(const QString &title, AssignmentStatus status, const QString &due, const QString &category = "Homework")
{
    return TestData::assignment(title).course(QStringLiteral("Biology")).category(category).status(status).due(due);
}

} // namespace

TEST(WeeklyRecap, BaselineChoice)
{
    const QList<Course> courses{course("Biology", 95)};
    const struct {
        const char *name;
        // The newest snapshot at least six days old wins: of 10, 6 and 2 days it is the 6, whose
        // 85 gives 3. If none is that old, the older one is taken, so 3 days beats 2. A snapshot
        // only hours old is no baseline.
        QList<Snapshot> snapshots;
        std::optional<double> gpaBefore;
    } cases[] = {
        // Exactly six days old still qualifies.
        {"10, 6 and 2 days", {snapshot(10, 70), snapshot(6, 85), snapshot(2, 65)}, 3},
        {"3 and 2 days", {snapshot(3, 85), snapshot(2, 75)}, 3},
        {"7 and 1 day", {snapshot(7, 75), snapshot(1, 85)}, 2},
        {"hours old only", {snapshot(0.9, 75)}, std::nullopt},
        {"none", {}, std::nullopt},
    };
    for (const auto &c : cases) {
        const auto recap = GradeMath::weeklyRecap(courses, {}, c.snapshots, kNow, {});
        EXPECT_EQ(recap.gpaBefore, c.gpaBefore) << c.name;
        // Biology is not a weighted course, so both earlier GPAs must agree.
        EXPECT_EQ(recap.weightedGPABefore, c.gpaBefore) << c.name;
        EXPECT_EQ(recap.gpa, 4) << c.name;
    }
}

TEST(WeeklyRecap, NewGradesAgainstTheBaseline)
{
    // All are due well over a week before kNow, so only the comparison with the baseline can make
    // a grade new.
    const QList<Assignment> assignments{work("Lab 1", AssignmentStatus::graded, "2/1"),
                                        work("Lab 2", AssignmentStatus::graded, "2/1"),
                                        work("Lab 3", AssignmentStatus::graded, "2/1"),
                                        work("Lab 4", AssignmentStatus::graded, "2/1"),
                                        work("Lab 5", AssignmentStatus::missing, "2/1")};
    // Lab 1 was already graded and is not new. Labs 2 and 3 had another status, and Lab 4 is left
    // out of the baseline; all three count as new. Lab 5 is missing now, so it is listed there and
    // not among the grades.
    const Snapshot base = snapshot(7, 90,
                                   {{"Biology|Lab 1", "Graded|8 / 10"},
                                    {"Biology|Lab 2", "Not yet graded|Not yet graded"},
                                    {"Biology|Lab 3", "Missing|Marked missing in Genesis"},
                                    {"Biology|Lab 5", "Not yet graded|Not yet graded"}});
    const auto recap = GradeMath::weeklyRecap({}, assignments, {base}, kNow, {});
    EXPECT_EQ(titles(recap.newGrades), (QStringList{"Lab 2", "Lab 3", "Lab 4"}));
    EXPECT_EQ(titles(recap.missing), QStringList{"Lab 5"});
}

TEST(WeeklyRecap, NewGradesByDueDateWithoutBaseline)
{
    // Without a baseline the due date decides. 2/27, six days back, and today count; 2/20 and
    // tomorrow do not. Undated work is left out, since it cannot be placed in the week.
    const QList<Assignment> assignments{work("Old", AssignmentStatus::graded, "2/20"),
                                        work("Week ago", AssignmentStatus::graded, "2/27"),
                                        work("Today", AssignmentStatus::graded, "3/5"),
                                        work("Tomorrow", AssignmentStatus::graded, "3/6"),
                                        work("Undated", AssignmentStatus::graded, "soon"),
                                        work("Ungraded", AssignmentStatus::notGraded, "3/4")};
    const auto recap = GradeMath::weeklyRecap({}, assignments, {}, kNow, {});
    EXPECT_EQ(titles(recap.newGrades), (QStringList{"Week ago", "Today"}));
    EXPECT_EQ(recap.headline(), QStringLiteral("2 new grades"));
}

TEST(WeeklyRecap, GpasIgnorePortalLettersAndUnknownCourses)
{
    // The snapshot holds averages, not letters, so the current side uses averages too. Biology's
    // 85 is a 3 despite its portal A: (3 + 4) / 2 = 3.5, or (3 + 5) / 2 = 4 weighted.
    const QList<Course> courses{course("Biology", 85, QStringLiteral("A")), course("Honors Chemistry", 92)};
    const auto recap = GradeMath::weeklyRecap(courses, {}, {snapshot(7, 75)}, kNow, {});
    EXPECT_DOUBLE_EQ(recap.gpa, 3.5);
    EXPECT_DOUBLE_EQ(recap.weightedGPA, 4);
    // Chemistry is not in the snapshot and keeps its current average.
    EXPECT_DOUBLE_EQ(*recap.gpaBefore, 3);
    // Biology was at 75, a 2, and Chemistry counts as 5 on the weighted scale: (2 + 5) / 2 = 3.5.
    EXPECT_DOUBLE_EQ(*recap.weightedGPABefore, 3.5);
    EXPECT_EQ(recap.headline(), QStringLiteral("0 new grades, weighted GPA up 0.50"));
}

TEST(WeeklyRecap, ACourseWithoutAGradeThenOrNowMovesNoGpa)
{
    // September's first week over June's last sync: no course has a grade yet this
    // year, so there is no GPA now to have moved or held steady since June.
    const auto september = GradeMath::weeklyRecap({course("Biology", 0), course("Chemistry", 0)}, {},
                                                   {snapshot(80, 88.5)}, kNow, {});
    // The 0 only means that no course counts. Both earlier GPAs stay absent, which keeps a fall to
    // 0.00 out of the headline.
    EXPECT_DOUBLE_EQ(september.weightedGPA, 0);
    EXPECT_EQ(september.gpaBefore, std::nullopt);
    EXPECT_EQ(september.weightedGPABefore, std::nullopt);
    EXPECT_EQ(september.headline(), QStringLiteral("0 new grades"));

    // Only physical education graded: an unweighted GPA now, no weighted one.
    const auto peOnly = GradeMath::weeklyRecap({course("PE 10", 95), course("Biology", 0)}, {},
                                               {snapshot(7, 88.5)}, kNow, {});
    // PE 10 is not in the snapshot, so its current 95 stands in and gives 4.
    EXPECT_EQ(peOnly.gpaBefore, 4);
    EXPECT_EQ(peOnly.weightedGPABefore, std::nullopt);
    // The headline reports the weighted GPA alone, so an unweighted one adds nothing to it.
    EXPECT_EQ(peOnly.headline(), QStringLiteral("0 new grades"));

    // Once graded again, the course's move since the baseline counts.
    const auto october = GradeMath::weeklyRecap({course("Biology", 95), course("Chemistry", 0)}, {},
                                                 {snapshot(7, 75)}, kNow, {});
    // Biology's 75 in the snapshot is a 2; Chemistry, still without a grade, counts on neither
    // side.
    EXPECT_DOUBLE_EQ(*october.gpaBefore, 2);
    EXPECT_DOUBLE_EQ(october.gpa, 4);

    // The year's first grades over a baseline that had none: no rise from 0.00.
    const auto firstGrades = GradeMath::weeklyRecap({course("Biology", 95), course("Chemistry", 85)}, {},
                                                    {snapshot(7, 0)}, kNow, {});
    // A baseline average of 0 is no grade, so Biology's current 95 stands in for it. Both sides
    // are then (4 + 3) / 2 = 3.5, where leaving Biology out would give 3 before.
    EXPECT_DOUBLE_EQ(*firstGrades.gpaBefore, firstGrades.gpa);
    EXPECT_EQ(firstGrades.headline(), QStringLiteral("0 new grades, GPA steady"));
}

TEST(WeeklyRecap, HeadlineWording)
{
    // A recap with nothing filled in still states the count of new grades. The other parts appear
    // only when there is something to report.
    GradeMath::WeeklyRecap recap;
    EXPECT_EQ(recap.headline(), QStringLiteral("0 new grades"));

    recap.newGrades = {work("A", AssignmentStatus::graded, "3/1")};
    recap.missing = {work("B", AssignmentStatus::missing, "3/1")};
    // The rise of 0.004 is less than the two decimals shown, so it reads as steady, not as "up
    // 0.00".
    recap.weightedGPA = 3.504;
    recap.weightedGPABefore = 3.5;
    recap.upcoming = {work("Quiz", AssignmentStatus::notGraded, "3/6")};
    EXPECT_EQ(recap.headline(), QStringLiteral("1 new grade, 1 missing, GPA steady, 1 test coming up"));

    // Repeating the same assignment is enough, since the headline only counts entries and switches
    // to the plural.
    recap.newGrades.append(recap.newGrades.first());
    // 3.38 against the earlier 3.5 is a fall of 0.12, shown without a sign because "down" already
    // says it.
    recap.weightedGPA = 3.38;
    recap.upcoming.append(recap.upcoming.first());
    EXPECT_EQ(recap.headline(), QStringLiteral("2 new grades, 1 missing, weighted GPA down 0.12, 2 tests coming up"));

    recap.weightedGPA = 3.55;
    recap.gpaBefore = 1; // the unweighted GPA never shows
    EXPECT_EQ(recap.headline(), QStringLiteral("2 new grades, 1 missing, weighted GPA up 0.05, 2 tests coming up"));
}

TEST(UpcomingTests, WindowAndWords)
{
    // Test words match inside longer words and without regard to case, in the title or the
    // category. Only work not yet graded qualifies, so graded and missing quizzes stay out, as
    // does one without a readable date.
    const QList<Assignment> assignments{
        work("Unit 5 test", AssignmentStatus::notGraded, "3/12"),         // 7 days on, across the clock change
        work("Chapter 3", AssignmentStatus::notGraded, "3/5", "Tests"),   // today; the category counts
        work("Example problems", AssignmentStatus::notGraded, "3/8"),     // "exam" inside "example"
        work("Collaboration", AssignmentStatus::notGraded, "3/8"),        // "lab" inside a word
        work("Reading", AssignmentStatus::notGraded, "3/6"),              // no test word
        work("Quiz 8 days", AssignmentStatus::notGraded, "3/13"),
        work("Quiz yesterday", AssignmentStatus::notGraded, "3/4"),
        work("Graded quiz", AssignmentStatus::graded, "3/6"),
        work("Missing quiz", AssignmentStatus::missing, "3/6"),
        work("Undated quiz", AssignmentStatus::notGraded, "next week"),
    };
    // Sorted by due day, with the two items due 3/8 kept in their input order. Both ends of the
    // window count: today and the seventh day, 3/12, but not 3/13.
    EXPECT_EQ(titles(GradeMath::upcomingTests(assignments, kNow, 7)),
              (QStringList{"Chapter 3", "Example problems", "Collaboration", "Unit 5 test"}));
    EXPECT_EQ(titles(GradeMath::weeklyRecap({}, assignments, {}, kNow, {}).upcoming),
              (QStringList{"Chapter 3", "Example problems", "Collaboration", "Unit 5 test"}));
    // A window of zero days still covers today.
    EXPECT_EQ(titles(GradeMath::upcomingTests(assignments, kNow, 0)), QStringList{"Chapter 3"});
}

TEST(UpcomingTests, BigWordsInOrder)
{
    // Compared as a list, so a reordered word fails as well as a changed one. Short entries such
    // as "lab" also match inside other words, as "Collaboration" shows above.
    EXPECT_EQ(GradeMath::bigWords(),
              (QStringList{"test", "quiz", "exam", "assessment", "midterm", "final", "project", "lab", "essay",
                           "presentation", "performance", "benchmark"}));
}
