/*
 * Checks how CVRGrading turns a course's average, portal letter, name and credits into letters,
 * grade points and GPAs. The plain tests pass empty overrides, so the course alone decides each
 * result. The fixture tests first write overrides into a profile's settings, then read them back
 * through stored() and hand them to the same functions. The grading calls take overrides as an
 * argument, so a changed setting counts only once it has been read again.
 */
#include "school/CVRGrading.h"
#include "settings/AppSettings.h"
#include "settings/CourseOverrides.h"
#include "support/TestProfile.h"
#include "support/GradeBuilders.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>

using CVRGrading::Letter;

namespace {
// Leaves credits and letter absent unless given, so most tests run on the default credits and on
// the letter derived from the average.
Course course(const QString &name, double average, std::optional<double> credits = std::nullopt,
              std::optional<QString> letter = std::nullopt)
{
    return TestData::course(name).average(average).credits(credits).letter(std::move(letter));
}
} // namespace

TEST(CVRGrading, LetterFromPercentUsesHalfOpenBands)
{
    // Percents are not rounded before they are banded: 89.999 stays a B. Values below zero and
    // NaN, which compares false with every cutoff, must both end at F.
    const std::pair<double, Letter> cases[] = {
        {100, Letter::a}, {90.0, Letter::a}, {89.999, Letter::b}, {80, Letter::b}, {79.99, Letter::c},
        {70, Letter::c}, {60.0, Letter::d}, {59.99, Letter::f}, {0, Letter::f}, {-5, Letter::f},
        {std::nan(""), Letter::f},
    };
    for (const auto &[percent, expected] : cases)
        EXPECT_EQ(CVRGrading::letter(percent), expected) << percent;
}

TEST(CVRGrading, PortalLetterWinsWhenItIsADistrictLetter)
{
    // Case and anything after the first letter are ignored: " a-" gives A although 72 alone would
    // be a C. P and E are not district letters, so the percent decides there, 95 giving A and 65
    // giving D.
    const struct {
        std::optional<QString> genesis;
        double percent;
        Letter expected;
    } cases[] = {
        {QStringLiteral(" a-"), 72, Letter::a},
        {QStringLiteral("\tB+ "), 95, Letter::b},
        {QStringLiteral("f"), 95, Letter::f},
        {QStringLiteral("P"), 95, Letter::a},
        {QStringLiteral(""), 81, Letter::b},
        {QStringLiteral("   "), 81, Letter::b},
        {QStringLiteral("E"), 65, Letter::d},
        // Only spaces and tabs are trimmed; a leading line break is no letter.
        {QStringLiteral("\nA"), 65, Letter::d},
        {std::nullopt, 75, Letter::c},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CVRGrading::letter(c.genesis, c.percent), c.expected) << c.genesis.value_or("<absent>").toStdString();
}

TEST(CVRGrading, WordsSplitAtNonAlphanumerics)
{
    // Words come back in lower case and as a set, so neither order nor repetition can matter to
    // the name checks.
    EXPECT_EQ(CVRGrading::words(QStringLiteral("AP Calc BC")),
              (QSet<QString>{QStringLiteral("ap"), QStringLiteral("calc"), QStringLiteral("bc")}));
    EXPECT_EQ(CVRGrading::words(QStringLiteral("Health/PE 10")),
              (QSet<QString>{QStringLiteral("health"), QStringLiteral("pe"), QStringLiteral("10")}));
    // A name made only of separators gives no words at all, not one empty word.
    EXPECT_TRUE(CVRGrading::words(QStringLiteral(" -- ")).isEmpty());
}

TEST(CVRGrading, WeightedAndPhysicalEducationByName)
{
    // The near misses guard against matching parts of words: Apple begins with AP, Honorable with
    // Hon, and Speech and Spencer contain "pe", yet none of them may match. AP/IB and Health/PE
    // show that a slash separates words.
    const struct {
        const char *name;
        bool weighted;
        bool physicalEducation;
    } cases[] = {
        {"Honors Chemistry", true, false},
        {"English 10 Hns", true, false},
        {"Algebra II Hon", true, false},
        {"AP/IB Biology", true, false},
        {"Apple Design", false, false},
        {"Advanced Placement Music Theory", true, false},
        {"Statistics DU", true, false},
        {"Dunmere Seminar", true, false},
        {"Honorable Mentions", false, false},
        {"PE 10", false, true},
        {"Health/PE", false, true},
        {"Physical Education 9", false, true},
        {"Phys Ed", false, true},
        {"Speech", false, false},
        {"Spencer Studies", false, false},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(CVRGrading::detectedWeighted(name), c.weighted) << c.name;
        // With no overrides, isWeighted must give the same answer as detection by name.
        EXPECT_EQ(CVRGrading::isWeighted(name, {}), c.weighted) << c.name;
        EXPECT_EQ(CVRGrading::isPhysicalEducation(name), c.physicalEducation) << c.name;
    }
}

