import QtQuick
import QtQuick.Controls

// A hover help text for an item that is not a control: shows `text` while
// `hovered` holds. The tip is set up the first time the pointer comes: a list
// builds many rows, and most are never hovered.
//
// The area takes no room: it stands at the middle of its parent's top edge,
// so the tip shows centred above the hovered row or card, as a control's does,
// rather than centred on its top-left corner, half over whatever lies left of it.
Item {
    id: area
    x: parent ? parent.width / 2 : 0
    property string text: ""
    property bool hovered: false

    property bool tipReady: false
    onHoveredChanged: {
        if (!hovered || tipReady)
            return
        tipReady = true
        ToolTip.delay = 600
        ToolTip.text = Qt.binding(() => area.text)
        // A page left behind (a course opened, the Dashboard built anew) can keep its
        // hovered row for a moment: its tip must not open once the row has left the window.
        ToolTip.visible = Qt.binding(() => area.hovered && area.text !== "" && area.Window.window !== null)
    }
}
