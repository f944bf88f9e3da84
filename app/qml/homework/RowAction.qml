import QtQuick
import QtQuick.Controls
import Brevant

// A borderless symbol button of a row, with its help text as a tooltip.
Item {
    id: action
    property string symbol: ""
    property string help: ""
    signal activated()

    implicitWidth: 24
    implicitHeight: 22
    opacity: enabled ? 1 : 0.4

    SymbolIcon {
        anchors.centerIn: parent
        name: action.symbol
        size: 15
        color: hover.hovered ? BrevantColors.label : BrevantColors.secondaryLabel
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: action.activated()
    }
    ToolTip.visible: hover.hovered
    ToolTip.text: action.help
}
