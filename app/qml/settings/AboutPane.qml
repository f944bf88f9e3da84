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
    saysUnsaved: aboutModel.errorMessage !== ""
    // Not named "pane": inside the guard below that name is the guard's own property.
    AboutPaneModel {
        id: aboutModel
        store: Store
        navigator: Nav
        settings: Settings
        notifications: Notifications
        embedded: about.embedded
        window: about.Window.window
    }

    // A title over its footnote, and the button at the trailing edge, centred
    // beside them. Anchored rather than laid out: a layout that wraps the
    // footnote at one width kept that height after it widened, pushing the
    // button down onto the next row.
    component LinkRow: Item {
        id: linkRow
        property string title
        property string note
        property string buttonText
        property bool prominent: false
        signal activated()
        Layout.fillWidth: true
        implicitHeight: Math.max(texts.implicitHeight, button.implicitHeight)
        Column {
            id: texts
            anchors.left: parent.left
            anchors.right: button.left
            anchors.rightMargin: Spacing.medium
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                width: parent.width
                text: linkRow.title
                wrapMode: Text.Wrap
                color: BrevantColors.label
            }
            Footnote { width: parent.width; text: linkRow.note }
        }
        Button {
            id: button
            objectName: linkRow.objectName + "Button"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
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
            AppIcon {
                size: 64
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
                Text { objectName: "aboutVersion"; text: Commands.aboutVersion; color: BrevantColors.secondaryLabel }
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
            title: aboutModel.whatsNewTitle
            note: "Homework, calendar, goals, colors, quick search and more."
            buttonText: "What's New"
            onActivated: aboutModel.showWhatsNew()
        }
        LinkRow {
            objectName: "report"
            title: "Report for parents"
            note: "A one-page grade summary to print or save as a PDF."
            buttonText: "Open Report…"
            onActivated: aboutModel.openReport()
        }
    }

    FormSection {
        LinkRow {
            objectName: "feedback"
            title: "Found a bug or have an idea?"
            note: "Send it straight from Brevant's Send Feedback page."
            buttonText: "Send Feedback"
            prominent: true
            onActivated: aboutModel.openFeedback()
        }
    }

    FormSection {
        footnote: "Puts every setting back to how Brevant came. Your account, API key, grades and chats aren't touched."
        // Reset would turn the lock off, so while it is closed the password comes first.
        LockGuard {
            objectName: "resetGuard"
            Layout.fillWidth: true
            background: "transparent"
            pane: RowLayout {
                spacing: 10
                Button {
                    objectName: "resetButton"
                    text: "Reset All Settings…"
                    onClicked: resetDialog.open()
                }
                StatusMessage {
                    objectName: "resetMessage"
                    Layout.fillWidth: true
                    text: aboutModel.didReset ? "Settings reset" : aboutModel.errorMessage
                    isError: !aboutModel.didReset
                }
                Item { Layout.fillWidth: true }
            }
        }
    }

    // The lock closing (Ctrl+Shift+L) while the question is open takes the question away.
    Connections {
        target: Lock
        function onLockedChanged() { if (Lock.locked) resetDialog.close() }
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
        onDiscarded: aboutModel.resetAll()
    }
}
