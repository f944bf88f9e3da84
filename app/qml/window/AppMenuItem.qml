import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// One entry of a menu: the title with its shortcut at the trailing edge, or a
// separator line. The keys themselves are the menu bar's, which holds them in
// the window (see AppMenuBar).
MenuItem {
    id: entry
    required property int index
    required property string commandId
    required property string title
    required property string shortcut
    required property bool available
    required property bool separator
    objectName: separator ? "" : "menuItem-" + commandId
    enabled: !separator && available
    implicitHeight: separator ? 9 : implicitContentHeight + topPadding + bottomPadding

    text: title
    onTriggered: Commands.trigger(entry.commandId)

    // The title and its shortcut, or the separator line alone.
    contentItem: RowLayout {
        spacing: 24
        Label {
            objectName: "title"
            Layout.fillWidth: true
            visible: !entry.separator
            text: entry.title
            color: entry.highlighted ? entry.palette.highlightedText : entry.palette.windowText
            opacity: entry.enabled ? 1 : 0.45
        }
        Label {
            objectName: "shortcut"
            visible: !entry.separator && entry.shortcut !== ""
            text: entry.shortcut
            color: entry.highlighted ? entry.palette.highlightedText : entry.palette.windowText
            opacity: entry.enabled ? 0.6 : 0.3
        }
        Rectangle {
            visible: entry.separator
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: BrevantColors.separator
        }
    }
}
