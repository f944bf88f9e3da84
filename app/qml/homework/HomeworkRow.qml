import QtQuick
import QtQuick.Controls
import Brevant
import Brevant.Style as Style

// One homework note: a check box, the class with its colour and the day it
// was given, the bullet points, and when it is due. Used by every list of notes.
HoverRow {
    id: row
    required property int index
    required property string course
    required property string given
    required property list<string> bullets
    required property bool done
    required property string dueLabel
    required property int dueColour
    required property string dueDate
    required property int tint
    required property string toggleTip
    required property string toggleTitle
    property bool showCourse: true
    // The edit and delete actions show only for callers that offer them.
    property bool canEdit: false
    property bool canDelete: false
    // False while a save runs: the actions show but do nothing.
    property bool actionsEnabled: true
    signal toggled()
    signal edit()
    signal remove()

    // The row's control of that object name (its check box, Edit or Delete),
    // or null.
    function control(name) {
        for (const item of [check, editAction, deleteAction]) {
            if (item.objectName === name)
                return item
        }
        return null
    }

    opacity: done ? 0.7 : 1

    // Plain positioners with set widths rather than layouts: every column's
    // height follows its wrapped text at once, and the row is as tall as its
    // tallest column, so a long note pushes the next row down.
    Item {
        id: columns
        readonly property real gap: 12
        readonly property bool hasActions: row.canEdit || row.canDelete
        width: parent ? parent.width : 0
        height: Math.max(box.height, classColumn.visible ? classColumn.height : 0, bulletsColumn.height,
                         dueColumn.height, actions.visible ? actions.height : 0)

        Item {
            id: check
            objectName: "checkBox"
            width: 22
            height: box.implicitHeight
            // Checked off from the keyboard too, like the row's other actions.
            activeFocusOnTab: true
            Keys.onSpacePressed: row.toggled()
            Keys.onReturnPressed: row.toggled()
            Keys.onEnterPressed: row.toggled()
            Style.FocusRing {
                controlRadius: 11
                visible: check.activeFocus
            }
            SymbolIcon {
                id: box
                anchors.horizontalCenter: parent.horizontalCenter
                name: row.done ? "checkmark.circle.fill" : "circle"
                size: 17
                color: row.done ? BrevantColors.tints[Tint.Green] : BrevantColors.secondaryLabel
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: row.toggled()
                ToolTip.visible: containsMouse
                ToolTip.text: row.toggleTip
                hoverEnabled: true
            }
        }

        Column {
            id: classColumn
            visible: row.showCourse
            x: 22 + columns.gap
            width: 190
            spacing: 2
            Item {
                width: parent.width
                height: courseName.height
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 8; height: 8; radius: 4
                    color: BrevantColors.tints[row.tint]
                }
                Text {
                    id: courseName
                    x: 8 + 6
                    width: parent.width - x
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

        Column {
            id: bulletsColumn
            objectName: "bulletsColumn"
            x: classColumn.visible ? classColumn.x + classColumn.width + columns.gap : 22 + columns.gap
            width: Math.max(0, dueColumn.x - columns.gap - x)
            spacing: 3
            Repeater {
                model: row.bullets
                delegate: Item {
                    id: bulletLine
                    required property string modelData
                    width: bulletsColumn.width
                    height: Math.max(mark.height, bullet.height)
                    // Same font on both sides, so their first baselines line up.
                    Text {
                        id: mark
                        text: "\u2022"
                        font.pixelSize: TextStyle.callout
                        font.strikeout: row.done
                        color: BrevantColors.secondaryLabel
                    }
                    Text {
                        id: bullet
                        x: mark.width + 6
                        width: parent.width - x
                        text: bulletLine.modelData
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: TextStyle.callout
                        font.strikeout: row.done
                        color: row.done ? BrevantColors.secondaryLabel : BrevantColors.label
                    }
                }
            }
        }

        Column {
            id: dueColumn
            x: columns.width - width - (columns.hasActions ? actions.width + columns.gap : 0)
            width: 96
            spacing: 1
            Text {
                width: parent.width
                text: row.dueLabel
                elide: Text.ElideRight
                font.pixelSize: TextStyle.callout
                font.weight: Font.DemiBold
                color: BrevantColors.tints[row.dueColour]
            }
            Text {
                visible: row.dueDate !== ""
                text: row.dueDate
                font.pixelSize: TextStyle.caption2
                color: BrevantColors.secondaryLabel
            }
        }

        Item {
            id: actions
            visible: columns.hasActions
            x: columns.width - width
            width: 56
            height: actionRow.height
            Row {
                id: actionRow
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4
                RowAction {
                    id: editAction
                    visible: row.canEdit
                    objectName: "editAction"
                    symbol: "pencil"
                    help: "Edit"
                    enabled: row.actionsEnabled
                    onActivated: row.edit()
                }
                RowAction {
                    id: deleteAction
                    visible: row.canDelete
                    objectName: "deleteAction"
                    symbol: "trash"
                    help: "Delete"
                    enabled: row.actionsEnabled
                    onActivated: row.remove()
                }
            }
        }
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: menu.popup()
    }
    Menu {
        id: menu
        MenuItem {
            text: row.toggleTitle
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
