import QtQuick
import QtQuick.Layouts
import Brevant

// "Tests coming up": the tests and big assessments due in the next seven days
// from `now`, soonest first; a row opens its course. The Dashboard leaves `now`
// to the model (the current time); the Today page hands in its own clock.
Card {
    id: card
    objectName: "comingUpCard"
    property alias now: coming.now
    title: "Tests coming up"
    systemImage: "calendar.badge.exclamationmark"

    ComingUpModel {
        id: coming
        store: Store
        navigator: Nav
    }

    Text {
        Layout.fillWidth: true
        visible: coming.empty
        text: coming.emptyText
        wrapMode: Text.WordWrap
        font.pixelSize: TextStyle.callout
        color: BrevantColors.secondaryLabel
    }

    // A week of a large student's tests is dozens of rows: each is laid out by
    // hand (no layouts, so no attached layout objects), as light as it can be.
    // Its height is known as the card is made, not at the window's next
    // layout: the page's list takes the card's first height to decide how
    // many sections fill its view, and builds those before its first frame.
    Column {
        id: list
        Layout.fillWidth: true
        visible: !coming.empty
        Component.onCompleted: {
            forceLayout()
            card.layOut()
        }

        Repeater {
            model: coming.rows
            delegate: Item {
                id: line
                required property string day
                required property string due
                required property string title
                required property string detail
                required property string course
                required property string help
                required property bool divider
                width: parent.width
                implicitHeight: testRow.implicitHeight + (divider ? 1 : 0)

                HoverRow {
                    id: testRow
                    objectName: "comingUpRow"
                    width: parent.width
                    activeFocusOnTab: true
                    onClicked: coming.openCourse(line.course)
                    ToolTipArea { text: line.help; hovered: testRow.hovering }
                    Item {
                        id: cells
                        readonly property real gap: 12
                        width: parent.width
                        height: Math.max(when.height, what.height, chevron.implicitHeight)
                        Item {
                            id: when
                            width: 70
                            height: dueText.y + dueText.implicitHeight
                            y: (cells.height - height) / 2
                            Text {
                                id: dayText
                                width: parent.width
                                text: line.day
                                elide: Text.ElideRight
                                font.pixelSize: TextStyle.caption
                                font.weight: Font.Bold
                                color: BrevantColors.tints[Tint.Orange]
                            }
                            DataText {
                                id: dueText
                                y: dayText.implicitHeight
                                width: parent.width
                                text: line.due
                                elide: Text.ElideRight
                                font.pixelSize: TextStyle.caption2
                                color: BrevantColors.secondaryLabel
                            }
                        }
                        Item {
                            id: what
                            x: when.width + cells.gap
                            y: (cells.height - height) / 2
                            width: cells.width - x - cells.gap - chevron.implicitWidth
                            height: detailText.y + detailText.implicitHeight
                            DataText {
                                id: titleText
                                objectName: "comingUpTitle"
                                width: parent.width
                                text: line.title
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                font.pixelSize: TextStyle.callout
                                font.weight: Font.Medium
                                color: BrevantColors.label
                            }
                            DataText {
                                id: detailText
                                objectName: "comingUpDetail"
                                y: titleText.implicitHeight + 1
                                width: parent.width
                                text: line.detail
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.pixelSize: TextStyle.caption
                                color: BrevantColors.secondaryLabel
                            }
                        }
                        SymbolIcon {
                            id: chevron
                            x: cells.width - width
                            y: (cells.height - height) / 2
                            name: "chevron.right"
                            size: TextStyle.caption + 1
                            color: BrevantColors.tertiaryLabel
                        }
                    }
                }
                Rectangle {
                    visible: line.divider
                    y: testRow.height
                    width: parent.width
                    height: 1
                    color: BrevantColors.separator
                }
            }
        }
    }
}
