import QtQuick
import Brevant

// A text that shows data: a portal or model string drawn as plain text, so
// "<b>x</b>" reads as those characters. Inside a GradePage that is syncing it
// draws as a rounded placeholder bar of its own width instead.
Text {
    id: dataText
    // The GradePage around this text, found through the visual parents.
    property GradePage redactingPage: null
    readonly property bool redacted: redactingPage !== null && redactingPage.redacted

    function findPage() {
        for (let item = dataText.parent; item; item = item.parent) {
            if (item instanceof GradePage) {
                dataText.redactingPage = item
                return
            }
        }
        dataText.redactingPage = null
    }
    Component.onCompleted: findPage()
    onParentChanged: findPage()

    textFormat: Text.PlainText
    color: BrevantColors.label
    font.pixelSize: TextStyle.body
    font.family: TextStyle.family

    Rectangle {
        id: bar
        objectName: "placeholderBar"
        width: Math.max(12, Math.min(dataText.width, dataText.contentWidth))
        height: Math.max(6, Math.round(dataText.font.pixelSize * 0.75))
        anchors.verticalCenter: parent.verticalCenter
        x: dataText.horizontalAlignment === Text.AlignRight ? dataText.width - width
           : dataText.horizontalAlignment === Text.AlignHCenter ? (dataText.width - width) / 2 : 0
        radius: height / 2
        color: BrevantColors.quaternaryLabel
        opacity: dataText.redacted ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: Motion.gentle; easing: Motion.gentleEasing } }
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
