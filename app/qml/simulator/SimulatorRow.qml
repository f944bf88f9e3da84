import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// One gradebook row of the simulator: marker, title and what Genesis has, the
// score field, the points possible, the percentage and the reset or delete action.
Item {
    id: row
    required property SimulatorRowsModel rows
    required property string rowId
    required property string title
    required property string subtitle
    required property string tint
    required property string fieldText
    required property bool fieldEnabled
    required property string pointsText
    required property string percentText
    required property bool deletable
    required property bool resetEnabled

    readonly property bool marked: tint !== ""
    readonly property color tintColor: marked ? BrevantColors.named(tint) : "transparent"

    objectName: "simulatorRow-" + title
    implicitHeight: content.implicitHeight + 20

    // A typed score goes in when the field is left or Return is pressed; either
    // way the field then shows the row's score again (the old one when the text
    // was not a number).
    function commit() {
        rows.setScore(rowId, field.text)
        field.text = Qt.binding(() => row.fieldText)
    }

    Rectangle {
        anchors.fill: parent
        radius: 9
        color: row.marked ? Qt.rgba(row.tintColor.r, row.tintColor.g, row.tintColor.b, 0.10)
                          : Qt.rgba(BrevantColors.quaternaryLabel.r, BrevantColors.quaternaryLabel.g,
                                    BrevantColors.quaternaryLabel.b, BrevantColors.quaternaryLabel.a * 0.35)
        border.width: row.marked ? 1 : 0
        border.color: Qt.rgba(row.tintColor.r, row.tintColor.g, row.tintColor.b, 0.45)
        Behavior on color { ColorAnimation { duration: Motion.standard; easing: Motion.standardEasing } }
    }

    RowLayout {
        id: content
        x: 10
        y: 10
        width: row.width - 20
        spacing: 10

        Rectangle {
            objectName: "marker"
            Layout.preferredWidth: 3
            Layout.fillHeight: true
            radius: 2
            color: row.tintColor
            opacity: row.marked ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Motion.standard; easing: Motion.standardEasing } }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1
            DataText {
                Layout.fillWidth: true
                text: row.title
                textFormat: Text.PlainText
                font.pixelSize: TextStyle.callout
                color: BrevantColors.label
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            DataText {
                Layout.fillWidth: true
                text: row.subtitle
                textFormat: Text.PlainText
                font.pixelSize: TextStyle.caption2
                color: BrevantColors.secondaryLabel
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        Item { Layout.minimumWidth: 8; Layout.fillWidth: true }
        TextField {
            id: field
            objectName: "scoreField"
            Layout.preferredWidth: 72
            text: row.fieldText
            enabled: row.fieldEnabled
            horizontalAlignment: TextInput.AlignRight
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            onEditingFinished: row.commit()
        }
        DataText {
            Layout.preferredWidth: 52
            text: row.pointsText
            textFormat: Text.PlainText
            font.pixelSize: TextStyle.caption
            color: BrevantColors.secondaryLabel
        }
        DataText {
            Layout.preferredWidth: 54
            text: row.percentText
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignRight
            font.pixelSize: TextStyle.caption
            font.weight: Font.Medium
            color: BrevantColors.secondaryLabel
        }
        ToolButton {
            objectName: row.deletable ? "deleteButton" : "resetButton"
            enabled: row.deletable || row.resetEnabled
            flat: true
            contentItem: SymbolIcon {
                name: row.deletable ? "trash" : "arrow.uturn.backward"
                size: TextStyle.body + 2
                color: row.deletable ? BrevantColors.named("red") : BrevantColors.label
                opacity: parent.enabled ? 1 : 0.35
            }
            ToolTip.visible: hovered
            ToolTip.text: row.deletable ? "Delete this hypothetical assignment" : "Reset to the Genesis score"
            onClicked: row.deletable ? row.rows.remove(row.rowId) : row.rows.reset(row.rowId)
        }
    }
}
