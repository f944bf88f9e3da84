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

    // Left and Right choose the tab beside the one the keyboard is on, and
    // take the keyboard there with its outline. Left to the list inside, they
    // moved its raised tab and the keyboard, unseen, while the tab chosen
    // stayed the same: the raised tab no longer showed what was chosen.
    function step(by) {
        let at = control.currentIndex
        for (let i = 0; i < control.count; ++i) {
            if (control.itemAt(i).activeFocus)
                at = i
        }
        for (let i = at + by; i >= 0 && i < control.count; i += by) {
            const tab = control.itemAt(i)
            if (tab.enabled && tab.visible) {
                tab.forceActiveFocus(Qt.TabFocusReason)
                tab.clicked()
                return
            }
        }
    }
    Keys.onLeftPressed: control.step(control.mirrored ? 1 : -1)
    Keys.onRightPressed: control.step(control.mirrored ? -1 : 1)

    contentItem: ListView {
        model: control.contentModel
        currentIndex: control.currentIndex
        keyNavigationEnabled: false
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
