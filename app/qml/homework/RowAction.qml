import QtQuick
import QtQuick.Controls
import Brevant
import Brevant.Style as Style

// A borderless symbol button of a row, with its help text as a tooltip. A Tab
// stop of its own: Space or Return acts as a click does.
Item {
    id: action
    property string symbol: ""
    property string help: ""
    signal activated()

    implicitWidth: 24
    implicitHeight: 22
    opacity: enabled ? 1 : 0.4
    activeFocusOnTab: visible && enabled
    Keys.onSpacePressed: action.activated()
    Keys.onReturnPressed: action.activated()
    Keys.onEnterPressed: action.activated()

    Style.FocusRing {
        controlRadius: 4
        visible: action.activeFocus
    }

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
