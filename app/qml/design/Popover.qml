import QtQuick
import QtQuick.Controls
import Brevant

// A panel that opens below the item it belongs to (its parent), on the card
// surface, with an arrow on the edge that faces that item. Pressing the item
// again closes it rather than reopening it. Centred under that item, or, with
// `trailing`, flush with its right edge (for an item at the window's right).
Popup {
    id: popover
    property bool trailing: false
    // The middle of the item, in the popover's own coordinates.
    readonly property real anchorX: parent ? parent.width / 2 - x : width / 2
    y: parent ? parent.height + 6 : 0
    x: parent ? Math.round(trailing ? parent.width - width : (parent.width - width) / 2) : 0
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
    background: CardChrome {
        Rectangle {
            objectName: "popoverArrow"
            width: 12
            height: 12
            rotation: 45
            x: Math.round(popover.anchorX - width / 2)
            y: -width / 2
            color: BrevantColors.card
            border.color: BrevantColors.separator
            z: -1
        }
    }
}
