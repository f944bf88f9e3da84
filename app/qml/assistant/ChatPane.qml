import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant

// The conversation: header with AI Settings, quick questions, the banners of
// temporary and old homework chats, the messages with the answer streaming
// in, the composer and the footer.
ColumnLayout {
    id: pane
    objectName: "chatPane"
    required property AssistantModel model
    // The height the message list gets; never under 340.
    property real messagesHeight: 340
    spacing: 18

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        RowLayout {
            spacing: 6
            SymbolIcon {
                name: "chart.bar.fill"
                size: TextStyle.callout + 1
                color: BrevantColors.secondaryLabel
            }
            Text {
                text: "Grades and schedule only"
                font.pixelSize: TextStyle.callout
                font.weight: Font.Medium
                color: BrevantColors.secondaryLabel
            }
            HoverHandler { id: headerHover }
            ToolTip.text: "Ask Brevant answers questions about your grades and schedule. It doesn't help with homework."
            ToolTip.visible: headerHover.hovered
            ToolTip.delay: 600
        }
        Item { Layout.fillWidth: true }
        Button {
            id: settingsButton
            objectName: "aiSettingsButton"
            text: "AI Settings"
            icon.name: "gearshape"
            onClicked: pane.model.showSettings = !pane.model.showSettings

            Popover {
                id: popover
                objectName: "aiSettingsPopover"
                trailing: true
                focus: true
                readonly property bool shown: pane.model.showSettings
                onShownChanged: shown ? open() : close()
                onClosed: pane.model.showSettings = false
                padding: Spacing.card
                contentItem: AssistantSettingsPanel {
                    model: pane.model
                }
            }
        }
    }

    RowLayout {
        objectName: "quickQuestions"
        visible: !pane.model.readOnly
        spacing: 8
        Repeater {
            model: pane.model.quickTitles
            delegate: Button {
                required property string modelData
                required property int index
                objectName: "quick-" + modelData
                text: modelData
                enabled: !pane.model.thinking
                onClicked: pane.model.sendQuick(index)
            }
        }
    }

    Rectangle {
        objectName: "temporaryBanner"
        visible: pane.model.temporary
        implicitWidth: temporaryRow.implicitWidth + 20
        implicitHeight: temporaryRow.implicitHeight + 12
        radius: 8
        color: Qt.rgba(orange.r, orange.g, orange.b, 0.12)
        readonly property color orange: BrevantColors.named("orange")
        RowLayout {
            id: temporaryRow
            x: 10
            y: 6
            spacing: 6
            SymbolIcon {
                name: "eye.slash"
                size: TextStyle.callout + 1
                color: BrevantColors.named("orange")
            }
            Text {
                text: "Temporary chat: this conversation won't be saved and disappears when you leave it."
                font.pixelSize: TextStyle.callout
                color: BrevantColors.named("orange")
            }
        }
    }

    Card {
        objectName: "messagesCard"
        Layout.fillWidth: true

        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(340, pane.messagesHeight)
            clip: true
            contentWidth: width
            contentHeight: messages.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            function scrollToEnd() {
                contentY = Math.max(0, contentHeight - height)
            }

            ColumnLayout {
                id: messages
                width: scroller.width - 12
                spacing: 14

                EmptyContent {
                    objectName: "emptyConversation"
                    Layout.fillWidth: true
                    Layout.minimumHeight: 260
                    visible: pane.model.conversationEmpty
                    symbol: "sparkles"
                    title: "Ask about your grades"
                    description: "Try a button above, or ask something like \"What do I need to bring English up to an A?\""
                }
                Repeater {
                    id: turns
                    model: pane.model.messages
                    onCountChanged: Qt.callLater(scroller.scrollToEnd)
                    delegate: MessageBubble {
                        Layout.fillWidth: true
                    }
                }
                MessageBubble {
                    objectName: "streamingAnswer"
                    Layout.fillWidth: true
                    visible: pane.model.partialRichText !== ""
                    fromUser: false
                    richText: pane.model.partialRichText
                    photoText: ""
                }
                RowLayout {
                    objectName: "thinkingRow"
                    visible: pane.model.thinking
                    spacing: 8
                    BusyIndicator {
                        Layout.preferredWidth: 18
                        Layout.preferredHeight: 18
                        running: pane.model.thinking
                    }
                    Text {
                        objectName: "thinkingLine"
                        text: pane.model.thinkingLine
                        font.pixelSize: TextStyle.callout
                        color: BrevantColors.secondaryLabel
                    }
                    Button {
                        objectName: "cancelButton"
                        text: "Cancel"
                        onClicked: pane.model.cancel()
                    }
                }
                RowLayout {
                    objectName: "errorLine"
                    Layout.fillWidth: true
                    visible: pane.model.errorText !== ""
                    spacing: 6
                    SymbolIcon {
                        Layout.alignment: Qt.AlignTop
                        name: "exclamationmark.triangle.fill"
                        size: TextStyle.callout + 1
                        color: BrevantColors.named("red")
                    }
                    Text {
                        Layout.fillWidth: true
                        text: pane.model.errorText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: TextStyle.callout
                        color: BrevantColors.named("red")
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "readOnlyBanner"
        Layout.fillWidth: true
        visible: pane.model.readOnly
        implicitHeight: readOnlyRow.implicitHeight + 16
        radius: 8
        color: Qt.rgba(BrevantColors.secondaryLabel.r, BrevantColors.secondaryLabel.g,
                       BrevantColors.secondaryLabel.b, 0.10)
        RowLayout {
            id: readOnlyRow
            x: 10
            y: 8
            width: parent.width - 20
            spacing: 6
            SymbolIcon {
                name: "lock.fill"
                size: TextStyle.callout + 1
                color: BrevantColors.secondaryLabel
            }
            Text {
                Layout.fillWidth: true
                text: "This is an old Homework Help chat. Ask Brevant now only helps with grades, so it can't be continued."
                wrapMode: Text.Wrap
                font.pixelSize: TextStyle.callout
                color: BrevantColors.secondaryLabel
            }
        }
    }

    RowLayout {
        objectName: "composer"
        Layout.fillWidth: true
        visible: !pane.model.readOnly
        spacing: 8

        // The rounded field: one line that grows to six, then scrolls.
        Rectangle {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignBottom
            Layout.preferredHeight: Math.min(composer.implicitHeight,
                                             6 * fontMetrics.lineSpacing + composer.topPadding + composer.bottomPadding)
            radius: Radius.control
            color: composer.palette.base
            border.width: composer.activeFocus ? 1 : 0.5
            border.color: composer.activeFocus ? BrevantColors.tint : Qt.rgba(0, 0, 0, BrevantColors.dark ? 0.5 : 0.22)
            FontMetrics {
                id: fontMetrics
                font: composer.font
            }
            ScrollView {
                anchors.fill: parent
                TextArea {
                    id: composer
                    objectName: "composerField"
                    placeholderText: "Ask about your grades or schedule…"
                    text: pane.model.draft
                    onTextChanged: pane.model.draft = text
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    font.pixelSize: TextStyle.body
                    color: BrevantColors.label
                    placeholderTextColor: BrevantColors.tertiaryLabel
                    leftPadding: 8
                    rightPadding: 8
                    topPadding: 5
                    bottomPadding: 5
                    background: null
                    // Return asks; Shift+Return starts a new line.
                    Keys.onReturnPressed: (event) => {
                        if (event.modifiers & Qt.ShiftModifier) {
                            event.accepted = false
                            return
                        }
                        pane.model.sendDraft()
                    }
                    Keys.onEnterPressed: (event) => pane.model.sendDraft()
                }
            }
        }
        Button {
            objectName: "sendButton"
            Layout.alignment: Qt.AlignBottom
            text: "Send"
            highlighted: true
            enabled: pane.model.canSend
            onClicked: pane.model.sendDraft()
        }
        Shortcut {
            sequences: ["Ctrl+Return", "Ctrl+Enter"]
            enabled: pane.visible && !pane.model.readOnly
            onActivated: pane.model.sendDraft()
        }
    }

    Text {
        objectName: "assistantFooter"
        Layout.fillWidth: true
        text: pane.model.footer
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: TextStyle.caption
        color: BrevantColors.secondaryLabel
    }
}
