import QtQuick
import Brevant

// One assignment in the columns of the Assignments table. Every cell has its
// width before it lays out its text, so the line is as tall as its tallest
// cell as drawn: a title on two lines makes the line taller.
AssignmentColumns {
    id: line
    property string title
    property string category
    property bool showsCategory: false
    property string course
    property string due
    property int dueTint: Tint.SecondaryLabel
    property string result
    property brevantStatus status

    // The title and, under it, the category: the Assignment cell.
    readonly property real titleCellHeight: titleText.height + (showsCategory ? 1 + categoryText.height : 0)

    implicitHeight: Math.ceil(Math.max(titleCellHeight, courseText.height, dueText.height, resultText.height,
                                       badge.height))

    component CellText: DataText {
        font.pixelSize: TextStyle.caption
        color: BrevantColors.secondaryLabel
        elide: Text.ElideRight
        maximumLineCount: 1
    }

    // Each cell is centred on the line; a cell is its text (or texts, or
    // badge) itself, placed by plain bindings with no box or positioner
    // around it, as a list builds many rows.
    DataText {
        id: titleText
        objectName: "assignmentTitle"
        y: Math.round((line.height - line.titleCellHeight) / 2)
        width: line.titleWidth
        text: line.title
        font.pixelSize: TextStyle.callout
        color: BrevantColors.label
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
    CellText {
        id: categoryText
        y: titleText.y + titleText.height + 1
        width: line.titleWidth
        visible: line.showsCategory
        text: line.category
        font.pixelSize: TextStyle.caption2
    }
    CellText {
        id: courseText
        x: line.courseX
        y: Math.round((line.height - height) / 2)
        width: line.courseWidth
        text: line.course
    }
    CellText {
        id: dueText
        objectName: "assignmentDue"
        x: line.dueX
        y: Math.round((line.height - height) / 2)
        width: line.dueWidth
        text: line.due
        color: BrevantColors.tints[line.dueTint]
    }
    CellText {
        id: resultText
        objectName: "assignmentResult"
        x: line.resultX
        y: Math.round((line.height - height) / 2)
        width: line.resultWidth
        horizontalAlignment: Text.AlignRight
        text: line.result
        font.pixelSize: TextStyle.callout
        font.weight: Font.Medium
        color: BrevantColors.label
    }
    StatusBadge {
        id: badge
        objectName: "statusCell"
        x: line.statusX
        y: Math.round((line.height - height) / 2)
        status: line.status
    }
}
