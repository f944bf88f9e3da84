import QtQuick
import QtQuick.Controls
import Brevant

// The menu bar, built once from the menu commands' models: one menu per model,
// one item or separator per entry. A change of state (a sync starting, the
// demo, the lock scope) only updates the items it concerns.
MenuBar {
    id: bar

    // Whether the window has drawn its first frame (or a second has passed, for a
    // window that starts hidden): the menus' entries are built from then on.
    property bool windowDrawn: false
    Connections {
        target: bar.Window.window
        enabled: !bar.windowDrawn
        function onFrameSwapped() { bar.windowDrawn = true }
    }
    Timer {
        running: !bar.windowDrawn
        interval: 1000
        onTriggered: bar.windowDrawn = true
    }

    // The lock scope lives in the settings, not in the commands: follow it so
    // the Lock item and its shortcut are right before any menu opens.
    Connections { target: Settings; function onLockScopeChanged() { Commands.refresh() } }

    delegate: MenuBarItem {
        objectName: menu ? "menuBarItem-" + menu.title : ""
    }

    Instantiator {
        model: Commands.menus
        onObjectAdded: (index, object) => bar.insertMenu(index, object)
        onObjectRemoved: (index, object) => bar.removeMenu(object)
        delegate: Menu {
            id: menu
            required property MenuModel modelData
            objectName: "menu-" + modelData.title
            title: modelData.title

            // A menu's entries are built just after the window's first frame:
            // nobody sees them before a menu opens, and their shortcuts work
            // a moment later. Built apart, they finish in any order, so each
            // goes in after the entries that come before it in the model.
            Instantiator {
                active: bar.windowDrawn
                asynchronous: true
                model: menu.modelData
                onObjectAdded: (index, object) => {
                    let at = 0
                    while (at < menu.count && menu.itemAt(at).index < index)
                        ++at
                    menu.insertItem(at, object)
                }
                onObjectRemoved: (index, object) => menu.removeItem(object)
                delegate: AppMenuItem {}
            }
        }
    }
}
