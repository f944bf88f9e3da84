import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// At most one banner above the page: the demo banner, else the portal-down
// banner; none takes no height.
ColumnLayout {
    id: banners
    required property var model
    signal signIn()
    signal tryAgain()
    signal hidePortalDown()
    spacing: 0

    component Banner: Rectangle {
        id: banner
        default property alias controls: trailing.data
        property string message
        Layout.fillWidth: true
        implicitHeight: row.implicitHeight + 18
        color: palette.alternateBase
        RowLayout {
            id: row
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 10
            Label {
                Layout.fillWidth: true
                text: banner.message
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
            }
            RowLayout { id: trailing; Layout.leftMargin: 8 }
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: palette.mid }
    }

    Banner {
        objectName: "demoBanner"
        visible: banners.model.banner === "demo"
        message: "You're looking at <b>sample data</b> for a made-up student. Nothing here is real or saved."
        Button { text: "Sign in with Genesis"; highlighted: true; onClicked: banners.signIn() }
    }
    Banner {
        objectName: "portalDownBanner"
        visible: banners.model.banner === "portalDown"
        message: "<b>Genesis isn't answering right now.</b> It may be down for maintenance. You're seeing your last synced grades, and Brevant will keep trying."
        Button {
            objectName: "tryAgainButton"
            text: "Try Again"
            enabled: !banners.model.isSyncing
            ToolTip.text: banners.model.genesisDownText
            ToolTip.visible: hovered
            onClicked: banners.tryAgain()
        }
        ToolButton {
            text: "\u2715"
            ToolTip.text: "Hide"
            ToolTip.visible: hovered
            onClicked: banners.hidePortalDown()
        }
    }
}
