import QtQuick
import Brevant

// The visible sections of one page, in the student's order, two half-width
// cards side by side where they meet. `content` is a function from a section
// id to the Component of its card. Hiding, showing, moving and resetting
// sections (here or in any editor) slide and fade the rows in place.
ListView {
    id: stack
    property string page: ""
    property var content: function(id) { return null }

    implicitHeight: contentHeight
    height: contentHeight
    interactive: false
    spacing: Spacing.section
    // Every row exists at once: the page around the stack does the scrolling.
    cacheBuffer: 100000
    // No highlight is drawn. Left to follow the current row, the view's
    // invisible default highlight glides to it at 400 px/s after every
    // change, and each of its steps costs the window a frame.
    highlightFollowsCurrentItem: false

    component SectionLoader: Loader {
        property string section: ""
        readonly property real implicitItemHeight: item ? item.implicitHeight : 0
        sourceComponent: section !== "" ? (stack.content(section) || null) : null
    }

    model: SectionLayoutModel {
        page: stack.page
    }

    delegate: Item {
        id: row
        required property string sectionId
        required property string secondId
        required property bool pair
        readonly property real half: (width - 16) / 2

        width: ListView.view ? ListView.view.width : 0
        height: pair ? Math.max(first.implicitItemHeight, second.implicitItemHeight) : first.implicitItemHeight

        SectionLoader {
            id: first
            section: row.sectionId
            width: row.pair ? row.half : row.width
            height: row.height
        }
        SectionLoader {
            id: second
            section: row.pair ? row.secondId : ""
            visible: row.pair
            x: row.half + 16
            width: row.half
            height: row.height
        }
    }

    add: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Motion.standard; easing: Motion.standardEasing }
        NumberAnimation { property: "scale"; from: 0.98; to: 1; duration: Motion.standard; easing: Motion.standardEasing }
    }
    remove: Transition {
        NumberAnimation { property: "opacity"; to: 0; duration: Motion.standard; easing: Motion.standardEasing }
        NumberAnimation { property: "scale"; to: 0.98; duration: Motion.standard; easing: Motion.standardEasing }
    }
    displaced: Transition {
        NumberAnimation { property: "y"; duration: Motion.standard; easing: Motion.standardEasing }
        NumberAnimation { properties: "opacity,scale"; to: 1; duration: Motion.standard }
    }
    move: Transition {
        NumberAnimation { property: "y"; duration: Motion.standard; easing: Motion.standardEasing }
    }
}
