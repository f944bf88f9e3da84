/*
 * Checks the model behind the appearance settings together with the colour helpers it uses. A pane
 * test builds its own TestProfile, wraps that profile's store in a Settings object and gives it to
 * a new model before anything else is called. Choices then go in through the model's methods, and
 * the results are read back from two sides: the raw strings in the store and the selected rows of
 * the model's lists. The contrast test needs no profile, because it works on Palette and a static
 * check alone.
 */
#include "design/Palette.h"
#include "support/TestProfile.h"
#include "views/settings/AppearancePaneModel.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

// The fallback text keeps a missing key apart from a key that holds an empty string; several
// checks below depend on that difference.
QString stored(const AppSettingsStore &settings, QLatin1StringView key)
{
    return AppSettings::stringValue(settings, key, QStringLiteral("<none>"));
}

// The keys of the selected rows.
template<typename Rows>
QStringList selected(const Rows &rows)
{
    // An empty result means no row is selected. A list holding one empty string means the row with
    // the empty key is selected, which is how "no own colour" appears.
    QStringList keys;
    for (const auto &row : rows.rows())
        if (row.selected)
            keys.append(row.key);
    return keys;
}

} // namespace

TEST(AppearancePaneTest, ContrastWarningAcrossEverySwatchPairAndPreset)
{
    // The ratio is (lighter luminance + 0.05) / (darker luminance + 0.05). White against #111111
    // gives 1.05 / 0.0556, about 18.88; white against #F5C518 gives 1.05 / 0.644, about 1.63.
    EXPECT_NEAR(Palette::contrast(QStringLiteral("#F5C518"), QStringLiteral("#FFFFFF")), 1.63, 0.01);
    EXPECT_TRUE(AppearancePaneModel::hardToSee(QStringLiteral("#F5C518"), QStringLiteral("#FFFFFF")));
    EXPECT_NEAR(Palette::contrast(QStringLiteral("#111111"), QStringLiteral("#FFFFFF")), 18.88, 0.01);
    EXPECT_FALSE(AppearancePaneModel::hardToSee(QStringLiteral("#111111"), QStringLiteral("#FFFFFF")));
    // With either colour unset there is no pair to compare, so no warning is due.
    EXPECT_FALSE(AppearancePaneModel::hardToSee(QString(), QStringLiteral("#FFFFFF")));
    EXPECT_FALSE(AppearancePaneModel::hardToSee(QStringLiteral("#FFFFFF"), QString()));

    // Only Yellow on the four light backgrounds and Black on the four dark ones.
    ASSERT_EQ(Palette::backgrounds().size(), 8);
    for (const Palette::Swatch &accent : Palette::accents()) {
        for (qsizetype i = 0; i < Palette::backgrounds().size(); ++i) {
            const Palette::Swatch &background = Palette::backgrounds().at(i);
            // Lightness is taken from the position in the list, so the four light backgrounds must
            // stay ahead of the four dark ones.
            const bool light = i < 4;
            const bool expected = (accent.name == QLatin1StringView("Yellow") && light)
                || (accent.name == QLatin1StringView("Black") && !light);
            EXPECT_EQ(AppearancePaneModel::hardToSee(accent.hex, background.hex), expected)
                << accent.name.toStdString() << " on " << background.name.toStdString();
            EXPECT_EQ(Palette::isDark(background.hex), !light) << background.name.toStdString();
        }
    }

    // Contrast ratios lie between 1 and 21, so the first preset with colours replaces both
    // starting values.
    double lowest = 100, highest = 0;
    for (const Palette::Preset &preset : Palette::presets()) {
        // A preset sets both colours or neither. One without colours is skipped below, since its
        // empty optionals must not be dereferenced.
        EXPECT_EQ(preset.accent.has_value(), preset.background.has_value()) << preset.id.toStdString();
        if (!preset.accent)
            continue;
        // Preset colours must already be in normalised form, so normalising them changes nothing.
        EXPECT_EQ(Palette::normalize(*preset.accent), preset.accent);
        EXPECT_EQ(Palette::normalize(*preset.background), preset.background);
        const double ratio = Palette::contrast(*preset.accent, *preset.background);
        lowest = std::min(lowest, ratio);
        highest = std::max(highest, ratio);
    }
    EXPECT_NEAR(lowest, 4.15, 0.01);
    EXPECT_NEAR(highest, 18.88, 0.01);
    EXPECT_EQ(Palette::presets().size(), 10);
}

