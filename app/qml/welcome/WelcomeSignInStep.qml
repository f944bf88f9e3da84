import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The portal sign-in, the demo offer and the reason a sign-in failed.
Item {
    id: step
    objectName: "welcomeSignInStep"
    required property var model
    // The last message, kept while its label fades out.
    property string shownError: ""

    Keys.onReturnPressed: step.model.signIn()
    Keys.onEnterPressed: step.model.signIn()
    StackView.onActivated: username.forceActiveFocus()

    Connections {
        target: step.model
        function onErrorMessageChanged() {
            if (step.model.errorMessage !== null)
                step.shownError = step.model.errorMessage
        }
    }
    Component.onCompleted: if (step.model.errorMessage !== null) step.shownError = step.model.errorMessage

    // Leading-aligned within a column as wide as its widest part, and that
    // column centred in the window like the first step.
    ColumnLayout {
        objectName: "stepColumn"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 440)
        spacing: 26

        WelcomeHeader {
            Layout.fillWidth: true
            icon: "key.fill"
            title: "Sign in to Genesis"
            subtitle: "Your password goes straight into the system keyring. Brevant never writes it to its own files."
        }

        Item {
            Layout.fillWidth: true
            Layout.maximumWidth: 440
            implicitHeight: fields.implicitHeight

            ColumnLayout {
                id: fields
                width: parent.width
                spacing: 12
                TextField {
                    id: username
                    objectName: "usernameField"
                    Layout.fillWidth: true
                    placeholderText: "student@yourdistrict.org"
                    Accessible.name: "Username"
                    text: step.model.username
                    onTextEdited: step.model.username = text
                    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                    focus: true
                }
                TextField {
                    id: password
                    objectName: "passwordField"
                    Layout.fillWidth: true
                    placeholderText: "Genesis password"
                    Accessible.name: "Password"
                    echoMode: TextInput.Password
                    text: step.model.password
                    onTextEdited: step.model.password = text
                }
            }
            // While the demo types, the fields ignore the mouse.
            MouseArea {
                anchors.fill: parent
                enabled: step.model.demoRunning
                hoverEnabled: enabled
                acceptedButtons: Qt.AllButtons
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.maximumWidth: 440
            spacing: 10
            Rectangle { Layout.fillWidth: true; height: 1; color: BrevantColors.separator }
            Label {
                text: "or"
                font.pixelSize: TextStyle.caption
                color: BrevantColors.secondaryLabel
            }
            Rectangle { Layout.fillWidth: true; height: 1; color: BrevantColors.separator }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.maximumWidth: 440
            spacing: 6
            WelcomeDemoButton {
                objectName: "signInDemo"
                Layout.fillWidth: true
                enabled: !step.model.demoDisabled
                onClicked: step.model.startDemo()
            }
            Label {
                Layout.fillWidth: true
                text: "Look around with a made-up student first. Nothing is saved and Genesis isn't contacted."
                font.pixelSize: TextStyle.caption
                color: BrevantColors.secondaryLabel
                wrapMode: Text.Wrap
            }
        }

        RowLayout {
            objectName: "welcomeError"
            Layout.fillWidth: true
            Layout.maximumWidth: 440
            spacing: 6
            visible: opacity > 0
            opacity: step.model.errorMessage !== null ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Motion.quick; easing: Motion.quickEasing } }
            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                name: "exclamationmark.triangle.fill"
                size: TextStyle.caption + 1
                color: BrevantColors.tintColor(Tint.Red)
            }
            Label {
                Layout.fillWidth: true
                text: step.shownError
                font.pixelSize: TextStyle.caption
                color: BrevantColors.tintColor(Tint.Red)
                wrapMode: Text.Wrap
            }
        }

        Item { Layout.fillHeight: true }

        WelcomeNavRow {
            continueTitle: step.model.continueTitle
            continueDisabled: step.model.continueDisabled
            showsSpinner: step.model.showsSpinner
            onBack: step.model.goBack()
            onProceed: step.model.signIn()
        }
    }
}
