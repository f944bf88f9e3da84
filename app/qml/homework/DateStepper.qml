import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// A date field with a stepper: the date as text, a day earlier or later with
// the arrows or the up and down keys.
RowLayout {
    id: field
    property string label: ""
    property string text: ""
    signal stepped(int days)
    spacing: Spacing.small

    Label {
        visible: field.label !== ""
        text: field.label
    }
    Rectangle {
        implicitWidth: row.implicitWidth + 10
        implicitHeight: row.implicitHeight + 6
        radius: 5
        color: BrevantColors.card
        border.width: 1
        border.color: focusScope.activeFocus ? BrevantColors.tint : BrevantColors.separator
        opacity: field.enabled ? 1 : 0.5

        FocusScope {
            id: focusScope
            anchors.fill: parent
            activeFocusOnTab: true
            Keys.onUpPressed: field.stepped(1)
            Keys.onDownPressed: field.stepped(-1)
        }
        RowLayout {
            id: row
            anchors.centerIn: parent
            spacing: 4
            Text {
                text: field.text
                font.pixelSize: TextStyle.body
                color: BrevantColors.label
            }
            ColumnLayout {
                spacing: 0
                SymbolIcon {
                    name: "chevron.up"
                    size: 10
                    color: BrevantColors.secondaryLabel
                    TapHandler { onTapped: field.stepped(1) }
                }
                SymbolIcon {
                    name: "chevron.down"
                    size: 10
                    color: BrevantColors.secondaryLabel
                    TapHandler { onTapped: field.stepped(-1) }
                }
            }
        }
    }
}
