import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The separate Settings window: a list of panes. While the whole app is
// locked it shows the lock screen instead.
ApplicationWindow {
    id: settingsWindow
    objectName: "settingsWindow"
    property bool appLocked: false
    title: "Settings"
    width: 720
    height: 520

    Loader {
        anchors.fill: parent
        sourceComponent: settingsWindow.appLocked ? lockedComponent : panesComponent
    }
    Component { id: lockedComponent; LockedView {} }
    Component {
        id: panesComponent
        RowLayout {
            spacing: 0
            ListView {
                id: panes
                Layout.preferredWidth: 180
                Layout.fillHeight: true
                model: ["Account", "Notifications", "Today", "Grades", "Assistant", "Privacy", "Appearance"]
                delegate: ItemDelegate {
                    required property string modelData
                    required property int index
                    width: ListView.view.width
                    text: modelData
                    highlighted: ListView.isCurrentItem
                    onClicked: panes.currentIndex = index
                }
            }
            PlaceholderPage {
                Layout.fillWidth: true
                Layout.fillHeight: true
                title: panes.currentItem ? panes.currentItem.text : ""
            }
        }
    }
}
