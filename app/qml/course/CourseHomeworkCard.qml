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
            delegate: ColumnLayout {
                id: note
                required property int index
                required property string text
                required property bool done
                Layout.fillWidth: true
                spacing: 0

                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 7
                    Layout.bottomMargin: 7
                    spacing: 8
                    SymbolIcon {
                        name: note.done ? "checkmark.circle.fill" : "circle"
                        size: TextStyle.body + 2
                        color: note.done ? BrevantColors.named("green") : BrevantColors.secondaryLabel
                    }
                    Text {
                        Layout.fillWidth: true
                        text: note.text
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font.pixelSize: TextStyle.body
                        font.strikeout: note.done
                        color: note.done ? BrevantColors.secondaryLabel : BrevantColors.label
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    visible: note.index < notes.count - 1
                    implicitHeight: 1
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
