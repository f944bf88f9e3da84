import QtQuick
import QtQuick.Templates as T
import Brevant

// A rounded number field with a stepper of two small arrows at its right.
T.SpinBox {
    id: control

    readonly property bool compact: font.pixelSize <= 11

    // Whole pixels, so the one-pixel border lands on pixels of its own.
    implicitWidth: Math.ceil(Math.max(implicitBackgroundWidth + leftInset + rightInset,
                                      contentItem.implicitWidth + leftPadding + rightPadding))
    implicitHeight: Math.ceil(Math.max(implicitBackgroundHeight + topInset + bottomInset,
                                       implicitContentHeight + topPadding + bottomPadding))

    leftPadding: 8
    rightPadding: 8 + up.indicator.width
    topPadding: compact ? 3 : 5
    bottomPadding: compact ? 3 : 5
    editable: true

    validator: IntValidator {
        locale: control.locale.name
        bottom: Math.min(control.from, control.to)
        top: Math.max(control.from, control.to)
    }

    contentItem: TextInput {
        z: 2
        text: control.displayText
        font: control.font
        color: control.palette.text
        selectionColor: Qt.rgba(BrevantColors.tint.r, BrevantColors.tint.g, BrevantColors.tint.b, 0.35)
        selectedTextColor: control.palette.text
        horizontalAlignment: Qt.AlignRight
        verticalAlignment: Qt.AlignVCenter
        readOnly: !control.editable
        validator: control.validator
        inputMethodHints: control.inputMethodHints
        selectByMouse: true
    }

    up.indicator: Item {
        x: control.width - width - 3
        y: 2
        implicitWidth: 16
        implicitHeight: (control.height - 4) / 2
        Text {
            anchors.centerIn: parent
            text: Symbols.ligature("chevron.up")
            font.family: Symbols.fontFamily
            font.pixelSize: 13
            color: control.up.pressed ? BrevantColors.tint : BrevantColors.secondaryLabel
            opacity: control.value < control.to ? 1 : 0.35
            renderType: Text.QtRendering
        }
    }
    down.indicator: Item {
        x: control.width - width - 3
        y: control.height / 2
        implicitWidth: 16
        implicitHeight: (control.height - 4) / 2
        Text {
            anchors.centerIn: parent
            text: Symbols.ligature("chevron.down")
            font.family: Symbols.fontFamily
            font.pixelSize: 13
            color: control.down.pressed ? BrevantColors.tint : BrevantColors.secondaryLabel
            opacity: control.value > control.from ? 1 : 0.35
            renderType: Text.QtRendering
        }
    }

    background: Rectangle {
        implicitWidth: 90
        implicitHeight: control.compact ? 22 : 28
        radius: Radius.control
        color: control.palette.base
        border.width: 1
        border.color: control.activeFocus ? BrevantColors.tint : BrevantColors.controlBorder
        opacity: control.enabled ? 1 : 0.5
        FocusRing { control: control }
    }
}
