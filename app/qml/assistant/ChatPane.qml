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
    // The height the pane takes besides its messages card: the header, the
    // quick questions, a banner, the composer as tall as it has grown and the
    // footer (one line or two, by the width), with the gaps between them.
    // Read from the parts' own heights, which do not follow the card: the
    // heights the column gives them change while it lays out, and a change
    // then would make it lay out again.
    readonly property real besideMessages: {
        let taken = 0
        let shown = 0
        for (let i = 0; i < children.length; ++i) {
            const part = children[i]
            if (!part.visible)
                continue
            ++shown
            if (part !== messagesCard)
                taken += part.implicitHeight
        }
        return taken + spacing * Math.max(0, shown - 1)
    }
    // Whether a question is being typed in the composer.
    readonly property bool typing: composer.activeFocus
    spacing: 18

    // Puts the keyboard in the composer, where a question is typed.
    function startTyping() {
        if (composer.visible)
            composer.forceActiveFocus()
    }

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
            onClicked: popover.toggle()

            Popover {
                id: popover
                objectName: "aiSettingsPopover"
                trailing: true
                focus: true
                readonly property bool shown: pane.model.showSettings
                onShownChanged: shown ? open() : close()
                onAboutToShow: pane.model.showSettings = true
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

    // As wide as its line, and wrapped where the pane is narrower: held at
    // its line's width, it would widen the pane past the window's edge.
    Rectangle {
        objectName: "temporaryBanner"
        visible: pane.model.temporary
        Layout.fillWidth: true
        Layout.maximumWidth: temporaryRow.implicitWidth + 20
        implicitHeight: temporaryRow.implicitHeight + 12
        radius: 8
        color: Qt.rgba(orange.r, orange.g, orange.b, 0.12)
        readonly property color orange: BrevantColors.tints[Tint.Orange]
        RowLayout {
            id: temporaryRow
            x: 10
            y: 6
            width: parent.width - 20
            spacing: 6
            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                name: "eye.slash"
                size: TextStyle.callout + 1
                color: BrevantColors.tints[Tint.Orange]
            }
            Text {
                Layout.fillWidth: true
                text: "Temporary chat: this conversation won't be saved and disappears when you leave it."
                wrapMode: Text.Wrap
                font.pixelSize: TextStyle.callout
                color: BrevantColors.tints[Tint.Orange]
            }
        }
    }

    Card {
        id: messagesCard
        objectName: "messagesCard"
        Layout.fillWidth: true

        // Only the blocks of messages near the viewport exist, so a long chat
        // or a very long answer costs only what is on screen.
        ListView {
            id: conversation
            objectName: "conversation"
            // No highlight is drawn: the default one would glide after the current
            // row, costing the window a frame per step.
            highlightFollowsCurrentItem: false
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(340, pane.messagesHeight)
            clip: true
            spacing: 0
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            model: pane.model.messages

            // Each change in the number of turns brings the newest into view: a
            // question together with the progress row under it, an answer from
            // its top when it is taller than the card. The streamed answer does
            // not move the card.
            readonly property int turnCount: pane.model.turnCount
            onTurnCountChanged: {
                if (visible)
                    Qt.callLater(conversation.showLatest)
                else
                    placeWhenShown = true
            }
            // A key saved on the setup card opens the newest chat while the list
            // is still hidden, before it has its size: placed then, it would stop
            // short of the last message once the rows wrap to the real width.
            property bool placeWhenShown: false
            onVisibleChanged: {
                if (visible && placeWhenShown) {
                    placeWhenShown = false
                    Qt.callLater(conversation.showLatest)
                }
            }
            // A failed or cut-off answer says why under the last message; that
            // line comes into view as an answer does.
            readonly property string errorText: pane.model.errorMessage
            onErrorTextChanged: {
                if (errorText !== "")
                    Qt.callLater(conversation.showLatest)
            }

            // Positions the view at the newest turn at once, with the progress
            // row or the error line under it. While an answer streams (the page
            // was opened again meanwhile) the newest turn is its question, shown
            // from its top with the answer so far under it, as the card showed
            // it before: the streamed text alone would leave the student in the
            // middle of an answer to a question out of sight.
            function placeLatest() {
                const last = conversation.count - 1
                conversation.positionViewAtEnd()
                if (last < 0 || (pane.model.thinking && !pane.model.streaming))
                    return
                const first = pane.model.thinking ? pane.model.messages.firstRowOfLastTurn()
                                                  : pane.model.messages.firstRowOfLastMessage()
                const top = conversation.itemAtIndex(first)
                if (!top || top.y < conversation.contentY)
                    conversation.positionViewAtIndex(first, ListView.Beginning)
            }

            // The same with the motion. The rows between are mostly not made yet,
            // so a long way is jumped but for the last screenful, and the end
            // is placed again once the motion stops, in case a row came out
            // taller than the list guessed.
            function showLatest() {
                conversation.forceLayout()
                const from = conversation.contentY
                conversation.placeLatest()
                const to = conversation.contentY
                scrolling.stop()
                if (Math.abs(to - from) < 1)
                    return
                const start = Math.abs(to - from) > conversation.height
                            ? to - Math.sign(to - from) * conversation.height : from
                conversation.contentY = start
                scrolling.from = start
                scrolling.to = to
                scrolling.start()
            }

            NumberAnimation {
                id: scrolling
                objectName: "conversationScroll"
                target: conversation
                property: "contentY"
                duration: Motion.standard
                easing: Motion.standardEasing
                onFinished: conversation.placeLatest()
            }

            header: Item {
                width: conversation.width - 12
                height: pane.model.conversationEmpty ? Math.max(260, empty.implicitHeight) : 0
                EmptyContent {
                    id: empty
                    objectName: "emptyConversation"
                    anchors.fill: parent
                    visible: pane.model.conversationEmpty
                    symbol: "sparkles"
                    title: "Ask about your grades"
                    description: "Try a button above, or ask something like \"What do I need to bring English up to an A?\""
                }
            }

            delegate: MessageBubble {
                required property int index
                width: conversation.width - 12
                gap: first && index > 0 ? 14 : 0
            }

            // The progress row and the error line after the messages. Their
            // heights are plain bindings, so a scroll right after a question
            // already counts the progress row.
            footer: Item {
                width: conversation.width - 12
                height: (thinkingRow.visible ? 14 + thinkingRow.height : 0)
                        + (errorLine.visible ? 14 + errorLine.height : 0)

                Row {
                    id: thinkingRow
                    objectName: "thinkingRow"
                    y: 14
                    visible: pane.model.thinking
                    spacing: 8
                    BusyIndicator {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 18
                        height: 18
                        running: pane.model.thinking
                    }
                    Text {
                        objectName: "thinkingLine"
                        anchors.verticalCenter: parent.verticalCenter
                        text: pane.model.thinkingLine
                        font.pixelSize: TextStyle.callout
                        color: BrevantColors.secondaryLabel
                    }
                    Button {
                        objectName: "cancelButton"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Cancel"
                        // The button goes with the answer it stops: the keyboard
                        // would stay on it, hidden, and take what is typed next.
                        onClicked: {
                            pane.model.cancel()
                            pane.startTyping()
                        }
                    }
                }
                InlineMessage {
                    id: errorLine
                    objectName: "errorLine"
                    y: (thinkingRow.visible ? 14 + thinkingRow.height : 0) + 14
                    width: parent.width
                    text: pane.model.errorMessage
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
                // The text wraps: nothing scrolls sideways.
                ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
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
