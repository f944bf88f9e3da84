import QtQuick
import Brevant

// A list row that highlights under the pointer. The whole padded row takes the
// hover and the clicks, blank space between its items included. The highlight
// is made the first time the pointer comes: a list builds many rows, and most
// are never hovered.
Item {
    id: row
    default property alias content: holder.data
    readonly property bool hovering: hover.hovered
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
