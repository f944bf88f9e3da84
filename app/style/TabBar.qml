import QtQuick
import QtQuick.Templates as T
import Brevant

// Tabs as one segmented control: a rounded track with the chosen tab raised on it.
T.TabBar {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    spacing: 2
    padding: 2

    contentItem: ListView {
        model: control.contentModel
        currentIndex: control.currentIndex
        spacing: control.spacing
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.AutoFlickIfNeeded
        snapMode: ListView.SnapToItem
        highlightMoveDuration: Motion.quick
        highlightResizeDuration: Motion.quick
        highlight: Rectangle {
            radius: Radius.control - 1
            color: BrevantColors.dark ? Qt.rgba(1, 1, 1, 0.22) : "white"
            border.width: 1
            border.color: Qt.rgba(0, 0, 0, 0.08)
        }
    }

    background: Rectangle {
        radius: Radius.control
        color: Qt.rgba(control.palette.windowText.r, control.palette.windowText.g, control.palette.windowText.b, 0.07)
    }
}
