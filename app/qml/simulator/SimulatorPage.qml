import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The Grade Simulator: pick a course, change scores or invent assignments, and
// see what the course grade would become. Every figure comes from the model.
// The page is one list: the cards above the assignment rows are its header and
// the scenario card its footer, so they scroll together while only the rows
// near the window exist.
Item {
    id: page
    objectName: "simulatorPage"

    SimulatorModel {
        id: simulator
        objectName: "simulatorModel"
        store: Store
        navigator: Nav
    }

    GradePage {
        id: layout
        anchors.fill: parent
        redacted: simulator.isSyncing

        ListView {
            id: rowList
            objectName: "simulatorRows"
            // No highlight is drawn: the default one would glide after the current
            // row, costing the window a frame per step.
            highlightFollowsCurrentItem: false
            // Nor is any row the current one, nor walked with the arrow keys:
            // the view would hand the keyboard to each new current row, so a
            // category or course chosen from the keyboard threw it off the
            // picker onto a row, where nothing showed it.
            keyNavigationEnabled: false
            currentIndex: -1
            // The list is the page's scroller: it covers the page layout, inside
            // the GradePage that redacts its texts during a sync.
            parent: layout
            anchors.fill: parent
            clip: true
            topMargin: Spacing.page
            bottomMargin: Spacing.page
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            spacing: 0
            model: simulator.rows
            // The course note takes more lines for another course, and the
            // cards come and go with the sandbox: the page keeps its top.
            HeaderGrowsDown { view: rowList }

            header: Item {
                width: rowList.width
                height: headerColumn.implicitHeight
                ColumnLayout {
                    id: headerColumn
                    x: Spacing.page
                    width: layout.columnWidth
                    spacing: Spacing.section

                    // No courses: only the empty state.
                    EmptyContent {
                        objectName: "simulatorEmpty"
                        visible: !simulator.hasCourses
                        Layout.fillWidth: true
                        Layout.minimumHeight: 320
                        symbol: simulator.emptySymbol
                        title: simulator.emptyTitle
                        description: simulator.emptyDescription
                    }

                    // The course card.
                    Card {
                        objectName: "courseCard"
                        visible: simulator.hasCourses
                        Layout.fillWidth: true
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 10
                            RowLayout {
                                spacing: 8
                                Label { text: "Course" }
                                ComboBox {
                                    id: coursePicker
                                    objectName: "coursePicker"
                                    Layout.preferredWidth: 320
                                    Layout.maximumWidth: 380
                                    model: simulator.courses
                                    textRole: "label"
                                    valueRole: "value"
                                    currentIndex: simulator.courseIndex
                                    displayText: currentIndex < 0 ? "" : currentText
                                    onActivated: simulator.courseName = currentValue
                                    delegate: ItemDelegate {
                                        id: courseOption
                                        required property int index
                                        required property string label
                                        required property string symbol
                                        width: coursePicker.width
                                        highlighted: coursePicker.highlightedIndex === index
                                        contentItem: RowLayout {
                                            spacing: 8
                                            SymbolIcon { name: courseOption.symbol; size: TextStyle.body + 2 }
                                            Text {
                                                Layout.fillWidth: true
                                                text: courseOption.label
                                                textFormat: Text.PlainText
                                                font.pixelSize: TextStyle.body
                                                color: BrevantColors.label
                                                elide: Text.ElideRight
                                            }
                                        }
                                    }
                                }
                            }
                            DataText {
                                objectName: "courseNote"
                                visible: simulator.hasSandbox
                                Layout.fillWidth: true
                                text: simulator.courseNote
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: TextStyle.caption
                                color: BrevantColors.secondaryLabel
                            }
                        }
                    }

                    // The summary strip.
                    Item {
                        objectName: "summaryStrip"
                        visible: simulator.hasCourses
                        Layout.fillWidth: true
                        implicitHeight: strip.implicitHeight + 36
                        CardChrome { anchors.fill: parent }
                        RowLayout {
                            id: strip
                            x: 18
                            y: 18
                            width: parent.width - 36
                            spacing: 16
                            SimulatorSummaryStat {
                                objectName: "actualGrade"
                                title: "Actual grade"
                                value: simulator.actualText
                                number: simulator.actualValue
                            }
                            Rectangle { Layout.preferredWidth: 1; Layout.preferredHeight: 44; color: BrevantColors.separator }
                            SimulatorSummaryStat {
                                objectName: "hypotheticalGrade"
                                title: "Hypothetical"
                                value: simulator.hypotheticalText
                                number: simulator.hypotheticalValue
                                tint: BrevantColors.tint
                            }
                            Rectangle { Layout.preferredWidth: 1; Layout.preferredHeight: 44; color: BrevantColors.separator }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 1
                                SectionHeading { text: "Difference" }
                                DeltaText {
                                    objectName: "difference"
                                    Layout.fillWidth: true
                                    Layout.maximumWidth: implicitWidth
                                    elide: Text.ElideRight
                                    value: simulator.difference
                                    suffix: "%"
                                    font.pixelSize: TextStyle.title2
                                    font.weight: Font.DemiBold
                                }
                            }
                            Item { Layout.fillWidth: true }
                            Button {
                                objectName: "resetAllButton"
                                text: "Reset all changes"
                                enabled: simulator.resetAllEnabled
                                onClicked: simulator.resetAll()
                            }
                        }
                    }

                    // The category card.
                    Card {
                        objectName: "categoryCard"
                        visible: simulator.hasSandbox
                        Layout.fillWidth: true
                        title: "Weighted category"
                        systemImage: "chart.pie"
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 14
                            SegmentedPicker {
                                objectName: "categoryPicker"
                                // Long or many categories share the card's width.
                                Layout.fillWidth: true
                                Layout.maximumWidth: implicitWidth
                                visible: simulator.segments.count > 0
                                model: simulator.segments
                                textRole: "label"
                                currentIndex: simulator.categoryIndex
                                onActivated: index => simulator.category = simulator.segments.valueAt(index)
                            }
                            RowLayout {
                                objectName: "categoryStats"
                                Layout.fillWidth: true
                                spacing: 28
                                SimulatorStat { title: "Weight"; value: simulator.weightText }
                                SimulatorStat { title: "Actual"; value: simulator.categoryActualText }
                                SimulatorStat { title: "Hypothetical"; value: simulator.categoryHypotheticalText }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 1
                                    SectionHeading { text: "Effect on course grade" }
                                    DeltaText {
                                        objectName: "categoryImpact"
                                        Layout.fillWidth: true
                                        Layout.maximumWidth: implicitWidth
                                        elide: Text.ElideRight
                                        value: simulator.categoryImpact
                                        suffix: " pts"
                                    }
                                }
                                Item { Layout.fillWidth: true }
                            }
                        }
                    }

                    // The assignments card: its head here, a slice per row, its foot below the rows.
                    Item {
                        visible: simulator.hasSandbox
                        Layout.fillWidth: true
                        implicitHeight: assignmentsHead.implicitHeight + Spacing.card
                                        + (simulator.rows.count > 0 ? Spacing.medium : Spacing.card)
                        CardSlice {
                            anchors.fill: parent
                            first: true
                            last: simulator.rows.count === 0
                        }
                        ColumnLayout {
                            id: assignmentsHead
                            x: Spacing.card
                            y: Spacing.card
                            width: parent.width - 2 * Spacing.card
                            spacing: Spacing.medium

                            RowLayout {
                                Layout.fillWidth: true
                                SymbolIcon {
                                    name: "list.bullet.rectangle"
                                    size: TextStyle.headline + 1
                                    color: BrevantColors.secondaryLabel
                                }
                                Text {
                                    text: "Assignments in this category"
                                    font.pixelSize: TextStyle.headline
                                    font.weight: Font.DemiBold
                                    color: BrevantColors.label
                                }
                                Item { Layout.fillWidth: true }
                                Button {
                                    id: addButton
                                    objectName: "addHypotheticalButton"
                                    text: "Add Hypothetical"
                                    highlighted: true
                                    tint: BrevantColors.tints[Tint.Purple]
                                    palette.buttonText: BrevantColors.onTint
                                    contentItem: RowLayout {
                                        spacing: 4
                                        SymbolIcon { name: "plus"; size: addButton.font.pixelSize + 2; color: addButton.palette.buttonText }
                                        Text { text: addButton.text; font: addButton.font; color: addButton.palette.buttonText }
                                    }
                                    ToolTip.visible: hovered
                                    ToolTip.text: "Invent an assignment that does not exist in Genesis"
                                    onClicked: simulator.openAdd()
                                }
                            }

                            ColumnLayout {
                                objectName: "emptyCategory"
                                visible: simulator.rows.count === 0
                                Layout.fillWidth: true
                                Layout.topMargin: 16
                                Layout.bottomMargin: 16
                                spacing: 10
                                DataText {
                                    text: simulator.emptyCategoryTitle
                                    textFormat: Text.PlainText
                                    font.pixelSize: TextStyle.callout
                                    font.weight: Font.Medium
                                    color: BrevantColors.label
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: simulator.emptyCategoryText
                                    wrapMode: Text.Wrap
                                    font.pixelSize: TextStyle.caption
                                    color: BrevantColors.secondaryLabel
                                }
                            }
                        }
                    }
                }
            }

            // Each row on its slice of the assignments card, 8 from the next.
            delegate: SimulatorRow {
                required property int index
                // The page's column with its margins: past 1800 the list is
                // wider than the cards the rows sit on.
                width: layout.columnWidth + 2 * Spacing.page
                inset: Spacing.page
                rows: simulator.rows
                gapBelow: index < rowList.count - 1 ? 8 : 0
                // A field reached with Tab scrolls into view, bringing the rows after it.
                onFieldFocused: rowList.positionViewAtIndex(index, ListView.Contain)
            }
            // Rows come and go with the sandbox's changes.
            add: Transition {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Motion.standard; easing: Motion.standardEasing }
            }
            remove: Transition {
                NumberAnimation { property: "opacity"; to: 0; duration: Motion.standard; easing: Motion.standardEasing }
            }
            displaced: Transition {
                NumberAnimation { property: "y"; duration: Motion.standard; easing: Motion.standardEasing }
            }

            footer: Item {
                width: rowList.width
                height: footerColumn.implicitHeight
                ColumnLayout {
                    id: footerColumn
                    x: Spacing.page
                    width: layout.columnWidth
                    spacing: 0

                    // The foot of the assignments card under its last row.
                    CardSlice {
                        visible: simulator.hasSandbox && simulator.rows.count > 0
                        Layout.fillWidth: true
                        implicitHeight: Spacing.card
                        last: true
                    }
                    Item {
                        visible: simulator.hasSandbox
                        implicitHeight: Spacing.section
                    }

                    // The scenario card.
                    Card {
                        visible: simulator.hasSandbox
                        Layout.fillWidth: true
                        title: "This scenario"
                        systemImage: "text.bubble"
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            DataText {
                                objectName: "scenarioText"
                                Layout.fillWidth: true
                                text: simulator.scenarioText
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: TextStyle.callout
                                color: BrevantColors.label
                            }
                            Text {
                                Layout.fillWidth: true
                                text: simulator.methodNote
                                wrapMode: Text.Wrap
                                font.pixelSize: TextStyle.caption
                                color: BrevantColors.secondaryLabel
                            }
                        }
                    }
                }
            }
        }
    }

    // The sheet is built the first time it opens, not with the page: few
    // visits add an assignment. Once built it stays, as it did before.
    Loader {
        active: simulator.showingAdd
        onLoaded: active = true
        sourceComponent: SimulatorAddSheet {
            simulator: simulator
            // Built because the model asked for it: open as it would have.
            Component.onCompleted: if (shown) open()
        }
    }
}
