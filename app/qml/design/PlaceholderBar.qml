import QtQuick
import Brevant

// The rounded bar a data text draws in place of its glyphs while the GradePage
// or ListPage around it is redacted. Put it inside the text it stands for and
// bind `redacted`; with `glyphs` set, that text's glyphs fade out while the bar
// fades in. A `temporary` bar is made for one sync and removes itself once it
// has faded out again, so a page that is not syncing carries none.
Rectangle {
    id: bar
    objectName: "placeholderBar"
    // The width the text's glyphs take and how the text is aligned in its box.
    property real textWidth: 0
    property int pixelSize: TextStyle.body
    property int alignment: Text.AlignLeft
    property bool redacted: false
    property Text glyphs: null
    property bool temporary: false
    // Set once a temporary bar has faded out: a text redacted again makes a new one.
    property bool leaving: false

    readonly property real boxWidth: parent ? parent.width : 0
    width: Math.max(12, Math.min(boxWidth, textWidth))
    height: Math.max(6, Math.round(pixelSize * 0.75))
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    x: alignment === Text.AlignRight ? boxWidth - width
       : alignment === Text.AlignHCenter ? (boxWidth - width) / 2 : 0
    radius: height / 2
    color: BrevantColors.quaternaryLabel
    opacity: redacted ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: Motion.gentle; easing: Motion.gentleEasing } }

    states: State {
        when: bar.redacted && bar.glyphs !== null
        PropertyChanges { target: bar.glyphs; color: "transparent" }
    }
    transitions: Transition {
        ColorAnimation { duration: Motion.gentle; easing: Motion.gentleEasing }
    }

    // The glyphs' fade back ends with the bar's; the bar goes once both are done.
    property bool wasShown: false
    onVisibleChanged: {
        if (visible) {
            wasShown = true
        } else if (wasShown && temporary && !redacted) {
            leaving = true
            destroy(Motion.gentle)
        }
    }
}
