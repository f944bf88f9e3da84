import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant
import Brevant.Style as Style

// Appearance: theme tiles, accent and background colours, compact mode, the
// page section editors and which pages the sidebar shows.
SettingsForm {
    id: form
    objectName: "appearancePane"
    AppearancePaneModel { id: pane; settings: Settings }

    FormSection {
        header: "Themes"
        footnote: "Two-tone themes set the background and accent together. Brevant picks the card colors to match."
        GridLayout {
            Layout.fillWidth: true
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            columns: 5
            columnSpacing: 10
            rowSpacing: 10
            Repeater {
                model: pane.presets
                delegate: AbstractButton {
                    id: tile
                    required property string key
                    required property string title
                    required property string color
                    required property string accent
                    required property string card
                    required property string help
                    required property bool selected
                    objectName: "preset-" + key
                    Layout.fillWidth: true
                    Layout.minimumWidth: 10
                    implicitHeight: 46 + 5 + name.implicitHeight
                    ToolTip.visible: hovered
                    ToolTip.text: help
                    onClicked: pane.choosePreset(key)
                    Rectangle {
                        id: preview
                        width: parent.width
                        height: 46
                        radius: 8
                        color: tile.color !== "" ? tile.color : BrevantColors.window
                        Rectangle {
                            x: 8
                            y: 8
                            width: parent.width - 30
                            height: parent.height - 16
                            radius: 4
                            color: tile.card !== "" ? tile.card : BrevantColors.card
                        }
                        Rectangle {
                            width: 14
                            height: 14
                            radius: 7
                            x: parent.width - 20
                            y: parent.height - 20
                            color: tile.accent !== "" ? tile.accent : palette.highlight
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: 8
                            color: "transparent"
                            border.width: tile.selected ? 2 : 1
                            border.color: tile.selected ? palette.highlight
                                : Qt.rgba(BrevantColors.label.r, BrevantColors.label.g, BrevantColors.label.b, 0.12)
                        }
                        Style.FocusRing { control: tile; controlRadius: 8 }
                    }
                    Text {
                        id: name
                        anchors.top: preview.bottom
                        anchors.topMargin: 5
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: tile.title
                        font.pixelSize: TextStyle.caption
                        color: tile.selected ? BrevantColors.label : BrevantColors.secondaryLabel
                    }
                }
            }
        }
    }

    FormSection {
        header: "Colors"
        footnote: "Type any hex code, like #F5C518. A custom background also picks light or dark mode for you, so text stays readable. Compact mode uses smaller controls and sidebar rows."
        RowLayout {
            Layout.fillWidth: true
            enabled: pane.themePickerEnabled
            Text { text: "Appearance"; color: BrevantColors.label }
            Item { Layout.fillWidth: true }
            Repeater {
                model: pane.themes
                // Drawn as chosen while theirs is the theme in force. A press
                // only chooses: a checkable button would also flip its own
                // mark, and pressing the chosen one again would clear it.
                delegate: Button {
                    required property string key
                    required property string label
                    required property int value
                    objectName: "theme-" + key
                    text: label
                    checked: Settings.theme === value
                    onClicked: Settings.theme = value
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Text { text: "Accent"; color: BrevantColors.label }
            Item { Layout.fillWidth: true }
            Row {
                spacing: 7
                Repeater {
                    model: pane.accents
                    delegate: ColorSwatch {
                        required property string key
                        required property string help
                        required property bool selected
                        objectName: "accent-" + (key === "" ? "default" : key)
                        swatchColor: key
                        chosen: selected
                        tipText: help
                        onClicked: pane.chooseAccent(key)
                    }
                }
            }
        }
        HexField {
            objectName: "accentHex"
            Layout.fillWidth: true
            label: "Accent hex"
            placeholder: "#F5C518"
            draft: pane.accentDraft
            preview: pane.accentPreview
            applyEnabled: pane.accentApplyEnabled
            onEdited: text => pane.accentDraft = text
            onCommit: pane.commitAccent()
        }
        RowLayout {
            Layout.fillWidth: true
            Text { text: "Background"; color: BrevantColors.label }
            Item { Layout.fillWidth: true }
            Row {
                spacing: 7
                Repeater {
                    model: pane.backgrounds
                    delegate: ColorSwatch {
                        required property string key
                        required property string help
                        required property bool selected
                        objectName: "background-" + (key === "" ? "default" : key)
                        swatchColor: key
                        chosen: selected
                        tipText: help
                        onClicked: pane.chooseBackground(key)
                    }
                }
            }
        }
        HexField {
            objectName: "backgroundHex"
            Layout.fillWidth: true
            label: "Background hex"
            placeholder: "#121110"
            draft: pane.backgroundDraft
            preview: pane.backgroundPreview
            applyEnabled: pane.backgroundApplyEnabled
            onEdited: text => pane.backgroundDraft = text
            onCommit: pane.commitBackground()
        }
        StatusMessage {
            objectName: "contrastWarning"
            Layout.fillWidth: true
            text: pane.contrastWarning
            isError: true
        }
        Switch {
            objectName: "compactSwitch"
            text: "Compact mode"
            checked: Settings.compact
            onToggled: Settings.compact = checked
        }
    }

    FormSection {
        header: "Page sections"
        footnote: "Show, hide and reorder what's on each page. The Customize button on each page does the same."
        Repeater {
            model: pane.pages
            delegate: RowLayout {
                required property string key
                required property string title
                Layout.fillWidth: true
                Text { text: parent.title; color: BrevantColors.label }
                Item { Layout.fillWidth: true }
                Button {
                    objectName: "customize-" + parent.key
                    text: "Customize…"
                    onClicked: pane.customizing = parent.key
                }
            }
        }
    }

    FormSection {
        header: "Sidebar"
        footnote: "Today and Send Feedback always stay. Hidden pages still open with their Ctrl shortcut."
        Repeater {
            model: pane.sidebar
            delegate: RowLayout {
                id: toggleRow
                required property string key
                required property string title
                required property string symbol
                required property bool selected
                Layout.fillWidth: true
                SymbolIcon { name: toggleRow.symbol; size: 15; color: BrevantColors.secondaryLabel }
                Text { text: toggleRow.title; color: BrevantColors.label }
                Item { Layout.fillWidth: true }
                Switch {
                    objectName: "sidebar-" + toggleRow.key
                    checked: toggleRow.selected
                    onToggled: pane.setScreenShown(toggleRow.key, checked)
                }
            }
        }
    }

    AppSheet {
        id: editor
        objectName: "sectionEditor"
        width: 360
        padding: 0
        defaultButton: editorDone
        visible: pane.customizing !== ""
        onClosed: pane.customizing = ""
        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            CustomizeSections {
                Layout.fillWidth: true
                page: pane.customizing
            }
            Button {
                id: editorDone
                objectName: "sectionEditorDone"
                Layout.alignment: Qt.AlignRight
                Layout.margins: 16
                Layout.topMargin: 0
                text: "Done"
                onClicked: pane.customizing = ""
            }
        }
    }
}
