import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The visible sections of one page, in the student's order, two half-width
// cards side by side where they meet. `content` is a function from a section
// id to the Component of its card. Hiding, showing, moving and resetting
// sections (here or in any editor) slide and fade the rows in place.
//
// On its own the stack is as tall as its sections and the page around it
// scrolls. A page whose section holds a list that grows with the student's
// data sets `scrolls`: the stack is then the page's one scrolling view. It
// fills the page (which then stands still, see PageLayout) and keeps the
// page's margins and column itself, with `pageHeader` above the sections in
// that column, `headerGap` above the first one. The rows of `listModel` are
// delegates of the stack itself, right after the section `listSection`: each
// drawn by `listRow`, which is handed the row's roles as its `model`, and the
// list closed by `listFoot`. Only the rows near the viewport exist.
//
// The list's rows are one Tab stop, on the row the keyboard was on last (the
// first at the start): a row rebuilt as the view scrolls back would otherwise
// fall out of the Tab order. Up and Down take the keyboard to the row above or
// below, and Return or Space call the row's `activate()`.
ListView {
    id: stack
    property string page: ""
    property var content: function(id) { return null }

    property bool scrolls: false
    // The sections' column across the view: a scrolling stack spans the page
    // and keeps the page's margins and its widest column (as PageLayout's).
    readonly property real margin: scrolls ? Spacing.page : 0
    readonly property real columnWidth: scrolls ? Math.min(width, 1800) - 2 * margin : width

    property Item pageHeader: null
    property real headerGap: Spacing.section

    property string listSection: ""
    property var listModel: null
    property Component listRow: null
    property Component listFoot: null

    // The row of the list that is its Tab stop, counted from the list's first
    // row, and held within the rows the list has now.
    property int keyRow: 0
    property int listStart: -1
    property int listRows: 0
    readonly property int keyRowAt: Math.max(0, Math.min(keyRow, listRows - 1))
    function countListRows() {
        listRows = listModel ? listModel.rowCount() : 0
    }
    onListModelChanged: countListRows()
    Component.onCompleted: countListRows()
    Connections {
        target: stack.listModel
        function onRowsInserted() { stack.countListRows() }
        function onRowsRemoved() { stack.countListRows() }
        function onModelReset() { stack.countListRows() }
    }

    // Every row ends in the gap to the next; the last one's is no part of the
    // stack. A scrolling stack takes the height its page gives it: asking for
    // its content's would build every row.
    implicitHeight: scrolls ? 0 : Math.max(0, contentHeight - Spacing.section)
    Layout.fillWidth: scrolls
    Layout.fillHeight: scrolls
    interactive: scrolls
    clip: scrolls
    boundsBehavior: Flickable.StopAtBounds
    topMargin: scrolls ? Spacing.page : 0
    bottomMargin: scrolls ? Spacing.page - Spacing.section : 0
    // A stack in a scrolling page keeps every row, since the page scrolls them;
    // a scrolling stack keeps the rows near the viewport and its sections.
    // It opens with the rows in view alone: those past its end are built
    // once the page has come in, a few objects between frames, so that they
    // hold up neither the page's first frame nor its entrance.
    // Once the keyboard is in a stack of sections alone, the sections past
    // the end are built too, so that Tab walks on into them rather than back
    // to the top of the window; a list's rows stay built only near the view.
    // With a list, the keyboard builds the sections down to the list's head,
    // a view's height more each frame, and a few of the rows below it, so
    // that Tab reaches the list too.
    property bool cachesAhead: false
    readonly property bool buildsAll: activeFocus && listModel === null
    property real reach: 0
    cacheBuffer: !scrolls || buildsAll ? 100000
               : Math.max(cachesAhead ? 400 : 0, reach > 0 && listStart >= 0 ? reach + 400 : reach)
    Timer {
        running: stack.scrolls && stack.activeFocus && stack.listModel !== null && stack.listStart < 0
        interval: 16
        repeat: true
        onTriggered: stack.reach += Math.max(stack.height, 400)
    }
    Timer {
        running: stack.scrolls && !stack.cachesAhead
        interval: Motion.gentle
        onTriggered: stack.cachesAhead = true
    }
    ScrollBar.vertical: ScrollBar {
        policy: stack.scrolls ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
    }
    FocusInView { view: stack }
    // No highlight is drawn. Left to follow the current row, the view's
    // invisible default highlight glides to it at 400 px/s after every
    // change, and each of its steps costs the window a frame.
    highlightFollowsCurrentItem: false
    // No row is current either. The view gives its current row its focus
    // again as the rows change, so a section moved or hidden in the Customize
    // popover took the keyboard from the button in the header: closing the
    // popover left it on a bare row and scrolled the page to wherever that
    // row had gone.
    currentIndex: -1

    // The page's header, in a strip across the view that holds it in the
    // sections' column.
    header: Item {
        width: ListView.view ? ListView.view.width : 0
        implicitHeight: stack.pageHeader ? stack.pageHeader.implicitHeight + stack.headerGap : 0
        children: stack.pageHeader ? [stack.pageHeader] : []
    }
    onPageHeaderChanged: {
        if (!pageHeader)
            return
        pageHeader.x = Qt.binding(() => stack.margin)
        pageHeader.width = Qt.binding(() => stack.columnWidth)
    }

    // Today's day letter comes and goes with the day: a scrolled page keeps
    // the top of its header where it was rather than see it grow up out of
    // sight, taking the buttons under the pointer with it.
    HeaderGrowsDown { view: stack; enabled: stack.scrolls }

    component SectionLoader: Loader {
        property string section: ""
        readonly property real implicitItemHeight: item ? item.implicitHeight : 0
        sourceComponent: section !== "" ? (stack.content(section) || null) : null
    }

    model: SectionRowsModel {
        id: rows
        sections: SectionLayoutModel {
            page: stack.page
            settings: Settings
        }
        listSection: stack.listSection
        list: stack.listModel
    }

    delegate: Item {
        id: row
        required property var model
        required property int index
        required property int kind
        required property string sectionId
        required property string secondId
        required property bool pair
        readonly property alias listPart: part
        readonly property bool showsSections: kind === SectionRowsModel.SectionRow || kind === SectionRowsModel.ListHead
        readonly property real half: (stack.columnWidth - 16) / 2
        readonly property real bodyHeight: !showsSections ? (part.body ? part.body.implicitHeight : 0)
                                         : pair ? Math.max(first.implicitItemHeight, second.implicitItemHeight)
                                         : first.implicitItemHeight

        // A card keeps what the student chose in it while it is scrolled out
        // of view; the list's rows come and go.
        // The list's Tab stop is kept too, so that the keyboard finds the
        // list where it left it.
        DelegateModel.inPersistedItems: showsSections || part.activeFocusOnTab

        // The list's head is kept, and tells where the list's rows start.
        Binding {
            when: row.kind === SectionRowsModel.ListHead
            target: stack
            property: "listStart"
            value: row.index + 1
            restoreMode: Binding.RestoreNone
        }

        width: ListView.view ? ListView.view.width : 0
        // The gap to the next section; a section's list runs on without one.
        height: bodyHeight + (kind === SectionRowsModel.SectionRow || kind === SectionRowsModel.ListFoot
                              ? Spacing.section : 0)

        SectionLoader {
            id: first
            section: row.showsSections ? row.sectionId : ""
            x: stack.margin
            width: row.pair ? row.half : stack.columnWidth
            height: row.bodyHeight
        }
        SectionLoader {
            id: second
            section: row.showsSections && row.pair ? row.secondId : ""
            visible: row.pair
            x: stack.margin + row.half + 16
            width: row.half
            height: row.bodyHeight
        }
        // A row of the list, or its foot, drawn by the page's component.
        Item {
            id: part
            objectName: row.kind === SectionRowsModel.ListItem ? "listRow" : ""
            property Item body: null
            x: stack.margin
            width: stack.columnWidth
            height: row.bodyHeight

            activeFocusOnTab: row.kind === SectionRowsModel.ListItem && row.index - stack.listStart === stack.keyRowAt
            // Made the first time the keyboard comes: most rows never see it.
            property Item focusRing: null
            onActiveFocusChanged: {
                if (!activeFocus)
                    return
                stack.keyRow = row.index - stack.listStart
                if (focusRing === null) {
                    focusRing = Qt.createComponent("RowFocusRing.qml").createObject(part)
                    focusRing.visible = Qt.binding(() => part.activeFocus)
                }
            }
            Keys.onPressed: event => {
                const plain = event.modifiers === Qt.NoModifier || event.modifiers === Qt.KeypadModifier
                const step = event.key === Qt.Key_Up ? -1 : event.key === Qt.Key_Down ? 1 : 0
                const click = event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space
                event.accepted = plain && part.activeFocus && (step !== 0 || click)
                if (!event.accepted)
                    return
                if (click) {
                    if (part.body && typeof part.body.activate === "function")
                        part.body.activate()
                    return
                }
                const list = row.index - stack.listStart + step
                if (list < 0 || list >= stack.listRows)
                    return
                // The row may not be built yet: bring it into view first.
                stack.positionViewAtIndex(row.index + step, ListView.Contain)
                const next = stack.itemAtIndex(row.index + step)
                if (!next)
                    return
                // The keyboard first: the row it leaves stops being the Tab
                // stop only once it no longer holds it.
                next.listPart.forceActiveFocus(Qt.TabFocusReason)
            }

            Component.onCompleted: {
                if (row.kind === SectionRowsModel.ListItem && stack.listRow)
                    body = stack.listRow.createObject(part, { model: row.model, width: Qt.binding(() => part.width) })
                else if (row.kind === SectionRowsModel.ListFoot && stack.listFoot)
                    body = stack.listFoot.createObject(part, { width: Qt.binding(() => part.width) })
            }
        }
    }

    // Sections slide and fade; a list that fills anew (a filter, a sync) shows
    // its new rows at once.
    add: Transition {
        enabled: !rows.listChangedLast
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Motion.standard; easing: Motion.standardEasing }
        NumberAnimation { property: "scale"; from: 0.98; to: 1; duration: Motion.standard; easing: Motion.standardEasing }
    }
    remove: Transition {
        enabled: !rows.listChangedLast
        NumberAnimation { property: "opacity"; to: 0; duration: Motion.standard; easing: Motion.standardEasing }
        NumberAnimation { property: "scale"; to: 0.98; duration: Motion.standard; easing: Motion.standardEasing }
    }
    displaced: Transition {
        enabled: !rows.listChangedLast
        NumberAnimation { property: "y"; duration: Motion.standard; easing: Motion.standardEasing }
        NumberAnimation { properties: "opacity,scale"; to: 1; duration: Motion.standard }
    }
    move: Transition {
        enabled: !rows.listChangedLast
        NumberAnimation { property: "y"; duration: Motion.standard; easing: Motion.standardEasing }
    }
}
