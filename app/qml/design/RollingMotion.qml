import QtQuick
import Brevant

// The leaving line of a rolling value and the roll itself: the old text slides
// out and fades while the new one slides in from the other side. A value builds
// it the first time it changes, since most never do while their page is open.
Text {
    id: leaving
    objectName: "rollingLeaving"
    required property Text current
    property bool rollUp: true
    property bool tabularDigits: false
    property real digitWidth: 0
    property color textColor

    function roll(oldText) {
        text = oldText
        rolling.restart()
    }

    // Under the arriving line (and its placeholder bar), although made after them.
    z: -1
    width: current.width
    height: current.height
    font: current.font
    elide: current.elide
    fontSizeMode: current.fontSizeMode
    minimumPixelSize: current.minimumPixelSize
    horizontalAlignment: current.horizontalAlignment
    verticalAlignment: Text.AlignVCenter
    maximumLineCount: 1
    opacity: 0
    color: tabularDigits ? "transparent" : textColor
    DigitCells { line: leaving; active: leaving.tabularDigits; digitWidth: leaving.digitWidth; color: leaving.textColor }

    ParallelAnimation {
        id: rolling
        readonly property real distance: leaving.height * 0.6
        NumberAnimation {
            target: leaving.current; property: "y"
            from: leaving.rollUp ? rolling.distance : -rolling.distance; to: 0
            duration: Motion.standard; easing: Motion.standardEasing
        }
        NumberAnimation {
            target: leaving.current; property: "opacity"; from: 0; to: 1
            duration: Motion.standard; easing: Motion.standardEasing
        }
        NumberAnimation {
            target: leaving; property: "y"
            from: 0; to: leaving.rollUp ? -rolling.distance : rolling.distance
            duration: Motion.standard; easing: Motion.standardEasing
        }
        NumberAnimation {
            target: leaving; property: "opacity"; from: 1; to: 0
            duration: Motion.standard; easing: Motion.standardEasing
        }
    }
}
