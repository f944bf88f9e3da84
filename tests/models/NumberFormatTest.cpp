#include "models/Models.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(NumberFormat, TrimmedFollowsPrintfRounding)
{
    const struct {
        double value;
        const char *expected;
    } cases[] = {
        {9.0, "9"}, {9.5, "9.5"}, {9.96, "10.0"}, {-0.0, "0"}, {12.25, "12.2"}, {-3.0, "-3"}, {0.0, "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumberFormat::trimmed(c.value).toStdString(), c.expected) << c.value;
}

TEST(NumberFormat, TrimmedOutOfRangeValuesDoNotCrash)
{
    EXPECT_EQ(NumberFormat::trimmed(std::nan("")), QStringLiteral("nan"));
    EXPECT_FALSE(NumberFormat::trimmed(1e20).isEmpty());
    EXPECT_FALSE(NumberFormat::trimmed(std::numeric_limits<double>::infinity()).isEmpty());
    EXPECT_FALSE(NumberFormat::trimmed(-1e300).isEmpty());
}

TEST(NumberFormat, PercentForms)
{
    EXPECT_EQ(NumberFormat::asPercent(100), QStringLiteral("100.0%"));
    EXPECT_EQ(NumberFormat::asSignedPercent(0), QStringLiteral("+0.0"));
    EXPECT_EQ(NumberFormat::asSignedPercent(-2.345), QStringLiteral("-2.3"));
}
