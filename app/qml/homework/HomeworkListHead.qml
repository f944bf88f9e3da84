import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The top of the notes' card: the status and class filters, then the column
// titles over the rows, or the text that stands in for rows when none pass.
// The rows themselves are the page's list (HomeworkPage).
Column {
    id: head
    objectName: "homeworkListCard"
    required property HomeworkListModel list

    topPadding: Spacing.card
    spacing: 12

    RowLayout {
        width: head.width - 2 * Spacing.card
        x: Spacing.card
        SegmentedPicker {
            objectName: "statusPicker"
            Layout.maximumWidth: 320
            model: [head.list.todoText, head.list.doneText, "All"]
            currentIndex: head.list.filter
            onActivated: index => head.list.filter = index
        }
        Item { Layout.fillWidth: true }
        ComboBox {
            objectName: "classFilter"
            Layout.preferredWidth: 240
            model: head.list.classChoices
            currentIndex: head.list.classIndex
            displayText: head.list.classText
            onActivated: index => head.list.pickClass(index)
        }
    }

    Text {
        objectName: "listEmptyText"
        visible: head.list.emptyText !== ""
        x: Spacing.card
        width: head.width - 2 * Spacing.card
        height: Math.max(90, implicitHeight)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        text: head.list.emptyText
        font.pixelSize: TextStyle.body
        color: BrevantColors.secondaryLabel
    }

    // The titles sit over the row's columns (HomeworkRow), whose padding is 8.
    Column {
        visible: head.list.emptyText === ""
        x: Spacing.card
        width: head.width - 2 * Spacing.card
        RowLayout {
            x: 8
            width: parent.width - 16
            spacing: 12
            Repeater {
                model: [{ t: "", w: 22 }, { t: "CLASS", w: 190 }, { t: "HOMEWORK", w: -1 }, { t: "DUE", w: 96 }, { t: "", w: 56 }]
                delegate: Text {
                    required property var modelData
                    Layout.preferredWidth: modelData.w > 0 ? modelData.w : -1
                    Layout.fillWidth: modelData.w < 0
                    text: modelData.t
                    font.pixelSize: TextStyle.caption
                    font.weight: Font.DemiBold
                    color: BrevantColors.secondaryLabel
                }
            }
        }
        Item { width: 1; height: 6 }
        Rectangle {
            width: parent.width
            height: 1
            color: BrevantColors.separator
        }
    }
}
