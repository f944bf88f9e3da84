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
        if (!holder.built && holder.menu) {
            holder.built = holder.menu.createObject(holder, { parent: holder })
            if (holder.built) {
                const keeper = focusReturn.createObject(holder.built, { window: holder })
                holder.built.aboutToShow.connect(keeper.remember)
                holder.built.closed.connect(keeper.restore)
            }
        }
        return holder.built !== null
    }

    // Closed, it hands the keyboard back to the control it opened from with
    // that control's focus outline, as a popover does: a goal picked from the
    // keyboard left its button without the outline. Made with the menu, not
    // with every row that might open one.
    Component {
        id: focusReturn
        FocusReturn {}
    }

    function popup() {
        if (holder.build())
            holder.built.popup()
    }

    // Opens the menu from the keyboard just under `item`, at its left (the
    // pointer may be anywhere), so that what `item` shows stays in sight, with
    // its first entry current so that Return takes it at once.
    function popupUnder(item) {
        if (!holder.build())
            return
        const menu = holder.built
        menu.popup(item, Spacing.small, item.height)
        // At the foot of the window there is no room under it, and the menu
        // is moved up over it: above it then.
        const top = menu.contentItem.mapToItem(item, 0, 0).y
        if (top < item.height && menu.height > 0)
            menu.y = -menu.height
        menu.currentIndex = 0
    }

    // The context menu key of a desktop, or Shift+F10 where a keyboard has
    // none: opens the menu under `item` and takes the key. Other keys go on.
    // `item` is what the menu must leave in sight: the focused row, or the
    // line of a card that names it.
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
