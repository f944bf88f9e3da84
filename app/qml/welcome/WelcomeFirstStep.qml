import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The welcome page: the emblem, what the app does, "Get Started" and the demo.
Item {
    id: step
    objectName: "welcomeFirstStep"
    required property WelcomeModel model
    focus: true

    Keys.onReturnPressed: step.model.getStarted()
    Keys.onEnterPressed: step.model.getStarted()
    StackView.onActivated: forceActiveFocus()

    ColumnLayout {
        anchors.fill: parent
        spacing: 24

        Item { Layout.fillHeight: true }
        WelcomeEmblem { Layout.alignment: Qt.AlignHCenter }
        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 10
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "Welcome to Brevant"
                font.family: TextStyle.family
                font.pixelSize: 36
                font.weight: Font.Bold
                color: BrevantColors.label
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                horizontalAlignment: Text.AlignHCenter
                text: "Your grades, straight from Genesis — averages, trends,\nand what's still missing, all in one place."
                font.family: TextStyle.family
                font.pixelSize: TextStyle.title3
                color: BrevantColors.secondaryLabel
                wrapMode: Text.Wrap
            }
        }
        Item { Layout.fillHeight: true }
        WelcomeProminentButton {
            objectName: "getStarted"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 240
            text: "Get Started"
            onClicked: step.model.getStarted()
        }
        WelcomeDemoButton {
            objectName: "welcomeDemo"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 240
            ToolTip.text: "Look around with a made-up student. Nothing is saved."
            ToolTip.visible: hovered
            ToolTip.delay: 600
            // A sign-in still running (the student came back with "Back").
            enabled: !step.model.loading
            onClicked: step.model.startDemoFromWelcome()
        }
        Item { Layout.preferredHeight: 4 }
    }
}
