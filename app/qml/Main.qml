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
    color: BrevantColors.pageBackground
    title: chooser.content === ContentChooser.Main && rootLoader.item ? rootLoader.item.windowTitle : "Brevant"
    // The compact setting gives every control of the main window the small size.
    readonly property bool compact: chooser.content === ContentChooser.Main && rootLoader.item !== null
                                    && rootLoader.item.model.compact === true
    font.pixelSize: compact ? 11 : 13

    ContentChooser {
        id: chooser
        objectName: "contentChooser"
        store: Store
        navigator: Nav
        lock: Lock
    }

    menuBar: AppMenuBar {}

    Loader {
        id: rootLoader
        anchors.fill: parent
        sourceComponent: chooser.content === ContentChooser.Locked ? lockedComponent
                         : chooser.content === ContentChooser.Main ? rootComponent : welcomeComponent
        // The lock screen appears at once; the others fade in when the content
        // changes. What the window opens with is there in its first frame.
        property bool opened: false
        onLoaded: {
            if (opened && chooser.content !== ContentChooser.Locked)
                fade.restart()
            opened = true
        }
        NumberAnimation {
            id: fade
            target: rootLoader.item
            property: "opacity"
            from: 0
            to: 1
            duration: Motion.gentle
            easing: Motion.gentleEasing
        }
    }

    Component { id: lockedComponent; LockedView {} }
    Component { id: rootComponent; RootView {} }
    // The welcome steps are loaded by address, so a start straight into the
    // main window does not load their types.
    Component {
        id: welcomeComponent
        Loader {
            // What the window reads of its content, as of the welcome view itself.
            readonly property WelcomeModel model: item ? item.model : null
            Component.onCompleted: setSource("welcome/WelcomeView.qml", { store: Store, contentChooser: chooser, desktop: Desktop })
            onLoaded: {
                item.completed.connect(chooser.completeOnboarding)
                item.demoRequested.connect(chooser.openDemo)
            }
        }
    }

    UpdateDialog {}
    AboutDialog {}

    SettingsWindow {
        id: settingsWindow
        appLocked: chooser.appLocked
    }

    Connections {
        target: Commands
        function onSettingsRequested() { settingsWindow.show(); settingsWindow.raise() }
    }
}
