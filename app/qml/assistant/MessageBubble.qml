import QtQuick
import Brevant

// One block of a message: the user's on the right on the accent colour, the
// model's on the left on grey, each with at least 80 of free space on its other
// side. A long message is several blocks one under another that draw one
// bubble together: rounded and padded above its first block and below its last.
// The text is the model's safe rich text, read-only and selectable.
Item {
    id: bubble
    required property bool fromUser
    required property string richText
    required property string photoText
    required property bool first
    required property bool last
    // Space above the block: the gap between two messages.
    property real gap: 0

    readonly property real maxBubbleWidth: Math.max(80, bubble.width - 80)
    readonly property real topPadding: bubble.first ? 10 : 0
    readonly property real bottomPadding: bubble.last ? 10 : 0
    // A message of one block is as wide as its words; a longer one takes the full width.
    readonly property real bubbleWidth: bubble.first && bubble.last
                                        ? Math.min(body.contentWidth + 2 * 10 + 2, bubble.maxBubbleWidth)
                                        : bubble.maxBubbleWidth

    implicitHeight: background.y + background.height

    Row {
        id: photoLine
        visible: bubble.first && bubble.photoText !== ""
        x: bubble.fromUser ? bubble.width - width : 0
        y: bubble.gap
        spacing: 4
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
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

    // The part of the bubble behind this block; only the message's ends are rounded.
    Item {
        id: background
        x: bubble.fromUser ? bubble.width - width : 0
        y: bubble.gap + (photoLine.visible ? photoLine.height + 6 : 0)
        width: bubble.bubbleWidth
        height: bubble.topPadding + body.height + bubble.bottomPadding
        clip: !(bubble.first && bubble.last)

        Rectangle {
            y: bubble.first ? 0 : -radius
            width: parent.width
            height: parent.height + (bubble.first ? 0 : radius) + (bubble.last ? 0 : radius)
            radius: 12
            color: bubble.fromUser
                   ? Qt.rgba(BrevantColors.tint.r, BrevantColors.tint.g, BrevantColors.tint.b, 0.18)
                   : Qt.rgba(BrevantColors.secondaryLabel.r, BrevantColors.secondaryLabel.g,
                             BrevantColors.secondaryLabel.b, 0.10)
        }
    }

    TextEdit {
        id: body
        objectName: "messageText"
        x: background.x + 10
        y: background.y + bubble.topPadding
        // Laid out once at the widest a bubble may be; contentWidth then gives the
        // width of its longest line, which sizes a short bubble.
        width: bubble.maxBubbleWidth - 2 * 10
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
