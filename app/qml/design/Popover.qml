import QtQuick
import QtQuick.Controls
import Brevant

// A panel that opens below the item it belongs to (its parent), on the card
// surface, with an arrow on the edge that faces that item. A click on the item
// calls toggle(): clicking it again closes it rather than reopening it, and
// Escape closes it. Centred under that item, or, with `trailing`, flush with
// its right edge (for an item at the window's right). It always lies inside
// the window: where it would run past a side it slides back in (the arrow
// still points at the item), and where there is no room below it opens above
// the item instead.
Popup {
    id: popover
    property bool trailing: false
    // Opens above the item; decided each time it opens.
    property bool above: false
    // The middle of the item, in the popover's own coordinates, kept clear of
    // the rounded corners. `x` is where the popover really lies once kept inside.
    readonly property real anchorX: Math.max(16, Math.min(width - 16, parent ? parent.width / 2 - x : width / 2))
    readonly property int gap: 6
    y: parent ? (above ? -height - gap : parent.height + gap) : 0
    x: parent ? Math.round(trailing ? parent.width - width : (parent.width - width) / 2) : 0
    // How close it may come to the window's edges.
    margins: Spacing.small
    padding: 0
    // Takes the keyboard when it opens, so Escape reaches it.
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

    // What a click on its item does: opens it, or closes it when it is open.
    // The second click of a double-click is no click of its own: the first one
    // opened or closed it, and it stays so. A button whose double-click is
    // heard reports that double-click in place of the second click; should a
    // click still follow it, it is passed over. Each press starts afresh.
    function toggle() {
        if (secondClick)
            secondClick = false
        else
            visible ? close() : open()
    }
    property bool secondClick: false
    Connections {
        target: popover.parent
        ignoreUnknownSignals: true
        function onPressed() { popover.secondClick = false }
        // The second press put the keyboard on the item: the open popover
        // takes it back, so that Escape still closes it.
        function onDoubleClicked() {
            popover.secondClick = true
            if (popover.visible)
                popover.forceActiveFocus()
        }
    }

    // Closed, it hands the keyboard back to the control it opened from with
    // that control's focus outline, as a sheet does.
    property FocusReturn focusReturn: FocusReturn { window: popover.parent }
    onClosed: focusReturn.restore()
    onAboutToShow: {
        focusReturn.remember()
        const window = parent ? parent.Window.window : null
        if (!window) {
            above = false
            return
        }
        const top = parent.mapToItem(null, 0, 0).y
        const roomBelow = window.height - top - parent.height - gap - margins
        const roomAbove = top - gap - margins
        above = implicitHeight > roomBelow && roomAbove > roomBelow
    }

    background: CardChrome {
        Rectangle {
            objectName: "popoverArrow"
            width: 12
            height: 12
            rotation: 45
            x: Math.round(popover.anchorX - width / 2)
            y: popover.above ? parent.height - width / 2 : -width / 2
            color: BrevantColors.card
            border.color: BrevantColors.separator
            z: -1
        }
    }
}
