import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant
import Brevant.Style as Style

// What's New: this release's rows and a link to the privacy page. However it
// closes, the release counts as seen.
AppSheet {
    id: sheet
    objectName: "whatsNewSheet"
    width: 520
    padding: 26
    defaultButton: continueButton

    Component.onCompleted: open()
    onClosed: {
        whatsNew.closed()
        Nav.showingWhatsNew = false
    }

    WhatsNewModel { id: whatsNew; settings: Settings }

    ColumnLayout {
        anchors.fill: parent
        spacing: 18

        RowLayout {
            spacing: 14
            AppIcon {
                size: 52
            }
            ColumnLayout {
                spacing: 2
                Text {
                    text: whatsNew.title
                    font.pixelSize: TextStyle.title2
                    font.bold: true
                    color: BrevantColors.label
                }
                Text {
                    text: whatsNew.subtitle
                    color: BrevantColors.secondaryLabel
                }
            }
        }

        ListView {
            id: rows
            objectName: "whatsNewRows"
            // No highlight is drawn: the default one would glide after the current
            // row, costing the window a frame per step.
            highlightFollowsCurrentItem: false
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, 420)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            spacing: 14
            model: whatsNew
            ScrollBar.vertical: ScrollBar {}
            delegate: RowLayout {
                id: item
                required property string symbol
                required property int tint
                required property string title
                required property string text
                width: rows.width
                spacing: 14
                Rectangle {
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 34
                    Layout.preferredHeight: 34
                    radius: 9
                    color: Qt.alpha(BrevantColors.tints[item.tint], 0.13)
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: item.symbol
                        size: 16
                        font.weight: Font.DemiBold
                        color: BrevantColors.tints[item.tint]
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        text: item.title
                        font.pixelSize: TextStyle.headline
                        font.weight: Font.DemiBold
                        color: BrevantColors.label
                    }
                    Text {
                        Layout.fillWidth: true
                        text: item.text
                        font.pixelSize: TextStyle.callout
                        color: BrevantColors.secondaryLabel
                        wrapMode: Text.Wrap
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Text {
                id: privacyLink
                objectName: "privacyLink"
                text: "Privacy"
                font.pixelSize: TextStyle.callout
                color: BrevantColors.tint
                // Reached with Tab too; Space opens it (Return stays the sheet's Continue).
                activeFocusOnTab: true
                Keys.onSpacePressed: Qt.openUrlExternally(whatsNew.privacyAddress)
                Style.FocusRing {
                    // Clear of the letters, which fill the text's box.
                    anchors.margins: -5
                    controlRadius: 4
                    visible: privacyLink.activeFocus
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: Qt.openUrlExternally(whatsNew.privacyAddress)
                }
            }
            Item { Layout.fillWidth: true }
            Button {
                id: continueButton
                objectName: "whatsNewContinue"
                text: "Continue"
                onClicked: sheet.close()
            }
        }
    }
}
