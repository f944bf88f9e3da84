import QtQuick
import QtQuick.Templates as T
import Brevant
import "KeyboardHandOff.js" as KeyboardHandOff

// Three looks: bordered (the default), prominent (`highlighted`: filled with
// its tint) and plain (`flat`: no surface until hovered). A destructive button
// (set, or a DialogButtonBox.buttonRole of DestructiveRole) draws in red. A
// disabled button loses its colour: a dimmed bordered surface and a grey
// title, whatever its look, so it never reads as pressable. The small size
// follows the window's compact font.
T.Button {
    id: control

    readonly property bool compact: font.pixelSize <= 11
    property bool destructive: T.DialogButtonBox.buttonRole === T.DialogButtonBox.DestructiveRole
    // The fill of a prominent button and the title of a destructive one: the
    // accent, or red; a view may give its own (a purple prominent button).
    property color tint: destructive ? BrevantColors.tints[Tint.Red] : BrevantColors.tint
    readonly property bool filled: highlighted && enabled
    // A small spinning wheel before the title while work the button started runs.
    property bool busy: false

    // Whole pixels, so the one-pixel border lands on pixels of its own.
    implicitWidth: Math.ceil(Math.max(implicitBackgroundWidth + leftInset + rightInset,
                                      implicitContentWidth + leftPadding + rightPadding))
    implicitHeight: Math.ceil(Math.max(implicitBackgroundHeight + topInset + bottomInset,
                                       implicitContentHeight + topPadding + bottomPadding))

    verticalPadding: compact ? 3 : 5
    horizontalPadding: compact ? 10 : 14
    spacing: 6
    font.weight: highlighted ? Font.DemiBold : Font.Medium

    onEnabledChanged: KeyboardHandOff.afterEnabledChanged(control, Window.activeFocusItem)
    onVisibleChanged: KeyboardHandOff.afterVisibleChanged(control)

    // The symbol and title, centred however wide the button is laid out; the
    // title elides when the button is narrower than it. A component of its own,
    // so its parts can name each other and the control can still build it late.
    component Content: Item {
        id: content
        required property string symbolName
        required property string title
        required property font font
        required property color color
        required property real spacing
        required property bool busy
        readonly property real symbolWidth: (symbol.visible ? symbol.implicitWidth + spacing : 0)
                                            + (wheel.visible ? wheel.width + spacing : 0)
        implicitWidth: symbolWidth + label.implicitWidth
        implicitHeight: Math.max(symbol.visible ? symbol.implicitHeight : 0, label.implicitHeight)
        Row {
            anchors.centerIn: parent
            spacing: content.spacing
            BusyIndicator {
                id: wheel
                objectName: "buttonBusy"
                anchors.verticalCenter: parent.verticalCenter
                visible: content.busy
                running: visible
                width: content.font.pixelSize + 3
                height: width
            }
            Text {
                id: symbol
                anchors.verticalCenter: parent.verticalCenter
                visible: content.symbolName !== ""
                text: Symbols.ligature(content.symbolName)
                font.family: Symbols.fontFamily
                font.pixelSize: content.font.pixelSize + 3
                color: content.color
                renderType: Text.QtRendering
            }
            Text {
                id: label
                objectName: "buttonLabel"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, content.width - content.symbolWidth)
                text: content.title
                font: content.font
                elide: Text.ElideRight
                color: content.color
            }
        }
    }

    contentItem: Content {
        symbolName: control.icon.name
        title: control.text
        font: control.font
        spacing: control.spacing
        busy: control.busy
        color: !control.enabled ? BrevantColors.tertiaryLabel
             : control.highlighted ? BrevantColors.labelOn(control.tint)
             : control.destructive ? control.tint
             : control.flat && control.hovered ? BrevantColors.tint
             : control.palette.buttonText
    }

    background: Rectangle {
        implicitWidth: control.compact ? 56 : 72
        implicitHeight: control.compact ? 22 : 28
        radius: Radius.control
        // A flat button has no surface until hovered; its focus outline, drawn
        // on this background, shows all the same.
        readonly property bool surface: !control.flat || control.hovered || control.down || control.checked
        visible: surface || control.visualFocus
        color: !surface ? "transparent"
               : control.filled
               ? (control.down ? Qt.darker(control.tint, 1.18) : control.hovered ? Qt.lighter(control.tint, 1.06) : control.tint)
               : control.flat ? Qt.rgba(control.palette.buttonText.r, control.palette.buttonText.g, control.palette.buttonText.b, control.down ? 0.16 : 0.08)
               : control.down || control.checked ? Qt.darker(control.palette.button, BrevantColors.dark ? 0.8 : 1.08)
               : control.palette.button
        border.width: control.filled || control.flat ? 0 : 1
        border.color: BrevantColors.controlBorder
        opacity: control.enabled ? 1 : 0.5

        // The one-pixel lift a bordered button has below it.
        Rectangle {
            z: -1
            visible: !control.filled && !control.flat
            anchors.fill: parent
            anchors.topMargin: 1
            anchors.bottomMargin: -1
            radius: parent.radius
            color: Qt.rgba(0, 0, 0, 0.06)
        }
        FocusRing { control: control }
    }
}
