import QtQuick
import Brevant

// A system symbol by name, drawn through the symbol table's icon font. With
// no name it draws nothing and shapes no glyph.
Text {
    id: icon
    property string name: ""
    property real size: 17

    text: icon.name !== "" ? Symbols.ligature(icon.name) : ""
    font.family: Symbols.fontFamily
    font.pixelSize: icon.size
    color: BrevantColors.label
    renderType: Text.QtRendering
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
