import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// Privacy & Security: the short version, the app lock, what is stored where,
// diagnostic files and deleting everything. Behind the lock while it is closed.
LockGuard {
    objectName: "privacyPane"
    pane: SettingsForm {
        id: form
        PrivacyPaneModel { id: privacy; store: Store; lock: Lock; desktop: Desktop; settings: Settings }

        FormSection {
            header: "The short version"
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    model: ["No accounts, no Brevant server, no ads and no tracking.",
                        "Your Genesis password stays in this computer's system keyring and is only sent to your school's Genesis server.",
                        "Grades, homework, schedule and chats are saved only on this computer (chats can back up to your Cloud Drive).",
                        "Brevant can only read Genesis. It can't change anything there.",
                        "Ask Brevant sends Google a grade summary only if you add a Gemini key. Never your name, username, password or teachers' names."]
                    delegate: RowLayout {
                        required property string modelData
                        Layout.fillWidth: true
                        spacing: 8
                        SymbolIcon {
                            Layout.alignment: Qt.AlignTop
                            name: "checkmark.shield.fill"
                            size: 15
                            color: BrevantColors.tints[Tint.Green]
                        }
                        Text {
                            Layout.fillWidth: true
                            text: parent.modelData
                            wrapMode: Text.Wrap
                            font.pixelSize: TextStyle.callout
                            color: BrevantColors.label
                        }
                    }
                }
            }
            Button {
                objectName: "privacyLink"
                flat: true
                text: "Read the full privacy page"
                icon.name: "arrow.up.right.square"
                palette.buttonText: BrevantColors.tint
                onClicked: Qt.openUrlExternally(privacy.privacyAddress)
            }
        }

        FormSection {
            header: "App lock"
            footnote: "For a shared computer. Brevant asks for your password when it opens, and again after you've been away. Ctrl+Shift+L locks it right away."
            RowLayout {
                Layout.fillWidth: true
                Text { text: "Lock with your password"; color: BrevantColors.label }
                Item { Layout.fillWidth: true }
                RowPicker {
                    objectName: "lockScopePicker"
                    textRole: "label"
                    valueRole: "value"
                    model: privacy.lockScopes
                    currentIndex: privacy.lockScopes.indexOf(Settings.lockScope)
                    onActivated: privacy.chooseScope(currentValue)
                }
            }
            RowLayout {
                Layout.fillWidth: true
                enabled: privacy.lockControlsEnabled
                Text { text: "Lock again after leaving for"; color: BrevantColors.label }
                Item { Layout.fillWidth: true }
                RowPicker {
                    objectName: "lockDelayPicker"
                    textRole: "label"
                    valueRole: "value"
                    model: privacy.lockDelays
                    currentIndex: privacy.lockDelays.indexOf(Settings.lockAfterMinutes)
                    onActivated: Settings.lockAfterMinutes = currentValue
                }
            }
            Button {
                objectName: "lockNowButton"
                text: "Lock Now"
                enabled: privacy.lockControlsEnabled
                onClicked: privacy.lockNow()
            }
        }

        FormSection {
            header: "What's stored where"
            footnote: "Brevant only talks to your school's Genesis server and, for Ask Brevant, Google. Nothing is sent to Brevant's maker."
            Repeater {
                model: privacy.storage
                delegate: RowLayout {
                    id: storageRow
                    required property string key
                    required property string title
                    required property string detail
                    required property string symbol
                    Layout.fillWidth: true
                    spacing: 8
                    SymbolIcon {
                        Layout.preferredWidth: 20
                        name: storageRow.symbol
                        size: 15
                        color: BrevantColors.secondaryLabel
                    }
                    // The texts fill the row (a nested layout only stretches when
                    // a part of it does), which puts "Show" at the trailing edge.
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 1
                        Text {
                            Layout.fillWidth: true
                            text: storageRow.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: BrevantColors.label
                        }
                        Text {
                            Layout.fillWidth: true
                            text: storageRow.detail
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                            font.pixelSize: TextStyle.caption
                            color: BrevantColors.secondaryLabel
                        }
                    }
                    Button {
                        objectName: "showFolderButton"
                        visible: storageRow.key !== ""
                        text: "Show"
                        onClicked: privacy.reveal(storageRow.key)
                    }
                }
            }
        }

        FormSection {
            header: "Diagnostics"
            footnote: "Off by default. When on, Brevant keeps copies of the Genesis pages it reads and a log of AI requests, to help fix problems. They contain real grades, so only turn this on when you need it."
            Switch {
                objectName: "diagnosticsSwitch"
                text: "Save diagnostic files"
                checked: Settings.saveDiagnostics
                onToggled: Settings.saveDiagnostics = checked
            }
            RowLayout {
                Layout.fillWidth: true
                Text {
                    objectName: "diagnosticsSize"
                    text: privacy.diagnosticsText
                    font.pixelSize: TextStyle.callout
                    color: BrevantColors.secondaryLabel
                }
                Item { Layout.fillWidth: true }
                Button {
                    objectName: "deleteDiagnostics"
                    text: "Delete Diagnostic Files"
                    enabled: privacy.canDeleteDiagnostics
                    onClicked: privacy.deleteDiagnostics()
                }
            }
        }

        FormSection {
            header: "Start over"
            RowLayout {
                Layout.fillWidth: true
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text { text: "Delete all Brevant data"; color: BrevantColors.label }
                    Footnote {
                        Layout.fillWidth: true
                        text: "Logins, keys, grade history, settings and chats on this computer."
                    }
                }
                Button {
                    objectName: "deleteEverything"
                    text: "Delete Everything…"
                    destructive: true
                    onClicked: eraseLoader.active = true
                }
            }
        }

        Loader {
            id: eraseLoader
            active: false
            sourceComponent: EraseSheet {
                Component.onCompleted: open()
                onClosed: eraseLoader.active = false
            }
        }
    }
}
