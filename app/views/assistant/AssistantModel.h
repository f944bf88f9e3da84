#pragma once

#include "views/ViewModel.h"
#include "views/assistant/ChatMessageList.h"
#include "views/assistant/SavedChatList.h"

#include "ai/ChatTurn.h"
#include "ai/GeminiClient.h"
#include "ai/SavedChat.h"
#include "services/AskSession.h"
#include "services/AssistantNotices.h"
#include "util/InlineMarkdown.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The Ask Brevant page for one visit: which face shows (the demo
// conversation, the key setup, or the saved chats beside the conversation),
// the setup card's key and toggle, the open conversation and its composer,
// the saved-chats column with Recently Deleted, the AI settings popover and
// the three confirmations. Leaving the page discards it; the question being
// answered lives on in the AskSession, which this model follows.
class AssistantModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AskSession *session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(AssistantNotices *notices READ notices WRITE setNotices NOTIFY noticesChanged)

    Q_PROPERTY(Face face READ face NOTIFY faceChanged)
    // Setup card.
    Q_PROPERTY(QString keyDraft READ keyDraft WRITE setKeyDraft NOTIFY keyDraftChanged)
    Q_PROPERTY(bool guardianConfirmed READ guardianConfirmed WRITE setGuardianConfirmed NOTIFY guardianConfirmedChanged)
    Q_PROPERTY(bool canSaveKey READ canSaveKey NOTIFY canSaveKeyChanged)
    Q_PROPERTY(QString keyPageUrl READ keyPageUrl CONSTANT)
    // Conversation.
    Q_PROPERTY(ChatMessageList *messages READ messages CONSTANT)
    Q_PROPERTY(ChatMessageList *demoMessages READ demoMessages CONSTANT)
    Q_PROPERTY(bool conversationEmpty READ conversationEmpty NOTIFY messagesChanged)
    Q_PROPERTY(int turnCount READ turnCount NOTIFY messagesChanged)
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY draftChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY canSendChanged)
    Q_PROPERTY(bool thinking READ thinking NOTIFY thinkingChanged)
    Q_PROPERTY(QString thinkingLine READ thinkingLine NOTIFY thinkingLineChanged)
    Q_PROPERTY(bool streaming READ streaming NOTIFY streamingChanged)
    Q_PROPERTY(QString footer READ footer NOTIFY footerChanged)
    Q_PROPERTY(bool readOnly READ readOnly NOTIFY readOnlyChanged)
    Q_PROPERTY(bool temporary READ temporary NOTIFY temporaryChanged)
    Q_PROPERTY(QStringList quickTitles READ quickTitles CONSTANT)
    // Saved chats.
    Q_PROPERTY(SavedChatList *chats READ chats CONSTANT)
    Q_PROPERTY(SavedChatList *deletedChats READ deletedChats CONSTANT)
    Q_PROPERTY(bool hasChats READ hasChats NOTIFY chatListsChanged)
    Q_PROPERTY(QString deletedHeader READ deletedHeader NOTIFY chatListsChanged)
    Q_PROPERTY(bool showDeleted READ showDeleted WRITE setShowDeleted NOTIFY showDeletedChanged)
    // AI settings popover.
    Q_PROPERTY(bool showSettings READ showSettings WRITE setShowSettings NOTIFY showSettingsChanged)
    Q_PROPERTY(QString modelDraft READ modelDraft WRITE setModelDraft NOTIFY modelDraftChanged)
    Q_PROPERTY(QString defaultModelText READ defaultModelText CONSTANT)
    // Confirmations.
    Q_PROPERTY(bool confirmingDelete READ confirmingDelete NOTIFY dialogsChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY dialogsChanged)
    Q_PROPERTY(bool confirmingErase READ confirmingErase NOTIFY dialogsChanged)
    Q_PROPERTY(QString eraseMessage READ eraseMessage NOTIFY dialogsChanged)
    Q_PROPERTY(bool confirmingDeleteAll READ confirmingDeleteAll NOTIFY dialogsChanged)
    Q_PROPERTY(QString deleteAllMessage READ deleteAllMessage NOTIFY dialogsChanged)

