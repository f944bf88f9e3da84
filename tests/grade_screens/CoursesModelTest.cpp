/*
 * Checks the cards of the Courses page: their texts, tints, weights and counts of open work. The
 * tests with the sample student go through the store and the attached model and look cards up by
 * course name. The edge cases call CoursesModel::cardFor directly with hand-made courses, so no
 * store data affects them. The remaining tests cover a level changed in the settings, the two
 * navigation actions and a sync that brings no courses.
 */
#include "support/GradeBuilders.h"
#include "support/GradeStoreTest.h"

#include "settings/CourseOverrides.h"
#include "views/courses/CoursesModel.h"
#include "design/ViewTint.h"

namespace {

using TestData::assignment;
using TestData::course;
constexpr auto Missing = AssignmentStatus::missing;
constexpr auto NotGraded = AssignmentStatus::notGraded;

class CoursesModelTest : public GradeStoreTest
{
protected:
    // Returns a copy, which does not follow later changes of the list, so look the card up again
    // after each change. An unknown name records a failure and gives a default card, which lets
    // the test run on to its other checks.
    CourseCardRow card(const QString &name)
    {
        for (const CourseCardRow &c : model.cards()->rows()) {
            if (c.name == name)
                return c;
        }
        ADD_FAILURE() << "no card for " << name.toStdString();
        return {};
    }

    CoursesModel model;
};

} // namespace

TEST_F(CoursesModelTest, SampleCards)
{
    // Comes before attach so that the first filling of the list is watched too.
    check(model.cards());
    attach(model);
    EXPECT_FALSE(model.empty());
    EXPECT_EQ(model.cards()->rowCount(), 7);

    const CourseCardRow geometry = card(QStringLiteral("Honors Geometry"));
    EXPECT_EQ(geometry.subtitle, QStringLiteral("Okafor, Grace · Room 214 · 5 cr · Honors/AP"));
    EXPECT_EQ(geometry.average, QStringLiteral("92.2%"));
    EXPECT_EQ(geometry.letter, QStringLiteral("A"));
    // An A gives 5.0 points here because the course is Honors/AP; the same letter in Physical
    // Education below gives 4.0.
    EXPECT_EQ(geometry.points, QStringLiteral("5.0 pts"));
    // Weights are listed from the largest share to the smallest.
    EXPECT_EQ(geometry.weights, (QStringList{"Tests 50%", "Quizzes 30%", "Homework 20%"}));
    EXPECT_EQ(geometry.missing, QStringLiteral("0 missing"));
    // A count of zero stays in the muted label colour; red is for a course that has missing work,
    // such as Spanish 2 below.
    EXPECT_EQ(geometry.missingTint, ViewTint::SecondaryLabel);
    EXPECT_EQ(geometry.ungraded, QStringLiteral("2 ungraded"));
    EXPECT_EQ(geometry.ungradedTint, ViewTint::Orange);
    EXPECT_EQ(geometry.copyText, QStringLiteral("92.2%"));
    EXPECT_EQ(model.cards()->data(model.cards()->index(0), CourseCardList::HelpRole),
              QStringLiteral("Show every assignment in Honors Geometry"));

    const CourseCardRow pe = card(QStringLiteral("Physical Education 9"));
    // PE carries 3.75 credits, the figure the Grades pane offers; not a rounded 3.8.
    EXPECT_TRUE(pe.subtitle.endsWith(QStringLiteral(" · 3.75 cr"))) << pe.subtitle.toStdString();
    EXPECT_TRUE(pe.weights.isEmpty());
    EXPECT_EQ(pe.points, QStringLiteral("4.0 pts"));

    const CourseCardRow spanish = card(QStringLiteral("Spanish 2"));
    EXPECT_EQ(spanish.missing, QStringLiteral("1 missing"));
    EXPECT_EQ(spanish.missingTint, ViewTint::Red);
}

TEST_F(CoursesModelTest, ALevelChosenInTheSettingsWindowShowsAtOnce)
{
    // The Grades pane stores the level and recomputes the GPAs, which stay as
    // they were for PE (the weighted GPA leaves it out): no new data arrives.
    attach(model);
    const QString pe = QStringLiteral("Physical Education 9");
    const double weighted = store->data().weightedGPA;
    CourseOverrides::setWeighted(profile.profile().settings(), true, pe);
    store->recomputeGPA();
    // If the weighted GPA moved, the card could have been refreshed by that change alone. Stopping
    // here keeps the case to a level change that leaves the figure as it was.
    ASSERT_EQ(store->data().weightedGPA, weighted);
    EXPECT_TRUE(card(pe).subtitle.endsWith(QStringLiteral(" · 3.75 cr · Honors/AP"))) << card(pe).subtitle.toStdString();
    EXPECT_EQ(card(pe).points, QStringLiteral("5.0 pts"));

    // An empty optional takes the override away, and the course returns to its regular level and
    // 4.0 points.
    CourseOverrides::setWeighted(profile.profile().settings(), std::nullopt, pe);
    store->recomputeGPA();
    EXPECT_TRUE(card(pe).subtitle.endsWith(QStringLiteral(" · 3.75 cr"))) << card(pe).subtitle.toStdString();
    EXPECT_EQ(card(pe).points, QStringLiteral("4.0 pts"));
}

