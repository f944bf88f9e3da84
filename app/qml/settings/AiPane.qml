import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// Ask Brevant: the student's own Gemini key, how hard typed questions think,
// the model asked first, and what is sent to Google. Behind the lock while it is closed.
LockGuard {
    objectName: "aiPane"
    pane: SettingsForm {
        saysUnsaved: ai.modelUnsaved
        AiPaneModel {
            id: ai
            store: Store
            navigator: Nav
            gemini: Gemini
            // An open Ask page reads the key and the model again.
            onKeyChanged: AssistantNotices.keyChanged()
        }

        FormSection {
            header: "API key"
            footnote: "The key is free and stays in this computer's system keyring. It's sent only to Google, with each question."
            RowLayout {
                Layout.fillWidth: true
                visible: ai.showSavedKey
                SymbolIcon { name: "key.fill"; size: 15; color: BrevantColors.tints[Tint.Green] }
                // The label gives way (it wraps) so the three buttons stay inside the card.
                Text {
                    Layout.fillWidth: true
                    text: "Gemini API key saved in the system keyring"
                    wrapMode: Text.Wrap
                    color: BrevantColors.tints[Tint.Green]
                }
                Button {
                    objectName: "testKeyButton"
                    text: ai.loading ? "" : "Test Key"
                    enabled: !ai.loading
                    onClicked: ai.test()
                    // While the key is tested a small spinner stands in for the label.
                    BusyIndicator {
                        objectName: "testKeySpinner"
                        anchors.centerIn: parent
                        width: 16
                        height: 16
                        visible: ai.loading
                        running: visible
                    }
                }
                Button { objectName: "replaceKeyButton"; text: "Replace…"; onClicked: ai.startReplacing() }
                Button {
                    objectName: "removeKeyButton"
                    text: "Remove…"
                    palette.buttonText: BrevantColors.tints[Tint.Red]
                    onClicked: removeDialog.open()
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: !ai.showSavedKey
                spacing: 10
                Text {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    textFormat: Text.StyledText
                    font.pixelSize: TextStyle.callout
                    color: BrevantColors.label
                    text: "Google requires the key holder to be <b>18 or older</b>. Ask a parent or guardian to create the key with their Google account."
                }
                Button {
                    objectName: "keyPageLink"
                    flat: true
                    text: "Open Google AI Studio"
                    icon.name: "arrow.up.right.square"
                    palette.buttonText: BrevantColors.tint
                    onClicked: Qt.openUrlExternally(ai.keyAddress)
                }
                TextField {
                    objectName: "keyField"
                    Layout.fillWidth: true
                    placeholderText: "Gemini API key"
                    echoMode: TextInput.Password
                    text: ai.keyDraft
                    onTextEdited: ai.keyDraft = text
                }
                Switch {
                    objectName: "adultSwitch"
                    text: "The person who created this key is 18 or older"
                    checked: ai.adultConfirmed
                    onToggled: ai.adultConfirmed = checked
                }
                RowLayout {
                    Button {
                        objectName: "saveKeyButton"
                        text: "Save Key"
                        highlighted: true
                        enabled: ai.canSaveKey
                        onClicked: ai.saveKey()
                    }
                    Button {
                        visible: ai.replacing
                        text: "Cancel"
                        onClicked: ai.cancelReplacing()
                    }
                }
            }
            InlineMessage {
                objectName: "aiStatus"
                Layout.fillWidth: true
                text: ai.errorMessage
                notice: ai.notice
            }
        }

        FormSection {
            header: "Answers"
            footnote: ai.answersFootnote
            RowLayout {
                Layout.fillWidth: true
                Text { text: "Typed questions"; color: BrevantColors.label }
                Item { Layout.fillWidth: true }
                RowPicker {
                    objectName: "reasoningPicker"
                    textRole: "label"
                    valueRole: "value"
                    model: ai.reasoningChoices
                    currentIndex: ai.reasoningChoices.indexOf(Settings.aiReasoning)
                    onActivated: Settings.aiReasoning = currentValue
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Text { text: "Model"; color: BrevantColors.label }
                TextField {
                    objectName: "modelField"
                    Layout.fillWidth: true
                    text: ai.modelDraft
                    onTextEdited: ai.modelDraft = text
                }
                Button { objectName: "saveModelButton"; text: "Save"; onClicked: ai.saveModel() }
                Button { objectName: "defaultModelButton"; text: "Use Default"; onClicked: ai.useDefaultModel() }
            }
        }

        FormSection {
            header: "Grades only"
            footnote: "Homework Help and Answer Mode were removed in Brevant 2.1. Old homework chats stay readable in the chat list."
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                SymbolIcon {
                    Layout.alignment: Qt.AlignTop
                    name: "graduationcap.fill"
                    size: 15
                    color: BrevantColors.tints[Tint.Indigo]
                }
                Text {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    color: BrevantColors.label
                    text: "Ask Brevant only talks about your grades and schedule. It won't solve, check or explain homework, write anything for you, or chat about other topics, so schools can allow Brevant."
                }
            }
        }

        FormSection {
            header: "What gets sent to Google"
            Repeater {
                model: [{ title: "Grades mode", detail: "Course names, averages, letter grades, credits, GPA figures and assignment scores. Never your name, your teachers' names, your username or your password." },
                    { title: "Homework page", detail: "With a key, the homework note you type and its class name, so it can be turned into bullet points. Without a key, nothing leaves this computer." },
                    { title: "Saved on this computer", detail: "Your chats (questions and answers), never the grade data sent with Grades questions." }]
                delegate: ColumnLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        text: parent.modelData.title
                        font.pixelSize: TextStyle.callout
                        font.weight: Font.DemiBold
                        color: BrevantColors.label
                    }
                    Footnote { Layout.fillWidth: true; text: parent.modelData.detail }
                }
            }
        }

        AppDialog {
            id: removeDialog
            objectName: "removeKeyDialog"
            title: "Remove the Gemini key?"
            text: "Ask Brevant stops working until a key is added again. Your saved chats stay."
            standardButtons: Dialog.Cancel
            Button {
                objectName: "removeKeyConfirm"
                text: "Remove Key"
                DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
                onClicked: { ai.removeKey(); removeDialog.close() }
            }
        }
    }
}