TEST(CVRGrading, GpaIsCreditWeightedAndRoundedHalfAway)
{
    // (5 x 4 + 2.5 x 3) / 7.5 = 3.666...
    EXPECT_DOUBLE_EQ(CVRGrading::gpa({course("Biology", 93, 5.0), course("Spanish 2", 85, 2.5)}, {}), 3.67);
    // 25 / 8 = 3.125 exactly, which rounds up in magnitude.
    EXPECT_DOUBLE_EQ(CVRGrading::gpa({course("Art", 95, 1.0), course("History", 85, 7.0)}, {}), 3.13);
    // With no courses the credits add up to 0, and the result must be 0, not the NaN of dividing
    // by it.
    EXPECT_DOUBLE_EQ(CVRGrading::gpa({}, {}), 0);
}

TEST(CVRGrading, WeightedGpaScaleAndCoverage)
{
    // None of these courses has credits, so they weigh the same and each GPA is a plain mean of
    // grade points.
    const Course honors = course("Honors Chemistry", 95);
    const Course pe = course("PE 10", 98);
    const Course english = course("English 10", 85);
    // The flag selects the weighted scale, which adds one point to an A in an honors course but
    // leaves a course of normal weight at its 3.
    EXPECT_DOUBLE_EQ(CVRGrading::gradePoints(honors, true, {}), 5);
    EXPECT_DOUBLE_EQ(CVRGrading::gradePoints(honors, false, {}), 4);
    EXPECT_DOUBLE_EQ(CVRGrading::gradePoints(english, true, {}), 3);

    // Physical education counts only in the unweighted GPA: (4 + 3) / 2 = 3.5 there, but English
    // alone gives 3.0 on the weighted side. Adding honors makes that (5 + 3) / 2 = 4.0.
    EXPECT_DOUBLE_EQ(CVRGrading::gpa({pe, english}, {}), 3.5);
    EXPECT_DOUBLE_EQ(CVRGrading::weightedGPA({pe, english}, {}), 3.0);
    EXPECT_DOUBLE_EQ(CVRGrading::weightedGPA({honors, pe, english}, {}), 4.0);
    EXPECT_DOUBLE_EQ(CVRGrading::weightedGPA({pe}, {}), 0);
    EXPECT_DOUBLE_EQ(CVRGrading::gpa({pe}, {}), 4);
}

TEST(CVRGrading, CoursesWithoutGradeDoNotCount)
{
    // An average must be above zero to count as a grade. Zero, negative and NaN averages drop out,
    // and the portal letter A does not bring Honors Chemistry back, so English with its B is the
    // only course left.
    const QList<Course> courses{course("Honors Chemistry", 0, 5.0, QStringLiteral("A")), course("English", 85),
                                course("Biology", -3), course("Art", std::nan(""))};
    EXPECT_EQ(CVRGrading::counted(courses).size(), 1);
    EXPECT_DOUBLE_EQ(CVRGrading::gpa(courses, {}), 3);
    EXPECT_DOUBLE_EQ(CVRGrading::weightedGPA(courses, {}), 3);
}

TEST(CVRGrading, AGpaExistsOnlyWithACountedCourse)
{
    // Both GPAs are 0 in every row; only a counted course makes that 0 a real GPA.
    const struct {
        const char *name;
        QList<Course> courses;
        // The answers expected from hasGPA for the unweighted and the weighted GPA.
        bool unweighted;
        bool weighted;
    } cases[] = {
        {"no courses", {}, false, false},
        {"no grade yet, even with a portal letter",
         {course("English", 0), course("Honors Chemistry", 0, 5.0, QStringLiteral("A")), course("Art", -2),
          course("Biology", std::nan(""))},
         false, false},
        {"every course at F", {course("English", 42), course("Honors Chemistry", 12)}, true, true},
        {"only physical education graded", {course("PE 10", 0), course("Physical Education 9", 40)}, true, false},
    };
    // An F earns 0 points on the weighted scale too: honors work gets no extra point for it, or
    // the all-F row would not stay at 0. In the last row only the 40 is a grade, and it counts for
    // the unweighted GPA alone.
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(CVRGrading::gpa(c.courses, {}), 0) << c.name;
        EXPECT_DOUBLE_EQ(CVRGrading::weightedGPA(c.courses, {}), 0) << c.name;
        EXPECT_EQ(CVRGrading::hasGPA(c.courses, false), c.unweighted) << c.name;
        EXPECT_EQ(CVRGrading::hasGPA(c.courses, true), c.weighted) << c.name;
    }
}

TEST(CVRGrading, PortalLetterDecidesPoints)
{
    // The average of 95 would give 4 points; the portal's C+ brings it down to 2.
    EXPECT_DOUBLE_EQ(CVRGrading::gpa({course("English", 95, std::nullopt, QStringLiteral("C+"))}, {}), 2);
}

