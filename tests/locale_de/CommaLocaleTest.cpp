// This program runs under de_DE.UTF-8, where the C library writes "9,5" and
// strtod stops at a ".". What the core writes and reads must not change.

#include "AppObjects.h"
#include "models/Models.h"
#include "settings/Storage.h"
#include "support/AppRun.h"
#include "support/DefaultLocale.h"
#include "util/CFormat.h"
#include "views/NumberField.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

TEST(CommaLocale, ProgramRunsUnderACommaLocale)
{
    // Without the locale (scripts/bootstrap generates it) every test here proves nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "de_DE.UTF-8 is not installed";
}

TEST(CommaLocale, NumbersAreWrittenWithAPoint)
{
    Assignment lab;
    lab.pointsEarned = 18.5;
    lab.pointsPossible = 20;
    const struct {
        QString actual;
        const char *expected;
    } cases[] = {
        {NumberFormat::trimmed(9.5), "9.5"},
        {NumberFormat::asPercent(93.5), "93.5%"},
        {NumberFormat::asSignedPercent(2.25), "+2.2"},
        {NumberFormat::asSignedPercent(-0.04), "-0.0"},
        {CFormat::format(" (%.0f%%)", 92.5), " (92%)"},
        {CFormat::format("%.2f", 0.125), "0.12"},
        {Storage::format(1500), "1.5 kB"},
        {lab.result(), "18.5 / 20"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.actual.toStdString(), c.expected);
}

TEST(CommaLocale, NumbersAreReadWholeWithAPoint)
{
    const struct {
        const char *text;
        std::optional<double> expected;
    } cases[] = {
        {"92.5", 92.5}, {"2.5", 2.5}, {"0.4", 0.4}, {"+3", 3.0}, {".5", 0.5}, {"1e3", 1000.0},
        {"92,5", std::nullopt}, {"92.5%", std::nullopt}, {" 92.5", std::nullopt}, {"", std::nullopt},
        {"+-1", std::nullopt}, {"1e999", HUGE_VAL},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CFormat::readNumber(QString::fromLatin1(c.text)), c.expected) << c.text;
}

// The app's default locale is the system's, which LANG makes German here: the
// fields a student types points into take and show the comma, and still read
// the C form.
TEST(CommaLocale, TypedPointsFollowTheSystemLocale)
{
    const DefaultLocale system(QLocale::system());
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    EXPECT_EQ(NumberField::read(QStringLiteral("9,5")), 9.5);
    EXPECT_EQ(NumberField::read(QStringLiteral("9.5")), 9.5);
    EXPECT_EQ(NumberField::read(QStringLiteral("1.000,5")), std::nullopt);
    EXPECT_EQ(NumberField::show(9.5), QStringLiteral("9,5"));
}

TEST(CommaLocale, AppSetsTheCLibraryNumbersBackToC)
{
    {
        AppObjects objects(AppRun::fakePlatform({}), AppRun::freshProfile());
        EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    }
    // The other tests of this program run under the comma again.
    std::setlocale(LC_NUMERIC, "");
}