public:
    enum class Face { Demo, Setup, Chat };
    Q_ENUM(Face)

    explicit AssistantModel(QObject *parent = nullptr);
    ~AssistantModel() override;

    AskSession *session() const { return m_session; }
    void setSession(AskSession *session);
    AssistantNotices *notices() const { return m_notices; }
    void setNotices(AssistantNotices *notices);

    Face face() const;
    bool hasKey() const { return m_hasKey; }

    QString keyDraft() const { return m_keyDraft; }
    void setKeyDraft(const QString &text);
    bool guardianConfirmed() const { return m_guardianConfirmed; }
    void setGuardianConfirmed(bool confirmed);
    bool canSaveKey() const;
    QString keyPageUrl() const;

    ChatMessageList *messages() { return &m_messages; }
    ChatMessageList *demoMessages() { return &m_demoMessages; }
    const QList<ChatTurn> &turns() const { return m_turns; }
    bool conversationEmpty() const { return m_turns.isEmpty(); }
    int turnCount() const { return int(m_turns.size()); }
    QString draft() const { return m_draft; }
    void setDraft(const QString &text);
    bool canSend() const;
    bool thinking() const;
    // "<status> <seconds>s", redrawn every second while thinking.
    QString thinkingLine() const;
    // The answer being written shows as rows after the turns.
    bool streaming() const { return !m_stream.blocks().isEmpty(); }
    // The streamed answer's blocks: InlineMarkdown::toBlocks of what has come so far.
    QStringList streamedBlocks() const { return m_stream.blocks(); }
    QString footer() const;
    std::optional<QString> usedModel() const { return m_usedModel; }
    bool readOnly() const { return m_readOnly; }
    bool temporary() const { return m_temporary; }
    std::optional<QUuid> currentId() const { return m_currentId; }
    QStringList quickTitles() const;

    SavedChatList *chats() { return &m_chatRows; }
    SavedChatList *deletedChats() { return &m_deletedRows; }
    const QList<SavedChat> &chatList() const { return m_chats; }
    const QList<SavedChat> &deletedList() const { return m_deleted; }
    bool hasChats() const { return !m_chats.isEmpty(); }
    QString deletedHeader() const;
    bool showDeleted() const { return m_showDeleted; }
    void setShowDeleted(bool shown);

    bool showSettings() const { return m_showSettings; }
    void setShowSettings(bool shown);
    QString modelDraft() const { return m_modelDraft; }
    void setModelDraft(const QString &text);
    QString defaultModelText() const;

    bool confirmingDelete() const { return m_chatToDelete.has_value(); }
    QString deleteMessage() const;
    bool confirmingErase() const { return m_chatToErase.has_value(); }
    QString eraseMessage() const;
    bool confirmingDeleteAll() const { return m_confirmingDeleteAll; }
    QString deleteAllMessage() const;

    // The page is shown: loads both lists and opens the newest chat, once per
    // visit and never during the demo. A question still being answered from an
    // earlier visit is shown instead.
    Q_INVOKABLE void appear();
    // The privacy lock takes the page away: a question being typed waits in
    // the session, with its chat, for the page built once the lock opens; so
    // does a temporary chat's conversation, in memory only.
    Q_INVOKABLE void holdForLock();
    Q_INVOKABLE void saveKey();
    // The composer's question, with the reasoning of the setting.
    Q_INVOKABLE void sendDraft();
    // The quick question at `index`, answered quickly.
    Q_INVOKABLE void sendQuick(int index);
    void send(const QString &text, GeminiClient::Reasoning reasoning);
    Q_INVOKABLE void cancel();

    Q_INVOKABLE void open(const QString &chatId);
    Q_INVOKABLE void startNewChat(bool temporary);
    Q_INVOKABLE void askDelete(const QString &chatId);
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();
    Q_INVOKABLE void restore(const QString &chatId);
    Q_INVOKABLE void askErase(const QString &chatId);
    Q_INVOKABLE void confirmErase();
    Q_INVOKABLE void cancelErase();
    Q_INVOKABLE void askDeleteAll();
    Q_INVOKABLE void confirmDeleteAll();
    Q_INVOKABLE void cancelDeleteAll();

    Q_INVOKABLE void saveModel();
    Q_INVOKABLE void removeKey();
    bool canRemoveKey() const { return !thinking(); }

    // What the error line adds while the open chat's newest write did not reach the disk.
    static const QString unsavedChatMessage;

