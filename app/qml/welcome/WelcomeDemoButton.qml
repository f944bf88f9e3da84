import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// "Try it with sample data" with its play symbol.
Button {
    id: button
    padding: 10
    contentItem: RowLayout {
        spacing: 6
        Item { Layout.fillWidth: true }
        SymbolIcon {
            name: "play.fill"
            size: TextStyle.body
            color: button.enabled ? BrevantColors.label : BrevantColors.tertiaryLabel
        }
        Label {
            text: "Try it with sample data"
            font.pixelSize: TextStyle.body
            color: button.enabled ? BrevantColors.label : BrevantColors.tertiaryLabel
        }
        Item { Layout.fillWidth: true }
    }
}
