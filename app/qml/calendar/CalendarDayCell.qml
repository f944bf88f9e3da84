import QtQuick
import QtQuick.Layouts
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
    implicitHeight: Math.max(96, column.implicitHeight + 12)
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

    ColumnLayout {
        id: column
        x: 6
        y: 6
        width: cell.width - 12
        spacing: 3

        Rectangle {
            implicitWidth: 24
            implicitHeight: 24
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
                readonly property color tint: BrevantColors.tintColor(modelData.tint)
                Layout.fillWidth: true
                implicitHeight: chipRow.implicitHeight + 2
                radius: 4
                color: Qt.rgba(tint.r, tint.g, tint.b, modelData.big ? 0.18 : 0.08)
                RowLayout {
                    id: chipRow
                    x: 4
                    y: 1
                    width: chip.width - 8
                    spacing: 4
                    Rectangle {
                        visible: !chip.modelData.homework
                        implicitWidth: 6
                        implicitHeight: 6
                        radius: 3
                        color: chip.tint
                    }
                    SymbolIcon {
                        visible: chip.modelData.homework
                        name: "checklist"
                        size: 8
                        color: chip.tint
                    }
                    DataText {
                        Layout.fillWidth: true
                        text: chip.modelData.label
                        font.pixelSize: 10
                        font.bold: chip.modelData.big
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }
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
