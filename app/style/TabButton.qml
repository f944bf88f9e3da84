import QtQuick
import QtQuick.Templates as T

T.TabButton {
    id: control

    readonly property bool compact: font.pixelSize <= 11

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    horizontalPadding: compact ? 8 : 12
    verticalPadding: compact ? 2 : 4

    contentItem: Text {
        text: control.text
        // Tabs name the portal's categories: "<b>" is characters, not bold.
        textFormat: Text.PlainText
        font: control.font
        color: control.palette.windowText
        opacity: control.enabled ? (control.checked ? 1 : 0.8) : 0.4
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Item {
        implicitHeight: control.compact ? 18 : 22
        FocusRing { control: control }
    }
}
