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
    readonly property real columnWidth: Math.min(page.width, 1800) - 48

    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight + 48
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    PageBackground {
        parent: page
        anchors.fill: parent
        z: -1
    }

    ColumnLayout {
        id: column
        x: 24
        y: 24
        width: page.columnWidth
        spacing: 18
    }
}
