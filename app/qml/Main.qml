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
    // The main content while it is on screen, else null: right after the lock
    // opens, the content is the main one before the loader has swapped the lock
    // screen for it.
    readonly property RootView mainView: chooser.content === ContentChooser.Main ? rootLoader.item as RootView : null
    title: mainView ? mainView.windowTitle : "Brevant"
    // The compact setting gives every control of the main window the small size.
    readonly property bool compact: mainView !== null && mainView.model.compact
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

    // The lock screen and the welcome steps are loaded by address, so a start
    // straight into the main window does not load their types.
    Component { id: lockedComponent; Loader { source: "window/LockedView.qml" } }
    Component { id: rootComponent; RootView {} }
    Component {
        id: welcomeComponent
        Loader {
            Component.onCompleted: setSource("welcome/WelcomeView.qml", { store: Store, contentChooser: chooser, desktop: Desktop })
            onLoaded: {
                item.completed.connect(chooser.completeOnboarding)
                item.demoRequested.connect(chooser.openDemo)
            }
        }
    }

    // The update and about dialogs and the Settings window are built the first
    // time they are asked for, then kept: none of them is in the first frame.
    // They are loaded by address, so the start does not load their types (nor
    // the controls they use) either.
    Loader {
        id: updateDialog
        active: false
        source: "window/UpdateDialog.qml"
    }
    Loader {
        id: aboutDialog
        active: false
        source: "window/AboutDialog.qml"
    }
    Loader {
        id: settingsWindow
        active: false
        source: "window/SettingsWindow.qml"
    }
    Binding {
        target: settingsWindow.item
        when: settingsWindow.item !== null
        property: "appLocked"
        value: chooser.appLocked
    }

    Connections {
        target: Updates
        // The dialog opens itself while the check is presented.
        function onPresentedChanged() { updateDialog.active = true }
    }
    Connections {
        target: Commands
        function onAboutRequested() {
            aboutDialog.active = true
            aboutDialog.item.open()
        }
        function onSettingsRequested() {
            settingsWindow.active = true
            settingsWindow.item.show()
            settingsWindow.item.raise()
            // Forward with the keyboard: raised alone, it left the keys with
            // this window, so Escape or Ctrl+W then acted here instead.
            settingsWindow.item.requestActivate()
        }
    }
}
