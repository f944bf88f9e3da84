import QtQuick
import QtQuick.Templates as T

// A thin capsule track filled from the leading edge in the highlight colour (the
// accent unless a view sets `palette.highlight`, as a tinted card does). An
// indeterminate bar sweeps a short segment across the track instead.
T.ProgressBar {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    contentItem: Item {
        implicitWidth: 160
        implicitHeight: 6
        clip: control.indeterminate

        Rectangle {
            objectName: "progressFill"
            // 0..1 across the track while indeterminate.
            property real sweep
            width: control.indeterminate ? parent.width * 0.3 : control.position * parent.width
            height: parent.height
            x: control.indeterminate ? -width + sweep * (parent.width + width)
                                     : control.mirrored ? parent.width - width : 0
            radius: height / 2
            color: control.palette.highlight
            visible: control.indeterminate || control.position > 0

            NumberAnimation on sweep {
                from: 0
                to: 1
                duration: 1200
                loops: Animation.Infinite
                running: control.indeterminate && control.visible
            }
        }
    }

    background: Rectangle {
        implicitWidth: 160
        implicitHeight: 6
        radius: height / 2
        color: Qt.rgba(control.palette.windowText.r, control.palette.windowText.g, control.palette.windowText.b, 0.12)
    }
}
