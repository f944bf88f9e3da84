import QtQuick
import QtQuick.Layouts
import Brevant

// One line of the Assignments table in its five columns: the header when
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
    property string statusLabel
    property string statusSymbol
    property string statusTint

    spacing: 12

    component HeaderText: Text {
        font.pixelSize: TextStyle.caption
        font.weight: Font.DemiBold
        font.capitalization: Font.AllUppercase
        color: BrevantColors.secondaryLabel
    }

    // Assignment
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 1
        Text {
            Layout.fillWidth: true
            visible: !line.header
            text: line.title
            textFormat: Text.PlainText
            font.pixelSize: TextStyle.callout
            color: BrevantColors.label
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Text {
            Layout.fillWidth: true
            visible: !line.header && line.showsCategory
            text: line.category
            textFormat: Text.PlainText
            font.pixelSize: TextStyle.caption2
            color: BrevantColors.secondaryLabel
            elide: Text.ElideRight
        }
        HeaderText { visible: line.header; text: line.title }
    }
    // Course
    Item {
        Layout.preferredWidth: 150
        implicitHeight: courseText.implicitHeight
        Text {
            id: courseText
            width: parent.width
            visible: !line.header
            text: line.course
            textFormat: Text.PlainText
            font.pixelSize: TextStyle.caption
            color: BrevantColors.secondaryLabel
            elide: Text.ElideRight
        }
        HeaderText { visible: line.header; text: line.course }
    }
    // Due
    Item {
        Layout.preferredWidth: 140
        implicitHeight: dueText.implicitHeight
        Text {
            id: dueText
            width: parent.width
            visible: !line.header
            text: line.due
            textFormat: Text.PlainText
            font.pixelSize: TextStyle.caption
            color: line.dueTint !== "" ? BrevantColors.named(line.dueTint) : BrevantColors.secondaryLabel
            elide: Text.ElideRight
        }
        HeaderText { visible: line.header; text: line.due }
    }
    // Result
    Item {
        Layout.preferredWidth: 150
        implicitHeight: resultText.implicitHeight
        Text {
            id: resultText
            width: parent.width
            visible: !line.header
            text: line.result
            textFormat: Text.PlainText
            color: BrevantColors.label
            horizontalAlignment: Text.AlignRight
            font.pixelSize: TextStyle.callout
            font.weight: Font.Medium
        }
        HeaderText {
            visible: line.header
            width: parent.width
            horizontalAlignment: Text.AlignRight
            text: line.result
        }
    }
    // Status
    Item {
        Layout.preferredWidth: 130
        implicitHeight: Math.max(badge.implicitHeight, statusHeader.implicitHeight)
        StatusBadge {
            id: badge
            visible: !line.header
            label: line.statusLabel
            symbol: line.statusSymbol
            tint: BrevantColors.named(line.statusTint)
        }
        HeaderText { id: statusHeader; visible: line.header; text: "Status" }
    }
}
