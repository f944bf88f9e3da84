import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// "About Brevant" from the application menu: the name, the version and what
// the program does.
Dialog {
    id: dialog
    objectName: "aboutDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    title: "About Brevant"
    standardButtons: Dialog.Ok

    Connections {
        target: Commands
        function onAboutRequested() { dialog.open() }
    }

    ColumnLayout {
        spacing: 8
        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "chart.line.uptrend.xyaxis"
            size: 34
            color: BrevantColors.tint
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
            text: "Your grades and school day from Genesis."
            color: BrevantColors.secondaryLabel
        }
    }
}
