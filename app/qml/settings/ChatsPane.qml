import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// Chats & Storage: the chat figures, the Cloud Drive backup, clean-up with a
// confirmation for each action, export and import. Behind the lock while it is closed.
LockGuard {
    objectName: "chatsPane"
    pane: SettingsForm {
        ChatsPaneModel {
            id: chats
            desktop: Desktop
            store: Store
            settings: Settings
            // An open Ask page reloads its chat lists.
            onChatsChanged: AssistantNotices.chatsChanged()
        }

        FormSection {
            header: "Overview"
            BusyIndicator { visible: !chats.statsReady; running: visible }
            Repeater {
                model: chats.statsReady ? [{ label: "Chats", value: chats.chatsText },
                    { label: "Space on this computer", value: chats.spaceText },
                    { label: "Photos in chats", value: chats.photosText },
                    { label: "In Recently Deleted", value: chats.deletedText }] : []
                delegate: RowLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    Text { text: parent.modelData.label; color: BrevantColors.label }
                    Item { Layout.fillWidth: true }
                    Text { text: parent.modelData.value; color: BrevantColors.secondaryLabel }
                }
            }
            Button { objectName: "showChatsButton"; text: "Show in Files"; onClicked: chats.revealChats() }
        }

        FormSection {
            header: "Backup"
            footnote: "With backup on, every chat is saved twice, so it survives if one copy is lost. Turning it off stops new backups but leaves existing ones in Cloud Drive."
            Switch {
                objectName: "backupSwitch"
                text: "Back up chats to Cloud Drive"
                enabled: chats.cloudDriveAvailable
                checked: Settings.iCloudBackup
                onToggled: chats.setBackup(checked)
            }
            Footnote {
                Layout.fillWidth: true
                visible: !chats.cloudDriveAvailable
                text: "Cloud Drive isn't turned on for this computer, so chats are only saved here."
            }
            RowLayout {
                Layout.fillWidth: true
                visible: chats.backupRowShown
                SymbolIcon { name: "icloud.fill"; size: 15; color: BrevantColors.tints[Tint.Blue] }
                Text { text: "Backing up to Cloud Drive › Brevant"; color: BrevantColors.tints[Tint.Blue] }
                Item { Layout.fillWidth: true }
                Button { text: "Show in Files"; onClicked: chats.revealBackup() }
            }
        }

        FormSection {
            header: "Delete oldest chats"
            footnote: "“Oldest” means the chats you used longest ago. They go to Recently Deleted first, so you can still restore them."
            RowLayout {
                Layout.fillWidth: true
                Text { text: "Chats to remove"; color: BrevantColors.label }
                Item { Layout.fillWidth: true }
                ComboBox {
                    objectName: "oldestPicker"
                    textRole: "label"
                    valueRole: "value"
                    model: chats.oldestChoices
                    currentIndex: chats.oldestChoices.indexOf(chats.oldestCount)
                    onActivated: chats.oldestCount = currentValue
                }
            }
            RowLayout {
                Layout.fillWidth: true
                visible: chats.oldestCount === -1
                Text { text: "Oldest " + chats.customCount; color: BrevantColors.label }
                Item { Layout.fillWidth: true }
                SpinBox {
                    from: 1
                    to: 1000
                    value: chats.customCount
                    onValueModified: chats.customCount = value
                }
            }
            Footnote { visible: chats.previewCount === 0; text: "No saved chats." }
            ColumnLayout {
                Layout.fillWidth: true
                visible: chats.previewCount > 0
                spacing: 3
                Repeater {
                    model: chats.preview
                    delegate: RowLayout {
                        id: chatRow
                        required property string title
                        required property string detail
                        Layout.fillWidth: true
                        Text {
                            Layout.fillWidth: true
                            text: chatRow.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: TextStyle.caption
                            color: BrevantColors.label
                        }
                        Text { text: chatRow.detail; font.pixelSize: TextStyle.caption; color: BrevantColors.secondaryLabel }
                    }
                }
                Text {
                    visible: chats.moreText !== ""
                    text: chats.moreText
                    font.pixelSize: TextStyle.caption
                    color: BrevantColors.secondaryLabel
                }
            }
            RowLayout {
                Layout.fillWidth: true
                visible: chats.previewCount > 0
                Text { text: chats.freesText; font.pixelSize: TextStyle.caption; color: BrevantColors.secondaryLabel }
                Item { Layout.fillWidth: true }
                Button {
                    objectName: "moveOldestButton"
                    text: chats.moveLabel
                    onClicked: confirmDialog.ask(ChatsPaneModel.DeleteOldest)
                }
            }
        }

        FormSection {
            header: "Free up space without deleting chats"
            footnote: "Photos take most of the space. This keeps every word of those chats and only removes the attached photos."
            RowLayout {
                Layout.fillWidth: true
                Text { text: "Chats last used more than"; color: BrevantColors.label }
                Item { Layout.fillWidth: true }
                RowPicker {
                    objectName: "photoAgePicker"
                    textRole: "label"
                    valueRole: "value"
                    model: chats.photoAges
                    currentIndex: chats.photoAges.indexOf(chats.photoDays)
                    onActivated: chats.photoDays = currentValue
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Text { text: chats.photoSummary; font.pixelSize: TextStyle.caption; color: BrevantColors.secondaryLabel }
                Item { Layout.fillWidth: true }
                Button {
                    text: "Remove Photos…"
                    enabled: chats.canRemovePhotos
                    onClicked: confirmDialog.ask(ChatsPaneModel.StripPhotos)
                }
            }
        }

        FormSection {
            header: "Recently Deleted"
            RowLayout {
                Layout.fillWidth: true
                Text { text: "Erase deleted chats after"; color: BrevantColors.label }
                Item { Layout.fillWidth: true }
                RowPicker {
                    objectName: "deletedKeepPicker"
                    textRole: "label"
                    valueRole: "value"
                    model: chats.deletedKeepDays
                    currentIndex: chats.deletedKeepDays.indexOf(Settings.recentlyDeletedDays)
                    onActivated: Settings.recentlyDeletedDays = currentValue
                }
            }
            Button {
                text: "Empty Recently Deleted…"
                enabled: chats.canEmptyDeleted
                destructive: true
                onClicked: confirmDialog.ask(ChatsPaneModel.EmptyDeleted)
            }
        }

        FormSection {
            header: "Automatic cleanup"
            footnote: "Off unless you turn it on. When on, Brevant checks as it opens and moves old chats to Recently Deleted, never straight to erased."
            RowLayout {
                Layout.fillWidth: true
                Text { text: "Clean up chats I haven't used in"; color: BrevantColors.label }
                Item { Layout.fillWidth: true }
                RowPicker {
                    objectName: "cleanupPicker"
                    textRole: "label"
                    valueRole: "value"
                    model: chats.cleanupAges
                    currentIndex: chats.cleanupAges.indexOf(Settings.autoCleanupMonths)
                    onActivated: Settings.autoCleanupMonths = currentValue
                }
            }
        }

        FormSection {
            header: "Export and import"
            footnote: "Export saves every chat, photos included, as one file you can keep or move to another computer. Importing never replaces a newer copy."
            RowLayout {
                Layout.fillWidth: true
                Button { objectName: "exportButton"; text: "Export All Chats…"; onClicked: chats.exportChats() }
                Button { objectName: "importButton"; text: "Import Chats…"; onClicked: chats.importChats() }
                Item { Layout.fillWidth: true }
                Button {
                    objectName: "deleteAllButton"
                    text: "Delete All Chats…"
                    enabled: chats.canDeleteAll
                    destructive: true
                    onClicked: confirmDialog.ask(ChatsPaneModel.DeleteAll)
                }
            }
            InlineMessage {
                objectName: "chatsStatus"
                Layout.fillWidth: true
                text: chats.errorMessage
                notice: chats.notice
            }
        }

        AppDialog {
            id: confirmDialog
            objectName: "chatsConfirm"
            property int action: ChatsPaneModel.DeleteOldest
            // Worded as it is asked: the chats the action takes now and the
            // keep time stored now, whichever view or reset chose it.
            function ask(which) {
                action = which
                title = chats.confirmTitle(which)
                text = chats.confirmMessage(which)
                open()
            }
            standardButtons: Dialog.Cancel
            Button {
                objectName: "chatsConfirmButton"
                text: chats.confirmButton(confirmDialog.action)
                DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
                onClicked: { chats.confirm(confirmDialog.action); confirmDialog.close() }
            }
        }
    }
}
