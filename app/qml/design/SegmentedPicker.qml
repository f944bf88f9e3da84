import QtQuick
import QtQuick.Controls

// A row of mutually exclusive choices drawn as one segmented control.
// `model` is a list of titles, or a list model whose `textRole` holds the
// title; `currentIndex` is the chosen one.
TabBar {
    id: picker
    property var model: []
    property string textRole: ""
    signal activated(int index)

    Repeater {
        model: picker.model
        TabButton {
            required property var model
            required property int index
            text: picker.textRole ? model[picker.textRole] : model.modelData
            width: implicitWidth
            onClicked: picker.activated(index)
        }
    }
}
