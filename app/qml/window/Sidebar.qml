import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The list of screens, the Settings row and the footer saying where the data
// on screen comes from.
Rectangle {
    id: sidebar
    objectName: "sidebar"
    required property var model
    color: palette.alternateBase

    component Row: ItemDelegate {
        id: row
        property string screen
        property int badge: 0
        Layout.fillWidth: true
        highlighted: sidebar.model.selectedScreen === screen
        height: sidebar.model.compact ? 28 : 34
        onClicked: sidebar.model.select(screen)
        contentItem: RowLayout {
            Label { text: row.text; Layout.fillWidth: true; elide: Text.ElideRight }
            Label {
                visible: row.badge > 0
                text: row.badge
                font.pixelSize: 11
                color: palette.placeholderText
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 10
        spacing: 0

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: rows.implicitHeight
            clip: true
            ColumnLayout {
                id: rows
                width: parent.width
                spacing: 2
                Label {
                    text: "Menu"
                    leftPadding: 14
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: palette.placeholderText
                }
                Repeater {
                    model: sidebar.model.menuRows
                    delegate: Row {
                        required property var modelData
                        text: modelData.title
                        screen: modelData.screen
                        badge: modelData.badge
                    }
                }
                Item { implicitHeight: 12 }
                Row { text: "Settings"; screen: "settings" }
            }
        }

        ColumnLayout {
            objectName: "sidebarFooter"
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.bottomMargin: 12
            spacing: 3
            Rectangle { Layout.fillWidth: true; Layout.bottomMargin: 6; height: 1; color: palette.mid }
            Label {
                text: sidebar.model.footerTitle
                font.pixelSize: 12
                font.weight: Font.Medium
                color: sidebar.model.footerLive ? "green" : palette.windowText
            }
            Label {
                Layout.fillWidth: true
                text: sidebar.model.footerStatus
                font.pixelSize: 11
                color: palette.placeholderText
                elide: Text.ElideRight
            }
        }
    }
}
