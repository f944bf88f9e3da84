import QtQuick
import QtQuick.Templates as T
import Brevant

// A rounded field on the control background with its placeholder in the tertiary colour.
T.TextField {
    id: control

    readonly property bool compact: font.pixelSize <= 11

    // Whole pixels, so the one-pixel border lands on pixels of its own.
    implicitWidth: Math.ceil(implicitBackgroundWidth + leftInset + rightInset
                             || Math.max(contentWidth, placeholder.implicitWidth) + leftPadding + rightPadding)
    implicitHeight: Math.ceil(Math.max(implicitBackgroundHeight + topInset + bottomInset,
                                       contentHeight + topPadding + bottomPadding,
                                       placeholder.implicitHeight + topPadding + bottomPadding))

    leftPadding: 8
    rightPadding: 8
    topPadding: compact ? 3 : 5
    bottomPadding: compact ? 3 : 5

    color: control.palette.text
    selectionColor: Qt.rgba(BrevantColors.tint.r, BrevantColors.tint.g, BrevantColors.tint.b, 0.35)
    selectedTextColor: control.palette.text
    placeholderTextColor: control.palette.placeholderText
    verticalAlignment: TextInput.AlignVCenter
    selectByMouse: true
    // Reached with Tab, the field selects what it holds, so typing replaces it
    // (a score, a hex code) rather than adding to its end. A click still
    // places the cursor where it lands.
    onActiveFocusChanged: {
        if (activeFocus && (focusReason === Qt.TabFocusReason || focusReason === Qt.BacktabFocusReason))
            selectAll()
    }

    Text {
        id: placeholder
        x: control.leftPadding
        y: control.topPadding
        width: control.width - (control.leftPadding + control.rightPadding)
        height: control.height - (control.topPadding + control.bottomPadding)
        text: control.placeholderText
        font: control.font
        color: control.placeholderTextColor
        verticalAlignment: control.verticalAlignment
        elide: Text.ElideRight
        renderType: control.renderType
        visible: !control.length && !control.preeditText && (!control.activeFocus || control.horizontalAlignment !== Qt.AlignHCenter)
    }

    background: Rectangle {
        implicitWidth: 180
        implicitHeight: control.compact ? 22 : 28
        radius: Radius.control
        color: control.palette.base
        border.width: 1
        border.color: control.activeFocus ? BrevantColors.tint : BrevantColors.controlBorder
        opacity: control.enabled ? 1 : 0.5
        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: parent.radius + 3
            color: "transparent"
            border.width: 3
            border.color: Qt.rgba(BrevantColors.tint.r, BrevantColors.tint.g, BrevantColors.tint.b, 0.35)
            visible: control.activeFocus
        }
    }
}
