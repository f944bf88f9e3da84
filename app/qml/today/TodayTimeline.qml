import QtQuick
import QtQuick.Layouts
import Brevant

// The day's blocks from first to last, with lunch after block 3; today's card
// marks the running block "Now", dims and ticks the ended ones.
Card {
    id: card
    objectName: "timelineCard"
    required property TodayModel model
    title: model.timelineTitle
    systemImage: "calendar"

    ColumnLayout {
        id: blocks
        Layout.fillWidth: true
        spacing: 0
        // One focus outline for the blocks, on the one the keyboard is on;
        // out of the layout until then.
        property Item focusRing: RowFocusRing {
            controlRadius: 10
            visible: parent !== null && parent.activeFocus
        }
        // Return or Space on a block opens its course as a click does, taken
        // here rather than by each block.
        Keys.onPressed: event => {
            const block = blocks.focusRing.parent
            const plain = event.modifiers === Qt.NoModifier || event.modifiers === Qt.KeypadModifier
            event.accepted = plain && block !== null && block.activeFocus
                             && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)
            if (event.accepted)
                card.model.openRow(block.index)
        }
        Repeater {
            model: card.model.timeline
            delegate: ColumnLayout {
                id: entry
                required property int index
                required property bool lunch
                required property string name
                required property string timeRange
                required property string course
                required property string details
                required property string symbol
                required property int tint
                required property bool running
                required property bool ended
                required property bool divider
                required property bool opensCourse
                readonly property color tintColor: BrevantColors.tints[tint]
                Layout.fillWidth: true
                spacing: 0

                Rectangle {
                    id: block
                    objectName: "timelineBlock"
                    readonly property int index: entry.index
                    // A Tab stop where a click opens the course.
                    activeFocusOnTab: !entry.lunch && entry.opensCourse
                    onActiveFocusChanged: if (activeFocus) blocks.focusRing.parent = block
                    Layout.fillWidth: true
                    Layout.topMargin: entry.lunch ? 4 : 0
                    Layout.bottomMargin: entry.lunch ? 4 : 0
                    implicitHeight: row.implicitHeight + (entry.lunch ? 16 : 18)
                    radius: 10
                    opacity: entry.ended ? 0.6 : 1
                    color: entry.lunch ? Qt.alpha(BrevantColors.tints[Tint.Green], entry.running ? 0.12 : 0.05)
                                       : entry.running ? Qt.alpha(BrevantColors.tint, 0.1) : "transparent"
                    RowLayout {
                        id: row
                        anchors.fill: parent
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        spacing: 14
                        ColumnLayout {
                            Layout.preferredWidth: 102
                            Layout.maximumWidth: 102
                            spacing: 1
                            Text {
                                visible: !entry.lunch
                                text: entry.name
                                textFormat: Text.PlainText
                                font.pixelSize: TextStyle.callout
                                font.weight: Font.DemiBold
                                color: BrevantColors.label
                            }
                            Text {
                                text: entry.timeRange
                                font.pixelSize: TextStyle.caption
                                color: BrevantColors.secondaryLabel
                            }
                        }
                        Rectangle {
                            Layout.preferredWidth: 30
                            Layout.preferredHeight: 30
                            radius: 8
                            color: Qt.alpha(entry.tintColor, 0.12)
                            SymbolIcon {
                                anchors.centerIn: parent
                                name: entry.symbol
                                size: 13
                                color: entry.tintColor
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 1
                            Text {
                                Layout.fillWidth: true
                                text: entry.course
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: TextStyle.callout
                                font.weight: entry.lunch || entry.running ? Font.DemiBold : Font.Normal
                                color: entry.lunch ? BrevantColors.tints[Tint.Green] : BrevantColors.label
                            }
                            Text {
                                visible: !entry.lunch
                                Layout.fillWidth: true
                                text: entry.details
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: TextStyle.caption
                                color: BrevantColors.secondaryLabel
                            }
                        }
                        Rectangle {
                            visible: entry.running
                            implicitWidth: nowText.implicitWidth + 16
                            implicitHeight: nowText.implicitHeight + 6
                            radius: height / 2
                            color: entry.lunch ? BrevantColors.tints[Tint.Green] : BrevantColors.tint
                            Text {
                                id: nowText
                                objectName: "nowMark"
                                anchors.centerIn: parent
                                text: "Now"
                                font.pixelSize: TextStyle.caption
                                font.bold: true
                                // White on the green of lunch; on the accent, whatever
                                // reads on it (dark on a yellow accent).
                                color: entry.lunch ? "white" : BrevantColors.labelOn(parent.color)
                            }
                        }
                        SymbolIcon {
                            visible: entry.ended && !entry.running
                            name: "checkmark"
                            size: TextStyle.caption
                            color: BrevantColors.tertiaryLabel
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: !entry.lunch && entry.opensCourse
                        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                        onClicked: card.model.openRow(entry.index)
                    }
                }
                Rectangle {
                    visible: entry.divider
                    Layout.fillWidth: true
                    Layout.leftMargin: 116
                    implicitHeight: 1
                    color: BrevantColors.separator
                }
            }
        }
    }
}
