import QtQuick
import Brevant

// A small caption heading above a group.
Text {
    font.pixelSize: TextStyle.caption
    font.weight: Font.DemiBold
    font.capitalization: Font.AllUppercase
    font.letterSpacing: 0.5
    color: BrevantColors.secondaryLabel
}
