import QtQuick
import QtQuick.Templates as T
import Brevant

// An overlay scroller: a thin rounded thumb that widens while hovered or dragged.
T.ScrollBar {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    padding: 2
    // Shown only while there is something to scroll. An idle bar is unseen
    // anyway, but left in place it would still lie over the edge of its view
    // and take the clicks and the hover meant for what lies beneath.
    visible: control.policy === T.ScrollBar.AlwaysOn
             || (control.policy === T.ScrollBar.AsNeeded && control.size < 1)
    minimumSize: orientation === Qt.Horizontal ? height / width : width / height

    contentItem: Rectangle {
        readonly property bool wide: control.hovered || control.pressed
        implicitWidth: control.interactive ? (wide ? 8 : 6) : 4
        implicitHeight: control.interactive ? (wide ? 8 : 6) : 4
        radius: width / 2
        color: Qt.rgba(control.palette.windowText.r, control.palette.windowText.g, control.palette.windowText.b,
                       control.pressed ? 0.55 : 0.38)
        opacity: 0

        states: State {
            name: "active"
            when: control.policy === T.ScrollBar.AlwaysOn || (control.active && control.size < 1.0)
            PropertyChanges { control.contentItem.opacity: 1 }
        }
        transitions: Transition {
            from: "active"
            SequentialAnimation {
                PauseAnimation { duration: 800 }
                NumberAnimation { target: control.contentItem; property: "opacity"; to: 0; duration: Motion.standard }
            }
        }
    }
}
