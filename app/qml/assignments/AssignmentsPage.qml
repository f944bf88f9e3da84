import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// Every assignment in one table, narrowed by course, status and a search text.
Item {
    id: page
    objectName: "assignmentsPage"

    AssignmentsModel {
        id: assignments
        objectName: "assignmentsModel"
        store: Store
        navigator: Nav
        onFocusSearch: searchField.forceActiveFocus()
    }
    Component.onCompleted: assignments.appeared()

    GradePage {
        anchors.fill: parent

        // The filter bar.
        RowLayout {
            Layout.fillWidth: true
            spacing: Spacing.medium
            Label { text: "Course" }
            ComboBox {
                objectName: "courseFilter"
                Layout.preferredWidth: 240
                model: assignments.courseChoices
                currentIndex: assignments.courseIndex
                displayText: assignments.courseFilter
                onActivated: assignments.courseFilter = currentText
            }
            Label { text: "Status" }
            ComboBox {
                objectName: "statusFilter"
                Layout.preferredWidth: 220
                model: assignments.statusChoices
                currentIndex: assignments.statusFilter
                onActivated: index => assignments.statusFilter = index
            }
            Item { Layout.fillWidth: true }
            TextField {
                id: searchField
                objectName: "searchField"
                Layout.preferredWidth: 240
                placeholderText: assignments.searchPrompt
                text: assignments.search
                onTextEdited: assignments.search = text
            }
            RollingText {
                objectName: "countText"
                text: assignments.countText
                tabularDigits: true
                font.pixelSize: TextStyle.caption
                color: BrevantColors.secondaryLabel
                property int previous: 0
                readonly property int shown: assignments.visibleCount
                onShownChanged: { rollUp = shown >= previous; previous = shown }
                Component.onCompleted: previous = shown
            }
        }

        // The table.
        Card {
            Layout.fillWidth: true
            EmptyContent {
                objectName: "nothingMatches"
                visible: assignments.nothingMatches
                Layout.fillWidth: true
                Layout.minimumHeight: 220
                symbol: assignments.emptySymbol
                title: assignments.emptyTitle
                description: assignments.emptyDescription
            }

            ColumnLayout {
                visible: !assignments.nothingMatches
                Layout.fillWidth: true
                spacing: 0

                AssignmentColumns {
                    Layout.fillWidth: true
                    Layout.bottomMargin: 8
                    header: true
                    title: "Assignment"
                    course: "Course"
                    due: "Due"
                    result: "Result"
                }
                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: BrevantColors.separator }
                Repeater {
                    model: assignments.rows
                    delegate: ColumnLayout {
                        id: entry
                        required property string title
                        required property string category
                        required property bool showsCategory
                        required property string course
                        required property string dueText
                        required property string dueTint
                        required property string result
                        required property brevantStatus status
                        required property bool last
                        Layout.fillWidth: true
                        spacing: 0
                        AssignmentColumns {
                            objectName: "assignmentRow"
                            Layout.fillWidth: true
                            Layout.topMargin: 9
                            Layout.bottomMargin: 9
                            title: entry.title
                            category: entry.category
                            showsCategory: entry.showsCategory
                            course: entry.course
                            due: entry.dueText
                            dueTint: entry.dueTint
                            result: entry.result
                            status: entry.status
                        }
                        Rectangle {
                            visible: !entry.last
                            Layout.fillWidth: true
                            implicitHeight: 1
                            color: BrevantColors.separator
                        }
                    }
                }
            }
        }
    }
}
