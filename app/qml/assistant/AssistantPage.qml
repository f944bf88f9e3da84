import QtQuick
import QtQuick.Layouts
import Brevant

// Ask Brevant: the example conversation during the demo; without a key the
// setup cards; with one the saved chats beside the conversation.
PageLayout {
    id: page
    objectName: "assistantPage"

    AssistantModel {
        id: assistant
        objectName: "assistantModel"
        store: Store
        navigator: Nav
        settings: Settings
        session: AskSession
        notices: AssistantNotices
        Component.onCompleted: assistant.appear()
    }
    // The privacy lock takes this page away as it closes (the page may still
    // fade out beneath the lock screen): a question being typed comes back,
    // with the keyboard, once it opens.
    Connections {
        target: Lock
        function onLockedChanged() { if (Lock.locked) assistant.holdForLock() }
    }
    Component.onCompleted: if (assistant.draft !== "") chatPane.startTyping()

    DemoChatCard {
        Layout.fillWidth: true
        Layout.maximumWidth: 860
        visible: assistant.face === AssistantModel.Demo
        model: assistant
    }

    AssistantSetup {
        Layout.fillWidth: true
        visible: assistant.face === AssistantModel.Setup
        model: assistant
        // The button that saved the key has gone with the setup: the
        // keyboard goes on to the question, as it would into a new page.
        onKeySaved: chatPane.startTyping()
    }

    RowLayout {
        objectName: "assistantChat"
        Layout.fillWidth: true
        visible: assistant.face === AssistantModel.Chat
        spacing: 16

        ChatColumn {
            Layout.preferredWidth: 230
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignTop
            model: assistant
        }
        ChatPane {
            id: chatPane
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            model: assistant
            // The messages take what the window leaves beside the rest of
            // the pane and the page's margins, inside their card's padding.
            messagesHeight: page.height - 2 * Spacing.page - besideMessages - 2 * Spacing.card
        }
    }

    // Where the messages have no more room to give (their card's least
    // height, in a short window), a banner or a question that grows the
    // composer pushes it past the window's bottom edge: while a question is
    // typed, the page follows the composer down, so the line being typed and
    // Send stay in view.
    function keepComposerInView() {
        if (assistant.face === AssistantModel.Chat && chatPane.typing)
            contentY = Math.max(0, contentHeight - height)
    }
    onContentHeightChanged: keepComposerInView()
    Connections {
        target: chatPane
        function onTypingChanged() { page.keepComposerInView() }
    }

    ConfirmDialog {
        objectName: "deleteChatDialog"
        title: "Delete this chat?"
        shown: assistant.confirmingDelete
        text: assistant.deleteMessage
        destructiveText: "Delete"
        onConfirmed: assistant.confirmDelete()
        onCancelled: assistant.cancelDelete()
    }
    ConfirmDialog {
        objectName: "eraseChatDialog"
        title: "Erase this chat forever?"
        shown: assistant.confirmingErase
        text: assistant.eraseMessage
        destructiveText: "Erase Forever"
        onConfirmed: assistant.confirmErase()
        onCancelled: assistant.cancelErase()
    }
    ConfirmDialog {
        objectName: "deleteAllDialog"
        title: "Delete all chats?"
        shown: assistant.confirmingDeleteAll
        text: assistant.deleteAllMessage
        destructiveText: "Delete All"
        onConfirmed: assistant.confirmDeleteAll()
        onCancelled: assistant.cancelDeleteAll()
    }
}
