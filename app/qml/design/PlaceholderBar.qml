import QtQuick
import Brevant

// The rounded bar a data text draws in place of its glyphs while the GradePage
// or ListPage around it is redacted. Put it inside the text it stands for and hide the glyphs
// while `redacted`; the owner calls findPage() when it moves to another parent.
Rectangle {
    id: bar
    objectName: "placeholderBar"
    // The width the text's glyphs take and how the text is aligned in its box.
    property real textWidth: 0
    property int pixelSize: TextStyle.body
    property int alignment: Text.AlignLeft
    property GradePage redactingPage: null
    property ListPage redactingList: null
    readonly property bool redacted: (redactingPage !== null && redactingPage.redacted)
                                     || (redactingList !== null && redactingList.redacted)

    function findPage() {
        bar.redactingPage = null
        bar.redactingList = null
        for (let item = bar.parent; item; item = item.parent) {
            if (item instanceof GradePage) {
                bar.redactingPage = item
                return
            }
            if (item instanceof ListPage) {
                bar.redactingList = item
                return
            }
        }
    }
    Component.onCompleted: findPage()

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
}
