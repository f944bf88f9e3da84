import QtQuick
import Brevant

// Scrolls `view` so that a control the keyboard moves to inside it shows
// whole. Tab walks on into the parts of a page below (or above) the viewport,
// and a view does not follow it by itself: focus would sit on a control out of
// sight. Made inside the `view` it serves.
QtObject {
    id: keeper
    required property Flickable view

    property Connections watch: Connections {
        target: keeper.view.Window.window
        function onActiveFocusItemChanged() {
            keeper.reveal(keeper.view.Window.activeFocusItem)
            keeper.settling = keeper.view.Window.activeFocusItem
        }
    }
    // A row the view built just as the keyboard reached it is laid out only
    // for the next frame, and until then reads as lying at the top of its
    // card: look again once that frame is out.
    property Item settling: null
    property Connections settle: Connections {
        target: keeper.view.Window.window
        enabled: keeper.settling !== null
        function onFrameSwapped() {
            const item = keeper.settling
            keeper.settling = null
            if (item && item.activeFocus)
                keeper.reveal(item)
        }
    }

    function inside(item) {
        for (let up = item; up; up = up.parent) {
            if (up === keeper.view.contentItem)
                return true
        }
        return false
    }

    function reveal(item) {
        const view = keeper.view
        if (!item || !view.visible || !keeper.inside(item))
            return
        const box = item.mapToItem(view, 0, 0, item.width, item.height)
        // A gap around the control, so its focus outline shows too.
        const gap = Spacing.small
        let move = 0
        if (box.y < gap)
            move = box.y - gap
        else if (box.y + box.height > view.height - gap)
            move = Math.min(box.y - gap, box.y + box.height - view.height + gap)
        if (move === 0)
            return
        const top = view.originY - view.topMargin
        const bottom = Math.max(top, view.originY + view.contentHeight + view.bottomMargin - view.height)
        view.contentY = Math.max(top, Math.min(bottom, view.contentY + move))
    }
}
