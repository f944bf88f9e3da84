import QtQuick
import QtQuick.Layouts
import Brevant

// The course page's "Grade trend" section: the course's average per day with
// its goal as a dashed line, the goal menu and status, and the change since
// the first day. Give it the course's exact name: CourseTrendCard { course: name }.
Card {
    id: card
    objectName: "courseTrendCard"
    property string course: ""
    title: "Grade trend"
    systemImage: "chart.xyaxis.line"

    CourseTrendModel {
        id: courseTrend
        store: Store
        navigator: Nav
        settings: Settings
        course: card.course
    }

    Connections {
        target: courseTrend
        function onGoalWritten() {
            status.spring()
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Text {
                text: "Goal"
                font.pixelSize: TextStyle.callout
                color: BrevantColors.secondaryLabel
            }
            GoalMenu {
                objectName: "goalMenu"
                title: courseTrend.goalMenuTitle
                help: courseTrend.goalMenuHelp
                choices: courseTrend.goalChoices
                letters: courseTrend.goalLetters
                onChosen: letter => {
                    // Only the goal a student picks moves the goal line with a
                    // spring; a resize or a sync moves it at once.
                    chart.goalSprings = true
                    courseTrend.setGoal(letter)
                    chart.goalSprings = false
                }
            }
            GoalStatus {
                id: status
                visible: courseTrend.hasStatus
                isOnTrack: courseTrend.onTrack
                text: courseTrend.statusText
            }
            Item { Layout.fillWidth: true }
            Text {
                visible: courseTrend.hasChart
                text: courseTrend.changeText
                font.pixelSize: TextStyle.caption
                color: BrevantColors.tints[courseTrend.changeTint]
            }
        }

        // A goal picked here shows at once, even when the settings file could not keep it.
        InlineMessage {
            objectName: "goalUnsaved"
            Layout.fillWidth: true
            text: courseTrend.errorMessage
        }

        TrendChart {
            id: chart
            objectName: "courseTrendChart"
            Layout.fillWidth: true
            Layout.preferredHeight: 180
            visible: courseTrend.hasChart
            trend: courseTrend.chart
            tint: BrevantColors.tints[courseTrend.tint]
        }
        Text {
            Layout.fillWidth: true
            Layout.minimumHeight: 60
            visible: !courseTrend.hasChart
            text: courseTrend.waitingText
            wrapMode: Text.WordWrap
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: TextStyle.callout
            color: BrevantColors.secondaryLabel
        }
    }
}
