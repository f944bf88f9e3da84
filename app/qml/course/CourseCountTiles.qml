import QtQuick
import QtQuick.Layouts
import Brevant

// Graded, not graded and missing work of every marking period, and the points
// earned on the graded work.
GridLayout {
    id: tiles
    required property CourseDetailModel model

    columns: 4
    columnSpacing: 16
    rowSpacing: 16

    StatTile {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 10
        symbol: "checkmark.circle.fill"
        caption: "Graded"
        value: tiles.model.gradedCount
        tint: BrevantColors.tints[Tint.Green]
    }
    StatTile {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 10
        symbol: "clock.fill"
        caption: "Not graded yet"
        value: tiles.model.notGradedCount
        tint: BrevantColors.tints[Tint.Orange]
    }
    StatTile {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 10
        symbol: "exclamationmark.triangle.fill"
        caption: "Missing"
        value: tiles.model.missingCount
        tint: BrevantColors.tints[Tint.Red]
    }
    StatTile {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 10
        symbol: "sum"
        caption: "Points earned"
        value: tiles.model.pointsText
        tint: BrevantColors.tints[Tint.Blue]
        compact: true
    }
}
