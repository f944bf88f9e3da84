import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The answer to "Check for Updates…": the check in progress, then its result.
// Feed texts are shown as plain text only. The download address opens in the
// browser only when "Download…" is pressed; nothing is fetched here.
AppSheet {
    id: dialog
    objectName: "updateDialog"
    width: Math.min(parent ? parent.width - 80 : 440, 440)
    title: Updates.title
    readonly property bool canDownload: Updates.result === Updates.UpdateAvailable && !Updates.checking
    // Return downloads when there is something to download, else it is OK.
    defaultButton: canDownload ? downloadButton : okButton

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
        spacing: Spacing.medium

        Text {
            objectName: "updateTitle"
            Layout.fillWidth: true
            visible: text !== ""
            text: dialog.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: TextStyle.family
            font.pixelSize: TextStyle.headline
            font.weight: Font.DemiBold
            color: BrevantColors.label
        }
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
            visible: Updates.result === Updates.UpdateAvailable && Updates.notes.length > 0
            clip: true
            Label {
                id: notes
                width: dialog.availableWidth
                text: Updates.notes
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: BrevantColors.secondaryLabel
            }
        }
        // A plain row: a hidden button keeps no gap here, as it would in a button box.
        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: Spacing.small
            spacing: Spacing.small
            Button {
                id: okButton
                objectName: "updateOk"
                text: "OK"
                onClicked: dialog.close()
            }
            Button {
                id: downloadButton
                objectName: "updateDownload"
                text: "Download…"
                visible: dialog.canDownload
                onClicked: {
                    Qt.openUrlExternally(Updates.downloadAddress)
                    dialog.close()
                }
            }
        }
    }
}
