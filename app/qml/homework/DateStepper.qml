import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// A date field: the day as text that can be typed over, and a stepper that
// moves it a day earlier or later, as the up and down keys do. What is typed
// is handed on with entered() when Return is pressed or focus leaves; the
// owner reads it and sets `text`. Until then Escape brings the day back.
RowLayout {
    id: field
    property string label: ""
    property string text: ""
    signal stepped(int days)
    signal entered(string typed)
    spacing: Spacing.small

    // Drops what was typed and shows `text` again.
    function revert() { input.text = Qt.binding(() => field.text) }
    // What was typed and not handed on yet, or null while the field shows `text`.
    function pending() { return input.text !== field.text ? input.text : null }

    Label {
        visible: field.label !== ""
        text: field.label
    }
    TextField {
        id: input
        objectName: "dateInput"
        text: field.text
        // As wide as the widest day, the stepper inside at the trailing edge.
        implicitWidth: Math.ceil(widest.advanceWidth) + leftPadding + rightPadding
        rightPadding: stepper.width + 12
        inputMethodHints: Qt.ImhPreferNumbers
        Keys.onUpPressed: field.stepped(1)
        Keys.onDownPressed: field.stepped(-1)
        Keys.onEscapePressed: event => {
            event.accepted = input.text !== field.text
            field.revert()
        }
        onEditingFinished: {
            if (input.text !== field.text)
                field.entered(input.text)
            field.revert()
        }

        TextMetrics {
            id: widest
            font: input.font
            text: "12/28/2025"
        }
        Column {
            id: stepper
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            opacity: field.enabled ? 1 : 0.5
            SymbolIcon {
                objectName: "stepUp"
                name: "chevron.up"
                size: 10
                color: BrevantColors.secondaryLabel
                TapHandler { onTapped: field.stepped(1) }
            }
            SymbolIcon {
                objectName: "stepDown"
                name: "chevron.down"
                size: 10
                color: BrevantColors.secondaryLabel
                TapHandler { onTapped: field.stepped(-1) }
            }
        }
    }
}
