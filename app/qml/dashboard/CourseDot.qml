import QtQuick
import Brevant

// A course's colour as a small dot.
Rectangle {
    property int tint: Tint.Gray
    implicitWidth: 8
    implicitHeight: 8
    radius: 4
    color: BrevantColors.tints[tint]
}
