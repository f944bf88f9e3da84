import QtQuick
import QtQuick.Layouts
import Brevant

// A segmented picker over fixed labels; the chosen segment is raised.
Rectangle {
    id: picker
    property var labels: []
    property int currentIndex: 0
    signal picked(int index)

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
            model: picker.labels
            delegate: Rectangle {
                id: segment
                required property int index
                required property string modelData
                readonly property bool chosen: index === picker.currentIndex
                objectName: "segment" + index
                implicitWidth: label.implicitWidth + 24
                implicitHeight: label.implicitHeight + 8
                radius: 5
                color: chosen ? BrevantColors.card : "transparent"
                border.width: chosen ? 0.5 : 0
                border.color: BrevantColors.separator
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: segment.modelData
                    font.pixelSize: TextStyle.body
                    font.weight: segment.chosen ? Font.Medium : Font.Normal
                    color: BrevantColors.label
                }
                TapHandler {
                    onTapped: picker.picked(segment.index)
                }
            }
        }
    }
}
