/*
 * Turns hexadecimal colour text into channels, QColor values and WCAG figures, and holds the
 * ready-made colour lists. Text takes one path: normalize() accepts or refuses it, rgb() reads the
 * channels from its output, and luminance(), isDark(), mix() and color() build on rgb(), so a
 * single rule decides what counts as a colour. contrast() compares two luminances, while labelOn()
 * starts from a QColor and applies the same weights.
 */
#include "design/Palette.h"

#include "util/Blanks.h"

#include <algorithm>
#include <cmath>

namespace Palette {

namespace {

// Plain ASCII ranges, since QChar's own digit test also accepts digits of other scripts, which the
// base 16 parse in rgb() could not read.
bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// Undoes the sRGB gamma of one channel from 0 to 1. 10/255 is about 0.0392 and takes the straight
// part; 11/255 is about 0.0431 and goes through the power.
double linearised(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

std::optional<QString> normalize(const QString &text)
{
    // Line breaks are not blanks, so a value that ends in one is refused
    // rather than silently repaired.
    QString digits = Blanks::trimmed(text);
    if (digits.startsWith(QLatin1Char('#')))
        digits.remove(0, 1);
    // A second "#" fails here, so "##abc" is refused. Empty text passes the loop and is refused by
    // the length check below.
    for (const QChar c : digits) {
        if (!isHexDigit(c))
            return std::nullopt;
    }
    if (digits.size() == 3) {
        QString doubled;
        for (const QChar c : digits)
            doubled.append(c).append(c);
        digits = doubled;
    }
    if (digits.size() != 6)
        return std::nullopt;
    return QLatin1Char('#') + digits.toUpper();
}

std::optional<Rgb> rgb(const QString &text)
{
    const std::optional<QString> hex = normalize(text);
    if (!hex)
        return std::nullopt;
    // normalize() leaves exactly six hex digits after the "#", so the parse needs no error check.
    // "#F97316" has red 0xF9, giving 249 / 255 or about 0.976.
    const quint32 value = hex->mid(1).toUInt(nullptr, 16);
    return Rgb{((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
}

double luminance(const QString &text)
{
    const std::optional<Rgb> c = rgb(text);
    if (!c)
        return 1.0;
    return 0.2126 * linearised(c->red) + 0.7152 * linearised(c->green) + 0.0722 * linearised(c->blue);
}

bool isDark(const QString &text)
{
    return rgb(text).has_value() && luminance(text) < 0.2;
}

QColor labelOn(const QColor &fill)
{
    const double l = 0.2126 * linearised(fill.redF()) + 0.7152 * linearised(fill.greenF())
        + 0.0722 * linearised(fill.blueF());
    // White has luminance 1, hence the 1.05. The ratio is at least 3 while l is at most 0.30; the
    // yellow "#F5C518" has l near 0.59, a ratio near 1.6, and gets the dark label.
    const double againstWhite = 1.05 / (l + 0.05);
    return againstWhite >= 3.0 ? QColor(Qt::white) : QColor(0x1C, 0x1C, 0x1E);
}

std::optional<QColor> mix(const QString &a, const QString &b, double t)
{
    const std::optional<Rgb> from = rgb(a);
    const std::optional<Rgb> to = rgb(b);
    if (!from || !to)
        return std::nullopt;
    // Blends the stored channel values, not linearised ones. From 0.2 to 0.8 with t = 1.5 it gives
    // 1.1, which channel() pins to 1.
    const auto blend = [t](double x, double y) { return x + t * (y - x); };
    // Unclamped t may leave 0..1; QColor refuses such channels, so they are pinned there.
    const auto channel = [](double v) { return std::clamp(v, 0.0, 1.0); };
    return QColor::fromRgbF(float(channel(blend(from->red, to->red))), float(channel(blend(from->green, to->green))),
                            float(channel(blend(from->blue, to->blue))), 1.0f);
}

std::optional<QColor> color(const QString &text)
{
    const std::optional<Rgb> c = rgb(text);
    if (!c)
        return std::nullopt;
    return QColor::fromRgbF(float(c->red), float(c->green), float(c->blue), 1.0f);
}

const QList<Preset> &presets()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<Preset> list = [] {
        const auto two = [](const char *id, const char *name, const char *background, const char *accent) {
            return Preset{QString::fromLatin1(id), QString::fromLatin1(name), QString::fromLatin1(background),
                          QString::fromLatin1(accent)};
        };
        return QList<Preset>{
            Preset{QStringLiteral("default"), QStringLiteral("Brevant"), std::nullopt, std::nullopt},
            two("workshop", "Workshop", "#121110", "#F5C518"),
            two("ember", "Ember", "#15110E", "#F97316"),
            two("midnight", "Midnight", "#0E1726", "#38BDF8"),
            two("forest", "Forest", "#0F1A14", "#34D399"),
            two("grape", "Grape", "#17121F", "#C084FC"),
            two("paper", "Paper", "#F6F1E7", "#B4441C"),
            two("sky", "Sky", "#EEF5FB", "#1D6FD1"),
            two("blush", "Blush", "#FCF1F3", "#D23C68"),
            two("mono", "Mono", "#FFFFFF", "#111111"),
        };
    }();
    return list;
}

const QList<Swatch> &accents()
{
    static const QList<Swatch> list{
        {QStringLiteral("Blue"), QStringLiteral("#2F6FED")},   {QStringLiteral("Indigo"), QStringLiteral("#4F46E5")},
        {QStringLiteral("Purple"), QStringLiteral("#7C3AED")}, {QStringLiteral("Pink"), QStringLiteral("#DB2777")},
        {QStringLiteral("Red"), QStringLiteral("#DC2626")},    {QStringLiteral("Orange"), QStringLiteral("#EA580C")},
        {QStringLiteral("Yellow"), QStringLiteral("#F5C518")}, {QStringLiteral("Green"), QStringLiteral("#16A34A")},
        {QStringLiteral("Teal"), QStringLiteral("#0D9488")},   {QStringLiteral("Black"), QStringLiteral("#111111")},
    };
    return list;
}

const QList<Swatch> &backgrounds()
{
    static const QList<Swatch> list{
        {QStringLiteral("Light gray"), QStringLiteral("#F4F5F7")}, {QStringLiteral("White"), QStringLiteral("#FFFFFF")},
        {QStringLiteral("Cream"), QStringLiteral("#F6F1E7")},      {QStringLiteral("Mint"), QStringLiteral("#EEF7F2")},
        {QStringLiteral("Charcoal"), QStringLiteral("#26272C")},   {QStringLiteral("Dark"), QStringLiteral("#121316")},
        {QStringLiteral("Black"), QStringLiteral("#0A0A0A")},      {QStringLiteral("Navy"), QStringLiteral("#0E1726")},
    };
    return list;
}

double contrast(const QString &a, const QString &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Putting the larger luminance on top makes the argument order irrelevant. The 0.05 keeps the
    // divisor above zero: white against black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace Palette
