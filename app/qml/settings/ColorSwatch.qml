import QtQuick
import QtQuick.Controls
import Brevant
import Brevant.Style as Style

// One round colour swatch; no colour is the row's default (the system accent
// with a back arrow). A ring marks the chosen one.
AbstractButton {
    id: swatch
    property string swatchColor: ""
    property bool chosen: false
    property string tipText: ""
    implicitWidth: 26
    implicitHeight: 26
    ToolTip.visible: hovered && tipText !== ""
    ToolTip.text: tipText

    Style.FocusRing { controlRadius: width / 2 }

    Rectangle {
        anchors.centerIn: parent
        width: 24
        height: 24
        radius: 12
        color: "transparent"
        border.width: 2
        border.color: palette.highlight
        visible: swatch.chosen
    }
    Rectangle {
        anchors.centerIn: parent
        width: 18
        height: 18
        radius: 9
        color: swatch.swatchColor !== "" ? swatch.swatchColor : palette.highlight
        border.width: 1
        border.color: Qt.rgba(BrevantColors.label.r, BrevantColors.label.g, BrevantColors.label.b, 0.1)
        SymbolIcon {
            anchors.centerIn: parent
            visible: swatch.swatchColor === ""
            name: "arrow.uturn.backward"
            size: 9
            color: BrevantColors.labelOn(parent.color)
        }
    }
}
