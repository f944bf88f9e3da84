import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// One gradebook row of the simulator on its slice of the assignments card:
// marker, title and what Genesis has, the score field, the points possible, the
// percentage and the reset or delete action.
Item {
    id: slot
    required property SimulatorRowsModel rows
    required property string rowId
    required property string title
    required property string subtitle
    required property int tint
    required property string fieldText
    required property bool fieldEnabled
    required property string pointsText
    required property string percentText
    required property bool deletable
    required property bool resetEnabled
    required property string actionTip
    // Space under the row, on the card: the gap to the next row.
    property real gapBelow: 0
    // Where the card starts and ends, from either side.
    property real inset: 0
    // The score field took the keyboard focus.
    signal fieldFocused()

    readonly property bool marked: tint !== Tint.None
    // The most the points or the percentage take: a 20-digit score's percentage
    // fits whole, and at the smallest window the title keeps over 130.
    readonly property real figureRoom: 180
    readonly property color tintColor: BrevantColors.tints[tint]

    objectName: "simulatorRow-" + title
    implicitHeight: content.implicitHeight + 20 + gapBelow

    CardSlice {
        x: slot.inset
        width: slot.width - 2 * slot.inset
        height: slot.height
    }

    // A typed score goes in when the field is left or Return is pressed; either
    // way the field then shows the row's score again (the old one when the text
    // was not a number).
    function commit() {
        rows.setScore(rowId, field.text)
        field.text = Qt.binding(() => slot.fieldText)
    }

    Rectangle {
        id: row
        objectName: "rowBackground"
        x: slot.inset + Spacing.card
        width: slot.width - 2 * (slot.inset + Spacing.card)
        height: slot.height - slot.gapBelow
        radius: 9
        color: slot.marked ? Qt.rgba(slot.tintColor.r, slot.tintColor.g, slot.tintColor.b, 0.10)
                          : Qt.rgba(BrevantColors.quaternaryLabel.r, BrevantColors.quaternaryLabel.g,
                                    BrevantColors.quaternaryLabel.b, BrevantColors.quaternaryLabel.a * 0.35)
        border.width: slot.marked ? 1 : 0
        border.color: Qt.rgba(slot.tintColor.r, slot.tintColor.g, slot.tintColor.b, 0.45)
        Behavior on color { ColorAnimation { duration: Motion.standard; easing: Motion.standardEasing } }
    }

    RowLayout {
        id: content
        x: row.x + 10
        y: 10
        width: row.width - 20
        spacing: 10

        Rectangle {
            objectName: "marker"
            Layout.preferredWidth: 3
            Layout.fillHeight: true
            radius: 2
            color: slot.tintColor
            opacity: slot.marked ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Motion.standard; easing: Motion.standardEasing } }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1
            DataText {
                objectName: "rowTitle"
                Layout.fillWidth: true
                text: slot.title
                textFormat: Text.PlainText
                font.pixelSize: TextStyle.callout
                color: BrevantColors.label
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            DataText {
                objectName: "rowSubtitle"
                Layout.fillWidth: true
                text: slot.subtitle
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
            text: slot.fieldText
            enabled: slot.fieldEnabled
            horizontalAlignment: TextInput.AlignRight
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            onEditingFinished: slot.commit()
            // The score is taken before Tab moves on, so that the reset button
            // it enables is the next stop rather than passed while still off.
            Keys.onTabPressed: event => {
                slot.commit()
                event.accepted = false
            }
            onActiveFocusChanged: {
                if (activeFocus)
                    slot.fieldFocused()
                else
                    showStart()
            }
            // A score too long for the field shows its leading digits while the
            // field is not being edited: its trailing ones alone ("0000000" of
            // 1000000000) would read as another number.
            function showStart() {
                if (!activeFocus)
                    cursorPosition = 0
            }
            onTextChanged: showStart()
            Component.onCompleted: showStart()
        }
        // The points and the percentage keep their columns' widths and grow with a
        // longer figure (points and scores are not limited), each up to
        // figureRoom, past which it ends in "…": the title keeps the rest.
        DataText {
            objectName: "pointsText"
            Layout.preferredWidth: Math.max(52, Math.min(implicitWidth, slot.figureRoom))
            text: slot.pointsText
            textFormat: Text.PlainText
            font.pixelSize: TextStyle.caption
            color: BrevantColors.secondaryLabel
            elide: Text.ElideRight
        }
        DataText {
            objectName: "percentText"
            Layout.preferredWidth: Math.max(54, Math.min(implicitWidth, slot.figureRoom))
            text: slot.percentText
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignRight
            font.pixelSize: TextStyle.caption
            font.weight: Font.Medium
            color: BrevantColors.secondaryLabel
            elide: Text.ElideRight
        }
        ToolButton {
            objectName: slot.deletable ? "deleteButton" : "resetButton"
            enabled: slot.deletable || slot.resetEnabled
            flat: true
            contentItem: SymbolIcon {
                name: slot.deletable ? "trash" : "arrow.uturn.backward"
                size: TextStyle.body + 2
                color: slot.deletable ? BrevantColors.tints[Tint.Red] : BrevantColors.label
                opacity: parent.enabled ? 1 : 0.35
            }
            ToolTip.visible: hovered
            ToolTip.text: slot.actionTip
            onClicked: slot.deletable ? slot.rows.remove(slot.rowId) : slot.rows.reset(slot.rowId)
        }
    }
}
