import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The title of the page and, at the trailing end, cover grades again, Quick
// Search and Sync.
ToolBar {
    id: toolbar
    required property var model
    signal hideGrades()
    signal sync()

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        ColumnLayout {
            spacing: 0
            Label { text: toolbar.model.title; font.pixelSize: 15; font.weight: Font.DemiBold }
            Label { text: toolbar.model.subtitle; font.pixelSize: 11; color: palette.placeholderText }
        }
        Item { Layout.fillWidth: true }
        ToolButton {
            objectName: "hideGradesButton"
            visible: toolbar.model.showsHideGradesButton
            text: "Hide Grades"
            ToolTip.text: "Cover grades again"
            ToolTip.visible: hovered
            onClicked: toolbar.hideGrades()
        }
        ToolButton {
            text: "Search"
            ToolTip.text: "Quick search (Ctrl+K)"
            ToolTip.visible: hovered
            onClicked: Nav.showingSearch = true
        }
        ToolButton {
            objectName: "syncButton"
            visible: toolbar.model.showsSyncButton
            enabled: !toolbar.model.isSyncing
            text: "Sync"
            ToolTip.text: "Sync from Genesis (Ctrl+R)"
            ToolTip.visible: hovered
            onClicked: toolbar.sync()
        }
    }
}
