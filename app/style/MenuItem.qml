import QtQuick
import QtQuick.Templates as T
import Brevant

// A menu row: a check mark column, the symbol named by `icon.name`, the title,
// the shortcut text of its action (Ctrl+K) at the right in the secondary
// colour, and an arrow for a submenu. The hovered row fills with the accent; a
// destructive row (one that deletes or erases) is red, and fills red.
T.MenuItem {
    id: control

    readonly property string shortcutText: action ? DesignFormat.shortcutText(action.shortcut) : ""
    readonly property bool compact: font.pixelSize <= 11
    property bool destructive: false
    readonly property color fill: destructive ? BrevantColors.named("red") : BrevantColors.tint

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    leftPadding: 22
    rightPadding: 10
    verticalPadding: compact ? 2 : 3
    leftInset: 5
    rightInset: 5

    readonly property color textColor: control.highlighted && control.enabled ? BrevantColors.labelOn(control.fill)
                                       : control.enabled && control.destructive ? control.fill
                                       : control.enabled ? control.palette.windowText
                                       : Qt.rgba(control.palette.windowText.r, control.palette.windowText.g, control.palette.windowText.b, 0.35)

    contentItem: Item {
        readonly property real symbolWidth: symbol.visible ? 22 : 0
        implicitWidth: symbolWidth + title.implicitWidth + (shortcut.text !== "" ? shortcut.implicitWidth + 28 : 0)
                       + (control.subMenu ? 16 : 0)
        implicitHeight: title.implicitHeight
        Text {
            id: symbol
            objectName: "menuItemSymbol"
            anchors.verticalCenter: parent.verticalCenter
            visible: control.icon.name !== ""
            text: Symbols.ligature(control.icon.name)
            font.family: Symbols.fontFamily
            font.pixelSize: control.font.pixelSize + 2
            color: control.textColor
            renderType: Text.QtRendering
        }
        Text {
            id: title
            objectName: "menuItemTitle"
            x: parent.symbolWidth
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x - (shortcut.text !== "" ? shortcut.implicitWidth + 28 : 0)
            text: control.text
            font: control.font
            color: control.textColor
            elide: Text.ElideRight
        }
        Text {
            id: shortcut
            objectName: "menuItemShortcut"
            anchors.right: parent.right
            anchors.rightMargin: control.subMenu ? 16 : 0
            anchors.verticalCenter: parent.verticalCenter
            text: control.shortcutText
            font: control.font
            color: control.highlighted && control.enabled ? control.textColor : BrevantColors.secondaryLabel
        }
        Text {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: control.subMenu !== null
            text: Symbols.ligature("chevron.right")
            font.family: Symbols.fontFamily
            font.pixelSize: control.font.pixelSize + 2
            color: control.textColor
            renderType: Text.QtRendering
        }
    }

    indicator: Text {
        x: 8
        y: control.topPadding + (control.availableHeight - height) / 2
        visible: control.checkable && control.checked
        text: Symbols.ligature("checkmark")
        font.family: Symbols.fontFamily
        font.pixelSize: control.font.pixelSize + 1
        color: control.textColor
        renderType: Text.QtRendering
    }

    background: Rectangle {
        implicitWidth: 180
        implicitHeight: control.compact ? 18 : 22
        radius: 4
        color: control.highlighted && control.enabled ? control.fill : "transparent"
    }
}
