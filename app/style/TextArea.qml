import QtQuick
import QtQuick.Controls.Basic as Basic

// Basic's text area, except that Tab and Shift+Tab move the keyboard on to the
// next or previous control, as they do from a field. A note or a message never
// wants a tab character, and a text area that took the key would hold the
// keyboard for good.
Basic.TextArea {
    id: control

    function passFocus(forward) {
        const next = control.nextItemInFocusChain(forward)
        if (next && next !== control)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }
    Keys.onTabPressed: control.passFocus(true)
    Keys.onBacktabPressed: control.passFocus(false)
}
