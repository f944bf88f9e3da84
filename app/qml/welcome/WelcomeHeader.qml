import QtQuick
import QtQuick.Layouts
import Brevant

// The symbol, title and subtitle at the top of the address and sign-in steps.
ColumnLayout {
    id: header
    property string icon
    property string title
    property string subtitle
    spacing: 10

    SymbolIcon {
        Layout.alignment: Qt.AlignLeft
        name: header.icon
        size: 26
        font.weight: Font.DemiBold
        color: BrevantColors.tint
    }
    Text {
        text: header.title
        font.family: TextStyle.family
        font.pixelSize: 28
        font.weight: Font.Bold
        color: BrevantColors.label
    }
    Text {
        Layout.maximumWidth: 440
        Layout.fillWidth: true
        text: header.subtitle
        font.family: TextStyle.family
        font.pixelSize: TextStyle.body
        color: BrevantColors.secondaryLabel
        wrapMode: Text.Wrap
    }
}
