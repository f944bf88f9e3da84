import QtQuick
import QtQuick.Layouts
import Brevant

// A statistic: a tinted symbol plate, a caption and a value (already formatted).
Item {
    id: tile
    property string symbol: ""
    property string caption: ""
    property string value: ""
    property color tint: BrevantColors.tint
    property bool compact: false
    readonly property bool hovering: hover.hovered

    implicitWidth: row.implicitWidth + 2 * Spacing.card
    implicitHeight: row.implicitHeight + 2 * Spacing.card
    scale: tile.hovering ? 1.012 : 1

    Behavior on scale {
        NumberAnimation { duration: Motion.quick; easing: Motion.quickEasing }
    }

    HoverHandler {
        id: hover
    }

    CardChrome {
        anchors.fill: parent
    }

    RowLayout {
        id: row
        x: Spacing.card
        y: Spacing.card
        width: tile.width - 2 * Spacing.card
        height: tile.height - 2 * Spacing.card
        spacing: 14

        Rectangle {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            Layout.alignment: Qt.AlignVCenter
            radius: 10
            color: Qt.rgba(tile.tint.r, tile.tint.g, tile.tint.b, tile.hovering ? 0.18 : 0.12)

            Behavior on color {
                ColorAnimation { duration: Motion.quick; easing: Motion.quickEasing }
            }

            SymbolIcon {
                anchors.centerIn: parent
                name: tile.symbol
                size: 19
                color: tile.tint
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 1

            Text {
                objectName: "statCaption"
                Layout.fillWidth: true
                text: tile.caption
                font.pixelSize: TextStyle.caption2
                font.weight: Font.DemiBold
                font.capitalization: Font.AllUppercase
                font.letterSpacing: 0.4
                color: BrevantColors.secondaryLabel
                // Five tiles in a row leave a caption such as "Overall average"
                // too little room at the window's usual width: it takes a
                // second line rather than losing its end; a word longer than
                // the tile ("Unweighted" at the smallest width) breaks inside
                // the tile instead of drawing over the next one.
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            RollingText {
                objectName: "statValue"
                readonly property int fullSize: tile.compact ? TextStyle.callout : TextStyle.title2
                Layout.fillWidth: true
                Layout.preferredHeight: fullSize * 1.3
                // A new value counts up into place.
                text: tile.value
                rollUp: true
                font.pixelSize: fullSize
                font.weight: Font.DemiBold
                color: tile.tint
                // Shrinks to 0.7 of its size before it truncates.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.round(fullSize * 0.7)
                elide: Text.ElideRight
            }
        }
    }
}
