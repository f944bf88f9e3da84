#pragma once

#include "appearance/ColorSchemePreference.h"
#include "design/ViewTint.h"
#include "services/Settings.h"

#include <QColor>
#include <QJSValue>
#include <QJSEngine>
#include <QQmlEngine>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The colours every view draws with, derived from the four appearance settings
// (accent, accent colour, page colour, theme) and the light or dark appearance.
// It re-derives whenever one of those settings changes, so every window
// recolours at once, and re-applies the appearance when the theme or the page
// colour changes (a custom page colour decides between light and dark).
class BrevantColors : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The accent of controls and highlights; the system accent when none is chosen.
    Q_PROPERTY(QColor tint READ tint NOTIFY changed)
    // False when no accent is chosen and the system accent shows.
    Q_PROPERTY(bool hasTint READ hasTint NOTIFY changed)
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    // The custom page colour when set, else the system under-page colour.
    Q_PROPERTY(QColor pageBackground READ pageBackground NOTIFY changed)
    Q_PROPERTY(bool hasCustomBackground READ hasCustomBackground NOTIFY changed)
    // The custom card fill when a page colour is set, else the control-background colour.
    Q_PROPERTY(QColor card READ card NOTIFY changed)
    Q_PROPERTY(QColor window READ window NOTIFY changed)
    Q_PROPERTY(QColor separator READ separator NOTIFY changed)
    Q_PROPERTY(QColor label READ label NOTIFY changed)
    Q_PROPERTY(QColor secondaryLabel READ secondaryLabel NOTIFY changed)
    Q_PROPERTY(QColor tertiaryLabel READ tertiaryLabel NOTIFY changed)
    Q_PROPERTY(QColor quaternaryLabel READ quaternaryLabel NOTIFY changed)
    // The label colour on a surface filled with the tint (see Palette::labelOn).
    Q_PROPERTY(QColor onTint READ onTint NOTIFY changed)
    // The one-pixel edge of bordered buttons, fields and pickers.
    Q_PROPERTY(QColor controlBorder READ controlBorder NOTIFY changed)
    // The colour of every tint for the current appearance, indexed by its
    // value: `BrevantColors.tints[Tint.Green]`. A binding that reads it is
    // re-run when the appearance changes, as a call to tintColor() would not be.
    // It is a script array made once per appearance, shared by every binding
    // (so read only): a list of colours would be converted again in each
    // binding that reads it, and a page has dozens.
    Q_PROPERTY(QJSValue tints READ tints NOTIFY changed)
public:
    // What the settings make of the colours; each nullopt means "the system colour".
    struct Derived {
        std::optional<QColor> tint;
        std::optional<QColor> background;
        std::optional<QColor> card;
    };

    // A valid accent colour wins over the named accent; a page colour gives the
    // card fill: lifted 6 % towards white on a dark page, 70 % on a light one.
    static Derived derive(const QString &accent, const QString &accentHex, const QString &backgroundHex, bool dark);

    // Reads `settings` and, for "follow the system", `scheme` (neither owned; both
    // must outlive this object) and applies the stored theme, as a window does
    // when shown; it applies again whenever the desktop's preference changes.
    BrevantColors(Settings &settings, ColorSchemePreference &scheme, QObject *parent = nullptr);
    // QML's one instance per engine, on the program's settings and colour scheme.
    static BrevantColors *create(QQmlEngine *, QJSEngine *);

    QColor tint() const;
    bool hasTint() const { return m_derived.tint.has_value(); }
    bool dark() const { return m_dark; }
    QColor pageBackground() const;
    bool hasCustomBackground() const { return m_derived.background.has_value(); }
    QColor card() const;
    QColor window() const;
    QColor separator() const;
    QColor label() const;
    QColor secondaryLabel() const;
    QColor tertiaryLabel() const;
    QColor quaternaryLabel() const;
    QColor onTint() const;
    QColor controlBorder() const;
    // Undefined while no script engine has seen this object.
    QJSValue tints() const;

    // The colour of a tint for the current appearance: a course tint's system
    // colour, the label colours for Label and SecondaryLabel, transparent for None.
    QColor tintColor(ViewTint::Value tint) const;
    // The label colour on a surface of that fill (see Palette::labelOn).
    Q_INVOKABLE QColor labelOn(const QColor &fill) const;

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Applies the stored theme and page colour (and the desktop's preference,
    // when they follow it) to the whole application, then re-derives.
    void applyTheme();
    // Derives the colours from the settings for the appearance in m_dark.
    void refresh();

    Settings &m_settings;
    ColorSchemePreference &m_scheme;
    Derived m_derived;
    // tintColor() of each tint, in the order of their values, made on the
    // first read after each change.
    mutable QJSValue m_tints;
    // The appearance this object applied last, or the palette's when another
    // object has applied one since.
    bool m_dark = false;
};
