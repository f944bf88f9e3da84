import QtQuick
import QtQuick.Controls
import Brevant

// A sheet over the main window: a modal panel, centred, whose content is
// padded by `padding` (Spacing.sheet unless the sheet says otherwise) and
// `width` wide. `defaultButton` is the button Return presses; it draws
// prominent. Escape closes the sheet, as its cancel action. Its height follows
// its content; a sheet whose content may run taller than the window gives a
// scroll area in it what `heightLimit` leaves, so it stops short of the
// menu bar and of the window's bottom edge. With `closesOnPressOutside` a
// press on the dimmed window around it closes it too, as a Cancel.
//
// A sheet's content is its one item child, filling the padded area
// (`anchors.fill: parent`), rather than a `contentItem`: ids inside it then
// stay cheap, and its implicit size still sizes the sheet.
//
// A routed sheet (search, report, what's new) makes this its root, calls
// open() in Component.onCompleted and clears its Nav flag in onClosed.
Dialog {
    id: sheet
    // The button Return presses while the sheet is open, or none.
    property Button defaultButton: null

    parent: Overlay.overlay
    // The sheet lies in the part of the window under its menu bar, centred
    // there: centred on the whole window, a tall sheet reached up over the
    // menu bar of a short one. Outside an ApplicationWindow it is the overlay.
    readonly property Item area: ApplicationWindow.contentItem ?? parent
    readonly property real areaTop: area && area !== parent ? area.y : 0
    readonly property real areaHeight: area ? area.height : 0
    x: parent ? Math.round((parent.width - width) / 2) : 0
    // A sheet's height follows its content: placing the panel writes its
    // height again, so a position read from `height` would be a binding loop.
    y: Math.round(areaTop + (areaHeight - implicitHeight) / 2)
    // The most the sheet may take: the height under the menu bar, less a margin above and below.
    readonly property real heightLimit: area ? areaHeight - 2 * Spacing.page : Infinity
    modal: true
    padding: Spacing.sheet
    header: null
    footer: null
    property bool closesOnPressOutside: false
    closePolicy: Popup.CloseOnEscape
                 | (closesOnPressOutside && !openingClick.running ? Popup.CloseOnPressOutside : Popup.NoAutoClose)
    property FocusReturn focusReturn: FocusReturn { window: sheet.parent }
    onAboutToShow: {
        focusReturn.remember()
        openingClick.restart()
    }

    // A sheet a button opens lies over that button: the second click of a
    // double-click on it lands on the dimmed window and would close the sheet
    // the first click opened. Presses within the platform's double-click
    // interval after it opens count as that click and leave it open.
    Timer {
        id: openingClick
        interval: Qt.styleHints.mouseDoubleClickInterval
    }
    onClosed: focusReturn.restore()

    // Only the default button draws prominent: one that stops being the
    // default draws bordered again.
    property Button drawnDefault: null
    onDefaultButtonChanged: {
        if (drawnDefault && drawnDefault !== defaultButton)
            drawnDefault.highlighted = false
        drawnDefault = defaultButton
        if (defaultButton)
            defaultButton.highlighted = true
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: sheet.opened && sheet.defaultButton !== null
                 && sheet.defaultButton.enabled && sheet.defaultButton.visible
        onActivated: sheet.defaultButton.clicked()
    }
}
