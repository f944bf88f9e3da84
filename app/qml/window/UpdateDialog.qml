import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The answer to "Check for Updates…": the check in progress, then its result.
// Feed texts are shown as plain text only. The download address opens in the
// browser only when "Download…" is pressed; nothing is fetched here.
Dialog {
    id: dialog
    objectName: "updateDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 80 : 440, 440)
    modal: true
    closePolicy: Popup.CloseOnEscape
    title: Updates.title

    function sync() {
        if (Updates.presented && !visible)
            open()
        else if (!Updates.presented && visible)
            close()
    }
    Component.onCompleted: sync()
    onClosed: Updates.presented = false

    Connections {
        target: Updates
        function onPresentedChanged() { dialog.sync() }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 12

        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            visible: Updates.checking
            running: visible
        }
        Label {
            objectName: "updateMessage"
            Layout.fillWidth: true
            visible: !Updates.checking && text.length > 0
            text: Updates.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(notes.implicitHeight, 220)
            visible: Updates.result === "updateAvailable" && Updates.notes.length > 0
            clip: true
            Label {
                id: notes
                width: dialog.availableWidth
                text: Updates.notes
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: palette.placeholderText
            }
        }
    }

    // A plain row: a hidden button keeps no gap here, as it would in a button box.
    footer: Pane {
        background: null
        RowLayout {
            anchors.right: parent.right
            spacing: 8
            Button {
                objectName: "updateOk"
                text: "OK"
                onClicked: dialog.close()
            }
            Button {
                objectName: "updateDownload"
                text: "Download…"
                highlighted: true
                visible: Updates.result === "updateAvailable" && !Updates.checking
                onClicked: {
                    Qt.openUrlExternally(Updates.downloadAddress)
                    dialog.close()
                }
            }
        }
    }
}
