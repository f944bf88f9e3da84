import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// A titled group whose content shows while it is expanded; the title row with
// its turning chevron toggles it.
ColumnLayout {
    id: group
    property string title: ""
    property bool expanded: false
    default property alias content: body.data
    spacing: Spacing.small

    AbstractButton {
        id: header
        objectName: "disclosureHeader"
        Layout.fillWidth: true
        onClicked: group.expanded = !group.expanded
        contentItem: RowLayout {
            spacing: Spacing.tiny
            SymbolIcon {
                name: "chevron.right"
                size: TextStyle.body + 2
                color: BrevantColors.secondaryLabel
                rotation: group.expanded ? 90 : 0
                Behavior on rotation { NumberAnimation { duration: Motion.quick; easing: Motion.quickEasing } }
            }
            Text {
                Layout.fillWidth: true
                text: group.title
                textFormat: Text.PlainText
                font.family: TextStyle.family
                font.pixelSize: TextStyle.body
                font.weight: Font.Medium
                color: BrevantColors.label
            }
        }
    }
    ColumnLayout {
        id: body
        Layout.fillWidth: true
        Layout.leftMargin: Spacing.card
        visible: group.expanded
        spacing: Spacing.small
    }
}
