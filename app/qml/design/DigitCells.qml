import QtQuick

// A line of a rolling value drawn a character at a time, each digit centred in
// a cell as wide as the font's widest digit, so a number keeps its width
// whatever its digits. It sits inside the line it draws, whose own glyphs are
// transparent and only give the sizes.
Row {
    id: cells
    required property Text line
    // Off, the line draws its glyphs itself and no cells are made.
    property bool active: true
    property real digitWidth: 0
    property color color
    visible: active
    anchors.verticalCenter: parent.verticalCenter
    Repeater {
        model: cells.active ? Array.from(cells.line.text) : []
        Text {
            required property string modelData
            text: modelData
            font: cells.line.font
            color: cells.color
            width: modelData >= "0" && modelData <= "9" ? cells.digitWidth : implicitWidth
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
