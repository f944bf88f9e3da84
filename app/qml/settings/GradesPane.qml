import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// Grades & GPA: which GPA the Dashboard shows, privacy mode, per-course level
// and credit corrections, and clearing the grade history.
SettingsForm {
    objectName: "gradesPane"
    // The corrections run below the fold: the window's line, always in view, words it.
    unsavedMessage: pane.overridesUnsavedMessage
    GradesPaneModel { id: pane; store: Store; navigator: Nav; settings: Settings }

    FormSection {
        header: "GPA"
        footnote: "CVR rules: A 4, B 3, C 2, D 1, F 0, with +1 for Honors, AP and DU in the weighted GPA. Credit-weighted; PE counts only in the unweighted GPA."
        RowLayout {
            Layout.fillWidth: true
            Text { text: "Dashboard shows"; color: BrevantColors.label }
            Item { Layout.fillWidth: true }
            RowPicker {
                objectName: "gpaDisplayPicker"
                textRole: "label"
                valueRole: "value"
                model: pane.gpaDisplays
                currentIndex: pane.gpaDisplays.indexOf(Settings.gpaDisplay)
                onActivated: Settings.gpaDisplay = currentValue
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Text { text: "Right now"; color: BrevantColors.label }
            Item { Layout.fillWidth: true }
            // With a larger desktop font the figures wrap at the card's edge
            // rather than running past it. The layout gives whole pixels: a width
            // rounded down from the line's own would break it before its last figure.
            Text {
                objectName: "gpaRightNow"
                Layout.fillWidth: true
                Layout.maximumWidth: Math.ceil(implicitWidth)
                horizontalAlignment: Text.AlignRight
                wrapMode: Text.Wrap
                text: pane.rightNow
                color: BrevantColors.secondaryLabel
            }
        }
    }

    FormSection {
        header: "Privacy mode"
        footnote: "Blurs the Dashboard, Courses, Assignments, Simulator and History so nobody can read your grades over your shoulder. They cover up again every time you switch away from Brevant."
        Switch {
            text: "Hide grades until I click Show"
            checked: Settings.hideGrades
            onToggled: Settings.hideGrades = checked
        }
    }

    FormSection {
        header: "Course corrections"
        footnote: "Brevant guesses Honors/AP from the course name and reads credits from Genesis. If a guess is wrong, fix it here and the GPA updates at once."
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
                required property list<string> levelChoices
                required property int levelIndex
                required property list<string> creditChoices
                required property int creditIndex
                Layout.fillWidth: true
                spacing: 12
                Text {
                    Layout.fillWidth: true
                    text: courseRow.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: BrevantColors.label
                }
                ComboBox {
                    objectName: "level-" + courseRow.name
                    Layout.preferredWidth: 170
                    model: courseRow.levelChoices
                    currentIndex: courseRow.levelIndex
                    onActivated: (index) => pane.setLevel(courseRow.index, index)
                }
                ComboBox {
                    objectName: "credits-" + courseRow.name
                    Layout.preferredWidth: 140
                    model: courseRow.creditChoices
                    currentIndex: courseRow.creditIndex
                    onActivated: (index) => pane.setCredits(courseRow.index, index)
                }
            }
        }
    }

    FormSection {
        footnote: "Removes the saved trend and change history on this computer. Your grades in Genesis aren't affected; the history starts again with the next sync."
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Button {
                objectName: "clearHistoryButton"
                text: "Clear Grade History…"
                DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
                onClicked: clearDialog.open()
            }
            StatusMessage {
                objectName: "clearedMessage"
                Layout.fillWidth: true
                text: pane.cleared ? "Cleared" : pane.errorMessage
                isError: !pane.cleared
            }
            Item { Layout.fillWidth: true }
        }
    }

    AppDialog {
        id: clearDialog
        objectName: "clearHistoryDialog"
        title: "Clear grade history?"
        text: "The Dashboard trend and the History page start fresh. This can't be undone."
        standardButtons: Dialog.Cancel
        Button {
            objectName: "clearHistoryDialogAction"
            text: "Clear History"
            DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
        }
        onDiscarded: pane.clearHistory()
    }
}
