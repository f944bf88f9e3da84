import QtQuick
import QtQuick.Controls
import Brevant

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

    function build() {
        if (!holder.built && holder.menu)
            holder.built = holder.menu.createObject(holder, { parent: holder })
        return holder.built !== null
    }

    function popup() {
        if (holder.build())
            holder.built.popup()
    }

    // Opens the menu from the keyboard, under the top left of `item` (the
    // pointer may be anywhere), with its first entry current so that Return
    // takes it at once.
    function popupUnder(item) {
        if (!holder.build())
            return
        holder.built.popup(item, Spacing.small, Math.min(item.height, 28))
        holder.built.currentIndex = 0
    }

    // The context menu key of a desktop, or Shift+F10 where a keyboard has
    // none: opens the menu under `item` and takes the key. Other keys go on.
    function contextKey(event, item) {
        const shiftF10 = event.key === Qt.Key_F10 && event.modifiers === Qt.ShiftModifier
        if (event.key !== Qt.Key_Menu && !shiftF10) {
            event.accepted = false
            return
        }
        event.accepted = true
        holder.popupUnder(item)
    }
}
