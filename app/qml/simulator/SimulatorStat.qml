import QtQuick
import QtQuick.Layouts
import Brevant

// One figure of the category card: a heading over a callout-size value. A
// value too long for the card gives way to its other figures, down to the width
// of the heading.
ColumnLayout {
    id: stat
    Layout.fillWidth: true
    property string title
    property string value
    spacing: 1

    SectionHeading { text: stat.title }
    RollingText {
        objectName: "figure"
        Layout.fillWidth: true
        Layout.maximumWidth: implicitWidth
        elide: Text.ElideRight
        text: stat.value
        tabularDigits: true
        font.pixelSize: TextStyle.callout
        font.weight: Font.Medium
    }
}
