/*
 * Checks the colour functions that take hex text: normalising it, splitting it into channels,
 * judging its luminance and mixing two colours, and also the choice of a label colour for a fill.
 * Most tests run a table of cases through one function and print the input on failure, so a new
 * edge case is one more row. Unreadable text is handled in two ways: normalize, rgb and mix return
 * no value, while luminance and isDark answer as they do for white.
 */
#include "design/Palette.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Turns a missing value into text, so that refused and accepted inputs compare alike and a failure
// prints readably. A normalised colour starts with "#", so it cannot be mistaken for "nullopt".
std::string show(const std::optional<QString> &value)
{
    return value ? value->toStdString() : std::string("nullopt");
}

} // namespace

TEST(Palette, NormalizeAcceptsAndRefuses)
{
    struct Case {
        QString input;
        std::optional<QString> expected;
    };
    // Spaces, tabs and no-break spaces around the colour are trimmed, but a trailing line break
    // makes it invalid. Three digits are doubled, so "#abc" becomes "#AABBCC".
    const Case cases[] = {
        {QStringLiteral(" #abc "), QStringLiteral("#AABBCC")},
        {QStringLiteral("\t#abc\u00A0"), QStringLiteral("#AABBCC")},
        {QStringLiteral("ABCDEF"), QStringLiteral("#ABCDEF")},
        {QStringLiteral("0a1b2c"), QStringLiteral("#0A1B2C")},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("#"), std::nullopt},
        {QStringLiteral("##123456"), std::nullopt},
        {QStringLiteral("#12345"), std::nullopt},
        {QStringLiteral("#1234567"), std::nullopt},
        {QStringLiteral("12 34 56"), std::nullopt},
        {QStringLiteral("#GG0000"), std::nullopt},
        {QStringLiteral("abc\n"), std::nullopt},
        {QStringLiteral("#abcdef\r\n"), std::nullopt},
        {QStringLiteral("   "), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(show(Palette::normalize(c.input)), show(c.expected)) << c.input.toStdString();
}

TEST(Palette, RgbReadsTheChannels)
{
    EXPECT_EQ(Palette::rgb(QStringLiteral("#000")), (Palette::Rgb{0, 0, 0}));
    EXPECT_EQ(Palette::rgb(QStringLiteral("fff")), (Palette::Rgb{1, 1, 1}));
    EXPECT_EQ(Palette::rgb(QStringLiteral("#FF8000")), (Palette::Rgb{1, 128 / 255.0, 0}));
    EXPECT_FALSE(Palette::rgb(QStringLiteral("#12345")).has_value());
}

TEST(Palette, LuminanceAndDarkness)
{
    struct Case {
        const char *hex;
        double luminance;
        bool dark;
    };
    // The last two greys bracket the limit for dark: 0.1981 still counts as dark and 0.2016 no
    // longer does.
    const Case cases[] = {
        {"#FFFFFF", 1.0, false},  {"#000000", 0.0, true},    {"#333333", 0.0331, true},
        {"#0000FF", 0.0722, true}, {"#FF0000", 0.2126, false}, {"#808080", 0.2159, false},
        {"#7B7B7B", 0.1981, true}, {"#7C7C7C", 0.2016, false},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(Palette::luminance(QString::fromLatin1(c.hex)), c.luminance, 0.0005) << c.hex;
        EXPECT_EQ(Palette::isDark(QString::fromLatin1(c.hex)), c.dark) << c.hex;
    }
    EXPECT_EQ(Palette::luminance(QStringLiteral("not a colour")), 1.0);
    EXPECT_FALSE(Palette::isDark(QStringLiteral("not a colour")));
}

TEST(Palette, LabelOnAFillIsWhiteOnlyWhileItReads)
{
    const QColor white(Qt::white);
    const QColor dark(0x1C, 0x1C, 0x1E);
    struct Case {
        const char *fill;
        const QColor &label;
    };
    // Contrast with white is 1.05 / (luminance + 0.05). For #949494 that is 1.05 / 0.346, about
    // 3.03, so the label stays white; for #959595 it is about 2.995, so the label turns dark.
    const Case cases[] = {
        {"#007AFF", white}, {"#0A84FF", white}, {"#FF3B30", white}, {"#AF52DE", white}, // the system accents
        {"#2F6FED", white}, {"#111111", white}, {"#000000", white},
        {"#FFCC00", dark},  {"#FFD60A", dark},  {"#F5C518", dark}, // yellow, light and dark, and the swatch
        {"#FF9500", dark},  {"#34D399", dark},  {"#FFFFFF", dark},
        {"#949494", white}, {"#959595", dark}, // either side of 3:1 against white
    };
    for (const Case &c : cases)
        EXPECT_EQ(Palette::labelOn(QColor(QString::fromLatin1(c.fill))), c.label) << c.fill;
    EXPECT_EQ(Palette::labelOn(QColor(255, 204, 0, 40)), dark) << "transparency is ignored";
}

TEST(Palette, MixBlendsLinearly)
{
    // Dereferences the result unchecked, so pass it only mixes of two readable colours.
    const auto channels = [](const std::optional<QColor> &c) {
        return std::array<double, 3>{c->redF(), c->greenF(), c->blueF()};
    };
    const std::optional<QColor> a = Palette::mix(QStringLiteral("#102030"), QStringLiteral("#FFFFFF"), 0);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->name(), QStringLiteral("#102030"));
    EXPECT_EQ(Palette::mix(QStringLiteral("#102030"), QStringLiteral("#A0B0C0"), 1)->name(), QStringLiteral("#a0b0c0"));
    // Half of the range has no exact channel value in QColor, hence the tolerance. It is still
    // tight enough to catch rounding to 8 bits, where 128 / 255 is 0.502.
    for (double channel : channels(Palette::mix(QStringLiteral("#000000"), QStringLiteral("#FFFFFF"), 0.5)))
        EXPECT_NEAR(channel, 0.5, 0.0001);
    EXPECT_EQ(Palette::mix(QStringLiteral("#000000"), QStringLiteral("#FFFFFF"), 0.5)->alphaF(), 1.0f);
    EXPECT_FALSE(Palette::mix(QStringLiteral("nope"), QStringLiteral("#FFFFFF"), 0.5).has_value());
    EXPECT_FALSE(Palette::mix(QStringLiteral("#FFFFFF"), QStringLiteral(""), 0.5).has_value());
}
