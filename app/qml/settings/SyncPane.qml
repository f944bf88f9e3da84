import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// Sync: where the grades come from, Sync Now, background sync and the sample student.
SettingsForm {
    objectName: "syncPane"
    SyncPaneModel { id: sync; store: Store; navigator: Nav }

    FormSection {
        footnote: "Brevant always syncs when it opens, so it never shows yesterday's grades. Ctrl+R syncs any time."
        RowLayout {
            Layout.fillWidth: true
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text { objectName: "syncSource"; text: sync.sourceLine; color: BrevantColors.label }
                Text {
                    text: sync.lastSyncLine
                    textFormat: Text.PlainText
                    font.pixelSize: TextStyle.caption
                    color: BrevantColors.secondaryLabel
                }
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "syncNowButton"
                text: sync.syncLabel
                icon.name: "arrow.clockwise"
                enabled: !sync.syncing
                onClicked: sync.syncNow()
            }
        }
    }
    FormSection {
        header: "Background sync"
        footnote: "Automatic syncs are what make grade notifications arrive. With this off, you only hear about new grades when you sync yourself."
        Switch {
            id: autoSync
            text: "Sync automatically while Brevant is open"
            checked: Settings.autoSyncEnabled
            onToggled: Settings.autoSyncEnabled = checked
        }
        RowLayout {
            Layout.fillWidth: true
            enabled: autoSync.checked
            Text { text: "Check every"; color: BrevantColors.label }
            Item { Layout.fillWidth: true }
            ComboBox {
                objectName: "syncIntervalPicker"
                textRole: "label"
                valueRole: "value"
                model: sync.syncIntervals
                currentIndex: sync.syncIntervals.indexOf(Settings.autoSyncMinutes)
                onActivated: Settings.autoSyncMinutes = currentValue
            }
        }
    }
    FormSection {
        header: "Sample data"
        footnote: "A made-up student for showing Brevant to someone. It never contacts Genesis and nothing is saved. Your real grades come back when you leave it."
        Button {
            objectName: "sampleButton"
            text: sync.sampleLabel
            onClicked: sync.toggleSample()
        }
    }
}
