import QtQuick
import QtQuick.Layouts
import Brevant

// One figure of the summary strip: a heading over a large percentage that rolls
// the way it moved.
ColumnLayout {
    id: stat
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
        text: stat.value
        tabularDigits: true
        font.pixelSize: TextStyle.title2
        font.weight: Font.DemiBold
        color: stat.tint
    }
}
