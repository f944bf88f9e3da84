import QtQuick

// A list view keeps its first row in place when the header above it changes
// height, so a header that grows (a message shows, a field gets taller, a note
// wraps onto more lines, Today's day letter comes) would grow upward out of
// sight, and one that shrinks would pull the rows up under a still view. While
// any of the header shows, it changes at its bottom instead, as on a page: a
// view that showed its top keeps showing it, and one scrolled part way into
// the header keeps the header's top where it was on screen. Made inside the
// `view` it serves; `enabled` false leaves the view to itself.
//
// It acts when the view's origin moves. A header shrinking at the top can
// take the view out of bounds, and the view then puts itself back at its top
// before or after this runs: the top is set, never moved by a difference, so
// the two are never added up.
QtObject {
    id: growth
    required property ListView view
    property bool enabled: true
    // The header's height and the view's top when the origin last moved:
    // plain values, set by hand.
    property real seenHeight: 0
    property real seenTop: 0
    Component.onCompleted: {
        seenHeight = view.headerItem ? view.headerItem.height : 0
        seenTop = view.originY - view.topMargin
    }

    property Connections watch: Connections {
        target: growth.view
        function onHeaderItemChanged() {
            growth.seenHeight = growth.view.headerItem ? growth.view.headerItem.height : 0
        }
        function onOriginYChanged() {
            const view = growth.view
            const header = view.headerItem
            const top = view.originY - view.topMargin
            const showedTop = view.contentY <= growth.seenTop + 0.5
            const grown = header ? header.height - growth.seenHeight : 0
            growth.seenTop = top
            growth.seenHeight = header ? header.height : 0
            if (!growth.enabled || !header || grown === 0 || view.moving)
                return
            if (showedTop)
                view.contentY = top
            // Part way into the header, unless the view already stands at its top.
            else if (view.contentY > top + 0.5 && view.contentY < view.originY + header.height)
                view.contentY -= grown
        }
    }
}
