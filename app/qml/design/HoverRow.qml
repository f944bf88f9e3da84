import QtQuick
import Brevant

// A list row that highlights under the pointer. The whole padded row takes the
// hover and the clicks, blank space between its items included.
Item {
    id: row
    default property alias content: holder.data
    readonly property bool hovering: hover.hovered
    signal clicked()

    implicitWidth: holder.childrenRect.width + 16
    implicitHeight: holder.childrenRect.height + 14

    Rectangle {
        anchors.fill: parent
        radius: 9
        color: BrevantColors.quaternaryLabel
        opacity: row.hovering ? 0.5 : 0

        Behavior on opacity {
            NumberAnimation { duration: Motion.quick; easing: Motion.quickEasing }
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
