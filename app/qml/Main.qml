import QtQuick
import QtQuick.Controls
import Brevant

ApplicationWindow {
    id: window
    objectName: "mainWindow"
    width: 1280
    height: 860
    minimumWidth: 1000
    minimumHeight: 680
    visible: true
    title: chooser.content === "main" && rootLoader.item ? rootLoader.item.windowTitle : "Brevant"

    ContentChooser {
        id: chooser
        lock: Lock
    }

    menuBar: AppMenuBar {}

    Loader {
        id: rootLoader
        anchors.fill: parent
        sourceComponent: chooser.content === "locked" ? lockedComponent
                         : chooser.content === "main" ? rootComponent : welcomeComponent
        onLoaded: fade.restart()
        NumberAnimation { id: fade; target: rootLoader.item; property: "opacity"; from: 0; to: 1; duration: 220 }
    }

    Component { id: lockedComponent; LockedView {} }
    Component { id: rootComponent; RootView {} }
    Component { id: welcomeComponent; PlaceholderPage { title: "Welcome to Brevant" } }

    UpdateDialog {}

    SettingsWindow {
        id: settingsWindow
        appLocked: chooser.appLocked
    }

    Connections {
        target: Commands
        function onSettingsRequested() { settingsWindow.show(); settingsWindow.raise() }
    }
}
