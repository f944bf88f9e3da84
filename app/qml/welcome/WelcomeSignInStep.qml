import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The portal sign-in, the demo offer and the reason a sign-in failed.
// A focus scope: the stack view focuses the step itself once it is shown,
// which must hand the keys to the field, not take them from it.
FocusScope {
    id: step
    objectName: "welcomeSignInStep"
    required property WelcomeModel model

    Keys.onReturnPressed: step.model.signIn()
    Keys.onEnterPressed: step.model.signIn()
    StackView.onActivated: username.forceActiveFocus()

    // With a message of several lines the step is taller than a window at its
    // smallest: the flexible space then shrinks to nothing and the step scrolls,
    // so "Back" and the continue button stay within reach.
    Flickable {
        id: scroller
        objectName: "signInScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
            policy: scroller.contentHeight > scroller.height ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }

        // The reason a sign-in failed arrives just above "Back" and the continue
        // button, and the overlay bar shows nothing until the step is scrolled:
        // keep the step's end in sight, so the message and the way on stay seen
        // together. "Back" is how a mistyped portal address gets corrected.
        onContentHeightChanged: {
            const end = Math.max(0, contentHeight - height)
            if (step.model.errorMessage !== "" || contentY > end)
                contentY = end
        }

        // Tab moves into view what it lands on, with its focus outline and a
        // little room around it.
        function reveal(item) {
            let inside = item
            while (inside && inside !== scroller.contentItem)
                inside = inside.parent
            if (!inside)
                return
            const top = item.mapToItem(scroller.contentItem, 0, 0).y - Spacing.small
            const bottom = top + item.height + 2 * Spacing.small
            if (top < scroller.contentY)
                scroller.contentY = Math.max(top, 0)
            else if (bottom > scroller.contentY + scroller.height)
                scroller.contentY = Math.min(bottom, scroller.contentHeight) - scroller.height
        }
        Connections {
            target: step.Window
            function onActiveFocusItemChanged() { scroller.reveal(step.Window.activeFocusItem) }
        }

        // Leading-aligned within a column as wide as its widest part, and that
        // column centred in the window like the first step.
        ColumnLayout {
            id: column
            objectName: "stepColumn"
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 440)
            height: scroller.contentHeight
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

            InlineMessage {
                objectName: "welcomeError"
                Layout.fillWidth: true
                Layout.maximumWidth: 440
                text: step.model.errorMessage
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
}
