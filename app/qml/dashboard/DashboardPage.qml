import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The overview of the grades: a top bar with the report button and the section
// editor, then the Dashboard's sections in the student's order and choice.
GradePage {
    id: page
    objectName: "dashboardPage"
    redacted: dashboard.isSyncing

    DashboardModel {
        id: dashboard
        objectName: "dashboardModel"
        store: Store
        navigator: Nav
        settings: Settings
    }

    // The page's one scrolling list: the top bar, then the sections, of which
    // only those in or near the view are built when the page opens.
    SectionStack {
        objectName: "dashboardSections"
        page: "dashboard"
        scrolls: true
        content: function(id) {
            switch (id) {
            case "greeting": return greetingSection
            case "numbers": return numbersSection
            case "recap": return recapSection
            case "coming": return comingSection
            case "courses": return coursesSection
            case "recent": return recentSection
            case "trend": return trendSection
            case "goals": return goalsSection
            case "changes": return changesSection
            }
            return null
        }

        // The bar sits a little closer to the greeting than sections to each other.
        headerGap: Spacing.section - 8
        pageHeader: RowLayout {
            spacing: 8
            Item { Layout.fillWidth: true }
            Button {
                objectName: "reportButton"
                text: "Report for Parents"
                contentItem: RowLayout {
                    spacing: 6
                    SymbolIcon {
                        name: "doc.richtext"
                        size: TextStyle.body + 2
                        color: BrevantColors.label
                    }
                    Text {
                        text: "Report for Parents"
                        font.pixelSize: TextStyle.body
                        color: BrevantColors.label
                    }
                }
                ToolTip.visible: hovered
                ToolTip.text: dashboard.reportHelp
                ToolTip.delay: 600
                onClicked: dashboard.showReport()
            }
            CustomizeButton {
                page: "dashboard"
            }
        }
    }

    Component {
        id: greetingSection
        ColumnLayout {
            spacing: 2
            DataText {
                Layout.fillWidth: true
                objectName: "greeting"
                text: dashboard.title
                elide: Text.ElideRight
                font.pixelSize: TextStyle.largeTitle
                font.weight: Font.DemiBold
                color: BrevantColors.label
            }
            DataText {
                Layout.fillWidth: true
                text: dashboard.subtitle
                elide: Text.ElideRight
                font.pixelSize: TextStyle.subheadline
                color: BrevantColors.secondaryLabel
            }
        }
    }

    Component {
        id: numbersSection
        GridLayout {
            id: tileGrid
            // The Last sync time is longer than the figures. Every tile prefers
            // the width that shows the time at the smallest size a tile allows,
            // so the tiles stay equal while there is room for that. Where there
            // is not, the figure tiles give way down to what shows a figure
            // ("100.0%" at most) and the Last sync tile keeps the rest, so the
            // time is cut off only where the figures would be.
            // Where even that leaves a tile too narrow for its caption's longest
            // word and a shrunken figure (five tiles at the smallest window), the
            // tiles take two rows rather than cut every caption and figure.
            property real compactWidth: 10
            // A tile's symbol plate (40), the gap after it (14) and its padding.
            readonly property real tileChrome: 40 + 14 + 2 * Spacing.card + 2
            readonly property real narrowest: tileChrome + Math.ceil(Math.max(captionWordMetrics.advanceWidth,
                                                                              figureMetrics.advanceWidth))
            readonly property bool oneRow: (width - (dashboard.tileColumns - 1) * columnSpacing)
                                           / dashboard.tileColumns >= narrowest
            readonly property real share: (width - (columns - 1) * columnSpacing) / columns
            readonly property real figureWidth: Math.min(share, Math.ceil(figureMetrics.advanceWidth) + tileChrome)
            readonly property real compactMinimum: Math.max(10, Math.min(compactWidth,
                width - (columns - 1) * (figureWidth + columnSpacing)))
            columns: oneRow ? dashboard.tileColumns : Math.ceil(dashboard.tileColumns / 2)
            columnSpacing: 16
            rowSpacing: 16

            TextMetrics {
                id: captionWordMetrics
                font.pixelSize: TextStyle.caption2
                font.weight: Font.DemiBold
                font.capitalization: Font.AllUppercase
                font.letterSpacing: 0.4
                text: "Unweighted"
            }
            TextMetrics {
                id: figureMetrics
                font.pixelSize: Math.round(TextStyle.title2 * 0.7)
                font.weight: Font.DemiBold
                text: "100.0%"
            }

            Repeater {
                model: dashboard.tiles
                delegate: StatTile {
                    id: tile
                    required property string tileSymbol
                    required property string tileCaption
                    required property string tileValue
                    required property int tileTint
                    required property bool tileCompact
                    required property string tileHelp
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: Math.max(tileGrid.compactWidth, tileGrid.figureWidth)
                    Layout.minimumWidth: tileCompact ? tileGrid.compactMinimum : tileGrid.figureWidth
                    symbol: tileSymbol
                    caption: tileCaption
                    value: tileValue
                    tint: BrevantColors.tints[tileTint]
                    compact: tileCompact
                    ToolTip.visible: hovering && tileHelp !== ""
                    ToolTip.text: tileHelp
                    ToolTip.delay: 600
                    TextMetrics {
                        id: compactValue
                        font.pixelSize: Math.round(TextStyle.callout * 0.7)
                        font.weight: Font.DemiBold
                        text: tile.tileValue
                    }
                    Binding {
                        target: tileGrid
                        property: "compactWidth"
                        when: tile.tileCompact
                        value: Math.ceil(compactValue.advanceWidth) + tileGrid.tileChrome
                    }
                }
            }
        }
    }

    Component { id: recapSection; WeeklyRecapCard {} }
    Component { id: comingSection; ComingUpCard {} }
    Component { id: goalsSection; GoalsCard {} }

    Component {
        id: coursesSection
        Card {
            title: "Current courses"
            systemImage: "books.vertical"
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Repeater {
                    model: dashboard.courses
                    delegate: ColumnLayout {
                        id: line
                        required property string name
                        required property string symbol
                        required property int tint
                        required property bool weighted
                        required property string letter
                        required property string average
                        required property var change
                        required property string help
                        required property string copyText
                        required property bool divider
                        Layout.fillWidth: true
                        spacing: 0

                        HoverRow {
                            id: hoverRow
                            objectName: "dashboardCourseRow"
                            Layout.fillWidth: true
                            activeFocusOnTab: true
                            contextMenu: courseMenu
                            onClicked: dashboard.openCourse(line.name)
                            ToolTipArea { text: line.help; hovered: hoverRow.hovering }
                            TapHandler {
                                acceptedButtons: Qt.RightButton
                                onTapped: courseMenu.popup()
                            }
                            MenuOnDemand {
                                id: courseMenu
                                menu: Component {
                                    Menu {
                                        MenuItem { text: "Show Assignments"; onTriggered: dashboard.openCourse(line.name) }
                                        // Disabled for a course without a grade, whose average reads "—".
                                        MenuItem {
                                            text: "Copy Average"
                                            enabled: line.copyText !== ""
                                            onTriggered: Clipboard.copy(line.copyText)
                                        }
                                    }
                                }
                            }
                            RowLayout {
                                width: parent.width
                                spacing: 12
                                CourseSymbolTile { symbol: line.symbol; tint: line.tint; side: 30; symbolSize: 13; radius: 8 }
                                DataText {
                                    Layout.fillWidth: true
                                    Layout.minimumWidth: 40
                                    text: line.name
                                    elide: Text.ElideRight
                                    font.pixelSize: TextStyle.callout
                                    color: BrevantColors.label
                                }
                                Rectangle {
                                    visible: line.weighted
                                    implicitWidth: badge.implicitWidth + 10
                                    implicitHeight: badge.implicitHeight + 2
                                    radius: height / 2
                                    color: Qt.rgba(BrevantColors.tints[Tint.Indigo].r,
                                                   BrevantColors.tints[Tint.Indigo].g,
                                                   BrevantColors.tints[Tint.Indigo].b, 0.12)
                                    ToolTipArea {
                                        text: "Honors/AP: counts +1.0 in weighted GPA"
                                        hovered: badgeHover.hovered
                                    }
                                    HoverHandler { id: badgeHover }
                                    Text {
                                        id: badge
                                        anchors.centerIn: parent
                                        text: "HNS"
                                        font.pixelSize: TextStyle.caption2
                                        font.weight: Font.Bold
                                        color: BrevantColors.tints[Tint.Indigo]
                                    }
                                }
                                Text {
                                    visible: line.letter !== ""
                                    text: line.letter
                                    font.pixelSize: TextStyle.callout
                                    font.weight: Font.Bold
                                    color: BrevantColors.secondaryLabel
                                }
                                Text {
                                    text: line.average
                                    font.pixelSize: TextStyle.callout
                                    font.weight: Font.DemiBold
                                    color: BrevantColors.label
                                }
                                DeltaText {
                                    Layout.preferredWidth: 56
                                    horizontalAlignment: Text.AlignRight
                                    value: line.change
                                }
                            }
                        }
                        ListDivider { visible: line.divider }
                    }
                }
            }
        }
    }

    Component {
        id: recentSection
        Card {
            title: "Recent assignments"
            systemImage: "list.bullet"
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Repeater {
                    model: dashboard.recent
                    delegate: ColumnLayout {
                        id: work
                        required property string title
                        required property string detail
                        required property brevantStatus status
                        required property string copyText
                        required property bool divider
                        Layout.fillWidth: true
                        spacing: 0

                        HoverRow {
                            objectName: "recentRow"
                            Layout.fillWidth: true
                            // No click action: a Tab stop for its menu.
                            activeFocusOnTab: true
                            contextMenu: workMenu
                            TapHandler {
                                acceptedButtons: Qt.RightButton
                                onTapped: workMenu.popup()
                            }
                            MenuOnDemand {
                                id: workMenu
                                menu: Component {
                                    Menu {
                                        MenuItem { text: "Copy Result"; onTriggered: Clipboard.copy(work.copyText) }
                                    }
                                }
                            }
                            RowLayout {
                                width: parent.width
                                spacing: 10
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    Layout.alignment: Qt.AlignTop
                                    spacing: 2
                                    DataText {
                                        Layout.fillWidth: true
                                        text: work.title
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 2
                                        elide: Text.ElideRight
                                        font.pixelSize: TextStyle.callout
                                        color: BrevantColors.label
                                    }
                                    DataText {
                                        Layout.fillWidth: true
                                        text: work.detail
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                        font.pixelSize: TextStyle.caption
                                        color: BrevantColors.secondaryLabel
                                    }
                                }
                                StatusBadge {
                                    Layout.alignment: Qt.AlignTop
                                    status: work.status
                                }
                            }
                        }
                        ListDivider { visible: work.divider }
                    }
                }
            }
        }
    }

    Component {
        id: trendSection
        Card {
            title: "Overall average over time"
            systemImage: "chart.xyaxis.line"
            TrendChart {
                Layout.fillWidth: true
                Layout.preferredHeight: 220
                trend: dashboard.trend
                tint: BrevantColors.tint
            }
        }
    }

    Component {
        id: changesSection
        Card {
            title: "Recent changes"
            systemImage: "sparkles"
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                // The feed below then starts over at every sync: say why.
                InlineMessage {
                    objectName: "changesUnsaved"
                    Layout.fillWidth: true
                    Layout.bottomMargin: Spacing.small
                    text: dashboard.changesUnsavedMessage
                }
                Text {
                    visible: !dashboard.hasChanges
                    text: "Changes between syncs show up here."
                    font.pixelSize: TextStyle.callout
                    color: BrevantColors.secondaryLabel
                }
                Repeater {
                    model: dashboard.changes
                    delegate: ColumnLayout {
                        id: change
                        required property string title
                        required property string timestamp
                        required property string symbol
                        required property int tint
                        required property bool divider
                        Layout.fillWidth: true
                        spacing: 0
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.topMargin: 8
                            Layout.bottomMargin: 8
                            spacing: 12
                            CourseSymbolTile {
                                Layout.alignment: Qt.AlignTop
                                symbol: change.symbol; tint: change.tint; side: 28; symbolSize: 12; radius: 8
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                DataText {
                                    objectName: "changeTitle"
                                    Layout.fillWidth: true
                                    text: change.title
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 3
                                    elide: Text.ElideRight
                                    font.pixelSize: TextStyle.caption
                                    color: BrevantColors.label
                                }
                                DataText {
                                    text: change.timestamp
                                    font.pixelSize: TextStyle.caption2
                                    color: BrevantColors.secondaryLabel
                                }
                            }
                        }
                        ListDivider { visible: change.divider }
                    }
                }
            }
        }
    }
}
