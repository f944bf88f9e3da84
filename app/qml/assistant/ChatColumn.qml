import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant
import Brevant.Style as Style

// The saved chats beside the conversation: New Chat, Temporary Chat, the live
// chats newest first, and the collapsible Recently Deleted list.
Rectangle {
    id: column
    objectName: "chatColumn"
    required property AssistantModel model

    implicitWidth: 230
    // The buttons and a few rows; the row it sits in makes it as tall as the conversation.
    implicitHeight: 240
    radius: 12
    color: BrevantColors.dark ? Qt.rgba(0, 0, 0, 0.22) : Qt.rgba(0, 0, 0, 0.05)
    border.width: 1
    border.color: Qt.rgba(BrevantColors.label.r, BrevantColors.label.g, BrevantColors.label.b, 0.06)

    component ColumnButton: Button {
        id: button
        property string symbol: ""
        Layout.fillWidth: true
        flat: true
        contentItem: RowLayout {
            spacing: 6
            SymbolIcon {
                name: button.symbol
                size: TextStyle.body + 1
                color: button.enabled ? BrevantColors.label : BrevantColors.tertiaryLabel
            }
            Text {
                Layout.fillWidth: true
                text: button.text
                font.pixelSize: TextStyle.body
                color: button.enabled ? BrevantColors.label : BrevantColors.tertiaryLabel
            }
        }
    }

    component Divider: Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: 2
        Layout.bottomMargin: 2
        implicitHeight: 1
        color: BrevantColors.separator
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 10
        spacing: 8

        ColumnButton {
            objectName: "newChatButton"
            text: "New Chat"
            symbol: "square.and.pencil"
            enabled: !column.model.thinking
            onClicked: column.model.startNewChat(false)
        }
        ColumnButton {
            objectName: "temporaryChatButton"
            text: "Temporary Chat"
            symbol: "eye.slash"
            enabled: !column.model.thinking
            ToolTip.text: "A chat that isn't saved"
            ToolTip.visible: hovered
            ToolTip.delay: 600
            onClicked: column.model.startNewChat(true)
        }
        Divider {}
        Text {
            visible: !column.model.hasChats
            text: "Saved chats will appear here."
            font.pixelSize: TextStyle.caption
            color: BrevantColors.secondaryLabel
        }
        // The saved chats scroll within the height the conversation gives the column.
        ListView {
            id: chatRows
            objectName: "chatRows"
            // No highlight is drawn: the default one would glide after the current
            // row, costing the window a frame per step.
            highlightFollowsCurrentItem: false
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 2
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            model: column.model.chats
            FocusInView { view: chatRows }
            delegate: ChatRow {
                width: chatRows.width
                model: column.model
            }
        }

        Divider {
            visible: deletedRows.count > 0
        }
        ItemDelegate {
            id: deletedHeader
            objectName: "recentlyDeletedHeader"
            Layout.fillWidth: true
            visible: deletedRows.count > 0
            padding: 2
            contentItem: RowLayout {
                spacing: 4
                SymbolIcon {
                    name: "chevron.right"
                    rotation: column.model.showDeleted ? 90 : 0
                    size: TextStyle.caption
                    color: BrevantColors.secondaryLabel
                }
                SymbolIcon {
                    name: "trash"
                    size: TextStyle.caption + 1
                    color: BrevantColors.secondaryLabel
                }
                Text {
                    Layout.fillWidth: true
                    text: column.model.deletedHeader
                    font.pixelSize: TextStyle.caption
                    color: BrevantColors.secondaryLabel
                }
            }
            background: null
            // Reached with Tab, and Space opens or closes it; a click leaves the keyboard where it was.
            focusPolicy: Qt.TabFocus
            Style.FocusRing {
                control: deletedHeader
                anchors.margins: 0
                controlRadius: 3
            }
            onClicked: column.model.showDeleted = !column.model.showDeleted
        }
        ListView {
            id: deletedRows
            objectName: "deletedRows"
            // No highlight is drawn: the default one would glide after the current
            // row, costing the window a frame per step.
            highlightFollowsCurrentItem: false
            Layout.fillWidth: true
            Layout.topMargin: 4
            // At most about a third of the column, so the saved chats keep their room.
            Layout.preferredHeight: column.model.showDeleted ? Math.min(contentHeight, column.height / 3) : 0
            visible: column.model.showDeleted && count > 0
            clip: true
            spacing: 2
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            model: column.model.deletedChats
            FocusInView { view: deletedRows }
            delegate: DeletedChatRow {
                width: deletedRows.width
                model: column.model
            }
        }
    }
}
