import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The separate Settings window: a list of panes. While the whole app is
// locked it shows the lock screen instead.
ApplicationWindow {
    id: settingsWindow
    objectName: "settingsWindow"
    property bool appLocked: false
    title: "Settings"
    width: 780
    height: 580
    minimumWidth: 780
    minimumHeight: 580
    maximumWidth: 780
    maximumHeight: 580

    Loader {
        anchors.fill: parent
        sourceComponent: settingsWindow.appLocked ? lockedComponent : panesComponent
    }
    Component { id: lockedComponent; LockedView {} }
    Component {
        id: panesComponent
        SettingsShell {}
    }
}
