import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The main window's content: the sidebar of screens, and beside it the
// toolbar, the banners and the page of the selected screen.
Item {
    id: root
    objectName: "rootView"
    readonly property alias model: windowModel
    readonly property string windowTitle: windowModel.title + " — " + windowModel.subtitle

    WindowModel {
        id: windowModel
        navigator: Nav
        lock: Lock
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Sidebar {
            Layout.fillHeight: true
            Layout.preferredWidth: 224
            Layout.minimumWidth: 200
            Layout.maximumWidth: 280
            model: windowModel
        }
        Rectangle { Layout.fillHeight: true; width: 1; color: palette.mid }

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
                model: windowModel
            }
            Item {
                id: detail
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true

                Loader {
                    id: page
                    anchors.fill: parent
                    // A new identity builds the page afresh.
                    property string identity: windowModel.pageIdentity
                    onIdentityChanged: { active = false; active = true }
                    sourceComponent: windowModel.assistantLocked ? lockedPage : screenPage
                    enabled: !windowModel.covered
                    opacity: windowModel.covered ? 0.08 : 1
                    onLoaded: enter.restart()
                    ParallelAnimation {
                        id: enter
                        NumberAnimation { target: page.item; property: "opacity"; from: 0; to: 1; duration: 220 }
                        NumberAnimation { target: page.item; property: "y"; from: 6; to: 0; duration: 220 }
                    }
                }
                GradeCover {
                    anchors.centerIn: parent
                    visible: windowModel.covered
                }
            }
        }
    }

    Component { id: lockedPage; LockedView {} }
    Component { id: screenPage; PlaceholderPage { title: windowModel.title } }
}
