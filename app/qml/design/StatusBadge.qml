import QtQuick
import QtQuick.Layouts
import Brevant

// A capsule label with a symbol, in its tint. Give `status` (a brevantStatus,
// e.g. StatusBadgeValues.missing or a list model's status role) or the three
// fields one by one.
Item {
    id: badge
    property brevantStatus status
    property string label: status.label
    property string symbol: status.symbol
    property color tint: BrevantColors.tintColor(status.tint)

    implicitWidth: row.implicitWidth + 18 // 9 on each side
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
