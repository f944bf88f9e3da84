/*
 * Covers how stored appearance settings turn into colours, and how changes in figures and
 * animations are presented. Texts written to a TestProfile's AppSettingsStore are read through
 * Settings; BrevantColors combines them with the desktop's preference from
 * FakeColorSchemePreference and derives dark or light, tint, page and card again whenever either
 * source changes. The settings and the scheme are therefore created before the BrevantColors that
 * watches them, and destroyed after it. The static functions of Appearance and
 * BrevantColors::derive are tested directly, without that wiring. DesignFormat and Motion stand
 * apart and depend on no settings.
 */
#include "fakes/FakeDesktop.h"
#include "support/ModelSnapshot.h"
#include "support/TestProfile.h"

#include "design/AccentsModel.h"
#include "design/Appearance.h"
#include "design/AppearanceQml.h"
#include "design/BrevantColors.h"
#include "design/DesignFormat.h"
#include "design/Motion.h"
#include "design/SystemColors.h"
#include "design/ViewTint.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

using Mode = Appearance::Mode;

TEST(Appearance, AccentsLookUpByExactIdentifier)
{
    ASSERT_EQ(Appearance::accents().size(), 9);
    EXPECT_EQ(Appearance::accents().first().id, QStringLiteral("default"));
    EXPECT_EQ(Appearance::accents().last().name, QStringLiteral("Indigo"));
    EXPECT_EQ(Appearance::accent(QStringLiteral("blue")), SystemColors::named(QStringLiteral("blue"), false));
    EXPECT_EQ(Appearance::accent(QStringLiteral("teal"), true), SystemColors::named(QStringLiteral("teal"), true));
    // The lookup is case-sensitive, so "Blue" finds nothing. "default" is listed as an accent but
    // has no colour, and "mint" is a view tint that is not offered as an accent.
    for (const char *none : {"Blue", "", "default", "mint"})
        EXPECT_FALSE(Appearance::accent(QString::fromLatin1(none)).has_value()) << none;
}

