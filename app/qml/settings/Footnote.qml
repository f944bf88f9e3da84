import QtQuick
import Brevant

// A pane's explanatory text under a section: small, secondary, wrapping.
Text {
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font.pixelSize: TextStyle.caption
    color: BrevantColors.secondaryLabel
}
