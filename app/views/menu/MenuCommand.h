#pragma once

#include <QString>

// One entry of the menu bar: an item or, with an empty id, a separator.
struct MenuCommand {
    QString menu;     // "Brevant", "File", "View", "Go", "Help"
    QString id;       // what trigger() is given; empty for a separator
    QString title;
    QString shortcut; // a QKeySequence text, empty for none
    bool enabled = true;

    bool operator==(const MenuCommand &) const = default;
};
