import QtQuick
import QtQuick.Controls

// A page whose screen is built elsewhere: shows the screen's title.
Item {
    id: page
    property string title
    Label {
        anchors.centerIn: parent
        text: page.title
        font.pixelSize: 28
        font.bold: true
    }
}
