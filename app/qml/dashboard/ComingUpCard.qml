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

    ColumnLayout {
        Layout.fillWidth: true
        visible: !coming.empty
        spacing: 0

        Repeater {
            model: coming.rows
            delegate: ColumnLayout {
                id: line
                required property string day
                required property string due
                required property string title
                required property string detail
                required property string course
                required property string help
                required property bool divider
                Layout.fillWidth: true
                spacing: 0

                HoverRow {
                    id: testRow
                    Layout.fillWidth: true
                    onClicked: coming.openCourse(line.course)
                    ToolTipArea { text: line.help; hovered: testRow.hovering }
                    RowLayout {
                        width: parent.width
                        spacing: 12
                        ColumnLayout {
                            Layout.preferredWidth: 70
                            Layout.maximumWidth: 70
                            spacing: 0
                            Text {
                                Layout.fillWidth: true
                                text: line.day
                                elide: Text.ElideRight
                                font.pixelSize: TextStyle.caption
                                font.weight: Font.Bold
                                color: BrevantColors.tintColor(Tint.Orange)
                            }
                            DataText {
                                Layout.fillWidth: true
                                text: line.due
                                elide: Text.ElideRight
                                font.pixelSize: TextStyle.caption2
                                color: BrevantColors.secondaryLabel
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 1
                            DataText {
                                Layout.fillWidth: true
                                text: line.title
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                font.pixelSize: TextStyle.callout
                                font.weight: Font.Medium
                                color: BrevantColors.label
                            }
                            DataText {
                                Layout.fillWidth: true
                                text: line.detail
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.pixelSize: TextStyle.caption
                                color: BrevantColors.secondaryLabel
                            }
                        }
                        SymbolIcon {
                            name: "chevron.right"
                            size: TextStyle.caption + 1
                            color: BrevantColors.tertiaryLabel
                        }
                    }
                }
                ListDivider { visible: line.divider }
            }
        }
    }
}
