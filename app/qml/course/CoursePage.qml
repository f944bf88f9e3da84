import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The page of one open course over the selected screen: a way back, then the
// sections the student keeps on this page, in their order, all in one list
// with the rows of the course's assignments.
GradePage {
    id: page
    objectName: "coursePage"
    // While a sync runs the data draws as placeholders and takes no clicks.
    redacted: detail.isSyncing

    CourseDetailModel {
        id: detail
        store: Store
        navigator: Nav
        settings: Settings
    }
    // The table's filter, order and open rows live as long as the page, even
    // when its section is hidden and shown again.
    CourseAssignmentsModel {
        id: assignments
        store: Store
        navigator: Nav
        courseName: detail.courseName
    }

    Shortcut {
        sequence: "Escape"
        enabled: !detail.isSyncing
        onActivated: detail.goBack()
    }

    // The page's one scrolling list: the way back, the sections, and within
    // the assignments section its rows, of which only those in view exist.
    SectionStack {
        objectName: "courseSections"
        page: "course"
        scrolls: true
        content: function(id) {
            switch (id) {
            case "header": return headerSection
            case "counts": return countsSection
            case "trend": return trendSection
            case "need": return needSection
            case "homework": return homeworkSection
            case "assignments": return assignmentsSection
            }
            return null
        }
        listSection: "assignments"
        listModel: assignments.rows
        listRow: CourseAssignmentRow {
            onToggled: id => assignments.toggle(id)
        }
        listFoot: CardSlice {
            last: true
            implicitHeight: Spacing.card
        }

        pageHeader: RowLayout {
            Button {
                objectName: "backButton"
                flat: true
                onClicked: detail.goBack()
                contentItem: RowLayout {
                    spacing: 4
                    SymbolIcon {
                        name: "chevron.left"
                        size: TextStyle.body + 3
                        color: BrevantColors.tint
                    }
                    Text {
                        objectName: "backText"
                        text: detail.backText
                        font.pixelSize: TextStyle.body
                        color: BrevantColors.tint
                    }
                }
            }
            Item { Layout.fillWidth: true }
            CustomizeButton { page: "course" }
        }
    }

    Component {
        id: headerSection
        CourseHeader { model: detail }
    }
    Component {
        id: countsSection
        CourseCountTiles { model: detail }
    }
    Component {
        id: trendSection
        CourseTrendCard { course: detail.courseName }
    }
    Component {
        id: needSection
        WhatDoINeedCard { courseName: detail.courseName }
    }
    Component {
        id: homeworkSection
        CourseHomeworkCard { course: detail.courseName }
    }
    Component {
        id: assignmentsSection
        CourseAssignmentsSection { model: assignments }
    }
}
