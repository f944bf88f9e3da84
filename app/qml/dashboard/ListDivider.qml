import QtQuick
import QtQuick.Layouts
import Brevant

// The hairline between two rows of a list inside a card.
Rectangle {
    property real indent: 0
    Layout.fillWidth: true
    Layout.leftMargin: indent
    implicitHeight: 1
    color: BrevantColors.separator
}
