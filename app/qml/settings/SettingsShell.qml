import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// Every setting: the ten panes in a sidebar and the chosen pane beside it.
// A pane is built afresh each time it is chosen; the choice starts on Account.
Item {
    id: shell
    objectName: "settingsShell"
    property bool embedded: false
    property string pane: "account"

    SettingsPanesModel { id: panes }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ListView {
            id: sidebar
            objectName: "settingsSidebar"
            // No highlight is drawn: the default one would glide after the current
            // row, costing the window a frame per step.
            highlightFollowsCurrentItem: false
            Layout.preferredWidth: 210
            Layout.fillHeight: true
            topMargin: 10
            model: panes
            delegate: ItemDelegate {
                id: row
                required property string name
                required property string title
                required property string symbol
                required property int tint
                required property string source
                objectName: "pane-" + name
                width: ListView.view.width
                highlighted: shell.pane === name
                onClicked: shell.pane = name
                contentItem: RowLayout {
                    spacing: 8
                    Rectangle {
                        Layout.preferredWidth: 22
                        Layout.preferredHeight: 22
                        radius: 6
                        color: BrevantColors.tintColor(row.tint)
                        SymbolIcon {
                            anchors.centerIn: parent
                            name: row.symbol
                            size: 13
                            color: BrevantColors.labelOn(parent.color)
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        text: row.title
                        color: BrevantColors.label
                        elide: Text.ElideRight
                    }
                }
            }
        }
        Rectangle { Layout.fillHeight: true; width: 1; color: BrevantColors.separator }

        Loader {
            id: detail
            objectName: "settingsPaneLoader"
            Layout.fillWidth: true
            Layout.fillHeight: true
            source: panes.sourceFor(shell.pane)
            onLoaded: {
                if (item.hasOwnProperty("embedded"))
                    item.embedded = shell.embedded
            }
        }
    }
}
