import QtQuick
import QtQuick.Layouts
import Brevant

// The category picker: one segment per category, the chosen one raised.
Rectangle {
    id: picker
    required property SimulatorChoicesModel choices
    property int currentIndex: -1
    signal picked(string value)

    implicitWidth: row.implicitWidth + 4
    implicitHeight: row.implicitHeight + 4
    radius: 7
    color: Qt.rgba(BrevantColors.quaternaryLabel.r, BrevantColors.quaternaryLabel.g,
                   BrevantColors.quaternaryLabel.b, BrevantColors.quaternaryLabel.a * 0.6)

    RowLayout {
        id: row
        x: 2
        y: 2
        spacing: 2

        Repeater {
            model: picker.choices
            delegate: Rectangle {
                id: segment
                required property int index
                required property string value
                required property string label
                readonly property bool chosen: index === picker.currentIndex
                objectName: "segment-" + value
                implicitWidth: segmentText.implicitWidth + 24
                implicitHeight: segmentText.implicitHeight + 8
                radius: 5
                color: chosen ? BrevantColors.card : "transparent"
                border.width: chosen ? 0.5 : 0
                border.color: BrevantColors.separator

                Behavior on color {
                    ColorAnimation { duration: Motion.quick; easing: Motion.quickEasing }
                }

                Text {
                    id: segmentText
                    anchors.centerIn: parent
                    text: segment.label
                    textFormat: Text.PlainText
                    font.pixelSize: TextStyle.body
                    font.weight: segment.chosen ? Font.Medium : Font.Normal
                    color: BrevantColors.label
                }
                TapHandler {
                    onTapped: picker.picked(segment.value)
                }
            }
        }
    }
}
