.pragma library

// A button that turns itself off while it holds the keyboard (a Save whose
// note has just left the field, a Reset with nothing left to reset) hands the
// keyboard to the control before it in the Tab order. Left alone, Qt drops it
// on the page around the button, out of sight, and the next Tab starts again
// from the top of the window. A button that goes off with what is around it
// (a page covered or leaving) is left to them. A function the controls call,
// not an object each one carries: a page has many buttons. `holder` is the
// item that holds the window's keyboard now.
function afterEnabledChanged(button, holder) {
    if (button.enabled || !button.focus || !button.parent || !button.parent.enabled)
        return
    // The keyboard is still on the button's side of the window: on the
    // page that took it from the button, or nowhere.
    let dropped = holder === null
    for (let up = button.parent; up && !dropped; up = up.parent)
        dropped = up === holder
    if (!dropped)
        return
    const before = button.nextItemInFocusChain(false)
    if (before && before !== button)
        before.forceActiveFocus(Qt.BacktabFocusReason)
}

// The same for a button that hides itself while it holds the keyboard (the
// Cancel of an edit that has just ended). Qt leaves the keyboard on the hidden
// button: nothing shows it, Space and Return press a button nobody sees, and
// the next Tab goes on from where it was. A button hidden with what is around
// it is left to them, as above.
function afterVisibleChanged(button) {
    if (button.visible || !button.activeFocus || !button.parent || !button.parent.visible)
        return
    const before = button.nextItemInFocusChain(false)
    if (before && before !== button)
        before.forceActiveFocus(Qt.BacktabFocusReason)
}
