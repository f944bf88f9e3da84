import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The title of the page and, at the trailing end, cover grades again, Quick
// Search and Sync.
ToolBar {
    id: toolbar
    required property WindowModel model

    component SymbolButton: ToolButton {
        id: button
        property string symbol
        property string tip
        property bool spinning: false
        // The symbol's turn while spinning; upright again once it stops.
        property real turn: 0
        NumberAnimation on turn {
            running: button.spinning
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            onRunningChanged: if (!running) button.turn = 0
        }
        // A Tab stop that a click leaves where the keyboard was: Sync turns itself
        // off while it runs, and a click that had taken the keyboard would hand it,
        // outlined, to the Search button before it.
        focusPolicy: Qt.TabFocus
        display: AbstractButton.TextBesideIcon
        ToolTip.text: tip
        ToolTip.visible: hovered && tip !== ""
        ToolTip.delay: 600
        contentItem: RowLayout {
            spacing: 6
            SymbolIcon {
                name: button.symbol
                size: button.font.pixelSize + 4
                color: button.enabled ? BrevantColors.label : BrevantColors.tertiaryLabel
                rotation: button.turn
            }
            Text {
                text: button.text
                font.pixelSize: button.font.pixelSize
                color: button.enabled ? BrevantColors.label : BrevantColors.tertiaryLabel
            }
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        // The title is a course's name on a course page: the portal's text, drawn
        // as it is written and cut short before it reaches the buttons.
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Text {
                objectName: "windowTitle"
                Layout.fillWidth: true
                text: toolbar.model.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: BrevantColors.label
            }
            Text {
                objectName: "windowSubtitle"
                Layout.fillWidth: true
                text: toolbar.model.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: TextStyle.caption
                color: BrevantColors.secondaryLabel
            }
        }
        SymbolButton {
            objectName: "hideGradesButton"
            visible: toolbar.model.showsHideGradesButton
            text: "Hide Grades"
            symbol: "eye.slash"
            tip: "Cover grades again"
            onClicked: toolbar.model.coverGrades()
        }
        SymbolButton {
            objectName: "searchButton"
            text: "Search"
            symbol: "magnifyingglass"
            tip: "Quick search (Ctrl+K)"
            onClicked: Nav.showingSearch = true
        }
        SymbolButton {
            objectName: "syncButton"
            visible: toolbar.model.showsSyncButton
            enabled: !toolbar.model.isSyncing
            spinning: toolbar.model.isSyncing
            text: "Sync"
            symbol: "arrow.clockwise"
            tip: "Sync from Genesis (Ctrl+R)"
            onClicked: toolbar.model.sync()
        }
    }
}
