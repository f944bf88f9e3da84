import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The top of the course's assignments: a status filter, the sort order and the
// count above the table's card, which opens with the column headings (or the
// empty state). The rows (CourseAssignmentRow) and the card's foot follow as
// rows of the page's own list.
ColumnLayout {
    id: section
    required property CourseAssignmentsModel model
    spacing: 18

    RowLayout {
        Layout.fillWidth: true
        SegmentedPicker {
            objectName: "assignmentFilter"
            Layout.maximumWidth: 380
            model: section.model.filterNames
            currentIndex: section.model.filter
            onActivated: index => section.model.filter = index
        }
        Item { Layout.fillWidth: true }
        Button {
            objectName: "sortOrder"
            flat: true
            onClicked: section.model.toggleOrder()
            contentItem: RowLayout {
                spacing: 4
                SymbolIcon {
                    name: "arrow.up.arrow.down"
                    size: TextStyle.body + 1
                    color: BrevantColors.tint
                }
                Text {
                    text: section.model.orderText
                    font.pixelSize: TextStyle.body
                    color: BrevantColors.tint
                }
            }
        }
        Text {
            objectName: "assignmentCount"
            text: section.model.countText
            font.pixelSize: TextStyle.caption
            color: BrevantColors.secondaryLabel
        }
    }

    Item {
        Layout.fillWidth: true
        implicitHeight: Spacing.card + (section.model.empty ? empty.height : headings.implicitHeight + 8)

        CardSlice {
            anchors.fill: parent
            first: true
        }

        EmptyContent {
            id: empty
            objectName: "assignmentsEmpty"
            visible: section.model.empty
            x: Spacing.card
            y: Spacing.card
            width: parent.width - 2 * Spacing.card
            height: Math.max(200, implicitHeight)
            symbol: "tray"
            title: section.model.emptyTitle
            description: section.model.emptyDescription
        }

        RowLayout {
            id: headings
            visible: !section.model.empty
            x: Spacing.card
            y: Spacing.card
            width: parent.width - 2 * Spacing.card
            spacing: 12
            HeaderText { text: "Due"; Layout.preferredWidth: 90 }
            HeaderText { text: "Assignment"; Layout.fillWidth: true }
            HeaderText { text: "Score"; Layout.preferredWidth: 110; horizontalAlignment: Text.AlignRight }
            HeaderText { text: "Grade"; Layout.preferredWidth: 70; horizontalAlignment: Text.AlignRight }
            HeaderText {
                text: "Impact"
                Layout.preferredWidth: 70
                horizontalAlignment: Text.AlignRight
                HoverHandler { id: impactHover }
                ToolTip.visible: impactHover.hovered
                ToolTip.text: "How much this assignment moved your average this marking period"
            }
            HeaderText { text: "Status"; Layout.preferredWidth: 130 }
        }
    }

    component HeaderText: Text {
        font.pixelSize: TextStyle.caption
        font.weight: Font.DemiBold
        font.capitalization: Font.AllUppercase
        color: BrevantColors.secondaryLabel
    }
}
