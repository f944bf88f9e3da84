import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// Today: a day picker, the selected day's letter, date and clock, and the
// page's sections (now, schedule, homework due, tests coming up), redrawn
// once a second.
PageLayout {
    id: page
    objectName: "todayPage"

    TodayModel {
        id: today
        objectName: "todayModel"
        store: Store
        navigator: Nav
        settings: Settings
        Component.onCompleted: appeared()
    }

    Timer {
        interval: 1000
        running: true
        repeat: true
        onTriggered: today.tick()
    }

    Shortcut { sequence: "Left"; onActivated: today.step(-1) }
    Shortcut { sequence: "Right"; onActivated: today.step(1) }
    Shortcut { sequence: "Ctrl+T"; enabled: !today.isToday; onActivated: today.goToday() }

    // The page's one scrolling list: the day picker and the day's heading,
    // then the sections, of which only those in or near the view are built
    // when the page opens.
    SectionStack {
        objectName: "todaySections"
        page: "today"
        scrolls: true
        content: function(id) {
            switch (id) {
            case "now": return today.nowVisible ? heroCard : null
            case "schedule":
                switch (today.scheduleCard) {
                case TodayModel.TimelineCard: return timelineCard
                case TodayModel.LoadingCard: return loadingCard
                case TodayModel.NoSchoolCard: return heroCard
                case TodayModel.MessageCard: return messageCard
                }
                return null
            case "homework": return dueCard
            case "coming": return today.comingVisible ? comingCard : null
            }
            return null
        }

        // The day picker and the day's letter, date and clock scroll with the sections.
        pageHeader: ColumnLayout {
            spacing: Spacing.section

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Button {
                    objectName: "previousDay"
                    ToolTip.visible: hovered
                    ToolTip.text: "Previous school day (\u2190)"
                    contentItem: SymbolIcon { name: "chevron.left" }
                    onClicked: today.step(-1)
                }
                Button {
                    objectName: "todayButton"
                    text: "Today"
                    enabled: !today.isToday
                    ToolTip.visible: hovered
                    ToolTip.text: "Back to today (Ctrl+T)"
                    onClicked: today.goToday()
                }
                Button {
                    objectName: "nextDay"
                    ToolTip.visible: hovered
                    ToolTip.text: "Next school day (\u2192)"
                    contentItem: SymbolIcon { name: "chevron.right" }
                    onClicked: today.step(1)
                }
                Item { Layout.fillWidth: true }
                CustomizeButton { page: "today" }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Text {
                    objectName: "dayLetter"
                    visible: today.letterText !== ""
                    text: today.letterText
                    textFormat: Text.PlainText
                    font.pixelSize: 34
                    font.bold: true
                    color: BrevantColors.tint
                }
                Text {
                    objectName: "dayDate"
                    Layout.alignment: Qt.AlignBaseline
                    text: today.dateText
                    font.pixelSize: TextStyle.title2
                    font.weight: Font.DemiBold
                    color: today.letterText !== "" ? BrevantColors.secondaryLabel : BrevantColors.label
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "dayClock"
                    visible: today.clockText !== ""
                    text: today.clockText
                    font.pixelSize: TextStyle.title3
                    font.weight: Font.Medium
                    color: BrevantColors.secondaryLabel
                }
            }
        }
    }

    Component { id: heroCard; TodayHeroCard { model: today } }
    Component { id: timelineCard; TodayTimeline { model: today } }
    Component {
        id: loadingCard
        Card {
            RowLayout {
                Layout.fillWidth: true
                Layout.minimumHeight: 80
                spacing: 10
                Item { Layout.fillWidth: true }
                BusyIndicator { implicitWidth: 20; implicitHeight: 20; running: true }
                Text {
                    text: "Loading this day's schedule from Genesis\u2026"
                    color: BrevantColors.secondaryLabel
                }
                Item { Layout.fillWidth: true }
            }
        }
    }
    Component {
        id: messageCard
        Card {
            Text {
                objectName: "scheduleMessage"
                Layout.fillWidth: true
                Layout.minimumHeight: 80
                text: today.messageText
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                color: BrevantColors.secondaryLabel
            }
        }
    }
    Component {
        id: comingCard
        ComingUpCard { now: today.tickedAt }
    }
    Component {
        id: dueCard
        DueHomeworkCard { date: today.selected; now: today.tickedAt }
    }
}
