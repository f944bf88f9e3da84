/*
 * Turns the stored appearance settings into the rows and flags the pane shows, and writes the
 * student's choices back to those settings. Data runs in a circle: a choice is stored, the
 * settings tell of the change, and `refresh` builds the lists again, so the choosing methods leave
 * the rows alone. The texts of the hex fields are kept apart as drafts. A draft reaches the
 * settings through a commit, and a changed stored colour overwrites it. Without settings the
 * getters give empty text and the writers do nothing.
 */
#include "AppearancePaneModel.h"

#include "Navigator.h"
#include "design/Palette.h"
#include "design/SectionLayout.h"

#include <QSet>

#include <algorithm>

namespace {

QString hexOrEmpty(const std::optional<QString> &hex)
{
    return hex.value_or(QString());
}

// The card colour the window gives a background: a little lighter on a dark
// page, mostly white on a light one.
QString cardFor(const QString &background)
{
    const auto mixed = Palette::mix(background, QStringLiteral("#FFFFFF"), Palette::isDark(background) ? 0.06 : 0.7);
    // Where the mix yields no colour the card is plain white, so a tile with a background still
    // gets a card colour.
    return mixed ? mixed->name(QColor::HexRgb).toUpper() : QStringLiteral("#FFFFFF");
}

// Skipping empty parts turns an empty setting into an empty list rather than a list with one empty
// piece; "a,,b" gives "a" and "b".
QStringList hiddenPieces(const QString &text)
{
    return text.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace

AppearancePaneModel::AppearancePaneModel(QObject *parent)
    : ViewModel(parent)
    , m_themes({{QStringLiteral("system"), QStringLiteral("System"), int(Settings::Theme::System)},
                {QStringLiteral("light"), QStringLiteral("Light"), int(Settings::Theme::Light)},
                {QStringLiteral("dark"), QStringLiteral("Dark"), int(Settings::Theme::Dark)}},
               this)
{
    follow({&Settings::themeChanged, &Settings::accentChanged, &Settings::compactChanged,
            &Settings::hiddenScreensChanged, &Settings::accentHexChanged, &Settings::backgroundHexChanged,
            &Settings::themePresetChanged});
    QList<PageChoiceRow> pages;
    for (SectionLayout::Page page : SectionLayout::allPages()) {
        static const QHash<QString, QString> labels{{QStringLiteral("today"), QStringLiteral("Today")},
                                                    {QStringLiteral("dashboard"), QStringLiteral("Dashboard")},
                                                    {QStringLiteral("course"), QStringLiteral("Course pages")}};
        const QString raw = SectionLayout::toString(page);
        // A page without a label here shows its raw value as its title instead of a blank one.
        pages.append(PageChoiceRow{.key = raw, .title = labels.value(raw, raw)});
    }
    m_pages.setRows(pages);
    // Fills the lists without waiting for a setting to change. While there are no settings, the
    // toggles in the sidebar list read as on.
    rebuild();
}

QString AppearancePaneModel::accentHex() const
{
    return settings() ? settings()->accentHex() : QString();
}

QString AppearancePaneModel::backgroundHex() const
{
    return settings() ? settings()->backgroundHex() : QString();
}

void AppearancePaneModel::refresh()
{
    // A stored colour, whoever wrote it, replaces what the field shows.
    if (accentHex() != m_seenAccentHex || backgroundHex() != m_seenBackgroundHex) {
        // Comparing with the colours last seen, not with the drafts, keeps half-typed text in
        // place when some other setting, such as the theme, changes. Both fields are taken over
        // together.
        m_seenAccentHex = accentHex();
        m_seenBackgroundHex = backgroundHex();
        m_accentDraft = m_seenAccentHex;
        m_backgroundDraft = m_seenBackgroundHex;
        // The "Apply" flags hang on this signal too, since they compare a draft with the stored
        // colour.
        Q_EMIT draftsChanged();
    }
    rebuild();
}

void AppearancePaneModel::rebuild()
{
    const QString accent = accentHex();
    const QString background = backgroundHex();
    const QString preset = settings() ? settings()->themePreset() : QString();
    const QString accentName = settings() ? settings()->accent() : QString();

    QList<ThemeTileRow> tiles;
    for (const Palette::Preset &p : Palette::presets()) {
        ThemeTileRow row{.key = p.id, .title = p.name};
        row.color = hexOrEmpty(p.background);
        row.accent = hexOrEmpty(p.accent);
        row.card = p.background ? cardFor(*p.background) : QString();
        row.help = p.background && p.accent
            ? p.name + QStringLiteral(": ") + *p.background + QStringLiteral(" with ") + *p.accent
            : QStringLiteral("Brevant's normal look");
        // The "default" tile is also marked when no colour is stored, unless the preset is
        // "custom". With an empty preset and no colours it is selected; with "custom" and no
        // colours it is not.
        row.selected = preset == p.id
            || (p.id == QLatin1StringView("default") && accent.isEmpty() && background.isEmpty()
                && preset != QLatin1StringView("custom"));
        tiles.append(row);
    }
    m_presets.setRows(tiles);

    // The first swatch has no key, so choosing it hands over the empty text that clears the
    // colour. It needs both an empty hex and the accent name "default" to be selected: another
    // accent name stored without a hex leaves it unmarked.
    QList<SwatchRow> accents{SwatchRow{.help = QStringLiteral("Your computer's accent color"),
                                    .selected = accent.isEmpty() && accentName == QLatin1StringView("default")}};
    for (const Palette::Swatch &s : Palette::accents())
        accents.append(SwatchRow{.key = s.hex, .title = s.name, .color = s.hex, .help = s.name, .selected = accent == s.hex});
    m_accents.setRows(accents);

    QList<SwatchRow> backgrounds{SwatchRow{.help = QStringLiteral("Brevant's normal background"), .selected = background.isEmpty()}};
    for (const Palette::Swatch &s : Palette::backgrounds())
        backgrounds.append(
            SwatchRow{.key = s.hex, .title = s.name, .color = s.hex, .help = s.name, .selected = background == s.hex});
    m_backgrounds.setRows(backgrounds);

    const QStringList hidden = hiddenPieces(settings() ? settings()->hiddenScreens() : QString());
    QList<ToggleRow> sidebar;
    for (Navigator::Screen screen : Navigator::allScreens()) {
        // These three screens get no toggle, so the pane offers no way to hide them.
        if (screen == Navigator::Screen::Today || screen == Navigator::Screen::Feedback
            || screen == Navigator::Screen::Settings)
            continue;
        const QString raw = Navigator::toString(screen);
        // The setting lists what is hidden while the toggle says what is shown, hence the
        // negation.
        sidebar.append(ToggleRow{.key = raw,
                                 .title = Navigator::title(screen),
                                 .symbol = Navigator::symbol(screen),
                                 .selected = !hidden.contains(raw)});
    }
    m_sidebar.setRows(sidebar);
    Q_EMIT changed();
}

bool AppearancePaneModel::themePickerEnabled() const
{
    // A stored background closes the choice of theme; a stored accent alone leaves it open.
    return backgroundHex().isEmpty();
}

bool AppearancePaneModel::hardToSee(const QString &accent, const QString &background)
{
    // With either colour empty there is no pair to compare, so no warning is given. The limit
    // itself passes: a ratio of 1.9 warns, 2.0 does not.
    return !accent.isEmpty() && !background.isEmpty() && Palette::contrast(accent, background) < 2.0;
}

QString AppearancePaneModel::contrastWarning() const
{
    return hardToSee(accentHex(), backgroundHex()) ? QStringLiteral("That accent is hard to see on that background.")
                                                   : QString();
}

void AppearancePaneModel::setAccentDraft(const QString &text)
{
    if (text == m_accentDraft)
        return;
    // The text is kept as typed, even while it isn't a colour yet; the preview and "Apply" work
    // out its normal form on their own.
    m_accentDraft = text;
    Q_EMIT draftsChanged();
}

void AppearancePaneModel::setBackgroundDraft(const QString &text)
{
    if (text == m_backgroundDraft)
        return;
    m_backgroundDraft = text;
    Q_EMIT draftsChanged();
}

QString AppearancePaneModel::accentPreview() const
{
    return hexOrEmpty(Palette::normalize(m_accentDraft));
}

QString AppearancePaneModel::backgroundPreview() const
{
    return hexOrEmpty(Palette::normalize(m_backgroundDraft));
}

bool AppearancePaneModel::accentApplyEnabled() const
{
    const auto hex = Palette::normalize(m_accentDraft);
    // The normalized form is compared, so typing the stored colour in another spelling does not
    // turn "Apply" on.
    return hex && *hex != accentHex();
}

bool AppearancePaneModel::backgroundApplyEnabled() const
{
    const auto hex = Palette::normalize(m_backgroundDraft);
    return hex && *hex != backgroundHex();
}

void AppearancePaneModel::setCustomizing(const QString &page)
{
    if (page == m_customizing)
        return;
    m_customizing = page;
    Q_EMIT customizingChanged();
}

void AppearancePaneModel::choosePreset(const QString &id)
{
    if (!settings())
        return;
    // An id that matches no preset runs through the loop and stores nothing.
    for (const Palette::Preset &p : Palette::presets()) {
        if (p.id != id)
            continue;
        settings()->setThemePreset(p.id);
        settings()->setAccentHex(hexOrEmpty(p.accent));
        settings()->setBackgroundHex(hexOrEmpty(p.background));
        // A preset without an accent must reset the accent name as well, or the default swatch
        // would stay unmarked after its hex was cleared.
        if (!p.accent)
            settings()->setAccent(QStringLiteral("default"));
        return;
    }
}

void AppearancePaneModel::chooseAccent(const QString &hex)
{
    if (!settings())
        return;
    settings()->setAccentHex(hex);
    if (hex.isEmpty())
        settings()->setAccent(QStringLiteral("default"));
    // A colour picked by hand ends the preset, so the tile chosen before loses its mark even if
    // the colour happens to be the one it had.
    settings()->setThemePreset(QStringLiteral("custom"));
}

void AppearancePaneModel::chooseBackground(const QString &hex)
{
    if (!settings())
        return;
    settings()->setBackgroundHex(hex);
    settings()->setThemePreset(QStringLiteral("custom"));
}

bool AppearancePaneModel::commitAccent()
{
    const auto hex = Palette::normalize(m_accentDraft);
    if (!hex || !settings())
        return false;
    // `hex` is a copy taken before anything is stored, so it stays valid when the change leads
    // `refresh` to overwrite the draft.
    settings()->setAccentHex(*hex);
    settings()->setThemePreset(QStringLiteral("custom"));
    // An unchanged colour stores nothing new, yet the field shows its stored form.
    setAccentDraft(*hex);
    return true;
}

bool AppearancePaneModel::commitBackground()
{
    const auto hex = Palette::normalize(m_backgroundDraft);
    if (!hex || !settings())
        return false;
    settings()->setBackgroundHex(*hex);
    settings()->setThemePreset(QStringLiteral("custom"));
    setBackgroundDraft(*hex);
    return true;
}

QString AppearancePaneModel::hiddenScreensAfter(const QString &storedText, const QString &screen, bool shown)
{
    QStringList pieces = hiddenPieces(storedText);
    // Taking the screen out first and adding it back only when hidden leaves it at most once. From
    // "b,a", hiding "c" gives "a,b,c" and showing "a" gives "b". Sorting makes the text the same
    // whatever order the toggles were used in.
    pieces.removeAll(screen);
    if (!shown)
        pieces.append(screen);
    pieces.removeDuplicates();
    std::sort(pieces.begin(), pieces.end());
    return pieces.join(QLatin1Char(','));
}

void AppearancePaneModel::setScreenShown(const QString &screen, bool shown)
{
    // Starts from the text stored now, not from the rows shown, so screens hidden elsewhere in the
    // meantime stay hidden.
    if (settings())
        settings()->setHiddenScreens(hiddenScreensAfter(settings()->hiddenScreens(), screen, shown));
}
