import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// Send Feedback: pick a kind, write a message, optionally leave a contact,
// send it to the feedback form; a thank-you card replaces the form once sent.
PageLayout {
    id: page
    objectName: "feedbackPage"

    FeedbackModel {
        id: feedback
        objectName: "feedbackModel"
        store: Store
        navigator: Nav
        appVersion: Commands.version
        draft: FeedbackDraft
        Component.onCompleted: setUp()
    }
    // The whole-window lock takes the page with it: the form comes back, as
    // it was, when it opens.
    Component.onDestruction: if (Lock.locked && Settings.lockScope === Settings.App) feedback.holdForLock()

    ColumnLayout {
        Layout.maximumWidth: 720
        Layout.fillWidth: true
        spacing: 18

        Text {
            Layout.fillWidth: true
            text: "Found a bug or have an idea? Send it straight to the person who builds Brevant."
            font.pixelSize: TextStyle.subheadline
            color: BrevantColors.secondaryLabel
            wrapMode: Text.Wrap
        }

        Card {
            objectName: "feedbackForm"
            Layout.fillWidth: true
            visible: !feedback.sent
            title: "New request"
            systemImage: "paperplane.fill"
            FeedbackForm {
                Layout.fillWidth: true
                model: feedback
            }
        }

        Card {
            objectName: "feedbackThanks"
            Layout.fillWidth: true
            visible: feedback.sent
            // A column as wide as the card, its parts centred: the texts fill
            // the width (a nested layout only stretches when a part of it does)
            // and centre their lines.
            ColumnLayout {
                objectName: "thanksColumn"
                Layout.fillWidth: true
                Layout.topMargin: 20
                Layout.bottomMargin: 20
                spacing: 12
                SymbolIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "checkmark.circle.fill"
                    size: 44
                    color: BrevantColors.tints[Tint.Green]
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Request sent. Thank you!"
                    font.pixelSize: TextStyle.title3
                    font.weight: Font.DemiBold
                    color: BrevantColors.label
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "It went straight to Brevant's developer."
                    color: BrevantColors.secondaryLabel
                }
                Button {
                    objectName: "sendAnotherButton"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 4
                    text: "Send Another"
                    onClicked: feedback.sendAnother()
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                name: "lock.shield"
                size: TextStyle.caption
                color: BrevantColors.secondaryLabel
            }
            Text {
                Layout.fillWidth: true
                text: "Only what you type here is sent, plus the Brevant and Linux version. Never your grades, assignments, or Genesis login."
                font.pixelSize: TextStyle.caption
                color: BrevantColors.secondaryLabel
                wrapMode: Text.Wrap
            }
        }
    }
}
