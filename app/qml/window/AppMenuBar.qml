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

    delegate: MenuBarItem {
        id: title
        objectName: menu ? "menuBarItem-" + menu.title : ""

        // The bar leaves its open-menu mode when a menu closes away from its
        // title, or by a click on the title. A menu closed from the keyboard
        // (Escape, or Return on an entry) while the pointer rests on its title,
        // where the click that opened it left it, leaves the bar in that mode
        // with no menu open: the next title the pointer crosses opens its menu,
        // and the click on it shuts it again. Once such a close has settled,
        // give the bar the click on the title it waits for, and hand the
        // keyboard back.
        //
        // A click on the title shuts its menu through the bar, which then
        // knows: this handler runs before the bar's, so the flag is up while
        // the menu hides.
        property bool clicking: false
        onTriggered: {
            clicking = true
            Qt.callLater(() => title.clicking = false)
        }
        Connections {
            target: title.menu
            function onAboutToHide() {
                if (!title.clicking)
                    Qt.callLater(title.settleClosedMenu)
            }
        }
        function settleClosedMenu() {
            // Highlighted with its menu shut: the bar still holds it open.
            if (!menu || menu.visible || !highlighted)
                return
            const focused = Window.activeFocusItem
            triggered()
            // The bar took the keyboard for its title: give it back.
            bar.focus = false
            if (focused)
                focused.forceActiveFocus()
        }
    }

    // The menus' shortcuts, held by the bar rather than by the menus' entries.
    // A closed menu lies outside the window, so Qt could not tell that a sheet
    // covers the window: Ctrl+2 changed the page behind an open sheet, and
    // Ctrl+F took the keyboard from it. Held here, in the window, they stand
    // back while a sheet, dialog or open menu is up, as the pages' own keys do.
    // Like the entries, they are built once the first frame is out.
    //
    // Quit and Lock Brevant concern the whole program and do not wait: a sheet
    // shows grades too (the report lists every course), and the lock screen
    // takes the sheet away with the rest. An application-wide shortcut is not
    // held back by a sheet; it is kept to the times this window has the
    // keyboard, which counts the Settings window too: that window, which has
    // no menu bar of its own, is this one's transient child.
    Instantiator {
        model: Commands.menus
        active: bar.windowDrawn
        delegate: Instantiator {
            required property MenuModel modelData
            model: modelData
            delegate: Shortcut {
                required property string commandId
                required property string shortcut
                required property bool available
                required property bool applicationWide
                readonly property bool overSheets: applicationWide
                objectName: "shortcut-" + commandId
                sequence: shortcut
                context: overSheets ? Qt.ApplicationShortcut : Qt.WindowShortcut
                enabled: available && shortcut !== "" && (!overSheets || bar.Window.active)
                onActivated: Commands.trigger(commandId)
            }
        }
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
            // nobody sees them before a menu opens. Built apart, they finish in any order, so each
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
