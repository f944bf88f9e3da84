import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// Every assignment in one table, narrowed by course, status and a search text.
// The page is one list: the filter bar and the top of the table's card are its
// header, each assignment a slice of the card, the last one with the card's
// bottom. Only the rows near the window exist, however many assignments there are.
Item {
    id: page
    objectName: "assignmentsPage"

    AssignmentsModel {
        id: assignments
        objectName: "assignmentsModel"
        store: Store
        navigator: Nav
    }
    Component.onCompleted: assignments.appeared()

    // The page's background, and while a sync runs its data texts draw as
    // placeholders and no click reaches it. Its own column stays empty: the
    // list below stands in it instead, so the texts find the frame around them.
    GradePage {
        id: frame
        anchors.fill: parent
        redacted: assignments.isSyncing
    }

    // The Result column makes room for its longest text.
    TextMetrics {
        id: resultMetrics
        font.family: TextStyle.family
        font.pixelSize: TextStyle.callout
        font.weight: Font.Medium
        text: assignments.longestResult
    }
    readonly property real resultWidth: Math.max(150, Math.ceil(resultMetrics.advanceWidth) + 2)
    // The Due column keeps room for its longest text.
    TextMetrics {
        id: dueMetrics
        font.family: TextStyle.family
        font.pixelSize: TextStyle.caption
        text: assignments.longestDue
    }
    readonly property real dueNeed: Math.ceil(dueMetrics.advanceWidth) + 2

    ListView {
        id: table
        objectName: "assignmentsTable"
        parent: frame
        anchors.fill: parent
        topMargin: Spacing.page
        bottomMargin: Spacing.page
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: false
        currentIndex: -1
        reuseItems: true
        // Only the rows in sight exist. A search that brings rows back builds
        // the new ones that land among the rows kept; rows kept ready past the
        // edges would be built too, in the same frame as the key.
        cacheBuffer: 0
        ScrollBar.vertical: ScrollBar {}
        model: assignments.rows

        header: Column {
            width: table.width

            // The field is focused where the student can see it, however far down the list was.
            Connections {
                target: assignments
                function onFocusSearch() {
                    table.contentY = table.originY - table.topMargin
                    searchField.forceActiveFocus()
                }
            }

            // The filter bar. The pickers and the field are at most their full
            // widths and give way down to a minimum, so the bar fits the smallest window.
            RowLayout {
                objectName: "filterBar"
                x: Spacing.page
                width: frame.columnWidth
                spacing: Spacing.medium
                Label { text: "Course" }
                ComboBox {
                    objectName: "courseFilter"
                    Layout.fillWidth: true
                    Layout.minimumWidth: 130
                    Layout.preferredWidth: 240
                    Layout.maximumWidth: 240
                    model: assignments.courseChoices
                    currentIndex: assignments.courseIndex
                    displayText: assignments.courseFilter
                    onActivated: assignments.courseFilter = currentText
                }
                Label { text: "Status" }
                ComboBox {
                    objectName: "statusFilter"
                    Layout.fillWidth: true
                    Layout.minimumWidth: 130
                    Layout.preferredWidth: 220
                    Layout.maximumWidth: 220
                    model: assignments.statusChoices
                    currentIndex: assignments.statusFilter
                    onActivated: index => assignments.statusFilter = index
                }
                Item { Layout.fillWidth: true }
                TextField {
                    id: searchField
                    objectName: "searchField"
                    Layout.fillWidth: true
                    Layout.minimumWidth: 140
                    Layout.preferredWidth: 240
                    Layout.maximumWidth: 240
                    placeholderText: assignments.searchPrompt
                    text: assignments.search
                    // The rows a key brings into the table are laid out at
                    // once, in the few milliseconds Qt waits after an update
                    // request before it draws, rather than first thing in
                    // the key's frame.
                    onTextEdited: {
                        assignments.search = text
                        table.forceLayout()
                    }
                }
                RollingText {
                    objectName: "countText"
                    text: assignments.countText
                    tabularDigits: true
                    font.pixelSize: TextStyle.caption
                    color: BrevantColors.secondaryLabel
                    property int previous: 0
                    readonly property int shown: assignments.visibleCount
                    onShownChanged: { rollUp = shown >= previous; previous = shown }
                    Component.onCompleted: previous = shown
                }
            }

            Item { width: 1; height: Spacing.section }

            // The top of the table's card: the column titles, or the whole card
            // when nothing passes.
            CardSlice {
                objectName: "tableCardTop"
                x: Spacing.page
                width: frame.columnWidth
                height: tableTop.height + Spacing.card + (assignments.nothingMatches ? Spacing.card : 0)
                first: true
                last: assignments.nothingMatches
                Column {
                    id: tableTop
                    x: Spacing.card
                    y: Spacing.card
                    width: parent.width - 2 * Spacing.card
                    EmptyContent {
                        objectName: "nothingMatches"
                        visible: assignments.nothingMatches
                        width: parent.width
                        height: Math.max(220, implicitHeight)
                        symbol: assignments.emptySymbol
                        title: assignments.emptyTitle
                        description: assignments.emptyDescription
                    }
                    AssignmentHeaderRow {
                        visible: !assignments.nothingMatches
                        width: parent.width
                        height: implicitHeight + 8
                        resultWidth: page.resultWidth
                        dueNeed: page.dueNeed
                    }
                    Rectangle {
                        visible: !assignments.nothingMatches
                        width: parent.width
                        height: 1
                        color: BrevantColors.separator
                    }
                }
            }
        }

        delegate: Item {
            id: entry
            required property string title
            required property string category
            required property bool showsCategory
            required property string course
            required property string dueText
            required property int dueTint
            required property string result
            required property brevantStatus status
            required property bool last
            width: table.width
            height: slice.height

            // The last row closes the card. (A footer would do it too, but Qt
            // 6.4's list leaves its footer where it was when every row goes.)
            CardSlice {
                id: slice
                x: Spacing.page
                width: frame.columnWidth
                height: line.height + 18 + (entry.last ? Spacing.card : 1)
                last: entry.last
                AssignmentRow {
                    id: line
                    objectName: "assignmentRow"
                    x: Spacing.card
                    y: 9
                    width: parent.width - 2 * Spacing.card
                    resultWidth: page.resultWidth
                    dueNeed: page.dueNeed
                    title: entry.title
                    category: entry.category
                    showsCategory: entry.showsCategory
                    course: entry.course
                    due: entry.dueText
                    dueTint: entry.dueTint
                    result: entry.result
                    status: entry.status
                }
                Rectangle {
                    visible: !entry.last
                    x: Spacing.card
                    y: parent.height - 1
                    width: parent.width - 2 * Spacing.card
                    height: 1
                    color: BrevantColors.separator
                }
            }
        }
    }
}
