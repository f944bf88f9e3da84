import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant
import Brevant.Style as Style

// The list of screens, the Settings row and the footer saying where the data
// on screen comes from.
Rectangle {
    id: sidebar
    objectName: "sidebar"
    required property WindowModel model
    color: BrevantColors.window

    // One focus outline for the rows, on the one the keyboard is on; out of
    // the layout until then.
    property Item focusRing: Style.FocusRing {
        control: parent
        controlRadius: 6
        anchors.margins: 0
    }

    component Row: ItemDelegate {
        id: row
        // Roles of SidebarRowsModel; the Settings row sets them itself.
        required property int screen
        // The screen's raw value, for object names.
        required property string name
        required property string symbol
        required property int badge
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        objectName: "sidebarRow_" + name
        highlighted: sidebar.model.selectedScreen === screen
        implicitHeight: sidebar.model.compact ? 28 : 34
        // A Tab stop that a click leaves where the keyboard was. Space or
        // Return (see the rows' column) shows the screen.
        focusPolicy: Qt.TabFocus
        onActiveFocusChanged: if (activeFocus) sidebar.focusRing.parent = row
        onClicked: sidebar.model.select(screen)
        background: Rectangle {
            radius: 6
            color: row.highlighted ? BrevantColors.tint : BrevantColors.quaternaryLabel
            opacity: row.highlighted ? 0.22 : (row.hovered ? 0.5 : 0)
        }
        contentItem: RowLayout {
            spacing: 8
            SymbolIcon {
                name: row.symbol
                size: sidebar.model.compact ? 15 : 17
                color: row.highlighted ? BrevantColors.tint : BrevantColors.secondaryLabel
                Layout.preferredWidth: 20
            }
            Text {
                Layout.fillWidth: true
                text: row.text
                elide: Text.ElideRight
                font.pixelSize: sidebar.model.compact ? TextStyle.subheadline : TextStyle.callout
                color: BrevantColors.label
            }
            Text {
                objectName: "badge_" + row.name
                visible: row.badge > 0
                text: row.badge
                font.pixelSize: TextStyle.caption
                color: BrevantColors.secondaryLabel
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 10
        spacing: 0

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: rows.implicitHeight
            clip: true
            // A desktop list: a drag scrolls it when it is taller than the
            // window, and never pulls it past its ends.
            boundsBehavior: Flickable.StopAtBounds
            ColumnLayout {
                id: rows
                width: parent.width
                spacing: 2
                // Return on a row, and Up and Down to choose the row above or
                // below (as in the Settings window's list), taken here rather
                // than by each row.
                Keys.onPressed: event => {
                    const row = sidebar.focusRing.parent
                    const onRow = row !== null && row.activeFocus
                    const down = event.key === Qt.Key_Down
                    if (onRow && (down || event.key === Qt.Key_Up)) {
                        // The rows are the Tab stops in this column; the
                        // first and last keep the keyboard.
                        const next = row.nextItemInFocusChain(down)
                        event.accepted = true
                        if (next !== null && next.parent === rows) {
                            next.clicked()
                            // The new page took the keyboard, as after a
                            // click; a student stepping through the list keeps it.
                            next.forceActiveFocus(down ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                        }
                        return
                    }
                    event.accepted = (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && onRow
                    if (event.accepted)
                        row.clicked()
                }
                Text {
                    text: "Menu"
                    leftPadding: 16
                    bottomPadding: 4
                    font.pixelSize: TextStyle.caption
                    font.weight: Font.DemiBold
                    color: BrevantColors.secondaryLabel
                }
                Repeater {
                    model: sidebar.model.menuRows
                    delegate: Row {
                        id: menuRow
                        required property string title
                        text: menuRow.title
                    }
                }
                Item { implicitHeight: 12 }
                Row { text: "Settings"; screen: Nav.Settings; name: "settings"; symbol: "gearshape.fill"; badge: 0 }
            }
        }

        ColumnLayout {
            objectName: "sidebarFooter"
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.bottomMargin: 12
            spacing: 3
            Rectangle { Layout.fillWidth: true; Layout.bottomMargin: 6; height: 1; color: BrevantColors.separator }
            RowLayout {
                spacing: 6
                SymbolIcon {
                    id: footerIcon
                    objectName: "footerIcon"
                    name: sidebar.model.footerSymbol
                    size: 14
                    color: sidebar.model.footerLive ? BrevantColors.tints[Tint.Green] : BrevantColors.secondaryLabel
                    // Pulses while a sync runs, whatever the state.
                    SequentialAnimation on opacity {
                        running: sidebar.model.isSyncing
                        loops: Animation.Infinite
                        NumberAnimation { to: 0.3; duration: 450 }
                        NumberAnimation { to: 1; duration: 450 }
                        onRunningChanged: if (!running) footerIcon.opacity = 1
                    }
                }
                Text {
                    objectName: "footerTitle"
                    text: sidebar.model.footerTitle
                    font.pixelSize: TextStyle.caption
                    font.weight: Font.Medium
                    color: BrevantColors.label
                }
            }
            Text {
                id: footerStatus
                objectName: "footerStatus"
                Layout.fillWidth: true
                text: sidebar.model.footerStatus
                font.pixelSize: TextStyle.caption2
                color: BrevantColors.secondaryLabel
                elide: Text.ElideRight
                Behavior on text {
                    SequentialAnimation {
                        NumberAnimation { target: footerStatus; property: "opacity"; to: 0; duration: Motion.standard / 2 }
                        PropertyAction {}
                        NumberAnimation { target: footerStatus; property: "opacity"; to: 1; duration: Motion.standard / 2 }
                    }
                }
            }
        }
    }
}
