/*
 * Checks the conversation that DemoChat::turns builds from a set of grades and a moment in time.
 * Each test passes either the sample gradebook or a few courses and assignments made by the
 * helpers, then reads the turns by position. The number of turns is asserted before any is read by
 * index, so a shorter conversation fails the test instead of running past the list. The clock is
 * fixed, so dates in the answers stay the same from run to run.
 */
#include "ai/DemoChat.h"
#include "data/SampleData.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// A Wednesday at noon, two days before the Fri 10/17 that the sample answer names.
QDateTime now()
{
    return TestEnvironment::local(2025, 10, 15, 12, 0);
}

QStringList texts(const QList<ChatTurn> &turns)
{
    QStringList out;
    for (const ChatTurn &turn : turns)
        out.append(turn.text);
    return out;
}

Course course(const QString &name, double average, std::optional<QString> letter = std::nullopt)
{
    Course c;
    c.name = name;
    c.average = average;
    c.letter = letter;
    return c;
}

Assignment assignment(const QString &title, const QString &courseName, AssignmentStatus status,
                      std::optional<QString> due = std::nullopt)
{
    Assignment a;
    a.id = QUuid::createUuid();
    a.title = title;
    a.course = courseName;
    a.category = QStringLiteral("Tests");
    a.status = status;
    a.pointsPossible = 100;
    a.due = due;
    return a;
}

} // namespace

TEST(DemoChatTest, SampleStudentGetsSixTurnsFromTheirOwnGrades)
{
    const QList<ChatTurn> turns = DemoChat::turns(SampleData::make(now(), {}), now());
    ASSERT_EQ(turns.size(), 6);
    for (int i = 0; i < turns.size(); ++i) {
        EXPECT_EQ(turns[i].role, i % 2 == 0 ? ChatTurn::Role::user : ChatTurn::Role::model) << i;
        EXPECT_TRUE(turns[i].images.isEmpty());
        EXPECT_FALSE(turns[i].id.isNull());
    }
    EXPECT_EQ(turns[0].text, QStringLiteral("What should I focus on this week?"));
    const QStringList lines = turns[1].text.split(QLatin1Char('\n'));
    // One opening line and three points: missing work, the class nearest an A, and the test coming
    // up.
    ASSERT_EQ(lines.size(), 4) << turns[1].text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Here's where I'd put your time this week:"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("- **Spanish 2 (84.6%, B)**: Workbook p. 24-25 is marked missing")))
        << lines[1].toStdString();
    // An A starts at 90 here: 90 - 89.5 gives the 0.5 points.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("- **English 9 (89.5%, B)**: you're 0.5 points from an A")))
        << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral(
        "- **Honors Geometry**: Unit 2 Test: Parallel and Perpendicular Lines is coming up (Fri 10/17)")))
        << lines[3].toStdString();
    EXPECT_EQ(turns[2].text, QStringLiteral("How do I get English 9 back to an A?"));
    EXPECT_TRUE(turns[3].text.contains(QStringLiteral("Scoring about **45.5 / 50** on it would bring the class to an A.")))
        << turns[3].text.toStdString();
    EXPECT_TRUE(turns[3].text.endsWith(
        QStringLiteral("\n\nTo try other scores, open the Grade Simulator from the English 9 page.")));
    EXPECT_TRUE(turns[5].text.endsWith(QStringLiteral("your English 9 grade instead?")));
}

TEST(DemoChatTest, NothingToPointAtGivesFourTurnsAboutEnglish)
{
    AppData data;
    // Art and Band already stand at 90 or more, and Gym has an average of 0, so no class is named
    // as close to an A. The graded quiz adds no point either. The answer keeps just its opening
    // line, and the pair of turns about one class drops out: 6 - 2 = 4.
    data.courses = {course(QStringLiteral("Art"), 95), course(QStringLiteral("Band"), 90), course(QStringLiteral("Gym"), 0)};
    data.assignments = {assignment(QStringLiteral("Quiz"), QStringLiteral("Art"), AssignmentStatus::graded)};
    const QList<ChatTurn> turns = DemoChat::turns(data, now());
    ASSERT_EQ(turns.size(), 4);
    EXPECT_EQ(turns[1].text, QStringLiteral("Here's where I'd put your time this week:"));
    EXPECT_EQ(turns[2].text, QStringLiteral("Can you write my literary analysis paragraph for me?"));
    EXPECT_TRUE(turns[3].text.endsWith(QStringLiteral("toward your English grade instead?")));
}

TEST(DemoChatTest, FirstOfEqualsAndPortalLettersAndUnmatchedMissingWork)
{
    AppData data;
    // Biology and Chemistry tie at 85, and the first in the list is taken. Its letter " a- " is
    // shown as A, without the blanks and the minus, while the distance still comes from the
    // average: 90 - 85 = 5.0.
    data.courses = {course(QStringLiteral("Biology"), 85, QStringLiteral(" a- ")), course(QStringLiteral("Chemistry"), 85),
                    course(QStringLiteral("History"), 72, QStringLiteral("Pass"))};
    // No course is called Physics, so Lab 1 stands under the bare name, with no average or letter.
    // Lab 2 has a course but comes second.
    data.assignments = {
        assignment(QStringLiteral("Lab 1"), QStringLiteral("Physics"), AssignmentStatus::missing),
        assignment(QStringLiteral("Lab 2"), QStringLiteral("History"), AssignmentStatus::missing),
    };
    const QList<ChatTurn> turns = DemoChat::turns(data, now());
    ASSERT_EQ(turns.size(), 6);
    const QStringList lines = turns[1].text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3) << "only the first missing assignment, no test coming up";
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("- **Physics**: Lab 1 is marked missing"))) << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("- **Biology (85.0%, A)**: you're 5.0 points from an A, the closest of any class."));
    EXPECT_EQ(turns[2].text, QStringLiteral("How do I get Biology back to an A?"));
    // Biology has no assignments here, so the answer names no score to aim for.
    EXPECT_EQ(turns[3].text, QStringLiteral("Biology is at 85.0%. Open the Grade Simulator from its course page to see "
                                            "which scores would get it to an A."));
    EXPECT_TRUE(turns[5].text.endsWith(QStringLiteral("your Biology grade instead?")));
}
