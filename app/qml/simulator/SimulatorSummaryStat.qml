import QtQuick
import QtQuick.Layouts
import Brevant

// One figure of the summary strip: a heading over a large percentage that rolls
// the way it moved. A value too long for its row gives way to the row's other
// parts, down to the width of the heading.
ColumnLayout {
    id: stat
    Layout.fillWidth: true
    property string title
    property string value
    property real number: 0
    property color tint: BrevantColors.label
    property real previous: 0
    spacing: 1

    onNumberChanged: {
        figure.rollUp = number >= previous
        previous = number
    }
    Component.onCompleted: previous = number

    SectionHeading { text: stat.title }
    RollingText {
        id: figure
        objectName: "figure"
        // As wide as the value; short of room in the strip it ends in "…".
        Layout.fillWidth: true
        Layout.maximumWidth: implicitWidth
        elide: Text.ElideRight
        text: stat.value
        tabularDigits: true
        font.pixelSize: TextStyle.title2
        font.weight: Font.DemiBold
        color: stat.tint
    }
}
