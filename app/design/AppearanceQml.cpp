/*
 * Picks the accent's shade by the installed application palette, not by the stored settings.
 */
#include "design/AppearanceQml.h"

#include "design/Appearance.h"

QVariant AppearanceQml::accent(const QString &id) const
{
    const std::optional<QColor> color = Appearance::accent(id, Appearance::paletteIsDark());
    return color ? QVariant(*color) : QVariant::fromValue(nullptr);
}