TEST(AppearancePaneTest, FreshInstallShowsTheNormalLook)
{
    TestProfile profile;
    Settings appSettings{profile.profile().settings()};
    AppearancePaneModel pane;
    pane.setSettings(&appSettings);
    // The tester examines a list as it is constructed and is gone at the end of each pass, so this
    // covers the lists as first filled, not later changes.
    for (QAbstractItemModel *rows : std::initializer_list<QAbstractItemModel *>{
             pane.presets(), pane.accents(), pane.backgrounds(), pane.sidebar(), pane.pages()})
        QAbstractItemModelTester tester(rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(selected(*pane.presets()), QStringList{QStringLiteral("default")});
    EXPECT_EQ(selected(*pane.accents()), QStringList{QString()});
    EXPECT_EQ(selected(*pane.backgrounds()), QStringList{QString()});
    EXPECT_EQ(pane.accents()->size(), 11);
    // One more than the eight background swatches: the extra row has the empty key.
    EXPECT_EQ(pane.backgrounds()->size(), 9);
    ASSERT_EQ(pane.sidebar()->size(), 8);
    // Selected means shown here, and a new profile hides no screen.
    EXPECT_EQ(selected(*pane.sidebar()).size(), 8);
    EXPECT_EQ(pane.sidebar()->rows().front().key, QStringLiteral("dashboard"));
    EXPECT_EQ(pane.sidebar()->rows().back().title, QStringLiteral("Ask Brevant"));
    EXPECT_TRUE(pane.themePickerEnabled());
    EXPECT_TRUE(pane.contrastWarning().isEmpty());
    EXPECT_TRUE(pane.accentDraft().isEmpty());
    EXPECT_EQ(pane.presets()->rows().at(1).help, QStringLiteral("Workshop: #121110 with #F5C518"));
    EXPECT_EQ(pane.presets()->rows().at(0).help, QStringLiteral("Brevant's normal look"));
}

TEST(AppearancePaneTest, PresetsAndSwatchesStoreTheirColours)
{
    TestProfile profile;
    AppSettingsStore &settings = profile.profile().settings();
    Settings appSettings{settings};
    // Stored before the preset is chosen, to show below that a preset leaves the theme alone.
    AppSettings::setString(settings, AppSettings::Key::theme, QStringLiteral("light"));
    AppearancePaneModel pane;
    pane.setSettings(&appSettings);

    pane.choosePreset(QStringLiteral("workshop"));
    EXPECT_EQ(stored(settings, AppSettings::Key::themePreset), QStringLiteral("workshop"));
    EXPECT_EQ(stored(settings, AppSettings::Key::accentHex), QStringLiteral("#F5C518"));
    EXPECT_EQ(stored(settings, AppSettings::Key::backgroundHex), QStringLiteral("#121110"));
    EXPECT_EQ(stored(settings, AppSettings::Key::theme), QStringLiteral("light"));
    EXPECT_FALSE(settings.contains(AppSettings::Key::accent));
    EXPECT_FALSE(pane.themePickerEnabled());
    EXPECT_TRUE(Palette::isDark(stored(settings, AppSettings::Key::backgroundHex)));
    EXPECT_EQ(selected(*pane.presets()), QStringList{QStringLiteral("workshop")});
    EXPECT_EQ(selected(*pane.accents()), QStringList{QStringLiteral("#F5C518")});
    // #121110 is not among the background swatches, so no row is selected, not even the one with
    // the empty key.
    EXPECT_TRUE(selected(*pane.backgrounds()).isEmpty());
    EXPECT_EQ(pane.accentDraft(), QStringLiteral("#F5C518"));
    EXPECT_EQ(pane.backgroundDraft(), QStringLiteral("#121110"));

    pane.choosePreset(QStringLiteral("default"));
    EXPECT_EQ(stored(settings, AppSettings::Key::accentHex), QString());
    EXPECT_EQ(stored(settings, AppSettings::Key::backgroundHex), QString());
    EXPECT_EQ(stored(settings, AppSettings::Key::accent), QStringLiteral("default"));
    EXPECT_EQ(stored(settings, AppSettings::Key::themePreset), QStringLiteral("default"));
    EXPECT_TRUE(pane.themePickerEnabled());
    EXPECT_EQ(selected(*pane.presets()), QStringList{QStringLiteral("default")});

    // Any swatch makes the look custom; clearing both colours keeps it so.
    pane.chooseBackground(QStringLiteral("#FFFFFF"));
    pane.chooseAccent(QStringLiteral("#F5C518"));
    EXPECT_EQ(stored(settings, AppSettings::Key::themePreset), QStringLiteral("custom"));
    EXPECT_EQ(pane.contrastWarning(), QStringLiteral("That accent is hard to see on that background."));
    pane.chooseAccent(QString());
    pane.chooseBackground(QString());
    // Both colours are empty again, as with the default preset, yet its row stays unselected: the
    // colours alone do not decide which preset is shown.
    EXPECT_TRUE(selected(*pane.presets()).isEmpty());
    EXPECT_EQ(selected(*pane.accents()), QStringList{QString()});
    EXPECT_TRUE(pane.contrastWarning().isEmpty());
}

TEST(AppearancePaneTest, HexFieldsAcceptOnlyWhatNormalises)
{
    TestProfile profile;
    AppSettingsStore &settings = profile.profile().settings();
    Settings appSettings{settings};
    AppearancePaneModel pane;
    pane.setSettings(&appSettings);
    // A leading space and a missing "#" are tolerated, and three digits are doubled, so "#AbC"
    // becomes "#AABBCC". A trailing newline is refused.
    const struct {
        const char *typed;
        const char *stored; // null: refused
    } cases[] = {{" f5c518", "#F5C518"}, {"fff", "#FFFFFF"}, {"#AbC", "#AABBCC"},  {"##fff", nullptr},
                 {"12345", nullptr},     {"ggg", nullptr},    {"f5c518\n", nullptr}, {"", nullptr}};
    for (const auto &c : cases) {
        // Without this, the colour from the case before would still be stored and a refused entry
        // could not be shown to write nothing. It comes before the draft is set because a change
        // in the store can replace the draft.
        settings.remove(AppSettings::Key::accentHex);
        pane.setAccentDraft(QString::fromUtf8(c.typed));
        EXPECT_EQ(pane.accentApplyEnabled(), c.stored != nullptr) << c.typed;
        EXPECT_EQ(pane.commitAccent(), c.stored != nullptr) << c.typed;
        if (c.stored) {
            EXPECT_EQ(stored(settings, AppSettings::Key::accentHex), QString::fromUtf8(c.stored)) << c.typed;
            EXPECT_EQ(pane.accentDraft(), QString::fromUtf8(c.stored)) << c.typed;
            EXPECT_EQ(pane.accentPreview(), QString::fromUtf8(c.stored));
        } else {
            EXPECT_FALSE(settings.contains(AppSettings::Key::accentHex)) << c.typed;
            EXPECT_EQ(pane.accentPreview(), QString());
        }
    }

    // The stored colour again: "Apply" is off, Return still stores it as custom.
    pane.choosePreset(QStringLiteral("mono"));
    pane.setBackgroundDraft(QStringLiteral("ffffff"));
    EXPECT_FALSE(pane.backgroundApplyEnabled());
    EXPECT_TRUE(pane.commitBackground());
    EXPECT_EQ(stored(settings, AppSettings::Key::themePreset), QStringLiteral("custom"));

    // Typed but not committed text gives way to a colour stored elsewhere.
    pane.setAccentDraft(QStringLiteral("12"));
    // Written straight to the store, past the model, so the draft can only change if the model
    // follows the store.
    AppSettings::setString(settings, AppSettings::Key::accentHex, QStringLiteral("#2F6FED"));
    EXPECT_EQ(pane.accentDraft(), QStringLiteral("#2F6FED"));
}

TEST(AppearancePaneTest, SidebarTogglesStoreSortedHiddenScreens)
{
    TestProfile profile;
    AppSettingsStore &settings = profile.profile().settings();
    Settings appSettings{settings};
    AppearancePaneModel pane;
    pane.setSettings(&appSettings);
    pane.setScreenShown(QStringLiteral("calendar"), false);
    pane.setScreenShown(QStringLiteral("courses"), false);
    EXPECT_EQ(stored(settings, AppSettings::Key::hiddenScreens), QStringLiteral("calendar,courses"));
    // Two of the eight screens are hidden, which leaves six selected.
    EXPECT_EQ(selected(*pane.sidebar()).size(), 6);
    pane.setScreenShown(QStringLiteral("calendar"), true);
    pane.setScreenShown(QStringLiteral("courses"), true);
    EXPECT_EQ(stored(settings, AppSettings::Key::hiddenScreens), QString());

    // The empty parts between commas are dropped, leaving zzz and history; hiding dashboard adds
    // it, and sorting puts it first.
    EXPECT_EQ(AppearancePaneModel::hiddenScreensAfter(QStringLiteral(",zzz,,history,"), QStringLiteral("dashboard"), false),
              QStringLiteral("dashboard,history,zzz"));
    // Showing a screen removes every copy of its key, so a doubled entry cannot keep it hidden.
    EXPECT_EQ(AppearancePaneModel::hiddenScreensAfter(QStringLiteral("history,history"), QStringLiteral("history"), true),
              QString());
}
