#pragma once

#include "ai/ChatTurn.h"
#include "ai/GeminiClient.h"
#include "ai/SavedChat.h"
#include "models/Models.h"
#include "services/GeminiAccess.h"
#include "settings/Profile.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class ChatStore;
class GeminiCancelToken;
class Profile;

// The question the assistant is answering, kept outside the Ask Brevant page so
// that leaving the page neither stops the answer nor loses it: the session
// runs the Gemini call, owns the progress the page shows (`thinking`, the
// status line, the partial answer, the start of the current phase) and the
// Cancel button's token, and writes the chat when the question is sent and
// again when its answer or failure arrives, keeping which chats the disk could
// not take. One question at a time.
class AskSession : public QObject
{
    Q_OBJECT
    // QML reaches the one object as the singleton AskSession.
    QML_ANONYMOUS
    Q_PROPERTY(bool thinking READ thinking NOTIFY thinkingChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString partial READ partial NOTIFY partialChanged)
    Q_PROPERTY(QDateTime phaseStarted READ phaseStarted NOTIFY phaseStartedChanged)

public:
    // One question to answer.
    struct Question {
        // The open saved chat; none for a chat not saved yet.
        std::optional<QUuid> chatId;
        // The conversation with the new question as its last (user) turn.
        QList<ChatTurn> turns;
        QString key;
        GeminiClient::Reasoning reasoning = GeminiClient::Reasoning::careful;
        // The grades the summary is built from.
        AppData data;
        // A temporary chat is never written.
        bool temporary = false;
    };

    // How a question ended.
    struct Outcome {
        // The chat as saved; none for a temporary chat.
        std::optional<QUuid> chatId;
        // The conversation: the question last, then the answer when there is one.
        QList<ChatTurn> turns;
        // The model that answered; empty when no answer came.
        QString usedModel;
        // "Cancelled.", the failure's text, or the text of the break that cut
        // the answer short; empty for a whole answer.
        QString errorText;
    };

    // Which account is signed in: a number that moves on with each sign-out and
    // each other account saved (the store's accountGeneration()).
    using AccountGeneration = std::function<quint64()>;

    // `profile` is the student's: its clock times the phases and stamps the chats,
    // and its course overrides enter the grade summary. The chats are saved in
    // `chats`, which always means the account signed in now; `accountGeneration`
    // tells when that is no longer the account a question was asked under.
    // `gemini` holds the student's key and model. All must outlive the session.
    AskSession(const Profile &profile, const ChatStore &chats, GeminiAccess &gemini,
               AccountGeneration accountGeneration, QObject *parent = nullptr);
    ~AskSession() override;

    GeminiAccess &gemini() const { return m_gemini; }

    bool thinking() const { return m_thinking; }
    // The progress text while thinking; empty otherwise.
    QString status() const { return m_status; }
    // The answer received so far while it streams; empty otherwise.
    QString partial() const { return m_partial.value_or(QString()); }
    QDateTime phaseStarted() const { return m_phaseStarted; }

    // The chat being answered, while thinking.
    std::optional<QUuid> chatId() const { return m_chatId; }
    QList<ChatTurn> turns() const { return m_turns; }
    bool temporary() const { return m_temporary; }
    // Whether the newest write of that chat did not reach the disk: what the page
    // shows of it is gone once the program quits, unless a later write lands. Known
    // once the writer's thread is done with the write.
    bool unsaved(const QUuid &chat) const { return m_unsaved.contains(chat); }

    // Saves the question (unless the chat is temporary) and starts answering
    // it; returns the chat's id (none for a temporary chat). Refused (nothing
    // happens, nothing is returned) while another question runs or when the
    // question holds no turn.
    std::optional<QUuid> ask(Question question);
    // Stops the running answer; it ends as "Cancelled.". Nothing runs: no effect.
    Q_INVOKABLE void cancel();
    // The account changed: a question asked under the one before is dropped at
    // once (see `answered`). Otherwise no effect.
    void followAccount();

    // The composer's text when the privacy lock took the Ask page away, with
    // the chat it was being written in (none for a new or temporary one).
    struct HeldDraft {
        std::optional<QUuid> chatId;
        bool temporary = false;
        QString text;
        // A temporary chat's conversation, which no file holds; an answer to
        // it that arrives while the lock is closed joins it.
        QList<ChatTurn> turns;
    };
    // Kept in memory for the page built once the lock opens; one at a time.
    void holdDraft(HeldDraft draft);
    // The held draft, once; none when another account has come in since.
    std::optional<HeldDraft> takeHeldDraft();

    // The text of the user turn actually sent for `question`: the grade
    // summary, a blank line, the heading and the question.
    static QString questionWithContext(const QString &context, const QString &question);

Q_SIGNALS:
    void thinkingChanged();
    void statusChanged();
    void partialChanged();
    void phaseStartedChanged();
    // The chat was written (the question, or its answer or failure); `chat` is
    // what its file now holds.
    void saved(const SavedChat &chat);
    // The question ended; `thinking` is already false. A question whose account
    // changed before it ended is dropped: its call stops, nothing more of it is
    // written (the question stays saved with the account it was asked under),
    // and it ends with an outcome that holds no chat and no turns. So is the
    // answer to a chat deleted or erased meanwhile: the chat stays as it was
    // deleted, in Recently Deleted or nowhere, and never comes back live.
    void answered(const AskSession::Outcome &outcome);
    // A chat's newest write turned out not to have reached the disk, or a later one did.
    void unsavedChanged();

private:
    QCoro::Task<void> run(QString key, QList<ChatTurn> apiTurns, GeminiClient::Reasoning reasoning);
    void onEvent(const GeminiClient::StreamEvent &event);
    void finish(const QString &usedModel, const QString &errorText);
    // Writes the chat being answered unless it is temporary.
    void persist();
    // Takes the outcome of a write of `chat`.
    void watch(const SavedChat &chat, QFuture<bool> written);
    bool accountChanged() const;
    // The chat being answered was deleted or erased since its question was saved.
    bool chatGone() const;
    // Ends the question without writing or showing anything of it.
    void drop();

    void setThinking(bool thinking);
    void setStatus(const QString &status);
    void setPartial(std::optional<QString> partial);
    void setPhaseStarted(const QDateTime &moment);

    const Profile &m_profile;
    Profile::NowSource m_now;
    const ChatStore &m_chats;
    GeminiAccess &m_gemini;
    AccountGeneration m_accountGeneration;
    // The account generation the running question was asked under.
    quint64 m_askedUnder = 0;
    bool m_thinking = false;
    QString m_status;
    std::optional<QString> m_partial;
    QDateTime m_phaseStarted;
    QPointer<GeminiCancelToken> m_cancel;

    std::optional<QUuid> m_chatId;
    QList<ChatTurn> m_turns;
    bool m_temporary = false;
    std::optional<HeldDraft> m_heldDraft;
    // The account the held draft was written under.
    quint64 m_heldUnder = 0;

    // The chats whose newest write did not reach the disk.
    QSet<QUuid> m_unsaved;
    // The chats made here that no write has put on disk yet, as last handed to the
    // writer: not found there, yet not deleted either.
    QHash<QUuid, SavedChat> m_neverWritten;
    // Each chat's newest write, by number: only its outcome counts, as it holds every change before it.
    QHash<QUuid, quint64> m_newestWrite;
    quint64 m_writes = 0;
};
