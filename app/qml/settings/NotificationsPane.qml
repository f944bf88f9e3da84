import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// Notifications: the permission, which events notify, block reminders, quiet
// time and muted courses. Every switch stores at once.
SettingsForm {
    objectName: "notificationsPane"
    NotificationsPaneModel { id: pane; store: Store; navigator: Nav; settings: Settings; notifications: Notifications }

    FormSection {
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            SymbolIcon {
                name: pane.permissionSymbol
                size: 16
                color: BrevantColors.tints[pane.permissionTint]
            }
            Text {
                objectName: "permissionText"
                Layout.fillWidth: true
                text: pane.permissionText
                wrapMode: Text.Wrap
                color: BrevantColors.label
            }
            Button {
                objectName: "permissionButton"
                text: pane.permissionButton
                highlighted: pane.permissionButtonProminent
                onClicked: pane.permissionAction()
            }
        }
    }

    FormSection {
        header: "Grades"
        footnote: "Checked after every sync. Scores are hidden by default so they don't pop up on screen in class; the notification just says which course."
        Switch {
            objectName: "newGradesSwitch"
            text: "New or changed grades"
            checked: Settings.notifyNewGrades
            onToggled: pane.setNewGrades(checked)
        }
        Switch {
            Layout.leftMargin: 18
            text: "Show the score in the notification"
            enabled: Settings.notifyNewGrades
            checked: Settings.notifyIncludeScore
            onToggled: Settings.notifyIncludeScore = checked
        }
        Switch {
            text: "Assignment marked missing"
            checked: Settings.notifyMissing
            onToggled: pane.setMissing(checked)
        }
        Switch {
            text: "Weekly recap on Sunday evening"
            checked: Settings.notifyWeeklyRecap
            onToggled: Settings.notifyWeeklyRecap = checked
        }
    }

    FormSection {
        header: "Schedule"
        footnote: "Uses the bell schedule from Genesis, so it follows A/B/C/D days. Reminders are scheduled on this computer and arrive while Brevant is open."
        Switch {
            objectName: "blocksSwitch"
            text: "Remind me before each block starts"
            checked: Settings.notifyBlocks
            onToggled: pane.setBlocks(checked)
        }
        RowLayout {
            Layout.fillWidth: true
            enabled: Settings.notifyBlocks
            Text { text: "How early"; color: BrevantColors.label }
            Item { Layout.fillWidth: true }
            RowPicker {
                model: pane.leadChoices
                currentIndex: pane.leadIndex
                onActivated: (index) => pane.setLeadChoice(index)
            }
        }
    }

    FormSection {
        header: "Quiet time"
        footnote: "During quiet time, grade alerts still go to the notification list but make no sound or banner, and block reminders are skipped."
        Switch {
            objectName: "quietSwitch"
            text: "Quiet hours"
            checked: Settings.quietHoursEnabled
            onToggled: pane.setQuiet(checked)
        }
        RowLayout {
            Layout.fillWidth: true
            visible: Settings.quietHoursEnabled
            Text { text: "From"; color: BrevantColors.label }
            Item { Layout.fillWidth: true }
            RowPicker {
                objectName: "quietStartPicker"
                model: pane.hourLabels
                currentIndex: Settings.quietStart
                onActivated: (index) => pane.setQuietStart(index)
            }
        }
        RowLayout {
            Layout.fillWidth: true
            visible: Settings.quietHoursEnabled
            Text { text: "Until"; color: BrevantColors.label }
            Item { Layout.fillWidth: true }
            RowPicker {
                model: pane.hourLabels
                currentIndex: Settings.quietEnd
                onActivated: (index) => pane.setQuietEnd(index)
            }
        }
        Switch {
            text: "Keep weekends quiet"
            checked: Settings.skipWeekends
            onToggled: pane.setSkipWeekends(checked)
        }
    }

    FormSection {
        header: "Courses"
        footnote: "Turn a course off to stop all of its notifications."
        Footnote {
            Layout.fillWidth: true
            visible: !pane.hasCourses
            text: "Your courses appear here after the first sync."
        }
        Repeater {
            model: pane.courses
            delegate: RowLayout {
                id: courseRow
                required property int index
                required property string name
                required property bool on
                Layout.fillWidth: true
                Text {
                    Layout.fillWidth: true
                    text: courseRow.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: BrevantColors.label
                }
                Switch {
                    objectName: "course-" + courseRow.name
                    checked: courseRow.on
                    onToggled: pane.setCourseOn(courseRow.index, checked)
                }
            }
        }
    }
}
