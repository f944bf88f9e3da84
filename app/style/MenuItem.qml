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
    readonly property color fill: destructive ? BrevantColors.tints[Tint.Red] : BrevantColors.tint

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

    // The row's symbol, title, shortcut and submenu arrow. A component of its
    // own, so its parts can name each other and the control can still build it late.
    component Content: Item {
        id: content
        required property string symbolName
        required property string text
        required property string shortcutText
        required property bool hasSubMenu
        required property font font
        required property color color
        required property color shortcutColor
        readonly property real symbolWidth: symbol.visible ? 22 : 0
        implicitWidth: symbolWidth + title.implicitWidth + (shortcut.text !== "" ? shortcut.implicitWidth + 28 : 0)
                       + (hasSubMenu ? 16 : 0)
        implicitHeight: title.implicitHeight
        Text {
            id: symbol
            objectName: "menuItemSymbol"
            anchors.verticalCenter: parent.verticalCenter
            visible: content.symbolName !== ""
            text: Symbols.ligature(content.symbolName)
            font.family: Symbols.fontFamily
            font.pixelSize: content.font.pixelSize + 2
            color: content.color
            renderType: Text.QtRendering
        }
        Text {
            id: title
            objectName: "menuItemTitle"
            x: content.symbolWidth
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - x - (shortcut.text !== "" ? shortcut.implicitWidth + 28 : 0)
            text: content.text
            // Choices list the portal's course names: "<b>" is characters, not bold.
            textFormat: Text.PlainText
            font: content.font
            color: content.color
            elide: Text.ElideRight
        }
        Text {
            id: shortcut
            objectName: "menuItemShortcut"
            anchors.right: parent.right
            anchors.rightMargin: content.hasSubMenu ? 16 : 0
            anchors.verticalCenter: parent.verticalCenter
            text: content.shortcutText
            font: content.font
            color: content.shortcutColor
        }
        Text {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: content.hasSubMenu
            text: Symbols.ligature("chevron.right")
            font.family: Symbols.fontFamily
            font.pixelSize: content.font.pixelSize + 2
            color: content.color
            renderType: Text.QtRendering
        }
    }

    contentItem: Content {
        symbolName: control.icon.name
        text: control.text
        shortcutText: control.shortcutText
        hasSubMenu: control.subMenu !== null
        font: control.font
        color: control.textColor
        shortcutColor: control.highlighted && control.enabled ? control.textColor : BrevantColors.secondaryLabel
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
