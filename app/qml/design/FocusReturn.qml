import QtQuick

// Puts the focus outline back on the control a sheet or dialog was opened
// from. Closing hands the keyboard back to that control as a popup's focus,
// which a control does not outline: a student who got there with Tab lost
// sight of where the keyboard was. The popup calls remember() as it shows and
// restore() once closed, from its own handlers: those run before the ones of
// the view that made it, which may destroy it on close.
QtObject {
    id: keeper
    required property Item window

    property Item opener: null

    function remember() {
        const item = keeper.window.Window.activeFocusItem
        keeper.opener = item && item.visualFocus === true ? item : null
    }
    function restore() {
        const item = keeper.opener
        keeper.opener = null
        if (item && item.activeFocus)
            item.focusReason = Qt.TabFocusReason
    }
}
