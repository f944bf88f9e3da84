import QtQuick
import Brevant

// The main window's Settings page: the settings shell without a fixed size.
SettingsShell {
    objectName: "settingsPage"
    embedded: true
}
