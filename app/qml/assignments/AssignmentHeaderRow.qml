import QtQuick
import Brevant

// The column titles of the Assignments table.
AssignmentColumns {
    id: line

    implicitHeight: Math.ceil(assignment.implicitHeight)

    component HeaderText: Text {
        font.family: TextStyle.family
        font.pixelSize: TextStyle.caption
        font.weight: Font.DemiBold
        font.capitalization: Font.AllUppercase
        color: BrevantColors.secondaryLabel
        elide: Text.ElideRight
        maximumLineCount: 1
    }

    HeaderText { id: assignment; width: line.titleWidth; text: "Assignment" }
    HeaderText { x: line.courseX; width: line.courseWidth; text: "Course" }
    HeaderText { x: line.dueX; width: line.dueWidth; text: "Due" }
    HeaderText {
        x: line.resultX
        width: line.resultWidth
        horizontalAlignment: Text.AlignRight
        text: "Result"
    }
    HeaderText { x: line.statusX; width: line.statusWidth; text: "Status" }
}
