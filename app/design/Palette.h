#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// Colours written as hexadecimal text ("#" and six digits: red, green, blue),
// as the appearance settings store them. Pure functions; bad text never fails
// loudly but reads as "no colour".
namespace Palette {

// Red, green and blue, each from 0 to 1.
struct Rgb {
    double red = 0;
    double green = 0;
    double blue = 0;

    bool operator==(const Rgb &) const = default;
};

// One ready-made colour theme. A missing background means the system page
// colour; a missing accent the named default accent.
struct Preset {
    QString id;
    QString name;
    std::optional<QString> background;
    std::optional<QString> accent;

    bool operator==(const Preset &) const = default;
};

// One colour swatch of the appearance pane; its hex text identifies it.
struct Swatch {
    QString name;
    QString hex;

    bool operator==(const Swatch &) const = default;
};

// The ten theme presets in display order: the normal look first, then nine
// two-tone themes that set a background and an accent together.
const QList<Preset> &presets();
// The accent and background swatches in display order, hex texts upper case
// as normalize() writes them, so a stored colour compares as plain text.
const QList<Swatch> &accents();
const QList<Swatch> &backgrounds();

// The WCAG contrast ratio of the two colours (1 to 21); text that is not a
// colour counts as luminance 1.
double contrast(const QString &a, const QString &b);

// "#RRGGBB" in upper case, or nullopt. Blanks (Unicode space separators and
// tabs) around the text are ignored, line breaks are not; one leading "#" is
// optional and three digits double up ("abc" is "#AABBCC").
std::optional<QString> normalize(const QString &text);

// The channels of the colour, or nullopt when `normalize` gives none.
std::optional<Rgb> rgb(const QString &text);

// The WCAG 2.0 relative luminance from 0 to 1; text that is not a colour gives 1.
double luminance(const QString &text);

// True when the luminance is below 0.2; text that is not a colour is never dark.
bool isDark(const QString &text);

// The colour of a label drawn on a filled surface (a prominent button, a
// selected row, a badge on the accent): white while white keeps a 3:1 contrast
// with the fill (the least a bold label or a symbol needs), as on blue, red or
// purple; near-black on lighter fills such as yellow, orange or mint, where
// white hardly reads. Transparency is ignored.
QColor labelOn(const QColor &fill);

// The linear blend from `a` (t = 0) to `b` (t = 1), t unclamped, opaque; nullopt
// when either text is not a colour.
std::optional<QColor> mix(const QString &a, const QString &b, double t);

// The opaque colour of the text, or nullopt.
std::optional<QColor> color(const QString &text);

} // namespace Palette
