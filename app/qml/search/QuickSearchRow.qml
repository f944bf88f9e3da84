import QtQuick
import QtQuick.Layouts
import Brevant

// One hit: its symbol on a tinted tile, title and subtitle, and the return
// key glyph on the highlighted row.
Rectangle {
    id: row
    required property int index
    required property string symbol
    required property int tint
    required property string title
    required property string subtitle
    required property bool highlighted
    // Clicked at `at` in the window.
    signal picked(point at)

    readonly property color tintColor: BrevantColors.tints[tint]

    implicitHeight: content.implicitHeight + 12
    radius: 8
    color: highlighted ? Qt.alpha(BrevantColors.tint, 0.15) : "transparent"

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 12
        Rectangle {
            Layout.preferredWidth: 28
            Layout.preferredHeight: 28
            radius: 7
            color: Qt.alpha(row.tintColor, 0.12)
            SymbolIcon {
                anchors.centerIn: parent
                name: row.symbol
                size: 15
                color: row.tintColor
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1
            Text {
                Layout.fillWidth: true
                text: row.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: TextStyle.callout
                font.weight: Font.Medium
                color: BrevantColors.label
            }
            Text {
                Layout.fillWidth: true
                text: row.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: TextStyle.caption
                color: BrevantColors.secondaryLabel
            }
        }
        SymbolIcon {
            visible: row.highlighted
            name: "return"
            size: TextStyle.caption
            color: BrevantColors.secondaryLabel
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: mouse => row.picked(row.mapToItem(null, mouse.x, mouse.y))
    }
}
