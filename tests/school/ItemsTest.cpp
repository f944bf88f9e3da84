/*
 * Checks how GradeMath::items picks a course's assignments out of a mixed list, optionally limited
 * to a marking period. It matches loosely, then rewrites course and category to the course's own
 * names, because the average compares them exactly. Items therefore has to run before average.
 */
#include "AssignmentTitles.h"
#include "school/GradeMath.h"
#include "support/TestEnvironment.h"
#include "support/GradeBuilders.h"

#include <gtest/gtest.h>

namespace {

// Scores 9 of 10, hence the average of 90 below. The default category is in lower case so that
// renaming it to the weight key shows.
Assignment work(const QString &course, const QString &title, std::optional<QString> due,
                const QString &category = QStringLiteral("homework"))
{
    return TestData::assignment(title).course(course).category(category).graded(9, 10).due(std::move(due));
}

Course biology()
{
    return TestData::course(QStringLiteral("AP Biology")).weights({{"Homework", 40}, {"Tests", 60}});
}

// Due texts carry no year, so this date supplies the school year: 11/10 is read as 2026 and 1/29
// as 2027.
const QDateTime kReference = TestEnvironment::local(2026, 10, 20, 12, 0);

} // namespace

TEST(Items, SelectsLooselyAndRenamesExactly)
{
    // Case, the no-break space and the doubled space are all ignored in matching. "Biology"
    // matches as part of "AP Biology", while a blank course name must match nothing.
    const Assignment original = work(QString::fromUtf8("ap\u00A0 biology"), "Lab", QStringLiteral("10/1"));
    const QList<Assignment> all{original, work("Biology", "Reading", std::nullopt, "Tests & Quizzes"),
                                work("Chemistry", "Other", std::nullopt), work("", "Blank", std::nullopt)};
    const QList<Assignment> items = GradeMath::items(biology(), all, std::nullopt, kReference);
    EXPECT_EQ(titles(items), (QStringList{"Lab", "Reading"}));
    EXPECT_EQ(items.at(0).course, QStringLiteral("AP Biology"));
    EXPECT_EQ(items.at(0).category, QStringLiteral("Homework"));
    EXPECT_EQ(items.at(1).category, QStringLiteral("Tests"));
    EXPECT_EQ(items.at(0).id, original.id);
    EXPECT_EQ(items.at(0).due, original.due);
    // The renamed items are what the course average takes.
    EXPECT_DOUBLE_EQ(*GradeMath::average(biology(), items), 90);
    // The unrenamed list holds no exact "AP Biology", so there is no average.
    EXPECT_FALSE(GradeMath::average(biology(), all).has_value());
}

TEST(Items, MarkingPeriodByDueDayBothEndsInclusive)
{
    // The times of day must not matter: work due on 11/10 counts although the period starts at
    // 8:00.
    const MarkingPeriodRange period{QStringLiteral("Marking Period 2"), TestEnvironment::local(2026, 11, 10, 8, 0),
                                    TestEnvironment::local(2027, 1, 29, 15, 0)};
    // Work whose due day is absent or unreadable cannot be shown to lie outside the period, so it
    // stays in.
    const QList<Assignment> all{
        work("AP Biology", "Day before", QStringLiteral("11/9")), work("AP Biology", "First day", QStringLiteral("11/10")),
        work("AP Biology", "Last day", QStringLiteral("Fri 1/29")), work("AP Biology", "Day after", QStringLiteral("1/30")),
        work("AP Biology", "Undated", QStringLiteral("TBA")), work("AP Biology", "No due", std::nullopt)};
    EXPECT_EQ(titles(GradeMath::items(biology(), all, period, kReference)),
              (QStringList{"First day", "Last day", "Undated", "No due"}));
    EXPECT_EQ(GradeMath::items(biology(), all, std::nullopt, kReference).size(), 6);
    // Read in another school year, January falls outside the period.
    EXPECT_EQ(titles(GradeMath::items(biology(), all, period, TestEnvironment::local(2027, 8, 15))),
              (QStringList{"Undated", "No due"}));
}
