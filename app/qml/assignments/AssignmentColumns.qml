import QtQuick
import QtQuick.Layouts
import Brevant

// One line of the Assignments table in its five columns: the column titles when
// `header` is set, else an assignment.
RowLayout {
    id: line
    property bool header: false
    property string title
    property string category
    property bool showsCategory: false
    property string course
    property string due
    property string dueTint
    property string result
    property brevantStatus status

    spacing: 12

    component HeaderText: Text {
        font.pixelSize: TextStyle.caption
        font.weight: Font.DemiBold
        font.capitalization: Font.AllUppercase
        color: BrevantColors.secondaryLabel
        elide: Text.ElideRight
    }
    component CellText: DataText {
        font.pixelSize: TextStyle.caption
        color: BrevantColors.secondaryLabel
        elide: Text.ElideRight
        maximumLineCount: 1
    }

    // Assignment
    HeaderText {
        visible: line.header
        Layout.fillWidth: true
        text: line.title
    }
    ColumnLayout {
        visible: !line.header
        Layout.fillWidth: true
        spacing: 1
        DataText {
            Layout.fillWidth: true
            text: line.title
            font.pixelSize: TextStyle.callout
            color: BrevantColors.label
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        CellText {
            Layout.fillWidth: true
            visible: line.showsCategory
            text: line.category
            font.pixelSize: TextStyle.caption2
        }
    }
    // Course
    HeaderText {
        visible: line.header
        Layout.preferredWidth: 150
        text: line.course
    }
    CellText {
        visible: !line.header
        Layout.preferredWidth: 150
        text: line.course
    }
    // Due
    HeaderText {
        visible: line.header
        Layout.preferredWidth: 140
        text: line.due
    }
    CellText {
        visible: !line.header
        Layout.preferredWidth: 140
        text: line.due
        color: line.dueTint !== "" ? BrevantColors.named(line.dueTint) : BrevantColors.secondaryLabel
    }
    // Result
    HeaderText {
        visible: line.header
        Layout.preferredWidth: 150
        horizontalAlignment: Text.AlignRight
        text: line.result
    }
    CellText {
        visible: !line.header
        Layout.preferredWidth: 150
        horizontalAlignment: Text.AlignRight
        text: line.result
        font.pixelSize: TextStyle.callout
        font.weight: Font.Medium
        color: BrevantColors.label
    }
    // Status
    HeaderText {
        visible: line.header
        Layout.preferredWidth: 130
        text: "Status"
    }
    Item {
        visible: !line.header
        Layout.preferredWidth: 130
        implicitHeight: badge.implicitHeight
        StatusBadge {
            id: badge
            status: line.status
        }
    }
}
