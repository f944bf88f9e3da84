import QtQuick
import QtQuick.Controls
import Brevant

// The detail column's page: the selected screen's page (WindowRules::pageFor)
// or the lock screen over a locked Ask Brevant. A new page identity builds the page
// afresh: the new page fades in rising 6 points into place while the old one
// fades out beneath it, out of reach of mouse and keyboard, and is destroyed
// when its fade ends. `item` is always the page on screen.
Item {
    id: stack
    required property WindowModel model
    property Item item: null
    // The list of screens beside the stack: a page chosen there from the
    // keyboard takes the keyboard (see keyboardMoves).
    property Item navigation: null

    // What the page on screen was built for, and whether it was drawn plainly
    // (neither covered nor the lock screen). Only a plainly drawn page fades
    // out: a covered or locked one leaves at once, so nothing it hid shows.
    property string shownKey: ""
    property bool shownPlainly: false

    function follow() {
        const key = (model.assistantLocked ? "locked|" : "") + model.pageIdentity
        if (key !== shownKey) {
            const leaving = shownKey !== "" && shownPlainly ? frame : null
            replace(key, leaving)
        }
        shownPlainly = !model.covered && !model.assistantLocked
    }

    // Whether a new page takes the keyboard from where it is: from the page
    // that leaves (its control goes with it), from the list of screens, or
    // from nowhere in particular (the window's content). Tab then goes on to
    // the new page's first control rather than back to the top of the window.
    // A control that stays (a toolbar button) keeps it.
    function keyboardMoves(old) {
        const focused = stack.Window.activeFocusItem
        if (!focused)
            return true
        for (let up = stack; up; up = up.parent) {
            if (up === focused)
                return true
        }
        for (let up = focused; up; up = up.parent) {
            if (up === old || (up === stack.navigation && up !== null))
                return true
        }
        return false
    }

    // Whether the keyboard is in a sheet or menu over the window.
    function inPopup(item) {
        const overlay = Overlay.overlay
        for (let up = item; up; up = up.parent) {
            if (up === overlay)
                return true
        }
        return false
    }

    // A page that came from a sheet or menu holding the keyboard (a Quick
    // Search hit): the popup gives the keyboard back to where it was before it
    // opened as it goes, and from there the keyboard moves on to this page as
    // after any other page change. Taken at once, it would leave the popup
    // while still open.
    property Item keyboardAwaits: null
    property PageFrame keyboardLeft: null
    Connections {
        target: stack.Window
        enabled: stack.keyboardAwaits !== null
        function onActiveFocusItemChanged() {
            const focused = stack.Window.activeFocusItem
            if (focused && stack.inPopup(focused))
                return
            const page = stack.keyboardAwaits
            stack.keyboardAwaits = null
            if (page && page === stack.item && stack.keyboardMoves(stack.keyboardLeft))
                page.forceActiveFocus()
            stack.keyboardLeft = null
        }
    }

    // A click over the page on something that went away with it (a Quick
    // Search hit), at `point` in the window: the page under the pointer is
    // new to the student whether or not another page came, so a second click
    // there within the double-click interval goes nowhere (see secondClick).
    function clickedAway(point) {
        secondClick.pressedAt = Date.now()
        secondClick.pressedPoint = secondClick.mapFromItem(null, point.x, point.y)
        secondClick.pageCame = true
    }

    property PageFrame frame: null
    function replace(key, fadeOut) {
        const old = frame
        const first = shownKey === ""
        const keyboard = !first && !model.assistantLocked && keyboardMoves(old)
        shownKey = key
        secondClick.pageCame = !first && secondClick.withinDoubleClick(Date.now())
        frame = frameComponent.createObject(current, { entering: !first, stepped: pages.softwareRenderer })
        // The source is fixed for the page's life: a leaving page keeps showing
        // what it showed (the identity fixes the source).
        item = model.assistantLocked ? lockedPage.createObject(frame)
                                     : screenPage.createObject(frame, { source: model.pageSource })
        frame.start()
        // The page's loader is a focus scope: a control the page focuses
        // itself (the assignment search) keeps the keyboard.
        if (keyboard)
            item.forceActiveFocus()
        const fromPopup = !first && !keyboard && !model.assistantLocked && inPopup(stack.Window.activeFocusItem)
        keyboardAwaits = fromPopup ? item : null
        keyboardLeft = fromPopup ? old : null
        if (old === fadeOut && old !== null) {
            old.leave(leavingPages)
        } else if (old) {
            // Out of the item tree at once: destroy() only takes effect later.
            old.visible = false
            old.parent = null
            old.destroy()
        }
    }

    Component.onCompleted: follow()
    Connections {
        target: stack.model
        function onChanged() { stack.follow() }
    }

    // Covered pages stay built and up to date, only hidden and out of reach.
    // The cover takes every page here, a leaving one too.
    Item {
        id: pages
        anchors.fill: parent
        enabled: !stack.model.covered
        // Qt 6.4's software renderer crashes drawing some pages into the
        // shrunken layer, and it has no smooth scaling anyway: there the
        // covered page is simply not drawn.
        readonly property bool softwareRenderer: GraphicsInfo.api === GraphicsInfo.Software
        opacity: stack.model.covered && softwareRenderer ? 0 : 1
        layer.enabled: stack.model.covered && !softwareRenderer
        layer.smooth: true
        layer.textureSize: Qt.size(Math.max(1, width / 14), Math.max(1, height / 14))

        // First among the children, so a search of the item tree meets the
        // page on screen before a leaving one.
        Item {
            id: current
            anchors.fill: parent
        }
        Item {
            id: leavingPages
            anchors.fill: parent
            z: -1
            enabled: false
        }
    }

    // The second click of a double-click lands where the first one did. When
    // the first brought a new page (a course card, a course row, Back), that
    // is on the new page, on whatever lies there: a course card double-clicked
    // out of habit opened its course and then the goal menu under the pointer.
    // A press on a page that came with the press before it, within the
    // platform's double-click interval and distance of that press, is that
    // second click and goes nowhere; every other press goes on to the page.
    MouseArea {
        id: secondClick
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        // The last press that went on to a page, and whether a new page came with it.
        property real pressedAt: 0
        property point pressedPoint
        property bool pageCame: false

        function withinDoubleClick(now) {
            return now - pressedAt < Qt.styleHints.mouseDoubleClickInterval
        }
        onPressed: mouse => {
            const now = Date.now()
            const near = Math.abs(mouse.x - pressedPoint.x) <= Qt.styleHints.mouseDoubleClickDistance
                         && Math.abs(mouse.y - pressedPoint.y) <= Qt.styleHints.mouseDoubleClickDistance
            mouse.accepted = pageCame && near && withinDoubleClick(now)
            pageCame = false
            if (!mouse.accepted) {
                pressedAt = now
                pressedPoint = Qt.point(mouse.x, mouse.y)
            }
        }
    }

    component PageFrame: Item {
        id: pageFrame
        property bool entering: true
        // Qt Quick's software renderer repaints the whole page for every change
        // of its opacity or place. There the fade moves in sixteenths and the
        // rise in whole pixels, so the spring's long, nearly still tail draws
        // a handful of frames instead of one every tick.
        property bool stepped: false
        // How far the page has faded in (0 to 1), and how far it still sits
        // below its place.
        property real shown: 1
        property real below: 0
        opacity: stepped ? Math.round(shown * 16) / 16 : shown
        y: stepped ? Math.round(below) : below
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0

        function start() {
            if (entering)
                enter.start()
        }
        property bool leaving: false
        function leave(to) {
            enter.stop()
            parent = to
            leaving = true
            // Replaced before its fade-in drew anything: there is no fade to
            // wait for, and no change of opacity would come to end it.
            if (opacity === 0)
                destroy()
            else
                exit.start()
        }
        // Gone with the frame that fades it out: removed later, it would
        // cost the window one more repaint of the whole page.
        onOpacityChanged: if (leaving && opacity === 0) destroy()
        // No layer for the leaving page: the software renderer would draw the
        // whole page into a fresh image and copy it flipped, all in the frame
        // that first shows the new page. That grab took about half of that
        // frame, more than drawing the page in each step of its fade costs.

        // The first page is there in the window's first frame.
        ParallelAnimation {
            id: enter
            NumberAnimation {
                target: pageFrame; property: "shown"; from: 0; to: 1
                duration: Motion.gentle; easing: Motion.gentleEasing
            }
            NumberAnimation {
                target: pageFrame; property: "below"; from: 6; to: 0
                duration: Motion.gentle; easing: Motion.gentleEasing
            }
        }
        NumberAnimation {
            id: exit
            target: pageFrame; property: "shown"; to: 0
            duration: Motion.gentle; easing: Motion.gentleEasing
        }
    }
    Component { id: frameComponent; PageFrame {} }

    // Loaded by address: a start with the page open does not load the lock
    // screen's type.
    Component {
        id: lockedPage
        Loader { anchors.fill: parent; source: "LockedView.qml" }
    }
    Component {
        id: screenPage
        Loader {
            id: loader
            objectName: "screenPageLoader"
            anchors.fill: parent
            // Holding the keyboard itself (after a page change), the loader
            // hands Tab on to the page's first control and Shift+Tab to what
            // comes before the page. Left alone, the keys would go up to the
            // window, which starts again from its top.
            Keys.onPressed: event => {
                const forward = event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier)
                const backward = event.key === Qt.Key_Backtab
                                 || (event.key === Qt.Key_Tab && (event.modifiers & Qt.ShiftModifier))
                const next = (forward || backward) && loader.Window.activeFocusItem === loader
                             ? loader.nextItemInFocusChain(forward) : null
                event.accepted = next !== null
                if (next)
                    next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
            }
        }
    }
}
