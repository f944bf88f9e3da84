import QtQuick
import QtQuick.Layouts
import Brevant

// A capsule label with a symbol, in its tint. Give `status` ({label, symbol,
// tint}) or the three fields one by one.
Item {
    id: badge
    property var status: null
    property string label: status ? status.label : ""
    property string symbol: status ? status.symbol : ""
    property color tint: status ? status.tint : BrevantColors.secondaryLabel

    implicitWidth: row.implicitWidth + 18
    implicitHeight: row.implicitHeight + 8

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(badge.tint.r, badge.tint.g, badge.tint.b, 0.14)
    }

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 4
        SymbolIcon {
            name: badge.symbol
            size: TextStyle.caption + 2
            color: badge.tint
        }
        Text {
            text: badge.label
            font.pixelSize: TextStyle.caption
            font.weight: Font.Medium
            color: badge.tint
        }
    }
}
