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
    redacted: calendar.isSyncing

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
                id: grid
                objectName: "monthGrid"
                Layout.fillWidth: true
                // One outline for the grid, on the day the keyboard is on;
                // out of the layout until then.
                property Item dayFocus: RowFocusRing {
                    objectName: "dayFocus"
                    visible: parent !== null && parent.activeFocus
                }
                // The keys of the day the keyboard is on, taken here rather
                // than by each of the 42 cells: Return or Space picks it, an
                // arrow picks the day beside, above or below and takes the
                // keyboard along.
                Keys.onPressed: event => {
                    const cell = grid.dayFocus.parent
                    const plain = event.modifiers === Qt.NoModifier || event.modifiers === Qt.KeypadModifier
                    const step = event.key === Qt.Key_Left ? -1 : event.key === Qt.Key_Right ? 1
                               : event.key === Qt.Key_Up ? -7 : event.key === Qt.Key_Down ? 7 : 0
                    const pick = event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space
                    event.accepted = plain && cell !== null && cell.activeFocus && (step !== 0 || pick)
                    if (!event.accepted)
                        return
                    const next = step === 0 ? cell : days.itemAt(cell.index + step)
                    if (!next)
                        return
                    // The keyboard first: the day it leaves may stop being a
                    // Tab stop only once it no longer holds it.
                    next.forceActiveFocus(Qt.TabFocusReason)
                    calendar.pick(next.index)
                }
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
                    id: days
                    model: calendar.days
                    CalendarDayCell {
                        id: dayCell
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.preferredWidth: 10
                        // The grid is one Tab stop, on the picked day; the
                        // arrows go from day to day, picking each.
                        activeFocusOnTab: index === calendar.keyIndex
                        onActiveFocusChanged: if (activeFocus) grid.dayFocus.parent = dayCell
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
