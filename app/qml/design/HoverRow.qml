import QtQuick
import Brevant

// A list row that highlights under the pointer. The whole padded row takes the
// hover and the clicks, blank space between its items included. The highlight
// is made the first time the pointer comes: a list builds many rows, and most
// are never hovered.
//
// A row that acts on a click or has a context menu sets `activeFocusOnTab`:
// it is then a Tab stop with the focus outline, Return or Space act as the
// click, and the context menu key (or Shift+F10) opens `contextMenu`.
Item {
    id: row
    default property alias content: holder.data
    readonly property bool hovering: hover.hovered
    property MenuOnDemand contextMenu: null
    signal clicked()

    implicitWidth: holder.childrenRect.width + 16
    implicitHeight: holder.childrenRect.height + 14

    property Item highlight: null
    onHoveringChanged: {
        if (hovering && highlight === null) {
            highlight = Qt.createComponent("RowHighlight.qml").createObject(row)
            highlight.opacity = Qt.binding(() => row.hovering ? 0.5 : 0)
        }
    }
    // Made the first time the keyboard comes, as the highlight is.
    property Item focusRing: null
    onActiveFocusChanged: {
        if (activeFocus && focusRing === null) {
            focusRing = Qt.createComponent("RowFocusRing.qml").createObject(row)
            focusRing.visible = Qt.binding(() => row.activeFocus)
        }
    }

    // Only keys meant for the row itself: a control inside it (a goal menu,
    // a check box) passes on the keys it leaves.
    Keys.onPressed: event => {
        const plain = event.modifiers === Qt.NoModifier || event.modifiers === Qt.KeypadModifier
        const click = plain && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)
        if (!row.activeFocus) {
            event.accepted = false
        } else if (click) {
            event.accepted = true
            row.clicked()
        } else if (row.contextMenu) {
            row.contextMenu.contextKey(event, row)
        } else {
            event.accepted = false
        }
    }

    Item {
        id: holder
        x: 8
        y: 7
        width: row.width - 16
        height: row.height - 14
    }

    HoverHandler {
        id: hover
    }

    TapHandler {
        onTapped: row.clicked()
    }
}
