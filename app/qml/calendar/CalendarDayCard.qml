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

    // A positioner rather than a layout: a busy day's rows come in over a few
    // frames, and a column places each one below the last as it comes.
    Column {
        id: rows
        objectName: "dayRows"
        Layout.fillWidth: true

        Text {
            objectName: "dayLetterLine"
            visible: card.model.letterLine !== ""
            // The gap to the first row, inside the line so it goes with it.
            height: implicitHeight + 6
            text: card.model.letterLine
            font.pixelSize: TextStyle.caption
            font.bold: true
            color: BrevantColors.tint
        }
        // The gap below the message goes with it.
        Item {
            visible: card.model.homework.unsavedMessage !== ""
            width: rows.width
            height: unsaved.implicitHeight + Spacing.small
            InlineMessage {
                id: unsaved
                objectName: "homeworkUnsaved"
                width: parent.width
                text: card.model.homework.unsavedMessage
            }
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
            delegate: Column {
                id: entry
                required property int index
                required property string title
                required property string subtitle
                required property string result
                required property int tint
                required property brevantStatus status
                width: rows.width
                HoverRow {
                    objectName: "dayAssignmentRow"
                    width: entry.width
                    implicitHeight: line.height + 14
                    activeFocusOnTab: true
                    onClicked: card.model.openCourse(entry.index)
                    // The dot, the title over the subtitle, the result and the
                    // badge, 12 apart and centred on one line; the texts take
                    // what the others leave.
                    Item {
                        id: line
                        width: parent.width
                        height: Math.max(dot.height, texts.height, result.visible ? result.height : 0, badge.height)
                        Rectangle {
                            id: dot
                            y: Math.round((line.height - height) / 2)
                            width: 8
                            height: 8
                            radius: 4
                            color: BrevantColors.tints[entry.tint]
                        }
                        Column {
                            id: texts
                            x: dot.width + 12
                            y: Math.round((line.height - height) / 2)
                            width: Math.max(0, (result.visible ? result.x : badge.x) - 12 - x)
                            spacing: 1
                            DataText {
                                width: texts.width
                                text: entry.title
                                elide: Text.ElideRight
                                font.pixelSize: TextStyle.callout
                                font.weight: Font.Medium
                            }
                            DataText {
                                width: texts.width
                                text: entry.subtitle
                                elide: Text.ElideRight
                                font.pixelSize: TextStyle.caption
                                color: BrevantColors.secondaryLabel
                            }
                        }
                        DataText {
                            id: result
                            visible: entry.result !== ""
                            x: Math.round(badge.x - 12 - width)
                            y: Math.round((line.height - height) / 2)
                            text: entry.result
                            font.pixelSize: TextStyle.callout
                        }
                        StatusBadge {
                            id: badge
                            x: Math.round(line.width - width)
                            y: Math.round((line.height - height) / 2)
                            status: entry.status
                        }
                    }
                }
                Rectangle {
                    objectName: "dayDivider"
                    visible: entry.index < card.rowCount - 1
                    width: entry.width
                    height: 1
                    color: BrevantColors.separator
                }
            }
        }

        Repeater {
            model: card.model.homework
            delegate: Column {
                id: note
                required property int index
                required property var model
                width: rows.width
                HomeworkRow {
                    width: note.width
                    index: note.index
                    course: note.model.course
                    given: note.model.given
                    bullets: note.model.bullets
                    done: note.model.done
                    dueLabel: note.model.dueLabel
                    dueColour: note.model.dueColour
                    dueDate: note.model.dueDate
                    tint: note.model.tint
                    toggleTip: note.model.toggleTip
                    toggleTitle: note.model.toggleTitle
                    onToggled: card.model.homework.toggle(note.index)
                    canEdit: true
                    onEdit: card.model.editNote(note.index)
                }
                Rectangle {
                    objectName: "dayDivider"
                    visible: card.model.assignmentCount + note.index < card.rowCount - 1
                    width: note.width
                    height: 1
                    color: BrevantColors.separator
                }
            }
        }
    }
}
