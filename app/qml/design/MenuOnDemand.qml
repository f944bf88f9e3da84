import QtQuick
import QtQuick.Controls

// A menu that is built the first time it opens rather than with its owner. A
// menu and its entries are dozens of items: a page whose every row has a
// context menu would otherwise build all of them before its first frame, for
// the one a student may open. Put it where the Menu would go; `menu` is the
// Menu's component, and popup() opens it at the pointer as Menu.popup() does.
Item {
    id: holder
    property Component menu: null
    // The menu once built; it stays for the owner's life.
    property Menu built: null

    function popup() {
        if (!holder.built && holder.menu)
            holder.built = holder.menu.createObject(holder, { parent: holder })
        if (holder.built)
            holder.built.popup()
    }
}
