import QtQuick
import QtQuick.Controls
import Brevant

// An alert: its title, a message shown as plain text and the buttons of
// `standardButtons` (OK by default). The accepting button is the default one:
// drawn prominent and pressed by Return; Escape dismisses. Centred over the
// window, which it dims. Closing it in any way emits closed().
Dialog {
    id: alert
    property string text: ""

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.CloseOnEscape
    width: Math.min(Math.max(message.implicitWidth + leftPadding + rightPadding, 300), 420)
    standardButtons: Dialog.Ok

    Label {
        id: message
        objectName: "appDialogMessage"
        width: alert.availableWidth
        text: alert.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: TextStyle.family
        font.pixelSize: TextStyle.callout
        color: BrevantColors.label
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: alert.opened
        onActivated: alert.accept()
    }
}
