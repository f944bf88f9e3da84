/*
 * Pins the text forms of numbers and the mapping of an index to a tint. Whole values that fit a
 * signed 64-bit integer print without decimals, while other finite values take one decimal, and
 * the tables concentrate on the edges where one form gives way to the other.
 */
#include "models/Models.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(NumberFormat, TrimmedFollowsPrintfRounding)
{
    // 12.25 is exact in binary, so the tie rounds to the even digit, 12.2. 9.96 becomes "10.0",
    // not "10", because the choice of form depends on the value before rounding.
    const struct {
        double value;
        const char *expected;
    } cases[] = {
        {9.0, "9"}, {9.5, "9.5"}, {9.96, "10.0"}, {-0.0, "0"}, {12.25, "12.2"}, {-3.0, "-3"}, {0.0, "0"},
        // Whole values are exact as far as a 64-bit integer reaches.
        {0x1p62, "4611686018427387904"}, {-0x1p63, "-9223372036854775808"}, {0x1p63, "9223372036854775808.0"},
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

TEST(NumberFormat, TrimmedWholeValuesBeyondInt64StayDecimal)
{
    // Converting these to a 64-bit integer would be undefined; they keep the "%.1f" form.
    EXPECT_EQ(NumberFormat::trimmed(1e20), QStringLiteral("100000000000000000000.0"));
    EXPECT_EQ(NumberFormat::trimmed(9223372036854775808.0), QStringLiteral("9223372036854775808.0"));
    EXPECT_EQ(NumberFormat::trimmed(-1e19), QStringLiteral("-10000000000000000000.0"));
    EXPECT_EQ(NumberFormat::trimmed(1e15), QStringLiteral("1000000000000000"));
    // Exact up to the edge of the 64-bit range.
    EXPECT_EQ(NumberFormat::trimmed(0x1p63 - 1024), QStringLiteral("9223372036854774784"));
    // The range is lopsided: -2^63 fits a 64-bit integer, while 2^63 is one past its maximum.
    EXPECT_EQ(NumberFormat::trimmed(-0x1p63), QStringLiteral("-9223372036854775808"));
}

TEST(Tint, ForIndexWrapsBothWays)
{
    // The tints repeat every 13, so 13 wraps to 0 and -1 to 12. C++ remainders keep the sign: the
    // minimum % 13 is -8, and adding 13 gives index 5.
    const std::pair<qint64, Tint> cases[] = {
        {0, Tint::blue}, {12, Tint::gray}, {13, Tint::blue}, {14, Tint::purple},
        {-1, Tint::gray}, {-13, Tint::blue}, {-14, Tint::gray},
        {std::numeric_limits<qint64>::min(), TintInfo::forIndex(std::numeric_limits<qint64>::min() % 13 + 13)},
    };
    for (const auto &[index, expected] : cases)
        EXPECT_EQ(TintInfo::forIndex(index), expected) << index;
}

TEST(NumberFormat, PercentForms)
{
    EXPECT_EQ(NumberFormat::asPercent(100), QStringLiteral("100.0%"));
    EXPECT_EQ(NumberFormat::asSignedPercent(0), QStringLiteral("+0.0"));
    EXPECT_EQ(NumberFormat::asSignedPercent(-2.345), QStringLiteral("-2.3"));
}
