import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The Today page's large status card: an icon, eyebrow, title and subtitle,
// the countdown on the right, and an optional progress bar and footer.
Card {
    id: card
    objectName: "heroCard"
    required property TodayModel model
    readonly property color tintColor: BrevantColors.tints[model.heroTint]

    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        spacing: 14

        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            Rectangle {
                Layout.preferredWidth: 60
                Layout.preferredHeight: 60
                radius: 15
                color: Qt.alpha(card.tintColor, 0.14)
                SymbolIcon {
                    anchors.centerIn: parent
                    name: card.model.heroSymbol
                    size: 26
                    color: card.tintColor
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 3
                Text {
                    text: card.model.heroEyebrow
                    textFormat: Text.PlainText
                    font.pixelSize: TextStyle.caption
                    font.weight: Font.DemiBold
                    font.letterSpacing: 0.5
                    color: card.tintColor
                }
                Text {
                    objectName: "heroTitle"
                    Layout.fillWidth: true
                    text: card.model.heroTitle
                    textFormat: Text.PlainText
                    font.pixelSize: 30
                    font.bold: true
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    color: BrevantColors.label
                }
                Text {
                    Layout.fillWidth: true
                    text: card.model.heroSubtitle
                    textFormat: Text.PlainText
                    font.pixelSize: TextStyle.callout
                    wrapMode: Text.Wrap
                    color: BrevantColors.secondaryLabel
                }
            }
            ColumnLayout {
                Layout.leftMargin: 12
                visible: card.model.heroCountdown !== ""
                spacing: 0
                Text {
                    objectName: "heroCountdown"
                    Layout.alignment: Qt.AlignRight
                    text: card.model.heroCountdown
                    font.pixelSize: 40
                    font.weight: Font.DemiBold
                    color: card.tintColor
                }
                Text {
                    Layout.alignment: Qt.AlignRight
                    text: card.model.heroCountdownLabel
                    textFormat: Text.PlainText
                    font.pixelSize: TextStyle.caption
                    color: BrevantColors.secondaryLabel
                }
            }
        }
        ProgressBar {
            Layout.fillWidth: true
            visible: card.model.heroProgress >= 0
            from: 0
            to: 1
            value: Math.max(0, card.model.heroProgress)
            palette.highlight: card.tintColor
        }
        RowLayout {
            visible: card.model.heroFooter !== ""
            spacing: 6
            SymbolIcon {
                name: "arrow.right.circle"
                size: TextStyle.callout
                color: BrevantColors.secondaryLabel
            }
            Text {
                text: card.model.heroFooter
                textFormat: Text.PlainText
                font.pixelSize: TextStyle.callout
                color: BrevantColors.secondaryLabel
            }
        }
    }
}
