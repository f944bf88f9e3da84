import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// A pane's confirmation: a title, a message, Cancel and one destructive action.
Dialog {
    id: dialog
    property string message
    property string actionText
    signal confirmed()
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 80 : 420, 420)
    modal: true
    closePolicy: Popup.CloseOnEscape

    Label {
        width: dialog.availableWidth
        text: dialog.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
    }
    footer: DialogButtonBox {
        Button {
            text: "Cancel"
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "confirmAction"
            text: dialog.actionText
            palette.buttonText: BrevantColors.named("red")
            DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
            onClicked: {
                dialog.close()
                dialog.confirmed()
            }
        }
    }
}
