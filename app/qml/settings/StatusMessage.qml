import QtQuick
import QtQuick.Layouts
import Brevant

// A pane's one-line outcome: a green check for success, a red warning for an error.
RowLayout {
    id: status
    property string text
    property bool isError: false
    spacing: 6
    visible: text !== ""
    SymbolIcon {
        Layout.alignment: Qt.AlignTop
        name: status.isError ? "exclamationmark.triangle.fill" : "checkmark.circle.fill"
        size: TextStyle.caption
        color: BrevantColors.tints[status.isError ? Tint.Red : Tint.Green]
    }
    Text {
        Layout.fillWidth: true
        text: status.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: TextStyle.caption
        color: BrevantColors.tints[status.isError ? Tint.Red : Tint.Green]
    }
}
