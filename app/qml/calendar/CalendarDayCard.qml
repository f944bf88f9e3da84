import QtQuick
import QtQuick.Layouts
import Brevant

// The picked day: its letter, then what falls due, each row but the last
// followed by a divider. An assignment row opens its course; a note's row
// ticks off and edits (no delete here).
Card {
    id: card
    objectName: "calendarDayCard"
    required property DayDetailModel model
    readonly property int rowCount: model.rowCount

    title: model.title
    systemImage: "calendar"

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0

        Text {
            objectName: "dayLetterLine"
            visible: card.model.letterLine !== ""
            Layout.bottomMargin: 6
            text: card.model.letterLine
            font.pixelSize: TextStyle.caption
            font.bold: true
            color: BrevantColors.tint
        }
        Text {
            objectName: "dayEmptyText"
            visible: card.model.empty
            text: card.model.emptyText
            color: BrevantColors.secondaryLabel
        }

        Repeater {
            id: assignmentRows
            model: card.model.assignments
            delegate: ColumnLayout {
                id: entry
                required property int index
                required property string title
                required property string subtitle
                required property string result
                required property int tint
                required property brevantStatus status
                Layout.fillWidth: true
                spacing: 0
                HoverRow {
                    objectName: "dayAssignmentRow"
                    Layout.fillWidth: true
                    implicitHeight: assignmentRow.implicitHeight + 14
                    onClicked: card.model.openCourse(entry.index)
                    RowLayout {
                        id: assignmentRow
                        width: parent.width
                        spacing: 12
                        Rectangle {
                            implicitWidth: 8
                            implicitHeight: 8
                            radius: 4
                            color: BrevantColors.tintColor(entry.tint)
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 1
                            DataText {
                                Layout.fillWidth: true
                                text: entry.title
                                elide: Text.ElideRight
                                font.pixelSize: TextStyle.callout
                                font.weight: Font.Medium
                            }
                            DataText {
                                Layout.fillWidth: true
                                text: entry.subtitle
                                elide: Text.ElideRight
                                font.pixelSize: TextStyle.caption
                                color: BrevantColors.secondaryLabel
                            }
                        }
                        DataText {
                            visible: entry.result !== ""
                            text: entry.result
                            font.pixelSize: TextStyle.callout
                        }
                        StatusBadge { status: entry.status }
                    }
                }
                Rectangle {
                    objectName: "dayDivider"
                    visible: entry.index < card.rowCount - 1
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: BrevantColors.separator
                }
            }
        }

        Repeater {
            model: card.model.homework
            delegate: ColumnLayout {
                id: note
                required property int index
                required property var model
                Layout.fillWidth: true
                spacing: 0
                HomeworkRow {
                    Layout.fillWidth: true
                    index: note.index
                    course: note.model.course
                    given: note.model.given
                    bullets: note.model.bullets
                    done: note.model.done
                    dueLabel: note.model.dueLabel
                    dueColour: note.model.dueColour
                    dueDate: note.model.dueDate
                    tint: note.model.tint
                    onToggled: card.model.homework.toggle(note.index)
                    canEdit: true
                    onEdit: card.model.editNote(note.index)
                }
                Rectangle {
                    objectName: "dayDivider"
                    visible: card.model.assignmentCount + note.index < card.rowCount - 1
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: BrevantColors.separator
                }
            }
        }
    }
}
