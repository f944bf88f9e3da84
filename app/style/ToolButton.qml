import QtQuick
import QtQuick.Templates as T
import Brevant
import "KeyboardHandOff.js" as KeyboardHandOff

// A borderless button for toolbars: its symbol or text, a soft surface while hovered or pressed.
T.ToolButton {
    id: control

    readonly property bool compact: font.pixelSize <= 11

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: compact ? 3 : 5
    spacing: 4

    onEnabledChanged: KeyboardHandOff.afterEnabledChanged(control, Window.activeFocusItem)
    onVisibleChanged: KeyboardHandOff.afterVisibleChanged(control)

    contentItem: Text {
        text: control.text
        font: control.font
        color: control.checked ? BrevantColors.tint : control.palette.buttonText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        opacity: control.enabled ? 1 : 0.4
    }

    background: Rectangle {
        implicitWidth: control.compact ? 22 : 28
        implicitHeight: control.compact ? 22 : 28
        radius: Radius.control
        color: Qt.rgba(control.palette.buttonText.r, control.palette.buttonText.g, control.palette.buttonText.b,
                       control.down ? 0.16 : control.hovered || control.checked ? 0.08 : 0)
        FocusRing { control: control }
    }
}
