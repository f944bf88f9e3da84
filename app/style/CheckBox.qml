import QtQuick
import QtQuick.Templates as T
import Brevant

// A small rounded box that fills with the accent and shows a check mark (or a
// dash when partly checked).
T.CheckBox {
    id: control

    readonly property bool compact: font.pixelSize <= 11

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 2
    spacing: 6

    indicator: Rectangle {
        implicitWidth: control.compact ? 13 : 15
        implicitHeight: implicitWidth
        x: control.text ? (control.mirrored ? control.width - width - control.rightPadding : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: 4
        readonly property bool on: control.checkState !== Qt.Unchecked
        color: on ? BrevantColors.tint : control.palette.base
        border.width: on ? 0 : 1
        border.color: BrevantColors.controlBorder
        opacity: control.enabled ? 1 : 0.45

        Text {
            anchors.centerIn: parent
            visible: parent.on
            text: Symbols.ligature(control.checkState === Qt.PartiallyChecked ? "minus" : "checkmark")
            font.family: Symbols.fontFamily
            font.pixelSize: parent.width - 2
            font.weight: Font.Bold
            color: BrevantColors.onTint
            renderType: Text.QtRendering
        }
        FocusRing { control: control; controlRadius: 4 }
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
