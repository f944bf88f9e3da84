import QtQuick
import QtQuick.Layouts
import Brevant

// The example conversation of the demo: two badges, the turns and a note.
// Nothing here sends or saves; the text can only be read and selected.
Card {
    id: demo
    objectName: "demoChat"
    required property AssistantModel model

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 14

        RowLayout {
            spacing: 8
            StatusBadge {
                label: "Grades only"
                symbol: "chart.bar.fill"
                tint: BrevantColors.tints[Tint.Indigo]
            }
            StatusBadge {
                label: "Example chat"
                symbol: "text.bubble"
                tint: BrevantColors.tints[Tint.Orange]
            }
        }

        // A positioner, not a layout: a bubble's height follows its text as the
        // width settles, which a layout that sets the heights itself can miss.
        Column {
            id: turns
            Layout.fillWidth: true
            Repeater {
                model: demo.model.demoMessages
                delegate: MessageBubble {
                    required property int index
                    width: turns.width
                    gap: first && index > 0 ? 14 : 0
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                name: "info.circle"
                size: TextStyle.callout + 1
                color: BrevantColors.secondaryLabel
            }
            Text {
                Layout.fillWidth: true
                text: "This is an example using the sample student's grades. After you sign in, add a free Gemini key to ask your own questions. Ask Brevant only talks about grades and schedules, so it won't do homework."
                wrapMode: Text.Wrap
                font.pixelSize: TextStyle.callout
                color: BrevantColors.secondaryLabel
            }
        }
    }
}
