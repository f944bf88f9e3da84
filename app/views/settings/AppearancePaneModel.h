#pragma once

#include "PaneRows.h"
#include "views/ViewModel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The Appearance pane: theme tiles, accent and background swatches and hex
// fields with the contrast warning, the section editors and the sidebar
// toggles. It only reads and writes the appearance settings; the window's
// colours follow those settings by themselves. Every list and flag follows
// the stored settings, whoever changes them.
class AppearancePaneModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // The theme buttons.
    Q_PROPERTY(OptionList *themes READ themes CONSTANT)
    Q_PROPERTY(ThemeTileList *presets READ presets CONSTANT)
    Q_PROPERTY(SwatchList *accents READ accents CONSTANT)
    Q_PROPERTY(SwatchList *backgrounds READ backgrounds CONSTANT)
    Q_PROPERTY(ToggleList *sidebar READ sidebar CONSTANT)
    Q_PROPERTY(PageChoiceList *pages READ pages CONSTANT)
    Q_PROPERTY(bool themePickerEnabled READ themePickerEnabled NOTIFY changed)
    Q_PROPERTY(QString contrastWarning READ contrastWarning NOTIFY changed)
    Q_PROPERTY(QString accentDraft READ accentDraft WRITE setAccentDraft NOTIFY draftsChanged)
    Q_PROPERTY(QString backgroundDraft READ backgroundDraft WRITE setBackgroundDraft NOTIFY draftsChanged)
    Q_PROPERTY(QString accentPreview READ accentPreview NOTIFY draftsChanged)
    Q_PROPERTY(QString backgroundPreview READ backgroundPreview NOTIFY draftsChanged)
    Q_PROPERTY(bool accentApplyEnabled READ accentApplyEnabled NOTIFY draftsChanged)
    Q_PROPERTY(bool backgroundApplyEnabled READ backgroundApplyEnabled NOTIFY draftsChanged)
    // The page whose section editor is open ("today", "dashboard", "course"); empty when none.
    Q_PROPERTY(QString customizing READ customizing WRITE setCustomizing NOTIFY customizingChanged)

public:
    explicit AppearancePaneModel(QObject *parent = nullptr);
    OptionList *themes() { return &m_themes; }

    ThemeTileList *presets() { return &m_presets; }
    SwatchList *accents() { return &m_accents; }
    SwatchList *backgrounds() { return &m_backgrounds; }
    ToggleList *sidebar() { return &m_sidebar; }
    PageChoiceList *pages() { return &m_pages; }

    bool themePickerEnabled() const;
    // "That accent is hard to see on that background." while both custom
    // colours are set and their contrast ratio is below 2; else empty.
    QString contrastWarning() const;
    static bool hardToSee(const QString &accentHex, const QString &backgroundHex);

    QString accentDraft() const { return m_accentDraft; }
    void setAccentDraft(const QString &text);
    QString backgroundDraft() const { return m_backgroundDraft; }
    void setBackgroundDraft(const QString &text);
    // The draft's colour while it reads as one; empty otherwise.
    QString accentPreview() const;
    QString backgroundPreview() const;
    // "Apply" works for a draft that reads as a colour other than the stored one.
    bool accentApplyEnabled() const;
    bool backgroundApplyEnabled() const;

    QString customizing() const { return m_customizing; }
    void setCustomizing(const QString &page);

    // A theme tile: its colours (none clears them) and id; the theme stays.
    Q_INVOKABLE void choosePreset(const QString &id);
    // A swatch; the empty text is the row's default swatch.
    Q_INVOKABLE void chooseAccent(const QString &hex);
    Q_INVOKABLE void chooseBackground(const QString &hex);
    // Return in a hex field or "Apply": stores the draft's colour when it reads
    // as one (an unchanged colour too); false, storing nothing, otherwise.
    Q_INVOKABLE bool commitAccent();
    Q_INVOKABLE bool commitBackground();
    // A sidebar toggle: shows or hides the screen of that raw value.
    Q_INVOKABLE void setScreenShown(const QString &screen, bool shown);

    // The hidden-screens text after showing or hiding `screen`: the non-empty
    // pieces, unknown ones kept, sorted and joined with ",".
    static QString hiddenScreensAfter(const QString &stored, const QString &screen, bool shown);

Q_SIGNALS:
    void changed();
    void draftsChanged();
    void customizingChanged();

protected:
    void refresh() override;

private:
    QString accentHex() const;
    QString backgroundHex() const;
    void rebuild();

    ThemeTileList m_presets;
    SwatchList m_accents;
    SwatchList m_backgrounds;
    ToggleList m_sidebar;
    PageChoiceList m_pages;
    QString m_accentDraft;
    QString m_backgroundDraft;
    // The stored colours the drafts last took over.
    QString m_seenAccentHex;
    QString m_seenBackgroundHex;
    QString m_customizing;
    OptionList m_themes;
};
