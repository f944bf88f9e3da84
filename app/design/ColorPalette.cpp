/*
 * Passes each call from QML on to the Palette function of the same name, turning an empty optional
 * into a variant that holds nullptr, which scripts can compare with null.
 */
#include "design/ColorPalette.h"

#include "design/Palette.h"

#include <QVariantList>

QVariant ColorPalette::normalize(const QString &text) const
{
    const std::optional<QString> hex = Palette::normalize(text);
    return hex ? QVariant(*hex) : QVariant::fromValue(nullptr);
}

QVariant ColorPalette::rgb(const QString &text) const
{
    const std::optional<Palette::Rgb> c = Palette::rgb(text);
    // The order in the list is the contract with scripts: index 0 is red, 1 green and 2 blue.
    return c ? QVariant(QVariantList{c->red, c->green, c->blue}) : QVariant::fromValue(nullptr);
}

double ColorPalette::luminance(const QString &text) const
{
    return Palette::luminance(text);
}

bool ColorPalette::isDark(const QString &text) const
{
    return Palette::isDark(text);
}

QVariant ColorPalette::mix(const QString &a, const QString &b, double t) const
{
    const std::optional<QColor> c = Palette::mix(a, b, t);
    return c ? QVariant(*c) : QVariant::fromValue(nullptr);
}

QVariant ColorPalette::color(const QString &text) const
{
    const std::optional<QColor> c = Palette::color(text);
    return c ? QVariant(*c) : QVariant::fromValue(nullptr);
}
