/*
 * Checks what an Assignment derives from its raw fields: a due date from the portal's free text, a
 * percentage from the points, and the lines shown for result and due date. A date without a year
 * depends on the reference time passed in, so each such case brings its own reference and none
 * relies on today's clock.
 */
#include "models/Models.h"

#include <QTimeZone>
#include "support/TestEnvironment.h"
#include "support/GradeBuilders.h"

#include <gtest/gtest.h>

namespace {
Assignment dueOn(std::optional<QString> due, bool pastDue = false)
{
    return TestData::assignment().due(std::move(due)).pastDue(pastDue);
}
} // namespace

TEST(AssignmentDueDate, ResolvesYearFromSchoolYearOrText)
{
    using TestEnvironment::local;
    // Without a year in the text, the school year around the reference decides: in October 2025,
    // 9/3 falls in 2025 and 1/15 in 2026. The switch comes on August 1, so 7/15 read that day in
    // 2026 means July 2027. A written year overrides the reference; two digits count from 2000,
    // while three are taken literally, as in year 124.
    const struct {
        const char *due;
        QDateTime reference;
        QDate expected;
    } cases[] = {
        {"1/15", local(2025, 10, 1), {2026, 1, 15}},
        {"9/3", local(2025, 10, 1), {2025, 9, 3}},
        {"12/1", local(2026, 3, 10), {2025, 12, 1}},
        {"4/2", local(2026, 3, 10), {2026, 4, 2}},
        // The school year that began in August 2025 runs through July 2026.
        {"8/20", local(2026, 7, 31, 23, 59), {2025, 8, 20}},
        {"7/15", local(2026, 8, 1), {2027, 7, 15}},
        {"10/05/24", local(2031, 2, 1), {2024, 10, 5}},
        {"3/14/2025 11:59 PM", local(2026, 10, 1), {2025, 3, 14}},
        {"Tue 3/14", local(2025, 10, 1), {2026, 3, 14}},
        // One digit after the second slash is no year.
        {"10/05/1", local(2026, 3, 10), {2025, 10, 5}},
        {"2/3/124", local(2026, 3, 10), {124, 2, 3}},
    };
    for (const auto &c : cases) {
        const auto date = dueOn(QString::fromUtf8(c.due)).dueDate(c.reference);
        // Ends the test on a missing date, since reading the empty optional below would be
        // undefined.
        ASSERT_TRUE(date.has_value()) << c.due;
        EXPECT_EQ(*date, c.expected.startOfDay()) << c.due;
        EXPECT_EQ(date->time(), QTime(0, 0)) << c.due;
    }
}

TEST(AssignmentDueDate, ReferenceIsReadInLocalTime)
{
    // 2026-08-01 02:00 UTC is still July 31 in New York: the old school year.
    const QDateTime reference(QDate(2026, 8, 1), QTime(2, 0), QTimeZone::utc());
    // Read as UTC, the reference would already lie in the new school year and give August 2026.
    EXPECT_EQ(dueOn(QStringLiteral("8/20")).dueDate(reference), QDate(2025, 8, 20).startOfDay());
}

TEST(AssignmentDueDate, NoDateWithoutMonthDayPair)
{
    const QDateTime reference = TestEnvironment::local(2026, 3, 10);
    // "13/40" has the shape of a month and day but names no real date; it gives none instead of
    // rolling over into another month.
    for (const auto &due : {std::optional<QString>(), std::optional<QString>(QString()),
                            std::optional<QString>(QStringLiteral("Friday")),
                            std::optional<QString>(QStringLiteral("13/40"))}) {
        EXPECT_FALSE(dueOn(due).dueDate(reference).has_value()) << due.value_or(QStringLiteral("<absent>")).toStdString();
    }
}

TEST(AssignmentText, PercentageAndResult)
{
    // The percentage follows the points alone, whatever the status: a missing assignment with 5 of
    // 10 has 50 percent while its text still says missing. It is not capped at 100, and zero
    // possible points give none, which avoids dividing by zero.
    const struct {
        AssignmentStatus status;
        std::optional<double> earned;
        std::optional<double> possible;
        std::optional<double> percentage;
        const char *result;
    } cases[] = {
        {AssignmentStatus::graded, 9.5, 10.0, 95.0, "9.5 / 10"},
        {AssignmentStatus::graded, 12.0, 10.0, 120.0, "12 / 10"},
        {AssignmentStatus::graded, 0.0, 0.0, std::nullopt, "0 / 0"},
        {AssignmentStatus::graded, std::nullopt, 10.0, std::nullopt, "Not yet graded"},
        {AssignmentStatus::notGraded, 8.0, 10.0, 80.0, "8 / 10"},
        {AssignmentStatus::missing, 5.0, 10.0, 50.0, "Marked missing in Genesis"},
        {AssignmentStatus::missing, std::nullopt, std::nullopt, std::nullopt, "Marked missing in Genesis"},
    };
    for (const auto &c : cases) {
        Assignment a;
        a.status = c.status;
        a.pointsEarned = c.earned;
        a.pointsPossible = c.possible;
        EXPECT_EQ(a.percentage(), c.percentage) << c.result;
        EXPECT_EQ(a.result().toStdString(), c.result);
    }
}

TEST(AssignmentText, DueLine)
{
    // Without due text the past-due flag changes nothing. Otherwise it picks the prefix, and the
    // portal's text follows as written, weekday included.
    EXPECT_EQ(dueOn(std::nullopt).dueText(), QStringLiteral("No due date in Genesis"));
    EXPECT_EQ(dueOn(std::nullopt, true).dueText(), QStringLiteral("No due date in Genesis"));
    EXPECT_EQ(dueOn(QStringLiteral("3/14"), true).dueText(), QString::fromUtf8("Past due \u00B7 3/14"));
    EXPECT_EQ(dueOn(QStringLiteral("Tue 3/14")).dueText(), QStringLiteral("Due Tue 3/14"));
}
