import QtQuick
import Brevant

// The frame of a page that shows grades: the page layout of every page, and
// while `redacted` (the page model's isSyncing) its data texts (DataText) draw
// as placeholder bars and no click, hover, wheel or context menu reaches it.
// The switch fades with the gentle spring.
Item {
    id: page
    default property alias content: layout.content
    readonly property alias columnWidth: layout.columnWidth
    // Every page binds it, to its model's isSyncing or a condition of its own.
    required property bool redacted
    // Its data texts (DataText, RollingText) follow `redacted` (see Redaction).
    readonly property bool redactsDataTexts: true

    PageLayout {
        id: layout
        // Named after the page, so a test can find and scroll it.
        objectName: page.objectName + "Layout"
        anchors.fill: parent
    }

    // Takes every pointer event while the page is redacted, so nothing under it reacts.
    MouseArea {
        objectName: "syncShield"
        anchors.fill: parent
        z: 1
        visible: page.redacted
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        preventStealing: true
        onWheel: (wheel) => { wheel.accepted = true }
    }
}
