import QtQuick
import QtQuick.Controls
import Brevant

// The frame of a page whose content is one growing list, as a ListView: only
// the rows near the viewport exist. The page's cards are its header (and
// footer), so they scroll with the rows as one page, over the page
// background. Everything lines up in one column at most 1800 wide (margins
// included) anchored top-left: header, footer and delegates span the view and
// put their content at `columnX`, `columnWidth` wide.
//
// With `card` set, one card surface lies behind the rows, from `cardHead`
// above the first row (the part of the card the header draws) to the end of
// the footer (which holds the card's bottom padding). While `redacted`, the data texts (DataText) draw as
// placeholder bars and no click, hover, wheel or context menu reaches the page.
ListView {
    id: page
    readonly property real columnX: Spacing.page
    readonly property real columnWidth: Math.min(page.width, 1800) - 2 * Spacing.page
    property bool card: false
    property real cardHead: Spacing.card
    property bool redacted: false
    // Its data texts (DataText, RollingText) follow `redacted` (see Redaction).
    readonly property bool redactsDataTexts: true

    clip: true
    topMargin: Spacing.page
    bottomMargin: Spacing.page
    boundsBehavior: Flickable.StopAtBounds
    // The rows are read, not walked with the arrow keys (a field in the header takes those).
    keyNavigationEnabled: false
    // Nor is any row the current one: the view would hand the keyboard to
    // each new current row, so a row leaving above would take it off the
    // control it is on.
    currentIndex: -1
    // No highlight is drawn: the default one would glide after the current
    // row, costing the window a frame per step.
    highlightFollowsCurrentItem: false
    ScrollBar.vertical: ScrollBar {}

    HeaderGrowsDown { view: page }
    FocusInView { view: page }

    PageBackground {
        parent: page
        anchors.fill: parent
        z: -1
    }

    // Under the rows (delegates stack at z 1) in the content's own coordinates,
    // so it scrolls and grows with them.
    CardChrome {
        objectName: "rowsCard"
        parent: page.contentItem
        visible: page.card
        z: 0
        x: page.columnX
        width: page.columnWidth
        y: (page.headerItem ? page.headerItem.y + page.headerItem.height : 0) - page.cardHead
        height: (page.footerItem ? page.footerItem.y + page.footerItem.height : page.contentHeight) - y
    }

    MouseArea {
        objectName: "syncShield"
        parent: page
        anchors.fill: parent
        z: 2
        visible: page.redacted
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        preventStealing: true
        onWheel: wheel => { wheel.accepted = true }
    }
}
