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

    implicitHeight: Math.ceil(Math.max(titleCell.height, courseText.height, dueText.height, resultText.height,
                                       badge.height))

    component CellText: DataText {
        font.pixelSize: TextStyle.caption
        color: BrevantColors.secondaryLabel
        elide: Text.ElideRight
        maximumLineCount: 1
    }

    AssignmentColumns.Cell {
        id: titleCell
        width: line.titleWidth
        height: titleStack.height
        Column {
            id: titleStack
            width: parent.width
            spacing: 1
            DataText {
                objectName: "assignmentTitle"
                width: parent.width
                text: line.title
                font.pixelSize: TextStyle.callout
                color: BrevantColors.label
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            CellText {
                width: parent.width
                visible: line.showsCategory
                text: line.category
                font.pixelSize: TextStyle.caption2
            }
        }
    }
    AssignmentColumns.Cell {
        x: line.courseX
        width: line.courseWidth
        height: courseText.height
        CellText { id: courseText; width: parent.width; text: line.course }
    }
    AssignmentColumns.Cell {
        x: line.dueX
        width: line.dueWidth
        height: dueText.height
        CellText {
            id: dueText
            width: parent.width
            text: line.due
            color: BrevantColors.tintColor(line.dueTint)
        }
    }
    AssignmentColumns.Cell {
        x: line.resultX
        width: line.resultWidth
        height: resultText.height
        CellText {
            id: resultText
            objectName: "assignmentResult"
            width: parent.width
            horizontalAlignment: Text.AlignRight
            text: line.result
            font.pixelSize: TextStyle.callout
            font.weight: Font.Medium
            color: BrevantColors.label
        }
    }
    AssignmentColumns.Cell {
        objectName: "statusCell"
        x: line.statusX
        width: line.statusWidth
        height: badge.height
        StatusBadge { id: badge; status: line.status }
    }
}
