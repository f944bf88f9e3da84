import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant
import Brevant.Style as Style

// A chat in Recently Deleted: title, days left and a restore button. It
// cannot be opened; its menu restores or erases it for good.
Item {
    id: row
    objectName: "deletedRow-" + row.title
    required property AssistantModel model
    required property string chatId
    required property string title
    required property string subtitle

    implicitHeight: content.implicitHeight + 8

    // A Tab stop of its own, so that its menu (the one way to Erase Forever)
    // comes up from the keyboard too: the menu key or Shift+F10.
    activeFocusOnTab: true
    Keys.onPressed: (event) => menu.contextKey(event, row)
    // Inside the row: the list clips what lies beyond its edges.
    Style.FocusRing {
        anchors.margins: 0
        controlRadius: 3
        visible: row.activeFocus
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: menu.popup()
    }

    RowLayout {
        id: content
        x: 8
        y: 4
        width: row.width - 16
        spacing: 6

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1
            Text {
                Layout.fillWidth: true
                text: row.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: TextStyle.caption
                color: BrevantColors.label
            }
            Text {
                Layout.fillWidth: true
                text: row.subtitle
                font.pixelSize: TextStyle.caption2
                color: BrevantColors.secondaryLabel
            }
        }
        ToolButton {
            objectName: "restoreChatButton"
            text: Symbols.ligature("arrow.uturn.backward.circle")
            font.family: Symbols.fontFamily
            font.pixelSize: TextStyle.body
            ToolTip.text: "Restore this chat"
            ToolTip.visible: hovered
            ToolTip.delay: 600
            onClicked: row.model.restore(row.chatId)
        }
    }

    MenuOnDemand {
        id: menu
        menu: Component {
            Menu {
                MenuItem {
                    text: "Restore"
                    icon.name: "arrow.uturn.backward"
                    onTriggered: row.model.restore(row.chatId)
                }
                MenuItem {
                    text: "Erase Forever…"
                    icon.name: "trash.slash"
                    destructive: true
                    onTriggered: row.model.askErase(row.chatId)
                }
            }
        }
    }
}
