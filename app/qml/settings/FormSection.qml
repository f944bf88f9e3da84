import QtQuick
import QtQuick.Layouts
import Brevant

// One section of a pane's form: an optional header, its rows on a card, and
// an optional footnote under it.
ColumnLayout {
    id: section
    property string header: ""
    property string footnote: ""
    default property alias rows: body.data
    Layout.fillWidth: true
    spacing: 6

    Text {
        visible: section.header !== ""
        text: section.header
        font.pixelSize: TextStyle.callout
        font.weight: Font.DemiBold
        color: BrevantColors.label
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: body.implicitHeight + 24
        radius: 10
        color: BrevantColors.card
        border.width: 1
        border.color: BrevantColors.separator
        ColumnLayout {
            id: body
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 10
        }
    }
    Footnote {
        Layout.fillWidth: true
        visible: section.footnote !== ""
        text: section.footnote
    }
}
