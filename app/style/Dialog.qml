import QtQuick
import QtQuick.Templates as T
import Brevant

// An alert or sheet: a rounded panel on the window colour, its title in the
// headline style, content padded by the sheet spacing, buttons at the bottom
// right; the window behind is dimmed, in dark as in light.
T.Dialog {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding,
                            implicitHeaderWidth,
                            implicitFooterWidth)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding
                             + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0)
                             + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0))

    // One padding on every edge, so a sheet that sets `padding` gets it all round.
    padding: Spacing.sheet
    spacing: 0

    // No enter or exit transition: a sheet is open (and takes its focus) as
    // soon as open() returns, and closed as soon as close() does.

    background: Rectangle {
        radius: Radius.sheet
        color: control.palette.window
        border.width: 1
        border.color: BrevantColors.controlBorder
        // A soft shadow below: two faint layers, the outer one wider.
        Repeater {
            model: 2
            Rectangle {
                required property int index
                z: -1
                anchors.fill: parent
                anchors.margins: -(index + 1) * 2
                anchors.topMargin: index * 2
                anchors.bottomMargin: -(index + 1) * 4
                radius: parent.radius + (index + 1) * 2
                color: Qt.rgba(0, 0, 0, BrevantColors.dark ? 0.18 : 0.06)
            }
        }
    }

    header: Text {
        visible: control.title !== ""
        text: control.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        wrapMode: Text.Wrap
        font.family: TextStyle.family
        font.pixelSize: TextStyle.headline
        font.weight: Font.DemiBold
        color: BrevantColors.label
        leftPadding: Spacing.sheet
        rightPadding: Spacing.sheet
        topPadding: Spacing.sheet
    }

    footer: DialogButtonBox {
        visible: count > 0
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, BrevantColors.dark ? 0.5 : 0.3)
        Behavior on opacity { NumberAnimation { duration: Motion.quick } }
    }
    T.Overlay.modeless: Rectangle {
        color: Qt.rgba(0, 0, 0, BrevantColors.dark ? 0.3 : 0.15)
        Behavior on opacity { NumberAnimation { duration: Motion.quick } }
    }
}
