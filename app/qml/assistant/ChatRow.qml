import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant
import Brevant.Style as Style

// A live saved chat: symbol, title, when it changed; the open one is
// highlighted and carries a delete button. Rows do not react to hovering.
Rectangle {
    id: row
    objectName: "chatRow-" + row.title
    required property AssistantModel model
    required property string chatId
    required property string title
    required property string subtitle
    required property string symbol
    required property bool selected

    implicitHeight: content.implicitHeight + 12
    radius: 8
    color: row.selected ? Qt.rgba(BrevantColors.tint.r, BrevantColors.tint.g, BrevantColors.tint.b, 0.18)
                        : "transparent"

    // A Tab stop of its own: Return or Space opens the chat, as a click does,
    // and the menu key (or Shift+F10) brings up its menu, as a right click does.
    activeFocusOnTab: true
    Keys.onReturnPressed: row.model.open(row.chatId)
    Keys.onEnterPressed: row.model.open(row.chatId)
    Keys.onSpacePressed: row.model.open(row.chatId)
    Keys.onPressed: (event) => menu.contextKey(event, row)
    // Inside the row: the list clips what lies beyond its edges.
    Style.FocusRing {
        anchors.margins: 0
        controlRadius: row.radius - 3
        visible: row.activeFocus
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: (mouse) => {
            if (mouse.button === Qt.RightButton)
                menu.popup()
            else
                row.model.open(row.chatId)
        }
    }

    RowLayout {
        id: content
        x: 8
        y: 6
        width: row.width - 16
        spacing: 8

        SymbolIcon {
            Layout.preferredWidth: 16
            name: row.symbol
            size: TextStyle.caption + 1
            color: BrevantColors.secondaryLabel
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1
            Text {
                Layout.fillWidth: true
                text: row.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: TextStyle.callout
                color: BrevantColors.label
            }
            Text {
                Layout.fillWidth: true
                text: row.subtitle
                elide: Text.ElideRight
                font.pixelSize: TextStyle.caption2
                color: BrevantColors.secondaryLabel
            }
        }
        ToolButton {
            objectName: "deleteChatButton"
            visible: row.selected
            text: Symbols.ligature("trash")
            font.family: Symbols.fontFamily
            font.pixelSize: TextStyle.body
            ToolTip.text: "Delete this chat"
            ToolTip.visible: hovered
            ToolTip.delay: 600
            onClicked: row.model.askDelete(row.chatId)
        }
    }

    MenuOnDemand {
        id: menu
        menu: Component {
            Menu {
                MenuItem {
                    text: "Delete Chat…"
                    icon.name: "trash"
                    destructive: true
                    onTriggered: row.model.askDelete(row.chatId)
                }
            }
        }
    }
}
