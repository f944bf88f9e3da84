#pragma once

#include "services/Settings.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The named accent colours and the one operation that sets the whole
// program's light or dark appearance. Qt 6.4 cannot switch the colour scheme,
// so "light" and "dark" install our own palettes (SystemColors) and "follow the
// system" asks the desktop portal, falling back to light when nobody answers.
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
// and installs the matching application palette.
void apply(Settings::Theme theme, const QString &backgroundHex);

// Whether the appearance applied last is dark (light before any apply).
bool isDark();

// Where "follow the system" looks: returns true when the desktop prefers dark.
// The default asks the desktop portal on the session bus; tests install their own.
void setSystemPrefersDark(std::function<bool()> source);
bool systemPrefersDark();

// Calls `callback` (while `context` lives) whenever the desktop's preference
// changes, so "follow the system" keeps following it.
void onSystemChange(QObject *context, std::function<void()> callback);

} // namespace Appearance
