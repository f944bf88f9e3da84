#pragma once

#include "models/Models.h"

#include <QColor>
#include <QPalette>
#include <QString>

#include <optional>

// The system colours the views draw with, in a light and a dark set. Qt 6.4
// cannot switch the desktop's colour scheme for us, so the program owns both
// sets and installs one as the application palette.
namespace SystemColors {

// One appearance's colours.
struct Scheme {
    bool dark = false;
    QColor window;              // window chrome, sidebar
    QColor underPageBackground; // behind page content
    QColor controlBackground;   // card fill
    QColor separator;
    QColor label;               // primary text
    QColor secondaryLabel;
    QColor tertiaryLabel;
    QColor quaternaryLabel;
    QColor accent;              // the system accent when no accent is chosen
};

const Scheme &light();
const Scheme &dark();
const Scheme &scheme(bool dark);

// The named system colour for the appearance: blue, purple, green, orange,
// teal, pink, indigo, brown, red, yellow, mint, cyan and gray (the course tints
// and the named accents). nullopt for any other name.
std::optional<QColor> named(const QString &name, bool dark);
// The system colour of a course tint for the appearance.
QColor tint(::Tint tint, bool dark);

// The application palette of a scheme, for Qt Quick Controls and widgets.
QPalette palette(const Scheme &scheme);

} // namespace SystemColors
