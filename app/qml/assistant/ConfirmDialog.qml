import QtQuick
import QtQuick.Controls
import Brevant

// A confirmation with a destructive button and Cancel, open while `shown` is
// true. Closing it any other way than the destructive button cancels.
AppDialog {
    id: dialog
    property bool shown: false
    property string destructiveText: ""
    signal confirmed()
    signal cancelled()

    standardButtons: Dialog.NoButton
    onShownChanged: shown ? open() : close()
    // Deferred, so a confirmation that closed the dialog is seen first and the
    // cancel then finds nothing left to cancel.
    onClosed: Qt.callLater(dialog.cancelled)
    onDiscarded: dialog.confirmed()

    Button {
        objectName: "dialogCancel"
        text: "Cancel"
        DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
    }
    Button {
        objectName: "dialogConfirm"
        text: dialog.destructiveText
        DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
    }
}
