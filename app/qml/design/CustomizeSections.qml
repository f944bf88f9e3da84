import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The section editor of one page: show or hide each section, move it up or
// down, or reset the page. Every change is written to the settings at once,
// so the page's section stack follows while the editor is open.
Item {
    id: editor
    property string page: ""
    // Says beside the sections when the settings file could not keep a change;
    // the settings window has a line of its own for that.
    property bool saysUnsaved: false

    implicitWidth: 320
    implicitHeight: column.implicitHeight + 32

    SectionLayoutModel {
        id: layout
        page: editor.page
        settings: Settings
    }

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: editor.width - 32
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            Text {
                text: layout.heading
                font.pixelSize: TextStyle.headline
                font.weight: Font.DemiBold
                color: BrevantColors.label
            }
            Item { Layout.fillWidth: true }
            Button {
                text: "Reset"
                font.pixelSize: TextStyle.caption
                padding: 4
                leftPadding: 8
                rightPadding: 8
                onClicked: layout.reset()
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Repeater {
                model: layout.entries

                delegate: RowLayout {
                    id: entry
                    required property string sectionId
                    required property string title
                    required property string symbol
                    required property bool shown
                    required property bool first
                    required property bool last
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    Layout.bottomMargin: 4
                    spacing: 8

                    CheckBox {
                        id: box
                        checked: entry.shown
                        padding: 0
                        // The stored membership flips, whatever the box reports.
                        onToggled: layout.toggle(entry.sectionId)
                    }
                    SymbolIcon {
                        name: entry.symbol
                        size: TextStyle.body + 2
                        color: entry.shown ? BrevantColors.label : BrevantColors.secondaryLabel
                    }
                    Text {
                        Layout.fillWidth: true
                        text: entry.title
                        font.pixelSize: TextStyle.body
                        color: entry.shown ? BrevantColors.label : BrevantColors.secondaryLabel
                        elide: Text.ElideRight
                        TapHandler {
                            onTapped: layout.toggle(entry.sectionId)
                        }
                    }
                    ToolButton {
                        objectName: "moveUp_" + entry.sectionId
                        enabled: !entry.first
                        contentItem: SymbolIcon { name: "chevron.up"; size: 16; color: parent.enabled ? BrevantColors.label : BrevantColors.tertiaryLabel }
                        ToolTip.visible: hovered
                        ToolTip.text: "Move up"
                        onClicked: layout.move(entry.sectionId, -1)
                    }
                    ToolButton {
                        objectName: "moveDown_" + entry.sectionId
                        enabled: !entry.last
                        contentItem: SymbolIcon { name: "chevron.down"; size: 16; color: parent.enabled ? BrevantColors.label : BrevantColors.tertiaryLabel }
                        ToolTip.visible: hovered
                        ToolTip.text: "Move down"
                        onClicked: layout.move(entry.sectionId, 1)
                    }
                }
            }
        }

        // A change shows on the page at once, even when the settings file could not keep it.
        InlineMessage {
            objectName: "sectionsUnsaved"
            Layout.fillWidth: true
            text: editor.saysUnsaved ? layout.unsavedMessage : ""
        }

        Text {
            Layout.fillWidth: true
            text: "Half-width sections sit side by side when they're next to each other."
            font.pixelSize: TextStyle.caption
            color: BrevantColors.secondaryLabel
            wrapMode: Text.WordWrap
        }
    }
}
