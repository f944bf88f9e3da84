import QtQuick
import QtQuick.Controls

// A hover help text for an item that is not a control: shows `text` while
// `hovered` holds.
Item {
    id: area
    property string text: ""
    property bool hovered: false
    ToolTip.visible: area.hovered && area.text !== ""
    ToolTip.text: area.text
    ToolTip.delay: 600
}
