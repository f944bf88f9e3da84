import QtQuick
import QtQuick.Controls
import Brevant

// A row of mutually exclusive choices drawn as one segmented control.
// `model` is a list of titles; `currentIndex` the chosen one.
TabBar {
    id: picker
    property var model: []
    signal activated(int index)

    Repeater {
        model: picker.model
        TabButton {
            required property string modelData
            required property int index
            text: modelData
            width: implicitWidth
            onClicked: picker.activated(index)
        }
    }
}
