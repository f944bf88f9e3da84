import QtQuick
import QtQuick.Layouts
import Brevant

// One message: the user's on the right on the accent colour, the model's on
// the left on grey, each with at least 80 of free space on its other side.
// The text is the model's safe rich text, read-only and selectable.
Item {
    id: bubble
    required property bool fromUser
    required property string richText
    required property string photoText

    readonly property real maxBubbleWidth: Math.max(80, bubble.width - 80)

    implicitHeight: column.implicitHeight

    // The natural width of the text, to size short bubbles to their words.
    Text {
        id: measure
        visible: false
        text: bubble.richText
        textFormat: Text.RichText
        font.family: TextStyle.family
        font.pixelSize: TextStyle.body
    }

    ColumnLayout {
        id: column
        width: background.width
        x: bubble.fromUser ? bubble.width - width : 0
        spacing: 6

        RowLayout {
            Layout.alignment: Qt.AlignRight
            visible: bubble.photoText !== ""
            spacing: 4
            SymbolIcon {
                name: "photo"
                size: TextStyle.caption + 1
                color: BrevantColors.secondaryLabel
            }
            Text {
                text: bubble.photoText
                font.pixelSize: TextStyle.caption
                color: BrevantColors.secondaryLabel
            }
        }

        Rectangle {
            id: background
            Layout.preferredWidth: Math.min(measure.implicitWidth + 2 * 10 + 2, bubble.maxBubbleWidth)
            Layout.preferredHeight: body.implicitHeight + 2 * 10
            radius: 12
            color: bubble.fromUser
                   ? Qt.rgba(BrevantColors.tint.r, BrevantColors.tint.g, BrevantColors.tint.b, 0.18)
                   : Qt.rgba(BrevantColors.secondaryLabel.r, BrevantColors.secondaryLabel.g,
                             BrevantColors.secondaryLabel.b, 0.10)

            TextEdit {
                id: body
                objectName: "messageText"
                x: 10
                y: 10
                width: background.width - 20
                text: bubble.richText
                textFormat: TextEdit.RichText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                font.family: TextStyle.family
                font.pixelSize: TextStyle.body
                color: BrevantColors.label
                selectionColor: Qt.rgba(BrevantColors.tint.r, BrevantColors.tint.g, BrevantColors.tint.b, 0.35)
                selectedTextColor: BrevantColors.label
                // Only http, https and mailto addresses ever become links.
                onLinkActivated: (link) => Qt.openUrlExternally(link)
                HoverHandler {
                    enabled: body.hoveredLink !== ""
                    cursorShape: Qt.PointingHandCursor
                }
            }
        }
    }
}
