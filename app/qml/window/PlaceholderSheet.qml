import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// A sheet whose content is built elsewhere: its title and one button that
// closes it. Closing it any way reports dismissed().
AppSheet {
    id: sheet
    // Follows the routing flag; the popup's own visibility is never bound, so
    // closing it by hand cannot break the link.
    property bool shown: false
    property string buttonText: "Done"
    signal dismissed()

    width: 480
    height: 320
    defaultButton: button
    onShownChanged: shown ? open() : close()
    Component.onCompleted: if (shown) open()
    onClosed: if (sheet.shown) sheet.dismissed()

    contentItem: ColumnLayout {
        spacing: 16
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 24
            text: sheet.title
            font.pixelSize: TextStyle.title2
            font.weight: Font.DemiBold
            color: BrevantColors.label
        }
        Item { Layout.fillHeight: true }
        Button {
            id: button
            Layout.alignment: Qt.AlignRight
            text: sheet.buttonText
            onClicked: sheet.accept()
        }
    }
}
