import QtQuick
import QtQuick.Layouts
import Brevant

// The main window's content: the sidebar of screens, and beside it the
// toolbar, the banners and the page of the selected screen; over it the three
// sheets and the "Sync failed" alert.
Item {
    id: root
    objectName: "rootView"
    readonly property alias model: windowModel
    readonly property string windowTitle: windowModel.windowTitle

    WindowModel {
        id: windowModel
        objectName: "windowModel"
        store: Store
        navigator: Nav
        lock: Lock
        settings: Settings
    }

    // The Homework badge counts what is due today, so it moves on with the
    // day, also after a night the computer slept through.
    Timer {
        objectName: "dayWatch"
        interval: 60000
        running: true
        repeat: true
        onTriggered: windowModel.checkDay()
    }

    // Runs each time the content is shown again (after the whole-app lock too).
    Component.onCompleted: windowModel.appeared()

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Sidebar {
            id: sidebar
            // The student drags the divider to set the width, within 200 to 280.
            property real chosenWidth: 224
            Layout.fillHeight: true
            Layout.preferredWidth: chosenWidth
            Layout.minimumWidth: 200
            Layout.maximumWidth: 280
            model: windowModel
        }
        Rectangle {
            Layout.fillHeight: true
            width: 1
            // Above the page, so the grip reaching over its edge gets the press.
            z: 1
            color: BrevantColors.separator
            MouseArea {
                objectName: "sidebarDivider"
                anchors.fill: parent
                anchors.leftMargin: -3
                anchors.rightMargin: -3
                cursorShape: Qt.SplitHCursor
                preventStealing: true
                // Measured in the window, since the divider itself moves as the sidebar grows.
                property real pressedAt: 0
                property real widthAtPress: 0
                onPressed: mouse => {
                    pressedAt = mapToItem(null, mouse.x, 0).x
                    widthAtPress = sidebar.chosenWidth
                }
                onPositionChanged: mouse => {
                    if (pressed) {
                        const moved = mapToItem(null, mouse.x, 0).x - pressedAt
                        sidebar.chosenWidth = Math.max(200, Math.min(280, widthAtPress + moved))
                    }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            WindowToolbar {
                Layout.fillWidth: true
                model: windowModel
            }
            Banners {
                Layout.fillWidth: true
                // A nested layout fills by default; with no banner it must take no room.
                Layout.fillHeight: false
                model: windowModel
            }
            Item {
                id: detail
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true

                PageStack {
                    id: pageStack
                    objectName: "pageStack"
                    anchors.fill: parent
                    model: windowModel
                    navigation: sidebar
                }
                // Built while grades are hidden, so a start that shows them builds none;
                // loaded by address, so such a start does not load its type either.
                Loader {
                    anchors.centerIn: parent
                    active: windowModel.covered
                    source: "GradeCover.qml"
                    onLoaded: item.showGrades.connect(windowModel.revealGrades)
                }
            }
        }
    }

    // A sheet is created while its routing flag is set: it opens itself
    // and clears the flag when it closes.
    Loader {
        active: Nav.showingSearch && windowModel.quickSearchSheet !== ""
        source: windowModel.quickSearchSheet
        // A hit clicked goes away with the sheet: the page takes the second
        // click of a double-click on it for that click, not one of its own.
        onLoaded: item.hitClicked.connect(pageStack.clickedAway)
    }
    Loader {
        active: Nav.showingReport && windowModel.reportSheet !== ""
        source: windowModel.reportSheet
    }
    Loader {
        active: Nav.showingWhatsNew && windowModel.whatsNewSheet !== ""
        source: windowModel.whatsNewSheet
    }

    // Built when a sync first fails, then kept: once loaded, a fixed true
    // takes the place of the binding. Loaded by address, so a start loads
    // neither the alert's type nor the dialog's.
    Loader {
        active: windowModel.syncError !== ""
        onLoaded: {
            active = true
            item.model = windowModel
        }
        source: "SyncFailedAlert.qml"
    }
}
