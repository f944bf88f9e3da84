#pragma once

#include <QString>

// One entry of the menu bar: an item or, with an empty id, a separator.
struct MenuCommand {
    QString menu;     // "Brevant", "File", "View", "Go", "Help"
    QString id;       // what trigger() is given; empty for a separator
    QString title;
    QString shortcut; // a QKeySequence text, empty for none
    bool enabled = true;
    // Quit and the lock concern the whole program, not the main window's
    // screens: their keys also work from the Settings window and while a
    // sheet covers the main window.
    bool applicationWide = false;

    bool operator==(const MenuCommand &) const = default;
};
