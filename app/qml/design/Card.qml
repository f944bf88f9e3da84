import QtQuick
import QtQuick.Layouts
import Brevant

// A titled container on the card surface. Its content stacks from the top;
// given more height than it needs (a row of equal-height cards), the extra
// space stays at the bottom.
Item {
    id: card
    property string title: ""
    property string systemImage: ""
    default property alias content: body.data

    // Lays the card out now instead of with the window's next frame, so that
    // its implicit height is right from the start, for content (a Column)
    // whose height settles only after the card was made.
    function layOut() {
        body.ensurePolished()
        column.ensurePolished()
    }

    implicitWidth: column.implicitWidth + 2 * Spacing.card
    implicitHeight: column.implicitHeight + 2 * Spacing.card

    CardChrome {
        anchors.fill: parent
    }

    ColumnLayout {
        id: column
        x: Spacing.card
        y: Spacing.card
        width: card.width - 2 * Spacing.card
        spacing: Spacing.medium

        RowLayout {
            visible: card.title !== ""
            spacing: 6
            SymbolIcon {
                visible: card.systemImage !== ""
                name: card.systemImage
                size: TextStyle.headline + 1
                color: BrevantColors.secondaryLabel
            }
            Text {
                text: card.title
                font.pixelSize: TextStyle.headline
                font.weight: Font.DemiBold
                color: BrevantColors.label
            }
        }

        ColumnLayout {
            id: body
            Layout.fillWidth: true
            spacing: 12
        }
    }
}
