import QtQuick
import Brevant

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
    // The characters by code point. The repeater counts them and each cell reads
    // its own: a new value of the same length (a count going from 270 to 321)
    // changes the cells' texts instead of building every cell again.
    // With the line's elide on, a value wider than the line ends in "…" after the
    // cells that fit, instead of running past the line's end.
    readonly property var characters: !active ? []
        : Array.from(line.elide === Text.ElideNone ? line.text
                                                   : DesignFormat.tabularElided(line.text, line.font, line.width))
    Repeater {
        model: cells.characters.length
        Text {
            required property int index
            // Read from the list rather than kept in a string property of the
            // cell: each write of a string property makes a new string for
            // the script engine to collect, in the frame of the keystroke
            // that changed a count.
            text: cells.characters[index] ?? ""
            font: cells.line.font
            color: cells.color
            // Other characters keep their own width (undefined resets it to the implicit one).
            width: cells.characters[index] >= "0" && cells.characters[index] <= "9" ? cells.digitWidth : undefined
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
