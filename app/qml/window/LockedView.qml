import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// Shown in place of protected content while the privacy lock is closed. It
// opens the password prompt as soon as it is shown; the prompt is drawn here
// and the typed password goes to the lock, which checks it.
Rectangle {
    id: lockedView
    objectName: "lockedView"
    color: BrevantColors.pageBackground
    // Its own height where a layout places it (one row of a pane guarded on its own).
    implicitHeight: prompt.implicitHeight + 2 * Spacing.sheet

    Component.onCompleted: Lock.unlock()

    function cancel() {
        password.text = ""
        Lock.cancelPrompt()
    }

    ColumnLayout {
        id: prompt
        anchors.centerIn: parent
        spacing: 14
        width: Math.min(parent.width - 48, 360)

        SymbolIcon {
            objectName: "lockSymbol"
            Layout.alignment: Qt.AlignHCenter
            name: "lock.fill"
            size: 40
            color: BrevantColors.secondaryLabel
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "Brevant is locked"
            font.pixelSize: 22
            font.weight: Font.DemiBold
        }
        Label {
            objectName: "lockLine"
            Layout.alignment: Qt.AlignHCenter
            text: "Use your password to continue."
            color: BrevantColors.secondaryLabel
        }
        TextField {
            id: password
            objectName: "lockPassword"
            Layout.fillWidth: true
            visible: Lock.authenticating
            echoMode: TextInput.Password
            placeholderText: "Password"
            // Taken here rather than on `accepted`: a text field passes Return
            // on after accepting it, and the view's own Return would then press
            // Unlock a second time. After a failed try that second press sent
            // the emptied field as a password the moment the prompt reopened.
            Keys.onReturnPressed: unlockButton.clicked()
            Keys.onEnterPressed: unlockButton.clicked()
            onVisibleChanged: if (visible) forceActiveFocus()
            // Shown already when the view is made (the prompt starts at once).
            Component.onCompleted: if (visible) forceActiveFocus()
            Keys.onEscapePressed: lockedView.cancel()
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 8
            Button {
                visible: Lock.authenticating
                text: "Cancel"
                onClicked: lockedView.cancel()
            }
            Button {
                id: unlockButton
                readonly property color titleColor: highlighted ? BrevantColors.onTint : palette.buttonText
                objectName: "unlockButton"
                text: "Unlock"
                highlighted: true
                leftPadding: 20
                rightPadding: 20
                contentItem: Row {
                    spacing: 6
                    SymbolIcon {
                        objectName: "unlockSymbol"
                        anchors.verticalCenter: parent.verticalCenter
                        name: "touchid"
                        size: unlockButton.font.pixelSize + 2
                        color: unlockButton.titleColor
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: unlockButton.text
                        font: unlockButton.font
                        color: unlockButton.titleColor
                    }
                }
                onClicked: {
                    if (Lock.authenticating) {
                        Lock.submitPassword(password.text)
                        password.text = ""
                    } else {
                        Lock.unlock()
                    }
                }
            }
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: parent.width
            visible: Lock.error !== ""
            text: Lock.error
            color: BrevantColors.tints[Tint.Red]
            font.pixelSize: TextStyle.caption
            wrapMode: Text.Wrap
        }
    }

    Keys.onReturnPressed: if (unlockButton.enabled) unlockButton.clicked()
    Keys.onEscapePressed: if (Lock.authenticating) cancel()
}