TEST(Appearance, AccentsModelListsEveryAccentWithItsLightColour)
{
    AppearanceQml appearance;
    const AccentsModel &accents = *appearance.accents();
    // Fatal mode aborts the run as soon as the model breaks a rule of QAbstractItemModel.
    QAbstractItemModelTester tester{appearance.accents(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    EXPECT_TRUE(ModelSnapshot::matches(accents, QStringLiteral("accents")));
    EXPECT_TRUE(accents.index(0).data(AccentsModel::ColorRole).isNull()) << "the default accent has no colour of its own";
}

// A background that is not empty decides alone and the theme is not consulted: 101010 gives dark
// under a light theme. Text that is no colour, even a single space, still counts as a background
// and gives light. Only an empty background lets the theme decide.
TEST(Appearance, ResolveLetsACustomBackgroundDecide)
{
    struct Case {
        const char *theme;
        const char *background;
        Mode expected;
    };
    const Case cases[] = {
        {"light", "101010", Mode::dark},   {"dark", "FFFFFF", Mode::light},   {"dark", "not a colour", Mode::light},
        {"dark", " ", Mode::light},        {"light", "", Mode::light},        {"dark", "", Mode::dark},
        {"Dark", "", Mode::system},        {"", "", Mode::system},            {"system", "", Mode::system},
    };
    // The theme as stored: a text no choice names follows the system.
    TestProfile profile;
    AppSettingsStore &settings = profile.profile().settings();
    Settings appSettings{settings};
    for (const Case &c : cases) {
        // Written as raw text, because values such as "Dark" or an empty string have no
        // counterpart in Settings::Theme. The match is case-sensitive, so "Dark" ends up as the
        // system mode.
        settings.setValue(AppSettings::Key::theme, QString::fromLatin1(c.theme));
        EXPECT_EQ(Appearance::resolve(appSettings.theme(), QString::fromLatin1(c.background)), c.expected)
            << c.theme << " / " << c.background;
    }
}

// The result says whether the appearance is dark. The system preference counts only for the system
// theme, and a dark background overrides even a chosen light theme.
TEST(Appearance, ApplyFollowsTheSystemPreference)
{
    EXPECT_TRUE(Appearance::apply(Settings::Theme::System, QString(), true));
    EXPECT_FALSE(Appearance::apply(Settings::Theme::System, QString(), false));
    EXPECT_TRUE(Appearance::apply(Settings::Theme::Light, QStringLiteral("#101010"), false));
}

TEST(BrevantColors, DeriveTintPageAndCard)
{
    // Scales the floating-point channels to 0-255 without rounding. The expected cards have halves
    // such as 43.5, which the whole-number channel getters would lose.
    const auto channels = [](const QColor &c) {
        return std::array<double, 3>{c.redF() * 255, c.greenF() * 255, c.blueF() * 255};
    };
    BrevantColors::Derived plain = BrevantColors::derive(QStringLiteral("default"), QString(), QString(), false);
    EXPECT_FALSE(plain.tint || plain.background || plain.card);

    // "#12" is not a complete colour, so the tint falls back to the named accent. A blank
    // background yields neither page nor card.
    BrevantColors::Derived named = BrevantColors::derive(QStringLiteral("green"), QStringLiteral("#12"), QStringLiteral("  "), false);
    EXPECT_EQ(named.tint, SystemColors::named(QStringLiteral("green"), false));
    EXPECT_FALSE(named.background || named.card);

    // A readable hex tint wins over the named accent, and the short form doubles its digits: #abc
    // becomes #aabbcc.
    BrevantColors::Derived hex = BrevantColors::derive(QStringLiteral("green"), QStringLiteral("#abc"), QStringLiteral("#1E1E1E"), true);
    EXPECT_EQ(hex.tint->name(), QStringLiteral("#aabbcc"));
    EXPECT_EQ(hex.background->name(), QStringLiteral("#1e1e1e"));
    // In dark mode the card is the page moved 6% towards white: 30 + 0.06 × 225 = 43.5.
    for (double c : channels(*hex.card))
        EXPECT_NEAR(c, 43.5, 0.05);

    // In light mode the step towards white is 70%: 240 + 0.7 × 15 = 250.5, 230 + 0.7 × 25 = 247.5
    // and 210 + 0.7 × 45 = 241.5.
    const std::array<double, 3> light = channels(*BrevantColors::derive({}, {}, QStringLiteral("#F0E6D2"), false).card);
    EXPECT_NEAR(light[0], 250.5, 0.05);
    EXPECT_NEAR(light[1], 247.5, 0.05);
    EXPECT_NEAR(light[2], 241.5, 0.05);
}

TEST(BrevantColors, FollowsTheSettingsLive)
{
    TestProfile profile;
    AppSettingsStore &settings = profile.profile().settings();
    Settings appSettings{settings};
    FakeColorSchemePreference scheme;
    BrevantColors colors{appSettings, scheme};
    int changes = 0;
    QObject::connect(&colors, &BrevantColors::changed, [&changes] { ++changes; });
    EXPECT_FALSE(colors.hasTint());
    EXPECT_FALSE(colors.hasCustomBackground());
    // Without a custom background the card is the plain system colour.
    EXPECT_EQ(colors.card(), SystemColors::light().controlBackground);

    AppSettings::setString(settings, AppSettings::Key::accent, QStringLiteral("pink"));
    EXPECT_EQ(colors.tint(), *SystemColors::named(QStringLiteral("pink"), false));
    EXPECT_FALSE(colors.dark());
    AppSettings::setString(settings, AppSettings::Key::backgroundHex, QStringLiteral("#1E1E1E"));
    // No theme is stored and the desktop prefers light, so the dark background alone turns the
    // appearance dark. The tint follows to the dark variant of pink although the accent was not
    // touched.
    EXPECT_TRUE(colors.dark());
    EXPECT_EQ(colors.pageBackground().name(), QStringLiteral("#1e1e1e"));
    EXPECT_EQ(colors.tint(), *SystemColors::named(QStringLiteral("pink"), true));
    // A lower bound, since two settings were written and one write may signal more than once.
    EXPECT_GE(changes, 2);
    EXPECT_EQ(colors.tintColor(ViewTint::Pink), *SystemColors::named(QStringLiteral("pink"), true));
}

// "Follow the system" recolours as soon as the desktop changes its mind; a
// chosen theme ignores it.
TEST(BrevantColors, FollowsTheDesktopsPreferenceLive)
{
    TestProfile profile;
    AppSettingsStore &settings = profile.profile().settings();
    Settings appSettings{settings};
    FakeColorSchemePreference scheme;
    BrevantColors colors{appSettings, scheme};
    EXPECT_FALSE(colors.dark());
    scheme.setPrefersDark(true);
    EXPECT_TRUE(colors.dark());
    AppSettings::setString(settings, AppSettings::Key::theme, QStringLiteral("light"));
    EXPECT_FALSE(colors.dark());
    // The preference is already dark at this point, so it goes to light first to make the next
    // call a real change. The chosen light theme has to hold through both.
    scheme.setPrefersDark(false);
    scheme.setPrefersDark(true);
    EXPECT_FALSE(colors.dark());
}

// Two apps in one process (the whole-app tests build several) each keep the
// appearance their own settings ask for: applying one never recolours the other.
TEST(BrevantColors, EachKeepsTheAppearanceOfItsOwnSettings)
{
    TestProfile darkProfile;
    TestProfile lightProfile;
    AppSettingsStore &darkStored = darkProfile.profile().settings();
    AppSettingsStore &lightStored = lightProfile.profile().settings();
    AppSettings::setString(darkStored, AppSettings::Key::theme, QStringLiteral("dark"));
    Settings darkSettings{darkStored};
    Settings lightSettings{lightStored};
    // Shared by both objects and left at its light default, so only the stored themes can make
    // them differ.
    FakeColorSchemePreference scheme;
    BrevantColors dark{darkSettings, scheme};
    BrevantColors light{lightSettings, scheme};

    // An accent change derives the colours again without applying a theme.
    AppSettings::setString(darkStored, AppSettings::Key::accent, QStringLiteral("pink"));
    EXPECT_TRUE(dark.dark());
    EXPECT_EQ(dark.tint(), *SystemColors::named(QStringLiteral("pink"), true));
    EXPECT_EQ(dark.label(), SystemColors::scheme(true).label);

    // The dark one applies its theme last; the light one still derives light colours.
    AppSettings::setString(darkStored, AppSettings::Key::theme, QStringLiteral("system"));
    // Going by way of "system" makes this write a change; storing "dark" over "dark" would leave
    // the value as it was.
    AppSettings::setString(darkStored, AppSettings::Key::theme, QStringLiteral("dark"));
    AppSettings::setString(lightStored, AppSettings::Key::accent, QStringLiteral("green"));
    EXPECT_FALSE(light.dark());
    EXPECT_EQ(light.tint(), *SystemColors::named(QStringLiteral("green"), false));
}

// Views draw course tints and status colours through one lookup by tint; each
// keeps the system colour it has always had, in light and in dark.
TEST(BrevantColors, EveryTintDrawsItsSystemColourInLightAndDark)
{
    struct Case {
        ViewTint::Value tint;
        const char *light, *dark;
    };
    const Case cases[] = {
        {ViewTint::Blue, "#007aff", "#0a84ff"},   {ViewTint::Purple, "#af52de", "#bf5af2"},
        {ViewTint::Green, "#28cd41", "#32d74b"},  {ViewTint::Orange, "#ff9500", "#ff9f0a"},
        {ViewTint::Teal, "#30b0c7", "#40c8e0"},   {ViewTint::Pink, "#ff2d55", "#ff375f"},
        {ViewTint::Indigo, "#5856d6", "#5e5ce6"}, {ViewTint::Brown, "#a2845e", "#ac8e68"},
        {ViewTint::Red, "#ff3b30", "#ff453a"},    {ViewTint::Yellow, "#ffcc00", "#ffd60a"},
        {ViewTint::Mint, "#00c7be", "#63e6e2"},   {ViewTint::Cyan, "#32ade6", "#64d2ff"},
        {ViewTint::Gray, "#8e8e93", "#8e8e93"},
    };
    TestProfile profile;
    // No theme is stored, so the scheme below decides between light and dark. Nothing writes to
    // the profile, which lets both passes share it.
    Settings appSettings{profile.profile().settings()};
    for (const bool dark : {false, true}) {
        FakeColorSchemePreference scheme;
        // Set before the colours are built, so this covers reading the preference at construction
        // rather than reacting to a change.
        scheme.setPrefersDark(dark);
        const BrevantColors colors{appSettings, scheme};
        ASSERT_EQ(colors.dark(), dark);
        for (const Case &c : cases) {
            const QColor drawn = colors.tintColor(c.tint);
            EXPECT_EQ(drawn.name(), QString::fromLatin1(dark ? c.dark : c.light)) << c.tint << " dark " << dark;
            // QColor::name() leaves out the alpha channel, so a translucent colour would pass the
            // comparison above.
            EXPECT_EQ(drawn.alpha(), 255) << c.tint;
        }
        // Every course tint has its row, and its view value names it back.
        for (const Tint tint : TintInfo::allCases()) {
            // Converting to a view tint and back must lose nothing.
            EXPECT_EQ(ViewTint::courseTint(ViewTint::of(tint)), tint);
            EXPECT_EQ(colors.tintColor(ViewTint::of(tint)), SystemColors::named(TintInfo::toString(tint), dark));
        }
        EXPECT_EQ(colors.tintColor(ViewTint::Label), colors.label());
        EXPECT_EQ(colors.tintColor(ViewTint::SecondaryLabel), colors.secondaryLabel());
        // None is fully transparent, so drawing with it leaves no mark. Like the two label tints
        // it belongs to no course, and courseTint returns nothing for it.
        EXPECT_EQ(colors.tintColor(ViewTint::None).alpha(), 0);
        for (const ViewTint::Value notACourse : {ViewTint::Label, ViewTint::SecondaryLabel, ViewTint::None})
            EXPECT_FALSE(ViewTint::courseTint(notACourse).has_value()) << notACourse;
    }
}

// The tone comes from the value and not from the rounded text: 0.05 shows as +0.1% and yet stays
// neutral. 12.25 is exact in binary, and its tie goes to the even digit, 12.2; the double nearest
// 0.05 lies slightly above it and rounds up. A missing value is a dash without the suffix.
TEST(DesignFormat, DeltaTextAndTone)
{
    using Tone = DesignFormat::Tone;
    struct Case {
        std::optional<double> value;
        const char *suffix;
        const char *text;
        Tone tone;
    };
    const Case cases[] = {
        {std::nullopt, "%", "\u2014", Tone::Neutral}, {0.0, "", "+0.0", Tone::Neutral},
        {2.34, "%", "+2.3%", Tone::Positive},         {-1.26, "%", "-1.3%", Tone::Negative},
        {0.05, "%", "+0.1%", Tone::Neutral},          {-0.05, "", "-0.1", Tone::Neutral},
        {12.25, " pts", "+12.2 pts", Tone::Positive},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DesignFormat::deltaText(c.value, QString::fromUtf8(c.suffix)), QString::fromUtf8(c.text)) << c.text;
        EXPECT_EQ(DesignFormat::deltaTone(c.value), c.tone) << c.text;
    }
    DesignFormat format;
    // An invalid QVariant and one holding a null pointer are how undefined and null arrive from
    // QML; both count as no value.
    EXPECT_EQ(format.delta(QVariant(), QStringLiteral("%")), QStringLiteral("\u2014"));
    EXPECT_EQ(format.delta(QVariant::fromValue(nullptr), QString()), QStringLiteral("\u2014"));
    EXPECT_EQ(format.tone(QVariant(-3.0)), DesignFormat::Tone::Negative);
}

TEST(Motion, SpringsSettleInOrderOfTheirResponse)
{
    EXPECT_EQ(Motion::standardSpring(), (Motion::Spring{0.3, 0.79, 0}));
    EXPECT_EQ(Motion::quickSpring(), (Motion::Spring{0.2, 0.85, 0}));
    EXPECT_EQ(Motion::gentleSpring(), (Motion::Spring{0.35, 1.0, 0}));
    // The durations follow the first number of each spring: 0.2, 0.3 and 0.35.
    EXPECT_LT(Motion::quickDuration(), Motion::standardDuration());
    EXPECT_LT(Motion::standardDuration(), Motion::gentleDuration());
    EXPECT_GT(Motion::quickDuration(), 150);
    EXPECT_LT(Motion::gentleDuration(), 700);
    // The standard spring overshoots a little; the gentle one never does.
    double peak = 0;
    // Sampled each millisecond, with position() taking seconds. Read as a damping ratio, 0.79
    // overshoots by about 1.7%, inside the 5% limit, while 1.0 is critical damping and reaches the
    // target without passing it.
    for (int ms = 0; ms <= 600; ++ms)
        peak = std::max(peak, Motion::standardSpring().position(ms / 1000.0));
    EXPECT_GT(peak, 1.0);
    EXPECT_LT(peak, 1.05);
    for (int ms = 0; ms <= 600; ++ms)
        EXPECT_LE(Motion::gentleSpring().position(ms / 1000.0), 1.0);
    const QEasingCurve easing = Motion::quickEasing();
    // A spring only approaches its target, so the easing curve has to hit 0 and 1 itself;
    // otherwise an animation would start or stop with a small jump.
    EXPECT_DOUBLE_EQ(easing.valueForProgress(0), 0.0);
    EXPECT_DOUBLE_EQ(easing.valueForProgress(1), 1.0);
}

// QML's SpringAnimation, stepped as it steps (every 16 ms: velocity += spring ×
// distance − damping × velocity, then position += velocity × 16 ms), follows the
// quick spring: the same overshoot, close along the way, settled when it is.
TEST(Motion, SpringAnimationValuesFollowTheQuickSpring)
{
    const Motion::Spring &spring = Motion::quickSpring();
    const double stiffness = Motion::quickStiffness();
    const double damping = Motion::quickDamping();
    double position = 0;
    double velocity = 0;
    double peak = 0;
    double springPeak = 0;
    // Runs up to two frames past the quick duration, so the last position shows whether the
    // animation has settled by then.
    for (int step = 1; step * 16 <= Motion::quickDuration() + 32; ++step) {
        // The velocity is updated first and the position then uses the new value. Swapping the two
        // lines would trace another curve.
        velocity += stiffness * (1.0 - position) - damping * velocity;
        position += velocity * 0.016;
        peak = std::max(peak, position);
        springPeak = std::max(springPeak, spring.position(step * 0.016));
        // Loose along the way, because 16 ms steps only approximate the continuous curve.
        EXPECT_NEAR(position, spring.position(step * 0.016), 0.1) << step;
    }
    EXPECT_GT(peak, 1.0);
    // Both peaks are sampled at the same instants, so a maximum between two frames is missed by
    // both alike. The tolerance is tight because the overshoot itself is only about 0.6%.
    EXPECT_NEAR(peak, springPeak, 0.002);
    EXPECT_NEAR(position, 1.0, 0.002);
}
