import QtQuick
import QtQuick.Layouts
import Brevant

// How far an average is from its goal: "On track" with a check in green, or
// "2.4 to go" in orange. The text comes from the model. `spring()` makes it
// spring into place, as it does when the student has just picked the goal.
RowLayout {
    id: status
    property bool isOnTrack: false
    property string text: ""
    spacing: 3

    function spring() {
        springIn.restart()
    }

    SpringAnimation {
        id: springIn
        target: status
        property: "scale"
        from: 0.6
        to: 1
        spring: Motion.quickStiffness
        damping: Motion.quickDamping
        epsilon: 0.001
    }

    SymbolIcon {
        visible: status.isOnTrack
        name: "checkmark.circle.fill"
        size: TextStyle.caption + 1
        color: BrevantColors.tints[Tint.Green]
    }
    Text {
        objectName: "goalStatusText"
        text: status.text
        font.pixelSize: TextStyle.caption
        font.weight: Font.DemiBold
        color: BrevantColors.tints[status.isOnTrack ? Tint.Green : Tint.Orange]
    }
}
