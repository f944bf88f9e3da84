import QtQuick
import QtQuick.Templates as T
import QtQuick.Window
import Brevant

// A rounded menu panel on the window colour with a hairline border and a soft shadow.
T.Menu {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    margins: 0
    verticalPadding: 5
    overlap: 1

    delegate: MenuItem {}

    contentItem: ListView {
        // As wide as the widest entry, title and shortcut side by side; the
        // background's width stays the least a menu takes.
        implicitWidth: {
            let widest = 0
            for (let i = 0; i < control.count; ++i) {
                const entry = control.itemAt(i)
                if (entry)
                    widest = Math.max(widest, entry.implicitWidth)
            }
            return widest
        }
        implicitHeight: contentHeight
        model: control.contentModel
        interactive: Window.window ? contentHeight + control.topPadding + control.bottomPadding > Window.window.height : false
        clip: true
        // The menu moves the highlight and the keyboard between its entries
        // itself, skipping separators and disabled entries. Bound to the
        // menu's index, the list made the entry its current one while that
        // entry was still taking the keyboard, which moved the keyboard to
        // another entry and set the menu's index again: a binding loop on
        // Down. The list keeps no current entry and takes no keys.
        currentIndex: -1
        keyNavigationEnabled: false
    }

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 30
        radius: Radius.medium
        color: control.palette.window
        border.width: 1
        border.color: BrevantColors.controlBorder
        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.margins: -1
            anchors.topMargin: 1
            anchors.bottomMargin: -3
            radius: parent.radius + 1
            color: Qt.rgba(0, 0, 0, 0.10)
        }
    }

    T.Overlay.modal: Rectangle { color: "transparent" }
    T.Overlay.modeless: Rectangle { color: "transparent" }
}
