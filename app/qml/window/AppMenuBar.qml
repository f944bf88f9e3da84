import QtQuick
import QtQuick.Controls
import Brevant

// The menu bar, built from the menu commands: one menu per name, its items
// and separators in order, each with its shortcut and enabled rule.
MenuBar {
    id: bar

    Component { id: itemComponent; MenuItem {} }
    Component { id: separatorComponent; MenuSeparator {} }
    Component {
        id: actionComponent
        Action {
            property string commandId
            onTriggered: Commands.trigger(commandId)
        }
    }

    Instantiator {
        model: Commands.menus
        onObjectAdded: (index, object) => bar.insertMenu(index, object)
        onObjectRemoved: (index, object) => bar.removeMenu(object)
        delegate: Menu {
            id: menu
            required property string modelData
            title: modelData
            onAboutToShow: Commands.refresh()

            function rebuild() {
                while (menu.count > 0)
                    menu.takeItem(0).destroy()
                const entries = Commands.items.filter(entry => entry.menu === menu.modelData)
                for (const entry of entries) {
                    if (entry.separator) {
                        menu.addItem(separatorComponent.createObject(menu.contentItem))
                        continue
                    }
                    const item = itemComponent.createObject(menu.contentItem)
                    item.action = actionComponent.createObject(item, {
                        text: entry.title, shortcut: entry.shortcut,
                        enabled: entry.enabled, commandId: entry.id })
                    menu.addItem(item)
                }
            }
            Component.onCompleted: rebuild()
            Connections {
                target: Commands
                function onItemsChanged() { menu.rebuild() }
            }
        }
    }
}
