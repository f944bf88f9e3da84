import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The request form: kind buttons, the message with its counter, the contact,
// the error line and the send row.
ColumnLayout {
    id: form
    required property FeedbackModel model
    spacing: 16

    Shortcut {
        sequences: ["Ctrl+Return", "Ctrl+Enter"]
        onActivated: form.model.send()
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8
        Text {
            text: "What kind of request?"
            font.pixelSize: TextStyle.callout
            font.weight: Font.Medium
            color: BrevantColors.label
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Repeater {
                model: form.model.kindLabels
                delegate: FeedbackKindButton {
                    required property int index
                    objectName: "feedbackKind"
                    required property string modelData
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: modelData
                    symbol: form.model.kindSymbols[index]
                    selected: form.model.kindIndex === index
                    onClicked: form.model.kindIndex = index
                }
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8
        Text {
            text: form.model.messageHeading
            font.pixelSize: TextStyle.callout
            font.weight: Font.Medium
            color: BrevantColors.label
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 160
            radius: 10
            color: Qt.alpha(BrevantColors.label, 0.04)
            border.width: 1
            border.color: editor.activeFocus ? Qt.alpha(BrevantColors.tint, 0.7) : Qt.alpha(BrevantColors.label, 0.1)
            ScrollView {
                anchors.fill: parent
                TextArea {
                    id: editor
                    objectName: "feedbackMessage"
                    text: form.model.message
                    onTextChanged: form.model.message = text
                    // The request on its way carries the text as it was sent.
                    readOnly: form.model.loading
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    font.pixelSize: TextStyle.body
                    color: BrevantColors.label
                    padding: 8
                    background: null
                }
            }
            Text {
                x: 13
                y: 8
                width: parent.width - 26
                visible: form.model.showsPlaceholder
                text: form.model.placeholder
                color: BrevantColors.tertiaryLabel
                font.pixelSize: TextStyle.body
                wrapMode: Text.Wrap
            }
        }
        Text {
            objectName: "feedbackCounter"
            Layout.alignment: Qt.AlignRight
            text: form.model.counterText
            font.pixelSize: TextStyle.caption2
            color: form.model.overLimit ? BrevantColors.tints[Tint.Red] : BrevantColors.secondaryLabel
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8
        Text {
            text: "Name or email (optional)"
            font.pixelSize: TextStyle.callout
            font.weight: Font.Medium
            color: BrevantColors.label
        }
        TextField {
            objectName: "feedbackContact"
            Layout.fillWidth: true
            placeholderText: "So we can follow up with you"
            text: form.model.contact
            onTextChanged: form.model.contact = text
            readOnly: form.model.loading
        }
    }

    InlineMessage {
        objectName: "feedbackError"
        Layout.fillWidth: true
        text: form.model.errorMessage
    }

    Button {
        objectName: "sendFeedbackButton"
        Layout.alignment: Qt.AlignRight
        Layout.minimumWidth: 130
        highlighted: true
        enabled: form.model.canSend
        text: form.model.sendLabel
        busy: form.model.loading
        onClicked: form.model.send()
    }
}
