import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// One homework note: a check box, the class with its colour and the day it
// was given, the bullet points, and when it is due. Used by every list of notes.
HoverRow {
    id: row
    required property int index
    required property string course
    required property string given
    required property var bullets
    required property bool done
    required property string dueLabel
    required property string dueColour
    required property string dueDate
    required property string tint
    property bool showCourse: true
    // The edit and delete actions show only for callers that offer them.
    property bool canEdit: false
    property bool canDelete: false
    // False while a save runs: the actions show but do nothing.
    property bool actionsEnabled: true
    signal toggled()
    signal edit()
    signal remove()

    opacity: done ? 0.7 : 1

    RowLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 12

        Item {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 22
            implicitHeight: box.implicitHeight
            SymbolIcon {
                id: box
                anchors.horizontalCenter: parent.horizontalCenter
                name: row.done ? "checkmark.circle.fill" : "circle"
                size: 17
                color: row.done ? BrevantColors.named("green") : BrevantColors.secondaryLabel
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: row.toggled()
                ToolTip.visible: containsMouse
                ToolTip.text: row.done ? "Mark not done" : "Mark done"
                hoverEnabled: true
            }
        }

        ColumnLayout {
            visible: row.showCourse
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 190
            Layout.maximumWidth: 190
            spacing: 2
            RowLayout {
                spacing: 6
                Rectangle { width: 8; height: 8; radius: 4; color: BrevantColors.named(row.tint) }
                Text {
                    Layout.fillWidth: true
                    text: row.course
                    textFormat: Text.PlainText
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    font.pixelSize: TextStyle.callout
                    font.weight: Font.Medium
                    color: BrevantColors.label
                }
            }
            Text {
                text: row.given
                font.pixelSize: TextStyle.caption2
                color: BrevantColors.secondaryLabel
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 3
            Repeater {
                model: row.bullets
                delegate: RowLayout {
                    id: bullet
                    required property string modelData
                    Layout.fillWidth: true
                    spacing: 6
                    Text {
                        Layout.alignment: Qt.AlignTop
                        text: "\u2022"
                        font.pixelSize: TextStyle.callout
                        font.strikeout: row.done
                        color: BrevantColors.secondaryLabel
                    }
                    Text {
                        Layout.fillWidth: true
                        text: bullet.modelData
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: TextStyle.callout
                        font.strikeout: row.done
                        color: row.done ? BrevantColors.secondaryLabel : BrevantColors.label
                    }
                }
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 96
            Layout.maximumWidth: 96
            spacing: 1
            Text {
                text: row.dueLabel
                font.pixelSize: TextStyle.callout
                font.weight: Font.DemiBold
                color: row.dueColour === "secondary" ? BrevantColors.secondaryLabel
                     : row.dueColour === "label" ? BrevantColors.label : BrevantColors.named(row.dueColour)
            }
            Text {
                visible: row.dueDate !== ""
                text: row.dueDate
                font.pixelSize: TextStyle.caption2
                color: BrevantColors.secondaryLabel
            }
        }

        RowLayout {
            visible: row.canEdit || row.canDelete
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 56
            Layout.maximumWidth: 56
            spacing: 4
            Item { Layout.fillWidth: true }
            RowAction {
                visible: row.canEdit
                objectName: "editAction"
                symbol: "pencil"
                help: "Edit"
                enabled: row.actionsEnabled
                onActivated: row.edit()
            }
            RowAction {
                visible: row.canDelete
                objectName: "deleteAction"
                symbol: "trash"
                help: "Delete"
                enabled: row.actionsEnabled
                onActivated: row.remove()
            }
            Item { Layout.fillWidth: true }
        }
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: menu.popup()
    }
    Menu {
        id: menu
        MenuItem {
            text: row.done ? "Mark Not Done" : "Mark Done"
            onTriggered: row.toggled()
        }
        MenuItem {
            visible: row.canEdit
            height: visible ? implicitHeight : 0
            enabled: row.actionsEnabled
            text: "Edit\u2026"
            onTriggered: row.edit()
        }
        MenuItem {
            visible: row.canDelete
            height: visible ? implicitHeight : 0
            enabled: row.actionsEnabled
            text: "Delete"
            onTriggered: row.remove()
        }
    }
}
