import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// At most one banner above the page: the demo banner, else the portal-down
// banner; none takes no height. A banner pushes the page down.
ColumnLayout {
    id: banners
    required property WindowModel model
    spacing: 0

    // A banner comes in from the top edge while fading in, and leaves the same way.
    // Its content is built the first time it shows, then kept: a banner that
    // never shows (the portal-down one, mostly) costs the window only itself.
    component Banner: Rectangle {
        id: banner
        // The controls at the trailing end, built with the content.
        property Component controls: null
        property bool shown
        property string message
        property string symbol
        property color symbolColor
        Layout.fillWidth: true
        Layout.preferredHeight: shown ? implicitHeight : 0
        Behavior on Layout.preferredHeight {
            NumberAnimation { id: slide; duration: Motion.standard; easing: Motion.standardEasing }
        }
        visible: shown || slide.running
        clip: true
        implicitHeight: content.implicitHeight + 18
        color: BrevantColors.card
        opacity: shown ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Motion.standard; easing: Motion.standardEasing } }
        Loader {
            id: content
            // Held at the bottom edge, so the content slides down as the banner opens.
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: banner.implicitHeight
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            // Built when the banner first shows; a fixed true then takes the
            // binding's place, so the content stays for the slide out and after.
            active: banner.shown
            onLoaded: active = true
            sourceComponent: RowLayout {
                objectName: "bannerContent"
                spacing: 10
                SymbolIcon { name: banner.symbol; size: 20; color: banner.symbolColor }
                Text {
                    Layout.fillWidth: true
                    text: banner.message
                    textFormat: Text.StyledText
                    wrapMode: Text.Wrap
                    font.pixelSize: TextStyle.callout
                    color: BrevantColors.label
                }
                Loader { Layout.leftMargin: 8; sourceComponent: banner.controls }
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: BrevantColors.separator
        }
    }

    Banner {
        objectName: "demoBanner"
        shown: banners.model.banner === WindowModel.Demo
        symbol: "play.circle.fill"
        symbolColor: BrevantColors.tint
        message: "You're looking at <b>sample data</b> for a made-up student. Nothing here is real or saved."
        controls: RowLayout {
            Button {
                objectName: "signInWithGenesisButton"
                text: "Sign in with Genesis"
                highlighted: true
                onClicked: banners.model.signInWithGenesis()
            }
        }
    }
    Banner {
        objectName: "portalDownBanner"
        shown: banners.model.banner === WindowModel.PortalDown
        symbol: "exclamationmark.icloud.fill"
        symbolColor: BrevantColors.tints[Tint.Orange]
        message: "<b>Genesis isn't answering right now.</b> It may be down for maintenance. You're seeing your last synced grades, and Brevant will keep trying."
        controls: RowLayout {
            Button {
                objectName: "tryAgainButton"
                text: "Try Again"
                enabled: !banners.model.isSyncing
                ToolTip.text: banners.model.genesisDownText
                ToolTip.visible: hovered
                onClicked: banners.model.sync()
            }
            ToolButton {
                objectName: "hidePortalDownButton"
                flat: true
                contentItem: SymbolIcon { name: "xmark"; size: 14; color: BrevantColors.secondaryLabel }
                ToolTip.text: "Hide"
                ToolTip.visible: hovered
                onClicked: banners.model.hidePortalDown()
            }
        }
    }
}
