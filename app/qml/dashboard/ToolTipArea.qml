import QtQuick
import QtQuick.Controls

// A hover help text for an item that is not a control: shows `text` while
// `hovered` holds. The tip is set up the first time the pointer comes: a list
// builds many rows, and most are never hovered.
Item {
    id: area
    property string text: ""
    property bool hovered: false

    property bool tipReady: false
    onHoveredChanged: {
        if (!hovered || tipReady)
            return
        tipReady = true
        ToolTip.delay = 600
        ToolTip.text = Qt.binding(() => area.text)
        ToolTip.visible = Qt.binding(() => area.hovered && area.text !== "")
    }
}
