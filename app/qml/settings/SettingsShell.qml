import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant
import Brevant.Style as Style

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
            // Wide enough for the longest pane name in the desktop's font, which a
            // larger desktop font makes wider than the usual column.
            property real widestRow: 0
            Layout.preferredWidth: Math.max(210, widestRow)
            Layout.fillHeight: true
            boundsBehavior: Flickable.StopAtBounds
            topMargin: 10
            model: panes
            // One Tab stop for the whole list, before the pane: Up and Down
            // choose the pane above or below, as a click on it does.
            activeFocusOnTab: true
            keyNavigationEnabled: false
            // No current row: the list keeps the keyboard itself, and the chosen
            // row, not the first, draws the outline.
            currentIndex: -1
            Keys.onUpPressed: sidebar.step(-1)
            Keys.onDownPressed: sidebar.step(1)
            function step(by) {
                for (let i = 0; i < count; ++i) {
                    const row = itemAtIndex(i)
                    if (row && row.name === shell.pane) {
                        const next = itemAtIndex(i + by)
                        if (next)
                            shell.pane = next.name
                        return
                    }
                }
            }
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
                // The list takes the keyboard, not its rows: a click leaves it where it was.
                focusPolicy: Qt.NoFocus
                onClicked: shell.pane = name
                onImplicitWidthChanged: sidebar.widestRow = Math.max(sidebar.widestRow, implicitWidth)
                Component.onCompleted: sidebar.widestRow = Math.max(sidebar.widestRow, implicitWidth)
                Style.FocusRing {
                    anchors.margins: 2
                    controlRadius: 4
                    visible: row.highlighted && sidebar.activeFocus
                }
                contentItem: RowLayout {
                    spacing: 8
                    Rectangle {
                        Layout.preferredWidth: 22
                        Layout.preferredHeight: 22
                        radius: 6
                        color: BrevantColors.tints[row.tint]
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

        ColumnLayout {
            id: detailArea
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Loader {
                id: detail
                objectName: "settingsPaneLoader"
                Layout.fillWidth: true
                Layout.fillHeight: true
                source: panes.sourceFor(shell.pane)
                // Only the About pane words itself by where it is shown.
                onLoaded: {
                    const about = item as AboutPane
                    if (about)
                        about.embedded = shell.embedded
                }
            }

            // Whatever pane the change was made on, and whether the lock guards it.
            readonly property SettingsForm form: ((detail.item as LockGuard)?.item ?? detail.item) as SettingsForm

            // Every change shows at once, even one the settings file could not keep.
            StatusMessage {
                objectName: "settingsUnsaved"
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.topMargin: 8
                Layout.bottomMargin: 12
                isError: true
                text: {
                    const form = detailArea.form
                    if (!form || !Settings.unsaved)
                        return Settings.unsavedMessage
                    if (form.saysUnsaved)
                        return ""
                    return form.unsavedMessage || Settings.unsavedMessage
                }
            }
        }
    }
}
