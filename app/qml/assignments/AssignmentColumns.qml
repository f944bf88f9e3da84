import QtQuick

// The five columns of the Assignments table, shared by its header and its rows.
// Course, Due, Result and Status keep their widths and the Assignment column
// takes what is left, so a line never reaches past its own width.
Item {
    // At least 150; the page widens it to its longest result text.
    property real resultWidth: 150

    readonly property int gap: 12
    readonly property int courseWidth: 150
    readonly property int dueWidth: 140
    readonly property int statusWidth: 130
    readonly property real titleWidth: Math.max(0, width - courseWidth - dueWidth - resultWidth - statusWidth
                                                   - 4 * gap)
    readonly property real courseX: titleWidth + gap
    readonly property real dueX: courseX + courseWidth + gap
    readonly property real resultX: dueX + dueWidth + gap
    readonly property real statusX: resultX + resultWidth + gap

    // A column's box, centred on the line; its user gives its x, width and height.
    component Cell: Item {
        y: parent ? Math.round((parent.height - height) / 2) : 0
    }
}
