import QtQuick
import QtQuick.Templates as T
import Brevant

// A pop-up button: the current choice and an up-down chevron on a bordered
// button surface; its list opens as a menu panel with a check beside the choice.
T.ComboBox {
    id: control

    readonly property bool compact: font.pixelSize <= 11

    // Whole pixels, so the one-pixel border lands on pixels of its own.
    implicitWidth: Math.ceil(Math.max(implicitBackgroundWidth + leftInset + rightInset,
                                      implicitContentWidth + leftPadding + rightPadding))
    implicitHeight: Math.ceil(Math.max(implicitBackgroundHeight + topInset + bottomInset,
                                       implicitContentHeight + topPadding + bottomPadding,
                                       implicitIndicatorHeight + topPadding + bottomPadding))

    // Sized for its longest choice, so the chosen one elides only where a
    // layout holds the box narrower.
    implicitContentWidthPolicy: T.ComboBox.WidestText
    leftPadding: 10
    rightPadding: 10 + (indicator ? indicator.width + 4 : 0)
    // A list row's room beside its title: the check column and the right
    // padding of the style's MenuItem.
    readonly property real listRowChrome: 22 + 10
    topPadding: compact ? 2 : 4
    bottomPadding: compact ? 2 : 4

    // The text comes through the box, which reads it from any kind of model:
    // an item model with several roles hands a delegate no `modelData`, and
    // one that required it was never made, leaving the list empty.
    delegate: MenuItem {
        required property int index
        width: ListView.view ? ListView.view.width : implicitWidth
        text: control.textAt(index)
        checkable: true
        checked: control.currentIndex === index
        highlighted: control.highlightedIndex === index
        hoverEnabled: control.hoverEnabled
        font: control.font
    }

    indicator: Rectangle {
        x: control.width - width - 3
        y: (control.height - height) / 2
        width: control.compact ? 14 : 17
        height: control.height - 6
        radius: Radius.control - 2
        color: control.flat ? "transparent" : BrevantColors.tint
        Text {
            anchors.centerIn: parent
            text: Symbols.ligature("chevron.up.chevron.down")
            font.family: Symbols.fontFamily
            font.pixelSize: control.compact ? 11 : 13
            color: control.flat ? BrevantColors.secondaryLabel : BrevantColors.onTint
            renderType: Text.QtRendering
        }
    }

    contentItem: T.TextField {
        // A layout may cap the box below its longest choice: the shown choice
        // then ends in an ellipsis before the arrow (a text input cannot elide
        // by itself), and typed text scrolls inside the field.
        text: control.editable ? control.editText : fitted.elidedText
        clip: true
        enabled: control.editable
        autoScroll: control.editable
        readOnly: control.down
        inputMethodHints: control.inputMethodHints
        validator: control.validator
        selectByMouse: control.selectTextByMouse
        font: control.font
        color: control.palette.buttonText
        selectionColor: Qt.rgba(BrevantColors.tint.r, BrevantColors.tint.g, BrevantColors.tint.b, 0.35)
        selectedTextColor: control.palette.text
        verticalAlignment: Text.AlignVCenter
    }

    // The shown choice cut to the room beside the arrow (the field has no
    // padding of its own).
    TextMetrics {
        id: fitted
        font: control.font
        text: control.displayText
        elide: Text.ElideRight
        elideWidth: control.availableWidth
    }

    background: Rectangle {
        implicitWidth: 120
        implicitHeight: control.compact ? 22 : 28
        radius: Radius.control
        visible: !control.flat || control.down || control.hovered
        color: control.editable ? control.palette.base
               : control.down ? Qt.darker(control.palette.button, BrevantColors.dark ? 0.8 : 1.08) : control.palette.button
        border.width: 1
        border.color: BrevantColors.controlBorder
        opacity: control.enabled ? 1 : 0.45
        FocusRing { control: control }
    }

    // The list is as wide as its longest choice, as far as the window allows,
    // even where a layout caps the box narrower: the box may elide the chosen
    // one, but the list is where every choice can be read whole. The margins
    // keep a list wider than the box inside the window.
    popup: T.Popup {
        y: control.height + 2
        width: Math.max(control.width, contentItem.implicitWidth + leftPadding + rightPadding,
                        Math.min(control.implicitContentWidth + control.listRowChrome + leftPadding + rightPadding,
                                 control.Window.width - leftMargin - rightMargin))
        height: Math.min(contentItem.implicitHeight + topPadding + bottomPadding,
                         control.Window.height - topMargin - bottomMargin)
        topMargin: 6
        bottomMargin: 6
        leftMargin: 6
        rightMargin: 6
        verticalPadding: 5

        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            implicitWidth: 160
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0
        }

        background: Rectangle {
            radius: Radius.medium
            color: control.palette.window
            border.width: 1
            border.color: BrevantColors.controlBorder
        }
    }
}
