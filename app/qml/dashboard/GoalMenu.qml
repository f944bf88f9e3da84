import QtQuick
import QtQuick.Controls
import Brevant

// The pick-a-goal menu: a borderless button titled "Goal: A" or "Set goal"
// whose menu lists the goal letters and "No goal". `chosen` hands back the
// letter picked, or the empty text for none.
ToolButton {
    id: button
    property string title: ""
    property string help: ""
    property list<string> choices
    property list<string> letters
    signal chosen(string letter)

    text: button.title
    font.pixelSize: TextStyle.caption
    font.weight: Font.Medium
    padding: 2
    leftPadding: 6
    rightPadding: 6
    ToolTip.visible: hovered && button.help !== ""
    ToolTip.text: button.help
    // From the keyboard the menu opens under the button: the pointer may be
    // anywhere.
    onClicked: button.visualFocus ? goalMenu.popupUnder(button) : goalMenu.popup()

    MenuOnDemand {
        id: goalMenu
        menu: Component {
            Menu {
                id: menu
                Instantiator {
                    model: button.choices.length
                    delegate: MenuItem {
                        required property int index
                        text: button.choices[index]
                        onTriggered: button.chosen(button.letters[index])
                    }
                    onObjectAdded: (index, item) => menu.insertItem(index, item)
                    onObjectRemoved: (index, item) => menu.removeItem(item)
                }
                MenuSeparator {}
                MenuItem {
                    text: "No goal"
                    onTriggered: button.chosen("")
                }
            }
        }
    }
}
