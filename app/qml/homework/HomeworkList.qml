import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The notes, filtered by status and class, open work nearest its due day first.
Card {
    id: card
    objectName: "homeworkListCard"
    required property HomeworkListModel list

    RowLayout {
        Layout.fillWidth: true
        SegmentedPicker {
            objectName: "statusPicker"
            Layout.maximumWidth: 320
            model: [card.list.todoText, card.list.doneText, "All"]
            currentIndex: card.list.filter
            onActivated: index => card.list.filter = index
        }
        Item { Layout.fillWidth: true }
        ComboBox {
            objectName: "classFilter"
            Layout.preferredWidth: 240
            model: card.list.classChoices
            currentIndex: card.list.classIndex
            onActivated: index => card.list.pickClass(index)
        }
    }

    Text {
        objectName: "listEmptyText"
        visible: card.list.emptyText !== ""
        Layout.fillWidth: true
        Layout.minimumHeight: 90
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: card.list.emptyText
        font.pixelSize: TextStyle.body
        color: BrevantColors.secondaryLabel
    }

    ColumnLayout {
        visible: card.list.emptyText === ""
        Layout.fillWidth: true
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            Layout.bottomMargin: 6
            spacing: 12
            Repeater {
                model: [{ t: "", w: 22 }, { t: "CLASS", w: 190 }, { t: "HOMEWORK", w: -1 }, { t: "DUE", w: 96 }, { t: "", w: 56 }]
                delegate: Text {
                    required property var modelData
                    Layout.preferredWidth: modelData.w > 0 ? modelData.w : -1
                    Layout.fillWidth: modelData.w < 0
                    text: modelData.t
                    font.pixelSize: TextStyle.caption
                    font.weight: Font.DemiBold
                    color: BrevantColors.secondaryLabel
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: BrevantColors.separator
        }
        // A positioner: it places rows a reset recreates at once, where a layout
        // could leave them stacked until its next polish.
        Column {
            id: rowsColumn
            Layout.fillWidth: true
            Repeater {
            model: card.list.rows
            delegate: ColumnLayout {
                id: entry
                required property int index
                required property var model
                width: rowsColumn.width
                spacing: 0
                HomeworkRow {
                    Layout.fillWidth: true
                    index: entry.index
                    course: entry.model.course
                    given: entry.model.given
                    bullets: entry.model.bullets
                    done: entry.model.done
                    dueLabel: entry.model.dueLabel
                    dueColour: entry.model.dueColour
                    dueDate: entry.model.dueDate
                    tint: entry.model.tint
                    canEdit: true
                    canDelete: true
                    actionsEnabled: card.list.actionsEnabled
                    onToggled: card.list.rows.toggle(entry.index)
                    onEdit: card.list.edit(entry.index)
                    onRemove: card.list.remove(entry.index)
                }
                Rectangle {
                    visible: entry.index < card.list.rows.count - 1
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: BrevantColors.separator
                }
            }
            }
        }
    }
}
