import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// A screen's one error channel: its model's errorMessage in a tinted strip,
// or, while there is no error, its notice (what the last action achieved) in
// green; hidden while both are empty. Texts are shown as plain text.
Rectangle {
    id: message
    property string text: ""
    property string notice: ""
    // Tint.Red for errors; another tint for a warning.
    property int tint: Tint.Red
    property string symbol: "exclamationmark.triangle.fill"
    // Shows a close button that reports dismissed().
    property bool dismissible: false
    signal dismissed()

    readonly property bool showsError: message.text !== ""
    readonly property color tintColor: BrevantColors.tints[message.showsError ? message.tint : Tint.Green]

    visible: message.showsError || message.notice !== ""
    implicitWidth: row.implicitWidth + 2 * Spacing.medium
    implicitHeight: row.implicitHeight + 2 * Spacing.small
    radius: Radius.medium
    color: Qt.rgba(tintColor.r, tintColor.g, tintColor.b, 0.12)
    border.width: 1
    border.color: Qt.rgba(tintColor.r, tintColor.g, tintColor.b, 0.35)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: Spacing.medium
        anchors.rightMargin: Spacing.medium
        anchors.topMargin: Spacing.small
        anchors.bottomMargin: Spacing.small
        spacing: Spacing.small

        SymbolIcon {
            Layout.alignment: Qt.AlignTop
            name: message.showsError ? message.symbol : "checkmark.circle.fill"
            size: TextStyle.body + 2
            color: message.tintColor
        }
        Text {
            objectName: "inlineMessageText"
            Layout.fillWidth: true
            text: message.showsError ? message.text : message.notice
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: TextStyle.family
            font.pixelSize: TextStyle.callout
            color: BrevantColors.label
        }
        ToolButton {
            Layout.alignment: Qt.AlignTop
            visible: message.dismissible
            text: Symbols.ligature("xmark")
            font.family: Symbols.fontFamily
            ToolTip.text: "Dismiss"
            ToolTip.visible: hovered
            onClicked: message.dismissed()
        }
    }
}
