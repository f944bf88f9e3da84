import QtQuick
import QtQuick.Controls
import Brevant

// The separate Settings window, 780 by 580: the settings shell. While the whole app is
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

    // Closed, it hands the keyboard back to the main window, which it belongs
    // to: the desktop may otherwise leave it with no window of ours.
    onClosing: if (transientParent) transientParent.requestActivate()

    // Ctrl+W closes it, as Escape does where no control inside takes Escape.
    Shortcut {
        objectName: "closeSettings"
        sequences: [StandardKey.Close]
        onActivated: settingsWindow.close()
    }

    // Built each time the window opens, so it starts on Account and a pane
    // that goes away (an edited display name) does so when the window closes.
    Loader {
        anchors.fill: parent
        focus: true
        Keys.onEscapePressed: settingsWindow.close()
        active: settingsWindow.visible
        sourceComponent: settingsWindow.appLocked ? lockedComponent : panesComponent
    }
    Component { id: lockedComponent; LockedView {} }
    Component {
        id: panesComponent
        SettingsShell {}
    }
}
