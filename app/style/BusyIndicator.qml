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

            // Each spoke sits at the top of a square as large as the wheel,
            // the square turned about the wheel's centre to the spoke's hour.
            Repeater {
                model: 12
                delegate: Item {
                    required property int index
                    anchors.fill: parent
                    rotation: index * 30
                    // The spoke at twelve o'clock leads; the ones behind it trail off.
                    opacity: 0.15 + 0.75 * (index / 11)
                    Rectangle {
                        x: (parent.width - width) / 2
                        y: 0
                        width: Math.max(1.5, parent.width * 0.09)
                        height: parent.height * 0.28
                        radius: width / 2
                        antialiasing: true
                        color: control.palette.windowText
                    }
                }
            }
        }
    }
}
