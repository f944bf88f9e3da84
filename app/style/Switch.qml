import QtQuick
import QtQuick.Templates as T
import Brevant

// A capsule track that fills with the accent when on, its knob sliding across.
T.Switch {
    id: control

    readonly property bool compact: font.pixelSize <= 11

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 2
    spacing: 8

    indicator: Rectangle {
        implicitWidth: control.compact ? 26 : 32
        implicitHeight: control.compact ? 15 : 19
        x: control.text ? (control.mirrored ? control.width - width - control.rightPadding : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: height / 2
        color: control.checked ? BrevantColors.tint : Qt.rgba(control.palette.buttonText.r, control.palette.buttonText.g,
                                                              control.palette.buttonText.b, 0.16)
        opacity: control.enabled ? 1 : 0.45
        Behavior on color { ColorAnimation { duration: Motion.quick } }

        Rectangle {
            width: parent.height - 2
            height: width
            radius: width / 2
            y: 1
            x: control.checked ? parent.width - width - 1 : 1
            color: control.down ? "#EDEDED" : "white"
            border.width: 1
            border.color: Qt.rgba(0, 0, 0, 0.1)
            Behavior on x { NumberAnimation { duration: Motion.quick; easing: Motion.quickEasing } }
        }
        FocusRing { control: control; controlRadius: parent.radius }
    }

    contentItem: Text {
        leftPadding: control.indicator && !control.mirrored ? control.indicator.width + control.spacing : 0
        rightPadding: control.indicator && control.mirrored ? control.indicator.width + control.spacing : 0
        text: control.text
        font: control.font
        color: control.palette.windowText
        opacity: control.enabled ? 1 : 0.45
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
}
