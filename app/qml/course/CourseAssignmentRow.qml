import QtQuick
import QtQuick.Controls
import Brevant

// One row of the course's assignment table, on its slice of the table's card:
// due date, title and category, score, grade, impact and status, with a line
// above that parts it from the headings or the row before. A click on a row
// with details opens or closes them below. Its height follows its text: a
// title takes up to two lines, details as many as they need.
//
// The cells are placed by plain bindings, not a layout, so that a new row
// knows its height the moment it exists: the list places the next row by it.
Item {
    id: row
    // The row's roles of CourseAssignmentRowsModel.
    required property var model
    // Asks to open or close the details of the row with this id.
    signal toggled(string id)
    // What a click does, for the keyboard.
    function activate() {
        row.toggled(row.model.assignmentId)
    }

    // The columns, as the headings above the rows have them.
    readonly property real gap: 12
    readonly property real dueWidth: 90
    readonly property real scoreWidth: 110
    readonly property real gradeWidth: 70
    readonly property real impactWidth: 70
    readonly property real statusWidth: 130
    readonly property real innerWidth: width - 2 * Spacing.card
    readonly property real titleWidth: Math.max(0, innerWidth - dueWidth - scoreWidth - gradeWidth - impactWidth
                                                   - statusWidth - 5 * gap)
    readonly property real lineHeight: Math.max(due.implicitHeight, titleCell.height, score.implicitHeight,
                                                badge.implicitHeight)
    readonly property real lineTop: divider.height + 9

    implicitHeight: lineTop + lineHeight + (details.visible ? 6 + details.implicitHeight : 0) + 9

    CardSlice {
        anchors.fill: parent
    }
    Rectangle {
        id: divider
        x: Spacing.card
        width: row.innerWidth
        height: 1
        color: BrevantColors.separator
    }

    TapHandler {
        onTapped: row.activate()
    }

    // Every cell sits in the middle of the line's height, as in the headings' row.
    Text {
        id: due
        x: Spacing.card
        y: row.lineTop + (row.lineHeight - height) / 2
        width: row.dueWidth
        text: row.model.due
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: TextStyle.callout
        color: row.model.duePast ? BrevantColors.tints[Tint.Red] : BrevantColors.label
    }

    Item {
        id: titleCell
        x: due.x + row.dueWidth + row.gap
        y: row.lineTop + (row.lineHeight - height) / 2
        width: row.titleWidth
        height: titleLine.height + (category.visible ? 1 + category.implicitHeight : 0)

        Item {
            id: titleLine
            width: parent.width
            height: Math.max(title.implicitHeight, detailsSymbol.visible ? detailsSymbol.implicitHeight : 0)
            Text {
                id: title
                objectName: "assignmentTitle"
                y: (titleLine.height - height) / 2
                width: parent.width - (detailsSymbol.visible ? detailsSymbol.implicitWidth + 4 : 0)
                text: row.model.title
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: TextStyle.callout
                font.weight: Font.Medium
                color: BrevantColors.label
            }
            SymbolIcon {
                id: detailsSymbol
                visible: row.model.hasDetails
                x: parent.width - implicitWidth
                y: (titleLine.height - height) / 2
                name: row.model.detailsSymbol
                size: TextStyle.caption2 + 2
                color: BrevantColors.secondaryLabel
            }
        }
        Text {
            id: category
            visible: row.model.category !== ""
            y: titleLine.height + 1
            width: parent.width
            text: row.model.category
            textFormat: Text.PlainText
            font.pixelSize: TextStyle.caption
            color: BrevantColors.secondaryLabel
        }
    }

    Text {
        id: score
        x: titleCell.x + row.titleWidth + row.gap
        y: row.lineTop + (row.lineHeight - height) / 2
        width: row.scoreWidth
        horizontalAlignment: Text.AlignRight
        text: row.model.score
        font.pixelSize: TextStyle.callout
        color: row.model.scoreMuted ? BrevantColors.secondaryLabel : BrevantColors.label
    }
    Text {
        id: grade
        x: score.x + row.scoreWidth + row.gap
        y: row.lineTop + (row.lineHeight - height) / 2
        width: row.gradeWidth
        horizontalAlignment: Text.AlignRight
        text: row.model.grade
        font.pixelSize: TextStyle.callout
        font.weight: Font.DemiBold
        color: BrevantColors.tints[row.model.gradeTint]
    }
    Text {
        id: impact
        x: grade.x + row.gradeWidth + row.gap
        y: row.lineTop + (row.lineHeight - height) / 2
        width: row.impactWidth
        horizontalAlignment: Text.AlignRight
        text: row.model.impact
        font.pixelSize: TextStyle.callout
        font.weight: Font.Medium
        color: BrevantColors.tints[row.model.impactTint]
        HoverHandler { id: impactHover }
        ToolTip.visible: impactHover.hovered && row.model.impactHelp !== ""
        ToolTip.text: row.model.impactHelp
    }
    StatusBadge {
        id: badge
        x: impact.x + row.impactWidth + row.gap
        y: row.lineTop + (row.lineHeight - height) / 2
        label: row.model.statusLabel
        symbol: row.model.statusSymbol
        tint: BrevantColors.tints[row.model.statusTint]
    }

    TextEdit {
        id: details
        objectName: "assignmentDetails"
        visible: row.model.expanded
        x: Spacing.card + 102
        y: row.lineTop + row.lineHeight + 6
        width: row.innerWidth - 102
        // Closed details are not laid out at all.
        text: row.model.expanded ? row.model.details : ""
        textFormat: TextEdit.PlainText
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        font.pixelSize: TextStyle.callout
        color: BrevantColors.secondaryLabel
    }
}
