import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The Calendar: a month as six weeks of day cells listing what falls due
// (assignments by their due date, open homework notes by theirs), then the
// picked day in detail. While a sync runs the page is a placeholder.
GradePage {
    id: page
    objectName: "calendarPage"

    CalendarModel {
        id: calendar
        objectName: "calendarModel"
        store: Store
        navigator: Nav
    }

    Card {
        Layout.fillWidth: true

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 12

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Button {
                    objectName: "previousMonth"
                    ToolTip.visible: hovered
                    ToolTip.text: "Previous month"
                    contentItem: SymbolIcon { name: "chevron.left" }
                    onClicked: calendar.move(-1)
                }
                Text {
                    objectName: "monthTitle"
                    Layout.minimumWidth: 190
                    horizontalAlignment: Text.AlignHCenter
                    text: calendar.monthTitle
                    font.pixelSize: TextStyle.title2
                    font.weight: Font.DemiBold
                    color: BrevantColors.label
                }
                Button {
                    objectName: "nextMonth"
                    ToolTip.visible: hovered
                    ToolTip.text: "Next month"
                    contentItem: SymbolIcon { name: "chevron.right" }
                    onClicked: calendar.move(1)
                }
                Button {
                    objectName: "calendarToday"
                    text: "Today"
                    flat: true
                    onClicked: calendar.goToday()
                }
                Item { Layout.fillWidth: true }
                LegendItem { symbol: "textformat"; text: "Bold = tests and projects" }
                LegendItem { symbol: "checklist"; text: "Your homework" }
            }

            GridLayout {
                objectName: "monthGrid"
                Layout.fillWidth: true
                columns: 7
                columnSpacing: 6
                rowSpacing: 6

                Repeater {
                    model: calendar.weekdays
                    Text {
                        required property string modelData
                        Layout.fillWidth: true
                        Layout.preferredWidth: 10
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData
                        font.pixelSize: TextStyle.caption
                        font.weight: Font.DemiBold
                        color: BrevantColors.secondaryLabel
                    }
                }
                Repeater {
                    model: calendar.days
                    CalendarDayCell {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.preferredWidth: 10
                        onClicked: calendar.pick(index)
                    }
                }
            }
        }
    }

    CalendarDayCard {
        Layout.fillWidth: true
        model: calendar.detail
    }

    component LegendItem: RowLayout {
        property string symbol
        property string text
        spacing: 4
        SymbolIcon {
            name: parent.symbol
            size: TextStyle.caption
            color: BrevantColors.secondaryLabel
        }
        Text {
            text: parent.text
            font.pixelSize: TextStyle.caption
            color: BrevantColors.secondaryLabel
        }
    }
}
