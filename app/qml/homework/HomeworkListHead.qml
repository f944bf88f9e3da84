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
        // Every note that comes, goes or moves does so in sight: the rows
        // change one by one, and a list view animates each.
        ListView {
            id: rowsView
            objectName: "homeworkRows"
            Layout.fillWidth: true
            implicitHeight: contentHeight
            interactive: false
            model: card.list.rows

            add: Transition {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Motion.standard; easing: Motion.standardEasing }
            }
            remove: Transition {
                NumberAnimation { property: "opacity"; to: 0; duration: Motion.standard; easing: Motion.standardEasing }
            }
            move: Transition {
                NumberAnimation { property: "y"; duration: Motion.standard; easing: Motion.standardEasing }
            }
            displaced: Transition {
                NumberAnimation { property: "y"; duration: Motion.standard; easing: Motion.standardEasing }
                // A row displaced while it was still fading in ends fully shown.
                NumberAnimation { property: "opacity"; to: 1; duration: Motion.standard; easing: Motion.standardEasing }
            }

            delegate: ColumnLayout {
                id: entry
                required property int index
                required property var model
                width: rowsView.width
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
