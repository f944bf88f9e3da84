import QtQuick
import Brevant

// Every entry of the change feed, newest first, on one card. Only the rows
// near the viewport exist; the introduction scrolls with them.
ListPage {
    id: page
    objectName: "historyPage"
    redacted: history.isSyncing
    card: !history.empty
    cardHead: Spacing.card

    HistoryModel {
        id: history
        store: Store
        navigator: Nav
    }

    model: history.entries

    header: Item {
        // Below the introduction, where the feed starts.
        readonly property real feedTop: intro.height + Spacing.section
                                        + (unsaved.visible ? unsaved.height + Spacing.section : 0)
        width: page.width
        height: feedTop + (history.empty ? empty.height : Spacing.card)

        DataText {
            id: intro
            x: page.columnX
            width: page.columnWidth
            text: history.intro
            wrapMode: Text.WordWrap
            font.pixelSize: TextStyle.subheadline
            color: BrevantColors.secondaryLabel
        }
        // Without it the feed would start over at every sync with nothing said.
        InlineMessage {
            id: unsaved
            objectName: "historyUnsaved"
            x: page.columnX
            y: intro.height + Spacing.section
            width: page.columnWidth
            text: history.unsavedMessage
        }
        EmptyContent {
            id: empty
            x: page.columnX
            y: parent.feedTop
            width: page.columnWidth
            height: Math.max(320, implicitHeight)
            visible: history.empty
            title: "No changes recorded yet"
            symbol: "clock.arrow.circlepath"
            description: "Entries appear after the second sync."
        }
    }

    footer: Item {
        width: page.width
        height: history.empty ? 0 : Spacing.card
    }

    delegate: Item {
        id: entry
        required property string title
        required property string timestamp
        required property string symbol
        required property int tint
        required property bool divider
        readonly property real inset: page.columnX + Spacing.card

        width: page.width
        height: Math.max(tile.height, texts.height) + 20 + (divider ? 1 : 0)

        CourseSymbolTile {
            id: tile
            x: entry.inset
            y: 10
            symbol: entry.symbol; tint: entry.tint; side: 32; symbolSize: 13; radius: 9
        }
        // Its height follows the wrapped title, and the row's follows it.
        Column {
            id: texts
            x: tile.x + tile.width + 12
            y: 10
            width: page.columnX + page.columnWidth - Spacing.card - x
            spacing: 2
            DataText {
                objectName: "historyTitle"
                width: parent.width
                text: entry.title
                wrapMode: Text.Wrap
                font.pixelSize: TextStyle.callout
                color: BrevantColors.label
            }
            DataText {
                text: entry.timestamp
                font.pixelSize: TextStyle.caption
                color: BrevantColors.secondaryLabel
            }
        }
        Rectangle {
            visible: entry.divider
            x: entry.inset + 44
            y: entry.height - 1
            width: page.columnWidth - 2 * Spacing.card - 44
            height: 1
            color: BrevantColors.separator
        }
    }
}
