#include "design/Palette.h"

#include <algorithm>
#include <cmath>

namespace Palette {

namespace {

// Spaces of any kind and tabs count as blanks; line breaks do not, so a value
// that ends in one is refused rather than silently repaired.
bool isBlank(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

double linearised(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

std::optional<QString> normalize(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    QString digits = text.mid(begin, end - begin);
    if (digits.startsWith(QLatin1Char('#')))
        digits.remove(0, 1);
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

std::optional<QColor> mix(const QString &a, const QString &b, double t)
{
    const std::optional<Rgb> from = rgb(a);
    const std::optional<Rgb> to = rgb(b);
    if (!from || !to)
        return std::nullopt;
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

} // namespace Palette
