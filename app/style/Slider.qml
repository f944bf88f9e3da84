import QtQuick
import QtQuick.Templates as T
import Brevant

// A thin track filled with the accent up to a round white knob.
T.Slider {
    id: control

    readonly property bool compact: font.pixelSize <= 11

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitHandleWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitHandleHeight + topPadding + bottomPadding)
    padding: 4

    handle: Rectangle {
        x: control.leftPadding + (control.horizontal ? control.visualPosition * (control.availableWidth - width) : (control.availableWidth - width) / 2)
        y: control.topPadding + (control.horizontal ? (control.availableHeight - height) / 2 : control.visualPosition * (control.availableHeight - height))
        implicitWidth: control.compact ? 14 : 18
        implicitHeight: implicitWidth
        radius: width / 2
        color: control.pressed ? "#EDEDED" : "white"
        border.width: 1
        border.color: Qt.rgba(0, 0, 0, 0.16)
        FocusRing { control: control; controlRadius: parent.radius }
    }

    background: Rectangle {
        x: control.leftPadding + (control.horizontal ? 0 : (control.availableWidth - width) / 2)
        y: control.topPadding + (control.horizontal ? (control.availableHeight - height) / 2 : 0)
        implicitWidth: control.horizontal ? 180 : 4
        implicitHeight: control.horizontal ? 4 : 180
        width: control.horizontal ? control.availableWidth : implicitWidth
        height: control.horizontal ? implicitHeight : control.availableHeight
        radius: 2
        color: Qt.rgba(control.palette.windowText.r, control.palette.windowText.g, control.palette.windowText.b, 0.15)
        scale: control.horizontal && control.mirrored ? -1 : 1
        opacity: control.enabled ? 1 : 0.45

        Rectangle {
            y: control.horizontal ? 0 : control.visualPosition * parent.height
            width: control.horizontal ? control.position * parent.width : 4
            height: control.horizontal ? 4 : control.position * parent.height
            radius: 2
            color: BrevantColors.tint
        }
    }
}
