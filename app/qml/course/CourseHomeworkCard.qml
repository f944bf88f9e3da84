import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The homework written down for one class: up to six notes, open ones first,
// and the way to the Homework page to add another.
Card {
    id: card
    objectName: "courseHomeworkCard"
    property string course: ""

    title: "Homework"
    systemImage: "checklist"

    CourseHomeworkModel {
        id: homework
        store: Store
        navigator: Nav
        courseName: card.course
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0

        InlineMessage {
            objectName: "homeworkUnsaved"
            Layout.fillWidth: true
            Layout.bottomMargin: Spacing.small
            text: homework.rows.unsavedMessage
        }

        Text {
            visible: homework.empty
            objectName: "homeworkEmpty"
            text: homework.emptyText
            font.pixelSize: TextStyle.callout
            color: BrevantColors.secondaryLabel
        }

        Repeater {
            id: notes
            model: homework.rows
            // A plain column rather than a layout: a note's height follows its
            // wrapped bullets at once. A layout here kept the rows of a page
            // built with its notes at their first, one-line height, and their
            // bullets ran over the notes and the button below.
            delegate: Column {
                id: entry
                required property int index
                required property var model
                Layout.fillWidth: true
                HomeworkRow {
                    width: entry.width
                    index: entry.index
                    showCourse: false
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
                    onToggled: homework.rows.toggle(entry.index)
                }
                Rectangle {
                    width: entry.width
                    visible: entry.index < notes.count - 1
                    height: 1
                    color: BrevantColors.separator
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            Item { Layout.fillWidth: true }
            Button {
                objectName: "addHomework"
                text: "Add Homework\u2026"
                font.pixelSize: TextStyle.callout
                onClicked: homework.addHomework()
            }
        }
    }
}
