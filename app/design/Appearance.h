#pragma once

#include "services/Settings.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

// The named accent colours and the one operation that sets the whole
// program's light or dark appearance. Qt 6.4 cannot switch the colour scheme,
// so "light" and "dark" install our own palettes (SystemColors) and "follow the
// system" takes the desktop's preference from whoever applies it.
namespace Appearance {

struct Accent {
    QString id;
    QString name;
    // The system colour name ("blue"); empty for the default accent.
    QString colorName;
};

// The accents in their fixed order, "default" first.
const QList<Accent> &accents();

// The colour of the accent `id` (exact, case-sensitive) for the appearance;
// nullopt for "default" and for identifiers the list does not hold.
std::optional<QColor> accent(const QString &id, bool dark = false);

enum class Mode { light, dark, system };

// What the theme and custom background ask for: any non-empty background
// decides by its darkness (an invalid one counts as light) and overrides the
// theme; else the theme's own mode.
Mode resolve(Settings::Theme theme, const QString &backgroundHex);

// Sets the application's appearance from `theme` and the custom background,
// following `systemPrefersDark` when they leave it to the desktop, and installs
// the matching application palette; true when that appearance is dark. The
// caller keeps the answer: nothing here remembers it.
bool apply(Settings::Theme theme, const QString &backgroundHex, bool systemPrefersDark);

// Whether the application's palette is a dark one: what every window draws
// with, whoever applied it last. False without a GUI application.
bool paletteIsDark();

} // namespace Appearance
