import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The course's assignments: a status filter, the sort order and the count
// above a card with the table (or its empty state).
ColumnLayout {
    id: section
    required property CourseAssignmentsModel model
    spacing: 18

    RowLayout {
        Layout.fillWidth: true
        SegmentedPicker {
            objectName: "assignmentFilter"
            Layout.maximumWidth: 380
            model: section.model.filterNames
            currentIndex: section.model.filter
            onActivated: index => section.model.filter = index
        }
        Item { Layout.fillWidth: true }
        Button {
            objectName: "sortOrder"
            flat: true
            onClicked: section.model.toggleOrder()
            contentItem: RowLayout {
                spacing: 4
                SymbolIcon {
                    name: "arrow.up.arrow.down"
                    size: TextStyle.body + 1
                    color: BrevantColors.tint
                }
                Text {
                    text: section.model.orderText
                    font.pixelSize: TextStyle.body
                    color: BrevantColors.tint
                }
            }
        }
        Text {
            objectName: "assignmentCount"
            text: section.model.countText
            font.pixelSize: TextStyle.caption
            color: BrevantColors.secondaryLabel
        }
    }

    Card {
        Layout.fillWidth: true

        EmptyContent {
            objectName: "assignmentsEmpty"
            visible: section.model.empty
            Layout.fillWidth: true
            Layout.minimumHeight: 200
            symbol: "tray"
            title: section.model.emptyTitle
            description: section.model.emptyDescription
        }

        ColumnLayout {
            visible: !section.model.empty
            Layout.fillWidth: true
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.bottomMargin: 8
                spacing: 12
                HeaderText { text: "Due"; Layout.preferredWidth: 90 }
                HeaderText { text: "Assignment"; Layout.fillWidth: true }
                HeaderText { text: "Score"; Layout.preferredWidth: 110; horizontalAlignment: Text.AlignRight }
                HeaderText { text: "Grade"; Layout.preferredWidth: 70; horizontalAlignment: Text.AlignRight }
                HeaderText {
                    text: "Impact"
                    Layout.preferredWidth: 70
                    horizontalAlignment: Text.AlignRight
                    HoverHandler { id: impactHover }
                    ToolTip.visible: impactHover.hovered
                    ToolTip.text: "How much this assignment moved your average this marking period"
                }
                HeaderText { text: "Status"; Layout.preferredWidth: 130 }
            }
            Divider {}

            Repeater {
                id: table
                model: section.model.rows
                delegate: ColumnLayout {
                    id: entry
                    required property int index
                    required property string assignmentId
                    required property string due
                    required property bool duePast
                    required property string title
                    required property string category
                    required property bool hasDetails
                    required property string details
                    required property string detailsSymbol
                    required property bool expanded
                    required property string score
                    required property bool scoreMuted
                    required property string grade
                    required property string gradeTint
                    required property string impact
                    required property string impactTint
                    required property string impactHelp
                    required property string statusLabel
                    required property string statusSymbol
                    required property string statusTint
                    Layout.fillWidth: true
                    spacing: 0

                    Item {
                        Layout.fillWidth: true
                        implicitHeight: rowColumn.implicitHeight + 18

                        TapHandler {
                            onTapped: section.model.toggle(entry.assignmentId)
                        }

                        ColumnLayout {
                            id: rowColumn
                            y: 9
                            width: parent.width
                            spacing: 6

                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 12
                                Text {
                                    Layout.preferredWidth: 90
                                    text: entry.due
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pixelSize: TextStyle.callout
                                    color: entry.duePast ? BrevantColors.named("red") : BrevantColors.label
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 1
                                    RowLayout {
                                        Layout.fillWidth: true
                                        spacing: 4
                                        Text {
                                            Layout.fillWidth: true
                                            text: entry.title
                                            textFormat: Text.PlainText
                                            wrapMode: Text.WordWrap
                                            maximumLineCount: 2
                                            elide: Text.ElideRight
                                            font.pixelSize: TextStyle.callout
                                            font.weight: Font.Medium
                                            color: BrevantColors.label
                                        }
                                        SymbolIcon {
                                            visible: entry.hasDetails
                                            name: entry.detailsSymbol
                                            size: TextStyle.caption2 + 2
                                            color: BrevantColors.secondaryLabel
                                        }
                                    }
                                    Text {
                                        visible: entry.category !== ""
                                        text: entry.category
                                        textFormat: Text.PlainText
                                        font.pixelSize: TextStyle.caption
                                        color: BrevantColors.secondaryLabel
                                    }
                                }
                                Text {
                                    Layout.preferredWidth: 110
                                    horizontalAlignment: Text.AlignRight
                                    text: entry.score
                                    font.pixelSize: TextStyle.callout
                                    color: entry.scoreMuted ? BrevantColors.secondaryLabel : BrevantColors.label
                                }
                                Text {
                                    Layout.preferredWidth: 70
                                    horizontalAlignment: Text.AlignRight
                                    text: entry.grade
                                    font.pixelSize: TextStyle.callout
                                    font.weight: Font.DemiBold
                                    color: entry.gradeTint === "" ? BrevantColors.secondaryLabel
                                                                  : BrevantColors.named(entry.gradeTint)
                                }
                                Text {
                                    Layout.preferredWidth: 70
                                    horizontalAlignment: Text.AlignRight
                                    text: entry.impact
                                    font.pixelSize: TextStyle.callout
                                    font.weight: Font.Medium
                                    color: entry.impactTint === "" ? BrevantColors.secondaryLabel
                                                                   : BrevantColors.named(entry.impactTint)
                                    HoverHandler { id: cellHover }
                                    ToolTip.visible: cellHover.hovered && entry.impactHelp !== ""
                                    ToolTip.text: entry.impactHelp
                                }
                                Item {
                                    Layout.preferredWidth: 130
                                    implicitHeight: badge.implicitHeight
                                    StatusBadge {
                                        id: badge
                                        label: entry.statusLabel
                                        symbol: entry.statusSymbol
                                        tint: BrevantColors.named(entry.statusTint)
                                    }
                                }
                            }

                            TextEdit {
                                visible: entry.expanded
                                Layout.fillWidth: true
                                Layout.leftMargin: 102
                                text: entry.details
                                textFormat: TextEdit.PlainText
                                readOnly: true
                                selectByMouse: true
                                wrapMode: TextEdit.Wrap
                                font.pixelSize: TextStyle.callout
                                color: BrevantColors.secondaryLabel
                            }
                        }
                    }
                    Divider { visible: entry.index < table.count - 1 }
                }
            }
        }
    }

    component HeaderText: Text {
        font.pixelSize: TextStyle.caption
        font.weight: Font.DemiBold
        font.capitalization: Font.AllUppercase
        color: BrevantColors.secondaryLabel
    }
    component Divider: Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: BrevantColors.separator
    }
}
