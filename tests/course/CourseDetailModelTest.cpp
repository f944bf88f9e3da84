/*
 * Checks the header, the count tiles and the back button of a course page, first on a model
 * attached to the store and navigator, then through static functions that turn a course or a list
 * of assignments into text. An attached model finds its course by name and follows later changes:
 * a sync, a recomputed GPA or another screen beneath it. The course it shows is settled when it is
 * attached or named, and opening another one afterwards leaves it alone.
 */
#include "support/GradeBuilders.h"
#include "support/GradeStoreTest.h"

#include "settings/AppSettings.h"
#include "settings/CourseOverrides.h"
#include "views/course/CourseDetailModel.h"
#include "design/ViewTint.h"

#include <QSignalSpy>

namespace {

using TestData::assignment;
using TestData::course;

// Supplies a page bound to a named course. The test about the course open at build time creates
// its models by hand instead, since naming a course would hide what attaching picks up.
class CourseDetailModelTest : public GradeStoreTest
{
protected:
    std::unique_ptr<CourseDetailModel> page(const QString &name)
    {
        auto model = std::make_unique<CourseDetailModel>();
        attach(*model);
        model->setCourseName(name);
        return model;
    }
};

TEST_F(CourseDetailModelTest, EnglishNineHeaderAndTiles)
{
    auto model = page(QStringLiteral("English 9"));
    EXPECT_TRUE(model->found());
    EXPECT_EQ(model->title(), QStringLiteral("English 9"));
    EXPECT_EQ(model->subtitle(), QStringLiteral("Marchetti, Laura \u00B7 Room 131 \u00B7 5 credits"));
    EXPECT_EQ(model->symbol(), QStringLiteral("text.book.closed.fill"));
    EXPECT_EQ(model->tint(), ViewTint::Orange);
    EXPECT_FALSE(model->weighted());
    EXPECT_TRUE(model->hasGrade());
    EXPECT_EQ(model->letter(), QStringLiteral("B"));
    EXPECT_EQ(model->averageText(), QStringLiteral("89.5%"));
    EXPECT_EQ(model->gradedCount(), QStringLiteral("4"));
    EXPECT_EQ(model->notGradedCount(), QStringLiteral("1"));
    EXPECT_EQ(model->missingCount(), QStringLiteral("0"));
    // The sum covers the four graded assignments: 17 + 15 + 23 + 86 earned of 20 + 15 + 25 + 100.
    // The 50 points of the ungraded one stay out. The ratio is about 88.1%, so the average of
    // 89.5% above is not derived from this tile.
    EXPECT_EQ(model->pointsText(), QStringLiteral("141 / 160"));

    EXPECT_TRUE(page(QStringLiteral("Honors Geometry"))->weighted());
    EXPECT_FALSE(page(QStringLiteral("english 9"))->found()) << "names match exactly";
}

TEST_F(CourseDetailModelTest, ALevelChosenInTheSettingsWindowMarksTheHeaderAtOnce)
{
    // PE's level leaves both GPAs as they were, so no new data arrives.
    auto model = page(QStringLiteral("Physical Education 9"));
    // Settles the starting state; if the course were weighted already, the check after the change
    // would prove nothing.
    ASSERT_FALSE(model->weighted());
    // Created after the page is set up, so signals from attaching and naming are not counted.
    QSignalSpy changed(model.get(), &CourseDetailModel::changed);
    CourseOverrides::setWeighted(profile.profile().settings(), true, QStringLiteral("Physical Education 9"));
    // Saving the override and recomputing together must lead to exactly one change signal, so the
    // page redraws once, even though the GPA figures come out the same.
    store->recomputeGPA();
    EXPECT_TRUE(model->weighted());
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(CourseDetailModelTest, BackButtonNamesTheCoveredPageAndClosesTheCourse)
{
    navigator.setScreen(Navigator::Screen::Dashboard);
    navigator.setOpenCourse(QStringLiteral("English 9"));
    auto model = page(QStringLiteral("English 9"));
    EXPECT_EQ(model->backText(), QStringLiteral("Back to Dashboard"));
    // The text depends on the screen beneath the course, so a screen change has to be announced
    // for the button to follow it.
    QSignalSpy back(model.get(), &CourseDetailModel::backTextChanged);
    navigator.setScreen(Navigator::Screen::Courses);
    EXPECT_EQ(back.count(), 1);
    EXPECT_EQ(model->backText(), QStringLiteral("Back to Courses"));
    // Opened again after the screen change, so that a course is certain to be open when going back
    // is tested.
    navigator.setOpenCourse(QStringLiteral("English 9"));
    model->goBack();
    EXPECT_FALSE(navigator.openCourse().has_value());
    // Going back closes the course and leaves the screen as it is; the page that was covered comes
    // into view.
    EXPECT_EQ(navigator.screen(), Navigator::Screen::Courses);
}

TEST_F(CourseDetailModelTest, ShowsTheCourseOpenWhenBuiltAndKeepsIt)
{
    // The course has to be open before the model is attached, because that is when the model takes
    // it over. No name is set here.
    navigator.setOpenCourse(QStringLiteral("English 9"));
    CourseDetailModel model;
    attach(model);
    EXPECT_EQ(model.courseName(), QStringLiteral("English 9"));
    EXPECT_TRUE(model.found());
    EXPECT_EQ(model.title(), QStringLiteral("English 9"));

    // Another course, or none, builds another page: this one keeps its own
    // while it fades out.
    navigator.setOpenCourse(QStringLiteral("Honors Geometry"));
    EXPECT_EQ(model.courseName(), QStringLiteral("English 9"));
    navigator.setOpenCourse(std::nullopt);
    EXPECT_EQ(model.title(), QStringLiteral("English 9"));

    // With no course open the model shows none until one is set.
    CourseDetailModel none;
    attach(none);
    // Built while the navigator has no open course: the name is then an empty string, and no
    // course is found for it.
    EXPECT_EQ(none.courseName(), QString());
    EXPECT_FALSE(none.found());
}

TEST_F(CourseDetailModelTest, SubtitleKeepsOnlyTheKnownParts)
{
    struct Case {
        const char *teacher, *period;
        std::optional<double> credits;
        const char *subtitle;
    };
    // Separators stand only between parts that exist, so a lone part has none and a course with
    // nothing known gives an empty subtitle. Credits drop needless decimals, 5 rather than 5.0,
    // but keep two where they matter.
    const Case cases[] = {
        {"T", "3", 5, "T \u00B7 3 \u00B7 5 credits"},
        {"", "3", std::nullopt, "3"},
        {"", "", 2.5, "2.5 credits"},
        {"", "", std::nullopt, ""},
        // Credits come in quarters: 3.75 is not rounded to a 3.8 the course does not carry.
        {"T", "", 3.75, "T \u00B7 3.75 credits"},
        {"", "", 1.25, "1.25 credits"},
    };
    for (const Case &c : cases) {
        Course course = TestData::course(QStringLiteral("Art")).average(90);
        course.teacher = QString::fromUtf8(c.teacher);
        course.period = QString::fromUtf8(c.period);
        course.credits = c.credits;
        EXPECT_EQ(CourseDetailModel::subtitle(course), QString::fromUtf8(c.subtitle));
    }
}

TEST_F(CourseDetailModelTest, LetterComesFromThePortalElseTheAverage)
{
    struct Case {
        std::optional<QString> portal;
        double average;
        bool hasGrade;
        const char *letter;
    };
    // The portal's letter goes first and is reduced to its plain capital: " b+" loses the blank
    // and the plus and becomes B, even at 93.46. Without one, the average decides, and 59.9 gives
    // F. An average of zero, below zero or NaN means no grade, and then even a portal letter of A
    // is not shown. NaN needs its own case because ordered comparisons with it are false.
    const Case cases[] = {
        {QStringLiteral("b+"), 93.46, true, "B"},
        {QStringLiteral(" b+"), 93.46, true, "B"},
        {std::nullopt, 59.9, true, "F"},
        {QStringLiteral("A"), 0, false, ""},
        {std::nullopt, -3, false, ""},
        {std::nullopt, std::nan(""), false, ""},
    };
    for (const Case &c : cases) {
        Course course = TestData::course(QStringLiteral("Art")).average(90);
        course.letter = c.portal;
        course.average = c.average;
        const auto header = CourseDetailModel::header(course, {});
        EXPECT_EQ(header.hasGrade, c.hasGrade) << c.average;
        EXPECT_EQ(header.letter, QString::fromUtf8(c.letter)) << c.average;
    }
    Course course = TestData::course(QStringLiteral("Art")).average(90);
    course.average = 93.46;
    // The average is rounded to one decimal for display, 93.46 to 93.5.
    EXPECT_EQ(CourseDetailModel::header(course, {}).averageText, QStringLiteral("93.5%"));
}

TEST_F(CourseDetailModelTest, TilesCountEveryPeriodAndSkipMissingPointsOnTheirOwn)
{
    const auto G = AssignmentStatus::graded;
    // Each entry lacks something different: a has no possible points, b no earned points, c is
    // from years ago, and d and e are not graded.
    const QList<Assignment> work{
        assignment("a").course("Algebra").graded(9, {}),
        assignment("b").course("Algebra").graded({}, 10),
        assignment("c").course("Algebra").graded(8.5, 10).due(QStringLiteral("1/5/20")),
        assignment("d").course("Algebra").status(AssignmentStatus::missing).points({}, 10),
        assignment("e").course("Algebra").status(AssignmentStatus::notGraded).points({}, 10),
    };
    const auto counts = CourseDetailModel::counts(work);
    EXPECT_EQ(counts.graded, QStringLiteral("3"));
    EXPECT_EQ(counts.notGraded, QStringLiteral("1"));
    EXPECT_EQ(counts.missing, QStringLiteral("1"));
    // Earned and possible points are summed separately over the graded work, so a gap on one side
    // does not discard the other: 9 + 8.5 earned from a and c, 10 + 10 possible from b and c.
    EXPECT_EQ(counts.points, QStringLiteral("17.5 / 20"));

    // Earned points with no possible points to set them against give a dash, not a fraction over
    // zero.
    EXPECT_EQ(CourseDetailModel::counts({assignment("a").course("Algebra").graded(9, {})}).points,
              QStringLiteral("\u2014"));
    const auto none = CourseDetailModel::counts({});
    // Joins the four texts to check them at once: three zeros for the counts and a dash for the
    // points.
    EXPECT_EQ(none.graded + none.notGraded + none.missing + none.points, QStringLiteral("000\u2014"));

    AppData data;
    data.courses = {course(QStringLiteral("Algebra")).average(90), course(QStringLiteral("Algebra II")).average(90)};
    data.assignments = {assignment("mine").course("Algebra").graded(5, 10),
                        assignment("theirs").course("Algebra II").graded(5, 10)};
    sync(data);
    // Work of "Algebra II" is counted as well, because its name starts with "Algebra" and a blank,
    // even though it is also a course in its own right.
    EXPECT_EQ(page(QStringLiteral("Algebra"))->gradedCount(), QStringLiteral("2"));
}

TEST_F(CourseDetailModelTest, FollowsTheStoreThroughASync)
{
    auto model = page(QStringLiteral("English 9"));
    QSignalSpy syncing(model.get(), &CourseDetailModel::isSyncingChanged);
    AppData data;
    Course english = course(QStringLiteral("English 9")).average(90);
    // An average of zero stands for no grade, so the course is still found after the sync but its
    // header has no grade to show.
    english.average = 0;
    data.courses = {english};
    sync(data);
    // At least two signals, since the flag must rise and fall; more are tolerated. The next line
    // checks that it ends switched off.
    EXPECT_GE(syncing.count(), 2) << "on and off";
    EXPECT_FALSE(model->isSyncing());
    EXPECT_FALSE(model->hasGrade());
    EXPECT_EQ(model->pointsText(), QStringLiteral("\u2014"));

    // The second sync removes the course while its page is still there. The model must report it
    // as not found instead of holding on to the old data.
    sync(AppData());
    EXPECT_FALSE(model->found());
}

} // namespace
