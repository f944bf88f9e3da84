import QtQuick
import Brevant

// One day of the month grid: its number (on an accent circle for today), up
// to three chips of what falls due and "+N more". A click anywhere picks it.
Item {
    id: cell
    required property int index
    required property string number
    required property bool other
    required property bool today
    required property bool selected
    required property var chips
    required property string more
    signal clicked()

    objectName: "dayCell" + index
    implicitHeight: Math.max(96, column.height + 12)
    opacity: other ? 0.7 : 1

    Rectangle {
        anchors.fill: parent
        radius: 9
        color: cell.selected ? Qt.rgba(BrevantColors.tint.r, BrevantColors.tint.g, BrevantColors.tint.b, 0.12)
                             : Qt.rgba(BrevantColors.label.r, BrevantColors.label.g, BrevantColors.label.b,
                                       cell.other ? 0.015 : 0.035)
        border.width: 1.5
        border.color: cell.selected ? Qt.rgba(BrevantColors.tint.r, BrevantColors.tint.g, BrevantColors.tint.b, 0.6)
                                    : "transparent"
        Behavior on color { ColorAnimation { duration: Motion.quick; easing: Motion.quickEasing } }
    }

    // Laid out by hand, without layouts: a month holds up to 126 chips.
    Column {
        id: column
        x: 6
        y: 6
        width: cell.width - 12
        spacing: 3

        Rectangle {
            width: 24
            height: 24
            radius: 12
            color: cell.today ? BrevantColors.tint : "transparent"
            Text {
                anchors.centerIn: parent
                text: cell.number
                font.pixelSize: TextStyle.callout
                font.weight: cell.today ? Font.Bold : Font.Medium
                color: cell.today ? BrevantColors.onTint
                     : cell.other ? Qt.rgba(BrevantColors.secondaryLabel.r, BrevantColors.secondaryLabel.g,
                                            BrevantColors.secondaryLabel.b, 0.6)
                     : BrevantColors.label
            }
        }

        Repeater {
            model: cell.chips
            Rectangle {
                id: chip
                required property calendarChip modelData
                readonly property color tint: BrevantColors.tints[modelData.tint]
                // The dot or the homework symbol, then the label, 4 apart, centred on one line.
                readonly property Item marker: modelData.homework ? symbol : dot
                readonly property real lineHeight: Math.max(marker.implicitHeight, label.implicitHeight)
                width: parent.width
                implicitHeight: lineHeight + 2
                radius: 4
                color: Qt.rgba(tint.r, tint.g, tint.b, modelData.big ? 0.18 : 0.08)
                Rectangle {
                    id: dot
                    visible: !chip.modelData.homework
                    x: 4
                    y: 1 + (chip.lineHeight - height) / 2
                    width: 6
                    height: 6
                    implicitHeight: 6
                    radius: 3
                    color: chip.tint
                }
                SymbolIcon {
                    id: symbol
                    visible: chip.modelData.homework
                    x: 4
                    y: 1 + (chip.lineHeight - height) / 2
                    // Shaped only where it shows: most chips are assignments.
                    name: chip.modelData.homework ? "checklist" : ""
                    size: 8
                    color: chip.tint
                }
                DataText {
                    id: label
                    objectName: "chipLabel"
                    x: 4 + chip.marker.width + 4
                    y: 1 + (chip.lineHeight - height) / 2
                    width: chip.width - 4 - x
                    // Shaped once the grid has given the cell its width: a
                    // cell is made before that, and every label would be
                    // shaped and elided twice, at no width and then at its own.
                    text: chip.width > 0 ? chip.modelData.label : ""
                    font.pixelSize: 10
                    font.bold: chip.modelData.big
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
        }

        Text {
            visible: cell.more !== ""
            text: cell.more
            font.pixelSize: TextStyle.caption2
            color: BrevantColors.secondaryLabel
        }
    }

    TapHandler {
        onTapped: cell.clicked()
    }
}
