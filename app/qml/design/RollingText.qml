import QtQuick
import Brevant

// One line of text whose new value rolls into place: the old text slides out
// and fades while the new one slides in from the other side. `rollUp` says
// which way the digits count; the first value shows without a roll.
Item {
    id: roll
    property string text: ""
    property alias font: current.font
    property alias color: current.color
    property alias elide: current.elide
    property alias fontSizeMode: current.fontSizeMode
    property alias minimumPixelSize: current.minimumPixelSize
    property alias horizontalAlignment: current.horizontalAlignment
    property bool rollUp: true

    implicitWidth: current.implicitWidth
    implicitHeight: current.implicitHeight
    clip: true

    property string shownText: ""
    // Values given while the item is being built show at once; rolling starts
    // once every part of it (and of any type built on it) is complete.
    property bool ready: false
    Component.onCompleted: {
        shownText = text
        Qt.callLater(() => roll.ready = true)
    }
    onTextChanged: {
        if (text === shownText)
            return
        if (!ready) {
            shownText = text
            return
        }
        leaving.text = shownText
        shownText = text
        rolling.restart()
    }

    Text {
        id: leaving
        width: roll.width
        height: roll.height
        font: current.font
        color: current.color
        elide: current.elide
        fontSizeMode: current.fontSizeMode
        minimumPixelSize: current.minimumPixelSize
        horizontalAlignment: current.horizontalAlignment
        verticalAlignment: Text.AlignVCenter
        maximumLineCount: 1
        opacity: 0
    }
    Text {
        id: current
        objectName: "rollingCurrent"
        width: roll.width
        height: roll.height
        text: roll.shownText
        verticalAlignment: Text.AlignVCenter
        maximumLineCount: 1
    }

    ParallelAnimation {
        id: rolling
        readonly property real distance: roll.height * 0.6
        NumberAnimation {
            target: current; property: "y"
            from: roll.rollUp ? rolling.distance : -rolling.distance; to: 0
            duration: Motion.standard; easing: Motion.standardEasing
        }
        NumberAnimation {
            target: current; property: "opacity"; from: 0; to: 1
            duration: Motion.standard; easing: Motion.standardEasing
        }
        NumberAnimation {
            target: leaving; property: "y"
            from: 0; to: roll.rollUp ? -rolling.distance : rolling.distance
            duration: Motion.standard; easing: Motion.standardEasing
        }
        NumberAnimation {
            target: leaving; property: "opacity"; from: 1; to: 0
            duration: Motion.standard; easing: Motion.standardEasing
        }
    }
}
