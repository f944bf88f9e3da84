import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// Quick search (Ctrl+K): one field over a keyboard-driven list of hits.
// Created while Nav.showingSearch is set; closing it in any way clears the flag.
AppSheet {
    id: sheet
    objectName: "quickSearchSheet"
    padding: 0
    width: 560
    closesOnPressOutside: true

    Component.onCompleted: open()
    onOpened: field.forceActiveFocus()
    onClosed: Nav.showingSearch = false
    // A hit was clicked at `at` in the window, just before it opens.
    signal hitClicked(point at)

    QuickSearchModel {
        id: search
        objectName: "quickSearchModel"
        store: Store
        navigator: Nav
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 10
            SymbolIcon {
                name: "magnifyingglass"
                color: BrevantColors.secondaryLabel
            }
            TextField {
                id: field
                objectName: "quickSearchField"
                Layout.fillWidth: true
                placeholderText: "Search classes, assignments, homework and pages"
                font.pixelSize: TextStyle.title3
                background: null
                text: search.query
                // The list keeps the rows that stay where they were, however
                // many hits before them go: after a paste the first hit, which
                // each change of query highlights, could sit above its top.
                onTextChanged: {
                    search.query = text
                    list.forceLayout()
                    list.contentY = list.originY - list.topMargin
                }
                Keys.onDownPressed: search.moveDown()
                Keys.onUpPressed: search.moveUp()
                onAccepted: search.pick()
            }
            Text {
                text: "esc"
                font.pixelSize: TextStyle.caption2
                font.weight: Font.DemiBold
                color: BrevantColors.tertiaryLabel
            }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: BrevantColors.separator }

        ListView {
            id: list
            objectName: "quickSearchList"
            // No highlight is drawn: the default one would glide after the current
            // row, costing the window a frame per step.
            highlightFollowsCurrentItem: false
            Layout.fillWidth: true
            Layout.preferredHeight: 360
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // A keystroke swaps some hits for others: the rows that leave are
            // given to the ones that come instead of building new rows.
            reuseItems: true
            model: search
            spacing: 2
            topMargin: 8
            bottomMargin: 8
            leftMargin: 8
            rightMargin: 8
            currentIndex: search.highlighted
            onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)
            ScrollBar.vertical: ScrollBar {}
            delegate: QuickSearchRow {
                width: list.width - 16
                onPicked: at => {
                    sheet.hitClicked(at)
                    search.pickAt(index)
                }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 30
                visible: search.count === 0
                text: "No matches"
                color: BrevantColors.secondaryLabel
            }
        }
    }
}
