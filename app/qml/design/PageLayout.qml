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

    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight + 2 * Spacing.page
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    PageBackground {
        parent: page
        anchors.fill: parent
        z: -1
    }

    ColumnLayout {
        id: column
        x: Spacing.page
        y: Spacing.page
        width: page.columnWidth
        spacing: Spacing.section
    }
}
