import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// Without a key: what Ask Brevant is, how a parent or guardian gets a key,
// the field and toggle that save it, and what gets sent.
ColumnLayout {
    id: setup
    objectName: "assistantSetup"
    required property AssistantModel model
    // A key was saved: the setup is gone, and the chat takes its place.
    signal keySaved()
    spacing: 18

    Card {
        Layout.fillWidth: true
        Layout.maximumWidth: 860
        title: "Set up Ask Brevant"
        systemImage: "sparkles"

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 12

            Text {
                Layout.fillWidth: true
                text: "Ask Brevant uses Google's Gemini with your own free API key, so it costs nothing and nobody else pays for it."
                wrapMode: Text.Wrap
                font.pixelSize: TextStyle.body
                color: BrevantColors.label
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                SymbolIcon {
                    Layout.alignment: Qt.AlignTop
                    name: "person.2.fill"
                    size: TextStyle.body + 2
                    color: BrevantColors.tints[Tint.Orange]
                }
                Text {
                    Layout.fillWidth: true
                    text: "Google requires the key holder to be <b>18 or older</b>. Ask a parent or guardian to create the key with their Google account."
                    textFormat: Text.StyledText
                    wrapMode: Text.Wrap
                    font.pixelSize: TextStyle.body
                    color: BrevantColors.label
                }
            }
            ColumnLayout {
                spacing: 6
                Repeater {
                    model: ["1. Open Google AI Studio and sign in.",
                            "2. Click <b>Create API key</b> and copy it.",
                            "3. Paste it below. It's saved only in this computer's system keyring."]
                    delegate: Text {
                        required property string modelData
                        text: modelData
                        textFormat: Text.StyledText
                        font.pixelSize: TextStyle.callout
                        color: BrevantColors.label
                    }
                }
            }
            Button {
                objectName: "openKeyPage"
                flat: true
                text: "Open Google AI Studio"
                icon.name: "arrow.up.right.square"
                palette.buttonText: BrevantColors.tint
                onClicked: Qt.openUrlExternally(setup.model.keyPageUrl)
            }
            TextField {
                objectName: "keyField"
                Layout.fillWidth: true
                Layout.maximumWidth: 420
                placeholderText: "Gemini API key"
                echoMode: TextInput.Password
                text: setup.model.keyDraft
                onTextEdited: setup.model.keyDraft = text
                // Return does nothing here: the key is saved with the button only.
                Keys.onReturnPressed: (event) => event.accepted = true
                Keys.onEnterPressed: (event) => event.accepted = true
            }
            Switch {
                objectName: "guardianToggle"
                text: "The person who created this key is 18 or older"
                checked: setup.model.guardianConfirmed
                onToggled: setup.model.guardianConfirmed = checked
            }
            Button {
                objectName: "saveKeyButton"
                text: "Save Key"
                highlighted: true
                enabled: setup.model.canSaveKey
                onClicked: {
                    setup.model.saveKey()
                    if (setup.model.face === AssistantModel.Chat)
                        setup.keySaved()
                }
            }
            InlineMessage {
                objectName: "setupError"
                Layout.fillWidth: true
                text: setup.model.errorMessage
            }
        }
    }

    Card {
        Layout.fillWidth: true
        Layout.maximumWidth: 860
        title: "What gets sent"
        systemImage: "lock.shield"
        Text {
            Layout.fillWidth: true
            text: "Only course names, averages, letter grades, credits, GPA figures, and assignment titles, scores, and due dates. Never your name, teachers' names, student ID, or Genesis login. On Google's free tier, Google may use what's sent to improve its products, and human reviewers may read it."
            wrapMode: Text.Wrap
            font.pixelSize: TextStyle.callout
            color: BrevantColors.secondaryLabel
        }
    }
}
