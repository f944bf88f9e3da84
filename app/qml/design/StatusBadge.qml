import QtQuick
import Brevant

// A capsule label with a symbol, in its tint. Give `status` (a brevantStatus,
// e.g. StatusBadgeValues.missing or a list model's status role) or the three
// fields one by one.
//
// The capsule holds the symbol and the label itself, placed by plain bindings
// rather than a layout, as lists build a badge per row: a line of the two, 4
// apart, each on whole pixels with its size rounded up and centred on the
// line, and the line centred in the capsule, 9 in from either end and 4 from
// the top and bottom.
Rectangle {
    id: badge
    property brevantStatus status
    property string label: status.label
    property string symbol: status.symbol
    property color tint: BrevantColors.tints[status.tint]

    readonly property int lineWidth: icon.width + 4 + Math.ceil(text.implicitWidth)
    readonly property int lineHeight: Math.max(icon.height, Math.ceil(text.implicitHeight))
    readonly property int lineX: Math.round((width - lineWidth) / 2)
    readonly property int lineY: Math.round((height - lineHeight) / 2)

    implicitWidth: lineWidth + 18
    implicitHeight: lineHeight + 8
    radius: height / 2
    color: Qt.rgba(badge.tint.r, badge.tint.g, badge.tint.b, 0.14)

    SymbolIcon {
        id: icon
        x: badge.lineX
        y: badge.lineY + Math.round((badge.lineHeight - height) / 2)
        width: Math.ceil(implicitWidth)
        height: Math.ceil(implicitHeight)
        name: badge.symbol
        size: TextStyle.caption + 2
        color: badge.tint
    }
    Text {
        id: text
        x: badge.lineX + icon.width + 4
        y: badge.lineY + Math.round((badge.lineHeight - Math.ceil(implicitHeight)) / 2)
        text: badge.label
        textFormat: Text.PlainText
        font.pixelSize: TextStyle.caption
        font.weight: Font.Medium
        color: badge.tint
    }
}