Q_SIGNALS:
    void sessionChanged();
    void noticesChanged();
    void faceChanged();
    void keyDraftChanged();
    void guardianConfirmedChanged();
    void canSaveKeyChanged();
    void messagesChanged();
    void draftChanged();
    void canSendChanged();
    void thinkingChanged();
    void thinkingLineChanged();
    void streamingChanged();
    void footerChanged();
    void readOnlyChanged();
    void temporaryChanged();
    void chatListsChanged();
    void showDeletedChanged();
    void showSettingsChanged();
    void modelDraftChanged();
    void dialogsChanged();

protected:
    void refresh() override;

private:
    GeminiAccess *gemini() const;
    // The store's saved chats; none before the store arrives.
    const ChatStore *savedChats() const;
    // How long Recently Deleted keeps a chat, as the dialogs say it.
    QString retentionDescription() const;
    void setHasKey(bool hasKey);
    void setTurns(const QList<ChatTurn> &turns);
    void setUsedModel(std::optional<QString> model);
    void setReadOnly(bool readOnly);
    void setTemporary(bool temporary);
    void setCurrentId(std::optional<QUuid> id);
    // The page's last failure, which the error line shows with the open chat's unsaved state.
    void setFailure(const QString &text);
    void showErrors();
    void setChats(const QList<SavedChat> &chats);
    void setDeleted(const QList<SavedChat> &deleted);
    // The deleted rows' days left, in the retention stored now.
    void updateDeletedRows();
    void reloadChats();
    // Brings the streamed rows up to the session's partial answer; at most once
    // a frame, so a burst of events costs one conversion.
    void showPartial();
    // Redraws the chats' relative times when the first of them changes.
    void scheduleTimes();
    void reloadDeleted();
    void updateChatRows();
    void onSessionSaved(const SavedChat &saved);
    void onAnswered(const AskSession::Outcome &outcome);
    void onChatsChanged();
    void onKeyChanged();
    // Another account was saved: its chats replace the lists.
    void followAccount();
    std::optional<SavedChat> findChat(const QList<SavedChat> &list, const QString &id) const;

    QPointer<AskSession> m_session;
    QPointer<AssistantNotices> m_notices;
    QMetaObject::Connection m_demoConnection;
    QMetaObject::Connection m_accountConnection;
    QMetaObject::Connection m_retentionConnection;
    QTimer m_ticker;
    QTimer m_partialTimer;
    QTimer m_timesTimer;
    InlineMarkdown::Stream m_stream;

    // A key not saved, an answer that failed or a chat not moved; empty when the last action went well.
    QString m_failure;
    bool m_hasKey = false;
    QString m_keyDraft;
    bool m_guardianConfirmed = false;
    QList<ChatTurn> m_turns;
    QString m_draft;
    bool m_showSettings = false;
    QString m_modelDraft;
    std::optional<QString> m_usedModel;
    bool m_readOnly = false;
    QList<SavedChat> m_chats;
    std::optional<QUuid> m_currentId;
    bool m_temporary = false;
    bool m_loaded = false;
    std::optional<SavedChat> m_chatToDelete;
    QList<SavedChat> m_deleted;
    bool m_showDeleted = false;
    std::optional<SavedChat> m_chatToErase;
    bool m_confirmingDeleteAll = false;
    // This visit sent (or took over) the question the session is answering.
    bool m_following = false;
    bool m_appeared = false;

    ChatMessageList m_messages;
    ChatMessageList m_demoMessages;
    SavedChatList m_chatRows;
    SavedChatList m_deletedRows;
};
