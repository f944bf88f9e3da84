import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The Today page's homework due on the shown day (and, today, what is overdue).
// `now` is the page's clock, which tells whether the shown day is today.
Card {
    id: card
    objectName: "dueHomeworkCard"
    property date date
    property alias now: due.now
    title: due.title
    systemImage: "checklist"

    DueHomeworkModel {
        id: due
        store: Store
        navigator: Nav
        date: card.date
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0
        // A note ticked off here leaves the list even when it could not be saved.
        InlineMessage {
            objectName: "homeworkUnsaved"
            Layout.fillWidth: true
            Layout.bottomMargin: Spacing.small
            text: due.rows.unsavedMessage
        }
        Repeater {
            model: due.rows
            delegate: ColumnLayout {
                id: entry
                required property int index
                required property var model
                Layout.fillWidth: true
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
                    toggleTip: entry.model.toggleTip
                    toggleTitle: entry.model.toggleTitle
                    onToggled: due.rows.toggle(entry.index)
                }
                Rectangle {
                    visible: entry.index < due.rows.count - 1
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: BrevantColors.separator
                }
            }
        }
        RowLayout {
            visible: due.rows.count === 0
            Layout.fillWidth: true
            Text {
                objectName: "dueEmptyText"
                Layout.fillWidth: true
                text: due.emptyText
                wrapMode: Text.Wrap
                font.pixelSize: TextStyle.callout
                color: BrevantColors.secondaryLabel
            }
            Button {
                text: "Open Homework"
                onClicked: due.openHomework()
            }
        }
    }
}
