import QtQuick
import Brevant

// The "Sync failed" alert over the main window: open while the window's sync
// error is set, showing it.
AppDialog {
    objectName: "syncFailedAlert"
    // The window's model, handed in as soon as the alert is built; the alert
    // opens once it has the error.
    property WindowModel model: null
    readonly property string message: model ? model.syncError : ""
    title: "Sync failed"
    text: message
    onMessageChanged: message !== "" ? open() : close()
    // OK, Return or Escape: each one clears the error.
    onClosed: if (model) model.dismissSyncError()
}
