import QtQuick
import Brevant

// The section editor a Customize button opens below itself.
Popover {
    id: editor
    required property string page
    width: 320
    contentItem: CustomizeSections {
        page: editor.page
        saysUnsaved: true
    }
}
