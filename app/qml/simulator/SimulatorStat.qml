import QtQuick
import QtQuick.Layouts
import Brevant

// One figure of the category card: a heading over a callout-size value.
ColumnLayout {
    id: stat
    property string title
    property string value
    spacing: 1

    SectionHeading { text: stat.title }
    RollingText {
        text: stat.value
        tabularDigits: true
        font.pixelSize: TextStyle.callout
        font.weight: Font.Medium
    }
}
