import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// Delete all Brevant data: explains what goes, offers the Cloud Drive
// backups too, and works only once "DELETE" is typed. The erase quits Brevant.
// No default button: Return must never erase.
AppSheet {
    id: sheet
    objectName: "eraseSheet"
    width: 440
    padding: 22
    closePolicy: erase.erasing ? Popup.NoAutoClose : Popup.CloseOnEscape
    // The one thing to type here is DELETE: the keyboard starts in its field.
    onOpened: confirmField.forceActiveFocus()

    EraseModel {
        id: erase
        store: Store
        settings: Settings
        notifications: Notifications
        desktop: Desktop
        session: AskSession
        gemini: Gemini
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 14
        RowLayout {
            spacing: 8
            SymbolIcon {
                name: "exclamationmark.triangle.fill"
                size: TextStyle.title3
                color: BrevantColors.tints[Tint.Red]
            }
            Text {
                text: "Delete all Brevant data?"
                font.pixelSize: TextStyle.title3
                font.weight: Font.DemiBold
                color: BrevantColors.tints[Tint.Red]
            }
        }
        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            color: BrevantColors.label
            text: "This removes every Genesis login and the Gemini key from the system keyring, the grade history and schedule, all settings, and <b>every Ask Brevant chat on this computer</b>, including Recently Deleted. Brevant then quits. This can't be undone."
        }
        Switch {
            objectName: "eraseBackups"
            text: "Also delete the chat backups in Cloud Drive"
            checked: erase.includeBackups
            onToggled: erase.includeBackups = checked
        }
        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            font.pixelSize: TextStyle.caption
            color: erase.includeBackups ? BrevantColors.tints[Tint.Red] : BrevantColors.secondaryLabel
            text: erase.backupNote
        }
        TextField {
            id: confirmField
            objectName: "eraseConfirm"
            Layout.fillWidth: true
            placeholderText: "Type DELETE to confirm"
            text: erase.typed
            onTextEdited: erase.typed = text
        }
        // Only after an erase that left something behind; Brevant then stays open.
        StatusMessage {
            objectName: "eraseFailed"
            Layout.fillWidth: true
            isError: true
            text: erase.errorMessage
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            Button {
                objectName: "eraseCancel"
                text: "Cancel"
                enabled: !erase.erasing
                onClicked: sheet.close()
            }
            Button {
                objectName: "eraseButton"
                text: "Delete Everything"
                enabled: erase.canErase
                highlighted: true
                destructive: true
                onClicked: erase.erase()
            }
        }
    }
}
