import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// "About Brevant" from the application menu: the name, the version and what
// the program does. The main window opens it.
AppSheet {
    id: dialog
    objectName: "aboutDialog"
    title: "About Brevant"
    width: 320
    defaultButton: okButton
    closesOnPressOutside: true

    ColumnLayout {
        anchors.fill: parent
        spacing: Spacing.small
        Text {
            objectName: "aboutTitle"
            text: dialog.title
            font.family: TextStyle.family
            font.pixelSize: TextStyle.headline
            font.weight: Font.DemiBold
            color: BrevantColors.label
        }
        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Spacing.small
            size: 64
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "Brevant"
            font.pixelSize: TextStyle.title3
            font.weight: Font.DemiBold
        }
        Label {
            objectName: "aboutVersion"
            Layout.alignment: Qt.AlignHCenter
            text: Commands.aboutVersion
            color: BrevantColors.secondaryLabel
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "Your grades and school day from Genesis."
            wrapMode: Text.Wrap
            color: BrevantColors.secondaryLabel
        }
        Button {
            id: okButton
            objectName: "aboutOk"
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: Spacing.medium
            text: "OK"
            onClicked: dialog.accept()
        }
    }
}
