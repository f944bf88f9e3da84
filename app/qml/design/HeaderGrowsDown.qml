import QtQuick

// A list view keeps its first row in place when the header above it changes
// height, so a header that grows (a message shows, a field gets taller, a note
// wraps onto more lines) would grow upward out of sight. While any of it shows,
// it grows downward instead and pushes the rows down, as on a page. Made
// inside the `view` it serves.
QtObject {
    id: growth
    required property ListView view
    readonly property Item header: view.headerItem
    property real seenHeight: 0
    onHeaderChanged: seenHeight = header ? header.height : 0

    property Connections watch: Connections {
        target: growth.header
        function onHeightChanged() {
            const view = growth.view
            const grown = growth.header.height - growth.seenHeight
            if (view.contentY < growth.header.y + growth.seenHeight && !view.moving)
                view.contentY -= grown
            growth.seenHeight = growth.header.height
        }
    }
}