TEST(CVRGrading, CreditsFallBackToFive)
{
    // Zero and negative credits are treated like absent ones, so a course cannot vanish from the
    // GPA or pull it the wrong way.
    EXPECT_DOUBLE_EQ(CVRGrading::credits(course("Art", 90, 2.5), {}), 2.5);
    EXPECT_DOUBLE_EQ(CVRGrading::credits(course("Art", 90, 0.0), {}), 5);
    EXPECT_DOUBLE_EQ(CVRGrading::credits(course("Art", 90, -1.0), {}), 5);
    EXPECT_DOUBLE_EQ(CVRGrading::credits(course("Art", 90), {}), 5);
}

// GoogleTest builds a new fixture for each test, so each one has its own TestProfile to write
// overrides into.
class CVRGradingOverrides : public ::testing::Test
{
protected:
    // Reads the overrides anew on each call, so a test sees what it has just written. Keeping an
    // earlier result across a write would leave it out of date.
    CVRGrading::Overrides stored() { return CourseOverrides::all(settings()); }

    AppSettingsStore &settings() { return profile.profile().settings(); }

    TestProfile profile;
};

TEST_F(CVRGradingOverrides, WeightOverrideDecidesOverTheName)
{
    const Course honors = course("Honors Chemistry", 95);
    // The override changes isWeighted but not detectedWeighted, which looks at the name alone. The
    // A then earns 4 instead of 5.
    CourseOverrides::setWeighted(settings(), false, honors.name);
    EXPECT_FALSE(CVRGrading::isWeighted(honors.name, stored()));
    EXPECT_TRUE(CVRGrading::detectedWeighted(honors.name));
    EXPECT_DOUBLE_EQ(CVRGrading::gradePoints(honors, true, stored()), 4);
    EXPECT_DOUBLE_EQ(CVRGrading::weightedGPA({honors}, stored()), 4);

    // The override also works the other way: Speech has no weighted word, yet its B now earns 3 +
    // 1 = 4.
    CourseOverrides::setWeighted(settings(), true, QStringLiteral("Speech"));
    EXPECT_DOUBLE_EQ(CVRGrading::weightedGPA({course("Speech", 85)}, stored()), 4);
    // Keys are exact course names.
    EXPECT_TRUE(CVRGrading::isWeighted(QStringLiteral("honors chemistry"), stored()));
}

TEST_F(CVRGradingOverrides, MalformedOverrideMapsCountAsEmpty)
{
    // One value of the wrong type discards the whole map. Because "yes" is not a boolean, the
    // valid false for Honors Chemistry is lost as well, and the name makes it weighted again.
    AppSettings::setMap(settings(), QStringLiteral("brevant.grades.weightOverrides"),
                        QJsonObject{{"Honors Chemistry", false}, {"Speech", "yes"}});
    EXPECT_TRUE(CVRGrading::isWeighted(QStringLiteral("Honors Chemistry"), stored()));
    // Text that is no map at all must also read as no overrides.
    AppSettings::setString(settings(), QStringLiteral("brevant.grades.weightOverrides"),
                           QStringLiteral("Honors Chemistry"));
    EXPECT_TRUE(CVRGrading::isWeighted(QStringLiteral("Honors Chemistry"), stored()));

    // The same holds for credits: true is not a number, so Art loses its 2.5 and keeps the
    // course's own 1.0.
    AppSettings::setMap(settings(), QStringLiteral("brevant.grades.creditOverrides"),
                        QJsonObject{{"Art", 2.5}, {"Biology", true}});
    EXPECT_DOUBLE_EQ(CVRGrading::credits(course("Art", 90, 1.0), stored()), 1.0);
}

TEST_F(CVRGradingOverrides, CreditOverrideAboveZeroWins)
{
    // Zero and -1 are numbers, so the map stays valid and only those entries are passed over.
    // Biology then uses its own 1.0, and History, which has no credits either, falls back to 5.
    AppSettings::setMap(settings(), QStringLiteral("brevant.grades.creditOverrides"),
                        QJsonObject{{"Art", 2.5}, {"Biology", 0}, {"History", -1}});
    EXPECT_DOUBLE_EQ(CVRGrading::credits(course("Art", 90, 1.0), stored()), 2.5);
    EXPECT_DOUBLE_EQ(CVRGrading::credits(course("Biology", 90, 1.0), stored()), 1.0);
    EXPECT_DOUBLE_EQ(CVRGrading::credits(course("History", 90), stored()), 5);
    // Art A at 2.5 credits, Biology B at 5: (10 + 15) / 7.5 = 3.33.
    EXPECT_DOUBLE_EQ(CVRGrading::gpa({course("Art", 95), course("Biology", 85)}, stored()), 3.33);
}
