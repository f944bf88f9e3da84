import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant
import Brevant.Style as Style

// Report for Parents: the one-page report at 0.8 scale, with Print and Save as
// PDF. Created while Nav.showingReport is set; closing it clears the flag.
AppSheet {
    id: sheet
    objectName: "reportSheet"
    width: 549.6 + 2 * padding
    defaultButton: saveButton

    Component.onCompleted: open()
    onClosed: Nav.showingReport = false

    ReportModel {
        id: report
        objectName: "reportModel"
        store: Store
        navigator: Nav
        desktop: Desktop
        printSetup: PrintSetup
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 14

        RowLayout {
            id: titleRow
            Layout.fillWidth: true
            Text {
                text: "Report for Parents"
                font.pixelSize: TextStyle.title3
                font.weight: Font.DemiBold
                color: BrevantColors.label
            }
            Item { Layout.fillWidth: true }
            InlineMessage {
                objectName: "reportMessage"
                Layout.maximumWidth: 360
                text: report.errorMessage
                notice: report.notice
            }
        }

        ScrollView {
            id: paper
            objectName: "reportScroll"
            Layout.fillWidth: true
            // 560 high where the window leaves room; in a shorter window the
            // preview gives up height, so the sheet stops short of its edges.
            Layout.preferredHeight: Math.min(560, sheet.heightLimit - sheet.topPadding - sheet.bottomPadding
                                                  - titleRow.implicitHeight - actionRow.implicitHeight - 2 * column.spacing)
            contentWidth: availableWidth
            clip: true
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn
            // The page runs past the sheet's bottom: a Tab stop of its own, so the
            // arrows and Page Up / Page Down bring the rest of it into view.
            focusPolicy: Qt.TabFocus
            Keys.onUpPressed: ScrollBar.vertical.decrease()
            Keys.onDownPressed: ScrollBar.vertical.increase()
            Keys.onPressed: (event) => {
                const bar = ScrollBar.vertical
                if (event.key === Qt.Key_PageDown || event.key === Qt.Key_End)
                    bar.position = event.key === Qt.Key_End ? 1 - bar.size : Math.min(1 - bar.size, bar.position + bar.size)
                else if (event.key === Qt.Key_PageUp || event.key === Qt.Key_Home)
                    bar.position = event.key === Qt.Key_Home ? 0 : Math.max(0, bar.position - bar.size)
                else
                    return
                event.accepted = true
            }
            // The outline goes over the page, inside the clipped view.
            background: Item {
                z: 1
                Style.FocusRing { control: paper; anchors.margins: 0; controlRadius: 1 }
            }
            Item {
                implicitWidth: 489.6 + 16
                implicitHeight: 633.6 + 16
                // A soft shadow under the paper.
                Rectangle {
                    x: 8; y: 11
                    width: 489.6; height: 633.6
                    radius: 4
                    color: Qt.rgba(0, 0, 0, 0.18)
                }
                ReportPreview {
                    objectName: "reportPreview"
                    x: 8; y: 8
                    width: 489.6
                    height: 633.6
                    model: report
                }
            }
        }

        RowLayout {
            id: actionRow
            Layout.fillWidth: true
            spacing: 8
            Text {
                Layout.fillWidth: true
                text: "A one-page summary of averages, GPA, missing work and what's coming up."
                font.pixelSize: TextStyle.caption
                color: BrevantColors.secondaryLabel
                wrapMode: Text.Wrap
            }
            Button {
                text: "Close"
                onClicked: sheet.close()
            }
            Button {
                objectName: "printButton"
                text: "Print\u2026"
                onClicked: report.print()
            }
            Button {
                id: saveButton
                objectName: "saveButton"
                text: "Save as PDF\u2026"
                onClicked: report.savePdf()
            }
        }
    }
}
