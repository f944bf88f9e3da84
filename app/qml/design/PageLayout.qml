import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The frame of every page: its sections one after another, 18 apart, in a
// column at most 1800 wide (margins included) anchored top-left, scrolling
// vertically over the page background.
Flickable {
    id: page
    default property alias content: column.data
    readonly property real columnWidth: Math.min(page.width, 1800) - 2 * Spacing.page
    // True when the content is one view that scrolls by itself (a scrolling
    // SectionStack, a list with the page's cards in it): it then fills the
    // page from edge to edge, keeps the margins and the column width itself,
    // and the page stands still.
    readonly property bool contentScrolls: column.children.length === 1 && column.children[0].scrolls === true

    clip: true
    interactive: !contentScrolls
    contentWidth: width
    contentHeight: contentScrolls ? height : column.implicitHeight + 2 * Spacing.page
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    FocusInView { view: page }

    PageBackground {
        parent: page
        anchors.fill: parent
        z: -1
    }

    ColumnLayout {
        id: column
        x: page.contentScrolls ? 0 : Spacing.page
        y: page.contentScrolls ? 0 : Spacing.page
        width: page.contentScrolls ? page.width : page.columnWidth
        height: page.contentScrolls ? page.height : implicitHeight
        spacing: Spacing.section
    }
}
