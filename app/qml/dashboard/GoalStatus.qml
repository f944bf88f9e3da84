import QtQuick
import QtQuick.Layouts
import Brevant

// How far an average is from its goal: "On track" with a check in green, or
// "2.4 to go" in orange. The text comes from the model.
RowLayout {
    id: status
    property bool onTrack: false
    property string text: ""
    spacing: 3

    SymbolIcon {
        visible: status.onTrack
        name: "checkmark.circle.fill"
        size: TextStyle.caption + 1
        color: BrevantColors.named("green")
    }
    Text {
        text: status.text
        font.pixelSize: TextStyle.caption
        font.weight: Font.DemiBold
        color: BrevantColors.named(status.onTrack ? "green" : "orange")
    }
}