TEST_F(CoursesModelTest, CardEdgeCases)
{
    AppData data;
    // Captures data by reference, so the assignments added near the end of the test count for the
    // card made after them.
    auto cardOf = [&](const Course &c) { return CoursesModel::cardFor(c, data, {}); };

    Course none = course(QStringLiteral("Art")).average(0);
    const CourseCardRow empty = cardOf(none);
    EXPECT_EQ(empty.average, QStringLiteral("No grade yet"));
    EXPECT_TRUE(empty.letter.isEmpty());
    EXPECT_TRUE(empty.points.isEmpty());
    EXPECT_EQ(empty.progress, 0);
    EXPECT_EQ(empty.copyText, QString()) << "no average to copy, not a failing 0.0%";
    // The separator between the first two parts stays even when both are empty, while the credits
    // part is left out altogether.
    EXPECT_EQ(empty.subtitle, QStringLiteral(" · "));
    EXPECT_EQ(empty.missing + empty.ungraded, QStringLiteral("0 missing0 ungraded"));

    Course extra = course(QStringLiteral("Chemistry")).average(104.2);
    extra.credits = 2.5;
    extra.period = QStringLiteral("3");
    const CourseCardRow over = cardOf(extra);
    EXPECT_EQ(over.average, QStringLiteral("104.2%"));
    // The text keeps the extra credit but the progress bar stops at 100.
    EXPECT_EQ(over.progress, 100);
    EXPECT_EQ(over.subtitle, QStringLiteral(" · 3 · 2.5 cr"));
    // Credits print with as many decimals as they need: 2.5 stays 2.5 and 1.25 is not shortened to
    // 1.3.
    extra.credits = 1.25;
    EXPECT_EQ(cardOf(extra).subtitle, QStringLiteral(" · 3 · 1.25 cr"));

    Course portalLetter = course(QStringLiteral("AP Latin")).average(95);
    // A letter from the portal wins over the one the average would give. It is trimmed, put in
    // capitals and cut to its base letter, so " b+" becomes B although 95 is an A. The B is worth
    // 3 points plus 1 for the AP level.
    portalLetter.letter = QStringLiteral(" b+");
    const CourseCardRow latin = cardOf(portalLetter);
    EXPECT_EQ(latin.letter, QStringLiteral("B"));
    EXPECT_EQ(latin.points, QStringLiteral("4.0 pts"));
    EXPECT_TRUE(latin.subtitle.endsWith(QStringLiteral(" · Honors/AP")));
    // Text that is not a known letter is ignored, and the average of 95 decides again.
    portalLetter.letter = QStringLiteral("?");
    EXPECT_EQ(cardOf(portalLetter).letter, QStringLiteral("A"));

    Course weights = course(QStringLiteral("Music")).average(85);
    // Tests and Labs tie at 40, and the tie is settled by name, so Labs comes first although it
    // was given second.
    weights.categories = {{"Tests", 40}, {"Labs", 40}, {"Homework", 20}};
    EXPECT_EQ(cardOf(weights).weights, (QStringList{"Labs 40%", "Tests 40%", "Homework 20%"}));
    // A category without weight is dropped, since "Tests 0%" would tell the reader nothing.
    weights.categories = {{"Tests", 0}};
    EXPECT_TRUE(cardOf(weights).weights.isEmpty());

    // Algebra II work counts on an Algebra card too: its name starts with "Algebra ".
    data.assignments = {assignment(QStringLiteral("Quiz")).course(QStringLiteral("Algebra II")).status(Missing),
                        assignment(QStringLiteral("Test")).course(QStringLiteral("Algebra")).status(NotGraded),
                        assignment(QStringLiteral("HW")).course(QStringLiteral("Algebraic Art")).status(Missing)};
    // Algebraic Art shares the first letters but has no space after "Algebra", so its missing
    // homework stays out. Counting it would give 2 missing.
    const CourseCardRow algebra = cardOf(course(QStringLiteral("Algebra")).average(90));
    EXPECT_EQ(algebra.missing, QStringLiteral("1 missing"));
    EXPECT_EQ(algebra.ungraded, QStringLiteral("1 ungraded"));
}

TEST_F(CoursesModelTest, NoCoursesAndTheCardActions)
{
    attach(model);
    model.simulate();
    EXPECT_EQ(navigator.screen(), Navigator::Screen::Simulator);
    // Opened from this page, the simulator starts without a request to fill it in.
    EXPECT_FALSE(navigator.simulatorRequest().has_value());
    model.openCourse(QStringLiteral("Spanish 2"));
    EXPECT_EQ(navigator.openCourse(), QStringLiteral("Spanish 2"));

    // Empty data after the sample student must remove the cards that were already there, not just
    // leave the list unfilled.
    sync(AppData());
    EXPECT_TRUE(model.empty());
    EXPECT_EQ(model.cards()->rowCount(), 0);
}
