import QtQuick
import QtQuick.Controls
import Brevant

// A text field with a magnifying glass before the text and, while there is
// text, a button that clears it.
TextField {
    id: field
    leftPadding: 26
    rightPadding: clear.visible ? 24 : 8
    placeholderText: "Search"

    SymbolIcon {
        x: 7
        anchors.verticalCenter: parent.verticalCenter
        name: "magnifyingglass"
        size: TextStyle.body + 2
        color: BrevantColors.secondaryLabel
    }
    AbstractButton {
        id: clear
        objectName: "searchFieldClear"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        visible: field.text !== ""
        width: 18
        height: 18
        onClicked: field.clear()
        contentItem: SymbolIcon {
            name: "xmark.circle"
            size: TextStyle.body + 2
            color: BrevantColors.tertiaryLabel
        }
    }
}
