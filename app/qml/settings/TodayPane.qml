import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// Today & Schedule: the start screen and how times and countdowns read.
SettingsForm {
    objectName: "todayPane"
    TodayPaneModel { id: pane; store: Store; settings: Settings }

    FormSection {
        footnote: "Takes effect the next time Brevant opens."
        RowLayout {
            Layout.fillWidth: true
            Text { text: "Open Brevant on"; color: BrevantColors.label }
            Item { Layout.fillWidth: true }
            RowPicker {
                objectName: "startScreenPicker"
                textRole: "label"
                valueRole: "value"
                model: pane.startScreens
                currentIndex: pane.startScreens.indexOf(Settings.startScreen)
                onActivated: Settings.startScreen = currentValue
            }
        }
    }
    FormSection {
        header: "Clock"
        Switch {
            objectName: "showSecondsSwitch"
            text: "Show seconds in the countdown"
            checked: Settings.showSeconds
            onToggled: Settings.showSeconds = checked
        }
        Switch {
            objectName: "use24HourSwitch"
            text: "Use 24-hour time"
            checked: Settings.use24Hour
            onToggled: Settings.use24Hour = checked
        }
        RowLayout {
            Layout.fillWidth: true
            Text { text: "Preview"; color: BrevantColors.label }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "clockPreview"
                text: pane.preview
                color: BrevantColors.secondaryLabel
            }
        }
    }
}
