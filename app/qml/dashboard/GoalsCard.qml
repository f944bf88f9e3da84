import QtQuick
import QtQuick.Layouts
import Brevant

// The Dashboard's "Goals" section: one row per graded course with its goal
// status and goal menu; a click opens the course.
Card {
    id: card
    objectName: "goalsCard"
    title: "Goals"
    systemImage: "target"

    GoalsModel {
        id: goals
        store: Store
        navigator: Nav
        settings: Settings
    }

    ColumnLayout {
        id: list
        Layout.fillWidth: true
        spacing: 0

        Text {
            objectName: "goalsHint"
            Layout.fillWidth: true
            Layout.bottomMargin: 6
            // A layout misses a wrapped text's new height while it lays the
            // text out, and would keep the hint's one-line height with the
            // first row over its second line: once the text has wrapped, the
            // list is laid out again.
            onImplicitHeightChanged: Qt.callLater(list.ensurePolished)
            visible: goals.showsHint
            text: goals.hint
            wrapMode: Text.WordWrap
            font.pixelSize: TextStyle.callout
            color: BrevantColors.secondaryLabel
        }

        Repeater {
            model: goals.rows
            delegate: ColumnLayout {
                id: line
                required property string name
                required property int tint
                required property bool hasStatus
                required property bool onTrack
                required property string statusText
                required property string menuTitle
                required property string menuHelp
                required property bool divider
                Layout.fillWidth: true
                spacing: 0

                HoverRow {
                    objectName: "goalRow"
                    Layout.fillWidth: true
                    activeFocusOnTab: true
                    onClicked: goals.openCourse(line.name)
                    RowLayout {
                        width: parent.width
                        spacing: 10
                        CourseDot { tint: line.tint }
                        DataText {
                            Layout.fillWidth: true
                            Layout.minimumWidth: 40
                            text: line.name
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: TextStyle.callout
                            color: BrevantColors.label
                        }
                        GoalStatus {
                            id: status
                            visible: line.hasStatus
                            isOnTrack: line.onTrack
                            text: line.statusText
                        }
                        GoalMenu {
                            objectName: "goalMenu"
                            title: line.menuTitle
                            help: line.menuHelp
                            choices: goals.goalChoices
                            letters: goals.goalLetters
                            onChosen: letter => goals.setGoal(line.name, letter)
                        }
                    }
                }
                ListDivider { visible: line.divider }

                Connections {
                    target: goals
                    function onGoalWritten(course) {
                        if (course === line.name)
                            status.spring()
                    }
                }
            }
        }

        // A goal picked here shows at once, even when the settings file could not keep it.
        InlineMessage {
            objectName: "goalsUnsaved"
            Layout.fillWidth: true
            Layout.topMargin: Spacing.small
            text: goals.errorMessage
        }
    }
}
