import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The page-header button that opens the section editor of its page below it.
Button {
    id: button
    objectName: "customizeButton"
    property string page: ""

    ToolTip.visible: hovered
    ToolTip.text: "Choose which sections show on this page, and their order"
    onClicked: {
        if (!popup)
            popup = Qt.createComponent("CustomizeEditor.qml").createObject(button, { page: button.page })
        popup.toggle()
    }

    contentItem: RowLayout {
        spacing: 6
        SymbolIcon {
            name: "slider.horizontal.below.square.and.square.filled"
            size: TextStyle.body + 2
            color: BrevantColors.label
        }
        Text {
            text: "Customize"
            font.pixelSize: TextStyle.body
            color: BrevantColors.label
        }
    }

    // The page scrolled by the student (wheel, touchpad, drag) takes the
    // button with it: the popover, kept inside the window, would leave it
    // behind and cover the toolbar, pointing at nothing. It closes instead, as
    // it does on a press outside it.
    Connections {
        target: button.popup && button.popup.visible ? button.scroller() : null
        function onMovementStarted() { button.popup.close() }
    }
    function scroller() {
        for (let up = button.parent; up; up = up.parent) {
            if (up instanceof Flickable)
                return up
        }
        return null
    }

    // The editor is built the first time it opens, then kept: a page opens
    // with its header, and no one sees the editor until asked for. It is
    // loaded by address, so the page does not load its types (the popover,
    // the section list, the check box) either.
    property Popup popup: null
}
