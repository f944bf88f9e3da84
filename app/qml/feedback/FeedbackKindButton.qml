import QtQuick
import QtQuick.Layouts
import Brevant
import Brevant.Style as Style

// One kind of request: its label and symbol, accent-tinted when chosen. A Tab
// stop of its own: Space or Return chooses it, as a click does.
Rectangle {
    id: button
    property string label
    property string symbol
    property bool selected: false
    signal clicked()

    implicitHeight: row.implicitHeight + 16
    implicitWidth: row.implicitWidth + 28
    radius: 10
    color: selected ? Qt.alpha(BrevantColors.tint, 0.16) : Qt.alpha(BrevantColors.label, 0.05)
    border.width: selected ? 1 : 0
    border.color: Qt.alpha(BrevantColors.tint, 0.6)
    activeFocusOnTab: true
    Keys.onSpacePressed: button.clicked()
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()

    Style.FocusRing {
        controlRadius: button.radius
        visible: button.activeFocus
    }

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 6
        SymbolIcon {
            name: button.symbol
            size: TextStyle.callout
            color: button.selected ? BrevantColors.tint : BrevantColors.label
        }
        Text {
            text: button.label
            font.pixelSize: TextStyle.callout
            font.weight: button.selected ? Font.DemiBold : Font.Normal
            color: button.selected ? BrevantColors.tint : BrevantColors.label
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
