import QtQuick
import Brevant

// The highlight of a hovered HoverRow, under the row's content; it fades with
// the row's hover.
Rectangle {
    anchors.fill: parent
    z: -1
    radius: 9
    color: BrevantColors.quaternaryLabel
    opacity: 0

    Behavior on opacity {
        NumberAnimation { duration: Motion.quick; easing: Motion.quickEasing }
    }
}
