import QtQuick
import Brevant

// A text that shows data: a portal or model string drawn as plain text, so
// "<b>x</b>" reads as those characters. Inside a GradePage that is syncing it
// draws as a rounded placeholder bar of its own width instead.
Text {
    id: dataText
    readonly property bool redacted: bar.redacted
    onParentChanged: bar.findPage()

    textFormat: Text.PlainText
    color: BrevantColors.label
    font.pixelSize: TextStyle.body
    font.family: TextStyle.family

    PlaceholderBar {
        id: bar
        textWidth: dataText.contentWidth
        pixelSize: dataText.font.pixelSize
        alignment: dataText.horizontalAlignment
    }
    // The glyphs fade out while the bar fades in.
    states: State {
        when: dataText.redacted
        PropertyChanges { dataText.color: "transparent" }
    }
    transitions: Transition {
        ColorAnimation { duration: Motion.gentle; easing: Motion.gentleEasing }
    }
}
