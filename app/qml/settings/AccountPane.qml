import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// Account: the portal connection, signing in and out, and the greeting name.
SettingsForm {
    objectName: "accountPane"
    AccountPaneModel { id: account; store: Store; navigator: Nav }

    component ValueRow: RowLayout {
        property string label
        default property alias value: slot.data
        Layout.fillWidth: true
        Text { text: parent.label; color: BrevantColors.label }
        Item { Layout.fillWidth: true }
        RowLayout { id: slot; spacing: 6 }
    }

    // The title in front of a text field: 90 wide so the fields line up, or
    // as wide as its words where the desktop's font is larger than that.
    component FieldLabel: Text {
        color: BrevantColors.label
        Layout.preferredWidth: Math.max(90, implicitWidth)
    }

    FormSection {
        header: "Genesis"
        ValueRow {
            label: "Status"
            SymbolIcon {
                name: account.statusSymbol
                size: 14
                color: account.signedIn ? BrevantColors.tints[Tint.Green] : BrevantColors.secondaryLabel
            }
            Text {
                objectName: "accountStatus"
                text: account.statusText
                color: account.signedIn ? BrevantColors.tints[Tint.Green] : BrevantColors.secondaryLabel
            }
        }
        ValueRow {
            label: "School"
            Text { text: account.school; color: BrevantColors.secondaryLabel }
        }
        ValueRow {
            label: "Genesis server"
            Text {
                objectName: "accountServer"
                text: account.server
                textFormat: Text.PlainText
                color: BrevantColors.secondaryLabel
            }
        }
        ValueRow {
            label: "Last sync"
            Text { text: account.lastSync; textFormat: Text.PlainText; color: BrevantColors.secondaryLabel }
        }
    }

    FormSection {
        header: "Sign-in"
        footnote: "Your password goes straight into the system keyring and is read back only when a sync runs. Brevant never writes it to its own files and only sends it to your school's Genesis server over HTTPS. Disconnecting keeps your Ask Brevant chats; they come back when you sign in to the same account again."
        RowLayout {
            Layout.fillWidth: true
            FieldLabel { text: "Username" }
            TextField {
                objectName: "usernameField"
                Layout.fillWidth: true
                placeholderText: "student@yourdistrict.org"
                text: account.username
                onTextEdited: account.username = text
            }
        }
        RowLayout {
            Layout.fillWidth: true
            FieldLabel { text: "Password" }
            TextField {
                objectName: "passwordField"
                Layout.fillWidth: true
                placeholderText: "Genesis password"
                echoMode: TextInput.Password
                text: account.password
                onTextEdited: account.password = text
                onAccepted: account.connectAndSync()
            }
        }
        RowLayout {
            spacing: 10
            Button {
                objectName: "connectButton"
                highlighted: true
                enabled: !account.syncing
                text: account.connectLabel
                onClicked: account.connectAndSync()
            }
            BusyIndicator {
                visible: account.syncing
                running: visible
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
            }
            Button {
                objectName: "disconnectButton"
                text: "Disconnect…"
                DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
                onClicked: disconnectDialog.open()
            }
        }
        InlineMessage {
            objectName: "accountMessage"
            Layout.fillWidth: true
            text: account.errorMessage
            notice: account.notice
        }
    }

    FormSection {
        header: "Profile"
        RowLayout {
            Layout.fillWidth: true
            FieldLabel { text: "Display name" }
            TextField {
                objectName: "displayNameField"
                Layout.fillWidth: true
                text: account.displayName
                onTextEdited: account.displayName = text
                onAccepted: account.commitDisplayName()
            }
        }
        Footnote {
            Layout.fillWidth: true
            text: "The name the Dashboard greets you with. Only stored on this computer."
        }
    }

    AppDialog {
        id: disconnectDialog
        objectName: "disconnectDialog"
        title: "Disconnect from Genesis?"
        text: "Every saved Genesis login on this computer is removed, along with the local grade history. Your chats are kept."
        standardButtons: Dialog.Cancel
        Button {
            objectName: "disconnectDialogAction"
            text: "Disconnect"
            DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
        }
        onDiscarded: account.disconnectAccount()
    }
}
