import QtQuick
import Brevant

// TEMPORARY until the kit's CourseSymbolTile lands: a symbol in its tint on a
// rounded tile of the same colour at 0.12.
Rectangle {
    id: tile
    property string symbol: ""
    property string tint: ""
    property real size: 30
    property real glyphSize: 13
    implicitWidth: size
    implicitHeight: size
    readonly property color tone: BrevantColors.named(tint)
    color: Qt.rgba(tone.r, tone.g, tone.b, 0.12)
    SymbolIcon {
        anchors.centerIn: parent
        name: tile.symbol
        size: tile.glyphSize
        color: tile.tone
        font.weight: Font.DemiBold
    }
}
