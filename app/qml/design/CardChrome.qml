import QtQuick
import Brevant

// The card surface: a rounded fill in the card colour, a hairline border and a
// faint shadow two points down. Drawn with plain rectangles so it looks the
// same under every scene-graph backend.
Item {
    id: chrome
    property real radius: 12

    Rectangle {
        anchors.fill: parent
        anchors.margins: -2
        anchors.topMargin: 0
        anchors.bottomMargin: -4
        radius: chrome.radius + 2
        color: "black"
        opacity: 0.02
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: -1
        anchors.topMargin: 1
        anchors.bottomMargin: -3
        radius: chrome.radius + 1
        color: "black"
        opacity: 0.03
    }
    Rectangle {
        anchors.fill: parent
        radius: chrome.radius
        color: BrevantColors.card
        border.width: 1
        border.color: Qt.rgba(BrevantColors.separator.r, BrevantColors.separator.g, BrevantColors.separator.b,
                              BrevantColors.separator.a * 0.4)
    }
}
