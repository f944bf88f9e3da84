import QtQuick
import QtQuick.Layouts
import Brevant

// What a page or card shows when it has nothing to show: a large symbol, a
// title and a description, centred in the space it is given.
Item {
    id: empty
    property string symbol: ""
    property string title: ""
    property string description: ""

    implicitWidth: Math.max(240, column.implicitWidth)
    implicitHeight: column.implicitHeight + 2 * Spacing.section

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: Math.min(empty.width, 420)
        spacing: Spacing.small

        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            visible: empty.symbol !== ""
            name: empty.symbol
            size: 40
            color: BrevantColors.tertiaryLabel
        }
        Text {
            Layout.fillWidth: true
            Layout.topMargin: Spacing.tiny
            text: empty.title
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: TextStyle.family
            font.pixelSize: TextStyle.title3
            font.weight: Font.DemiBold
            color: BrevantColors.label
        }
        Text {
            Layout.fillWidth: true
            visible: empty.description !== ""
            text: empty.description
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: TextStyle.family
            font.pixelSize: TextStyle.callout
            color: BrevantColors.secondaryLabel
        }
    }
}
