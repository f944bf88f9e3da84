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

    Popover {
        id: popup
        width: 320
        contentItem: CustomizeSections {
            page: button.page
        }
    }
}
