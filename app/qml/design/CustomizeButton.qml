import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The page-header button that opens the section editor of its page below it.
Button {
    id: button
    property string page: ""

    ToolTip.visible: hovered
    ToolTip.text: "Choose which sections show on this page, and their order"
    onClicked: popup.opened ? popup.close() : popup.open()

    contentItem: RowLayout {
        spacing: 6
        SymbolIcon {
            name: "slider.horizontal.below.square.and.square.filled"
            size: TextStyle.body + 2
            color: BrevantColors.label
        }
        Text {
            text: "Customize"
            font.pixelSize: TextStyle.body
            color: BrevantColors.label
        }
    }

    Popup {
        id: popup
        y: button.height + 6
        x: Math.round((button.width - width) / 2)
        width: 320
        padding: 0
        // Pressing the button again closes the editor rather than reopening it.
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        background: CardChrome {
            // The arrow on the edge that faces the button.
            Rectangle {
                width: 12
                height: 12
                rotation: 45
                x: Math.round((parent.width - width) / 2)
                y: -width / 2
                color: BrevantColors.card
                border.color: BrevantColors.separator
                z: -1
            }
        }
        contentItem: CustomizeSections {
            page: button.page
        }
    }
}
