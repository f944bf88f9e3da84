import QtQuick
import Brevant

// A course's symbol in its tint, centred on a rounded tile of the same colour
// at 12 % opacity. Sizes as the pages use them: 30/13/8 (rows), 44/18/11
// (course cards), 52/22/13 (the course page's header).
Item {
    id: tile
    property string symbol: ""
    // The course tint (Tint.Blue, Tint.Mint, ...).
    property int tint: Tint.Blue
    property real side: 30
    property real symbolSize: 13
    property real radius: Radius.small

    readonly property color tintColor: BrevantColors.tints[tile.tint]

    implicitWidth: side
    implicitHeight: side

    Rectangle {
        anchors.fill: parent
        radius: tile.radius
        color: Qt.rgba(tile.tintColor.r, tile.tintColor.g, tile.tintColor.b, 0.12)
    }
    SymbolIcon {
        anchors.centerIn: parent
        name: tile.symbol
        size: tile.symbolSize
        font.weight: Font.DemiBold
        color: tile.tintColor
    }
}
