import QtQuick
import Brevant

// The accent outline around a control that has keyboard focus.
Rectangle {
    objectName: "focusRing"
    property Item control: parent
    property real controlRadius: Radius.control
    anchors.fill: parent
    anchors.margins: -3
    radius: controlRadius + 3
    color: "transparent"
    border.width: 3
    border.color: Qt.rgba(BrevantColors.tint.r, BrevantColors.tint.g, BrevantColors.tint.b, 0.45)
    visible: control !== null && control.visualFocus === true
}
