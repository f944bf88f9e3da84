import QtQuick
import QtQuick.Templates as T
import Brevant

// The desktop's spinning wheel: twelve spokes, darkest at the head, the wheel
// stepping one spoke at a time while running and fading out when stopped. The
// spokes take the text colour, so the wheel reads on any surface that sets it.
T.BusyIndicator {
    id: control

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 0

    contentItem: Item {
        objectName: "busyWheel"
        implicitWidth: 20
        implicitHeight: 20
        opacity: control.running ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: Motion.quick } }

        Item {
            id: wheel
            // Counts 0..12 once a second; the wheel turns a whole spoke at a time.
            property real step
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height)
            height: width
            rotation: Math.floor(step) * 30

            NumberAnimation on step {
                from: 0
                to: 12
                duration: 1000
                loops: Animation.Infinite
                running: control.running && control.visible
            }

            Repeater {
                model: 12
                delegate: Rectangle {
                    id: spoke
                    required property int index
                    x: (wheel.width - width) / 2
                    y: 0
                    width: Math.max(1.5, wheel.width * 0.09)
                    height: wheel.height * 0.28
                    radius: width / 2
                    antialiasing: true
                    color: control.palette.windowText
                    // The spoke at twelve o'clock leads; the ones behind it trail off.
                    opacity: 0.15 + 0.75 * (index / 11)
                    transform: Rotation {
                        origin.x: spoke.width / 2
                        origin.y: wheel.height / 2
                        angle: spoke.index * 30
                    }
                }
            }
        }
    }
}
