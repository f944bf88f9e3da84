import QtQuick
import QtQuick.Shapes
import Brevant

// The app's emblem: a blue-to-purple disc with a rising chart, lifted by a
// soft blue shadow below it.
Item {
    id: emblem
    implicitWidth: 100
    implicitHeight: 100

    // A soft shadow, 12 points down, fading out over its radius.
    Repeater {
        model: 6
        Rectangle {
            required property int index
            readonly property real spread: 28 * (index + 1) / 6
            x: -spread / 2
            y: 12 - spread / 2
            width: 100 + spread
            height: 100 + spread
            radius: width / 2
            color: Qt.rgba(BrevantColors.tints[Tint.Blue].r, BrevantColors.tints[Tint.Blue].g,
                           BrevantColors.tints[Tint.Blue].b, 0.3 / 6)
        }
    }

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: 0; y1: 0; x2: 100; y2: 100
                GradientStop { position: 0; color: BrevantColors.tints[Tint.Blue] }
                GradientStop { position: 1; color: BrevantColors.tints[Tint.Purple] }
            }
            startX: 100; startY: 50
            PathArc { x: 0; y: 50; radiusX: 50; radiusY: 50 }
            PathArc { x: 100; y: 50; radiusX: 50; radiusY: 50 }
        }
    }

    SymbolIcon {
        anchors.centerIn: parent
        name: "chart.line.uptrend.xyaxis"
        size: 42
        font.weight: Font.DemiBold
        color: "white"
    }
}
