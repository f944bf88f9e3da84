import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// About: the name and version, What's New, the parent report, Send Feedback,
// and resetting every setting.
SettingsForm {
    id: about
    objectName: "aboutPane"
    property bool embedded: false
    AboutPaneModel {
        id: pane
        store: Store
        navigator: Nav
        lock: Lock
        notifications: Notifications
        embedded: about.embedded
        window: about.Window.window
    }

    component LinkRow: RowLayout {
        id: linkRow
        property string title
        property string note
        property string buttonText
        property bool prominent: false
        signal activated()
        Layout.fillWidth: true
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text { text: linkRow.title; color: BrevantColors.label }
            Footnote { Layout.fillWidth: true; text: linkRow.note }
        }
        Button {
            objectName: linkRow.objectName + "Button"
            text: linkRow.buttonText
            highlighted: linkRow.prominent
            onClicked: linkRow.activated()
        }
    }

    FormSection {
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            spacing: 16
            Rectangle {
                Layout.preferredWidth: 64
                Layout.preferredHeight: 64
                radius: 14
                color: BrevantColors.tint
                SymbolIcon {
                    anchors.centerIn: parent
                    name: "graduationcap.fill"
                    size: 36
                    color: "white"
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 3
                Text {
                    text: "Brevant"
                    font.pixelSize: TextStyle.title2
                    font.weight: Font.DemiBold
                    color: BrevantColors.label
                }
                Text { objectName: "aboutVersion"; text: pane.version; color: BrevantColors.secondaryLabel }
                Text {
                    Layout.fillWidth: true
                    text: "Grades and schedule for CVR High School North and South, straight from Genesis."
                    wrapMode: Text.Wrap
                    font.pixelSize: TextStyle.caption
                    color: BrevantColors.secondaryLabel
                }
            }
        }
    }

    FormSection {
        LinkRow {
            objectName: "whatsNew"
            title: pane.whatsNewTitle
            note: "Homework, calendar, goals, colors, quick search and more."
            buttonText: "What's New"
            onActivated: pane.showWhatsNew()
        }
        LinkRow {
            objectName: "report"
            title: "Report for parents"
            note: "A one-page grade summary to print or save as a PDF."
            buttonText: "Open Report…"
            onActivated: pane.openReport()
        }
    }

    FormSection {
        LinkRow {
            objectName: "feedback"
            title: "Found a bug or have an idea?"
            note: "Send it straight from Brevant's Send Feedback page."
            buttonText: "Send Feedback"
            prominent: true
            onActivated: pane.openFeedback()
        }
    }

    FormSection {
        footnote: "Puts every setting back to how Brevant came. Your account, API key, grades and chats aren't touched."
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Button {
                objectName: "resetButton"
                text: "Reset All Settings…"
                onClicked: resetDialog.open()
            }
            StatusMessage {
                objectName: "resetMessage"
                text: pane.didReset ? "Settings reset" : ""
            }
            Item { Layout.fillWidth: true }
        }
    }

    AppDialog {
        id: resetDialog
        objectName: "resetDialog"
        title: "Reset all settings?"
        text: "Your account, API key, grades and chats stay."
        standardButtons: Dialog.Cancel
        Button {
            objectName: "resetDialogAction"
            text: "Reset"
            DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
        }
        onDiscarded: pane.resetAll()
    }
}
