#include "services/AskSession.h"

#include "ai/ChatStore.h"
#include "ai/GeminiCancelToken.h"
#include "ai/GeminiCancelled.h"
#include "ai/GradeContext.h"
#include "settings/CourseOverrides.h"

#include <algorithm>

namespace {

const QString connectingText = QStringLiteral("Connecting to Gemini…");

} // namespace

AskSession::AskSession(const Profile &profile, const ChatStore &chats, GeminiAccess &gemini,
                       AccountGeneration accountGeneration, QObject *parent)
    : QObject(parent)
    , m_profile(profile)
    , m_now(profile.nowSource())
    , m_chats(chats)
    , m_gemini(gemini)
    , m_accountGeneration(std::move(accountGeneration))
    , m_phaseStarted(m_now())
{
}

AskSession::~AskSession()
{
    // A running call sees its token gone and stops; its coroutine then finds
    // this object gone and touches nothing.
    delete m_cancel;
}

QString AskSession::questionWithContext(const QString &context, const QString &question)
{
    return context + QStringLiteral("\n\nSTUDENT'S QUESTION:\n") + question;
}

std::optional<QUuid> AskSession::ask(Question question)
{
    if (m_thinking || question.turns.isEmpty())
        return std::nullopt;
    m_chatId = question.temporary ? std::nullopt : question.chatId;
    m_turns = question.turns;
    m_temporary = question.temporary;
    m_askedUnder = m_accountGeneration();
    setThinking(true);
    persist();

    // Earlier turns go as they are, without photos; the summary travels once,
    // with the newest question.
    QList<ChatTurn> apiTurns;
    apiTurns.reserve(m_turns.size());
    for (const ChatTurn &turn : std::as_const(m_turns))
        apiTurns.append({turn.id, turn.role, turn.text, {}});
    ChatTurn &last = apiTurns.last();
    last.role = ChatTurn::Role::user;
    last.text = questionWithContext(
        GradeContext::build(question.data, m_now(), CourseOverrides::all(m_profile.settings())), last.text);

    setStatus(connectingText);
    setPhaseStarted(m_now());
    setPartial(std::nullopt);
    delete m_cancel;
    m_cancel = new GeminiCancelToken(this);
    run(question.key, apiTurns, question.reasoning);
    return m_chatId;
}

void AskSession::cancel()
{
    if (m_thinking && m_cancel)
        m_cancel->cancel();
}

void AskSession::followAccount()
{
    if (m_thinking && accountChanged())
        drop();
}

void AskSession::holdDraft(HeldDraft draft)
{
    m_heldDraft = std::move(draft);
    m_heldUnder = m_accountGeneration();
}

std::optional<AskSession::HeldDraft> AskSession::takeHeldDraft()
{
    std::optional<HeldDraft> held = std::exchange(m_heldDraft, std::nullopt);
    // A question written under another account never turns up under this one.
    if (held && m_accountGeneration() != m_heldUnder)
        return std::nullopt;
    return held;
}

bool AskSession::accountChanged() const
{
    return m_accountGeneration() != m_askedUnder;
}

bool AskSession::chatGone() const
{
    // A chat made here whose writes have not reached the disk is not found
    // there, yet nobody deleted it.
    return !m_temporary && m_chatId && !m_neverWritten.contains(*m_chatId) && !m_chats.load(*m_chatId);
}

void AskSession::drop()
{
    // The call sees its token gone and stops; its coroutine then finds the
    // token gone and touches nothing, even once another question runs.
    delete m_cancel;
    m_chatId.reset();
    m_turns.clear();
    m_temporary = false;
    setPartial(std::nullopt);
    setStatus(QString());
    setThinking(false);
    Q_EMIT answered(Outcome{});
}

QCoro::Task<void> AskSession::run(QString key, QList<ChatTurn> apiTurns, GeminiClient::Reasoning reasoning)
{
    QPointer<AskSession> self(this);
    const QPointer<GeminiCancelToken> token = m_cancel;
    const GeminiClient client = m_gemini.client(key);
    QString text;
    QString model;
    QString errorText;
    // Named, not temporaries inside the co_await: g++ 12 destroys temporaries
    // of a co_await expression twice.
    const GeminiClient::EventHandler onEvent = [self, token](const GeminiClient::StreamEvent &event) {
        if (self && token)
            self->onEvent(event);
    };
    try {
        QCoro::Task<GeminiClient::Answer> call =
            client.generateReporting(GradeContext::systemPrompt, apiTurns, reasoning, {}, onEvent, token);
        const GeminiClient::Answer answer = co_await std::move(call);
        text = answer.text;
        model = answer.model;
        // A broken connection keeps what arrived as the answer and says why it stops short.
        if (answer.cutOff)
            errorText = answer.cutOff->message();
    } catch (const GeminiCancelled &) {
        errorText = QStringLiteral("Cancelled.");
    } catch (const GeminiError &error) {
        errorText = error.message();
    } catch (const std::exception &error) {
        errorText = QString::fromUtf8(error.what());
    }
    // The session is gone, or dropped the question.
    if (!self || !token)
        co_return;
    // A token cancelled while the answer was already complete still reads as cancelled.
    if (token && token->isCancelled() && model.isEmpty())
        errorText = QStringLiteral("Cancelled.");
    if (!model.isEmpty())
        m_turns.append({QUuid::createUuid(), ChatTurn::Role::model, text, {}});
    finish(model, errorText);
}

void AskSession::onEvent(const GeminiClient::StreamEvent &event)
{
    if (!m_thinking)
        return;
    using Kind = GeminiClient::StreamEvent::Kind;
    switch (event.kind) {
    case Kind::connecting:
        setStatus(event.retry ? QStringLiteral("Google is busy, trying ") + event.model + QStringLiteral("…")
                              : connectingText);
        setPhaseStarted(m_now());
        setPartial(std::nullopt);
        break;
    case Kind::thinking:
        setStatus(QStringLiteral("Thinking…"));
        setPhaseStarted(m_now());
        break;
    case Kind::text:
        if (!m_partial) {
            setStatus(QStringLiteral("Writing…"));
            setPhaseStarted(m_now());
        }
        setPartial(event.text);
        break;
    }
}

void AskSession::finish(const QString &usedModel, const QString &errorText)
{
    // Signed out or another account saved, and nobody said so yet: the chat
    // store is the next account's now, and the answer is not theirs.
    // A chat the student deleted or erased while its answer ran stays where they
    // put it: written back, it would be live again (and in Recently Deleted too).
    if (accountChanged() || chatGone()) {
        drop();
        return;
    }
    setPartial(std::nullopt);
    setStatus(QString());
    setThinking(false);
    persist();
    // The lock took the page of this temporary chat while it waited: nothing
    // else keeps the answer for the page built once the lock opens.
    if (m_temporary && m_heldDraft && m_heldDraft->temporary)
        m_heldDraft->turns = m_turns;
    const Outcome outcome{m_chatId, m_turns, usedModel, errorText};
    Q_EMIT answered(outcome);
}

void AskSession::persist()
{
    if (m_temporary || m_turns.isEmpty())
        return;
    std::optional<SavedChat> existing = m_chatId ? m_chats.load(*m_chatId) : std::nullopt;
    // A chat made here that no write could put on disk yet keeps its id: written
    // now, it is one conversation with the one the list shows.
    if (!existing && m_chatId && m_neverWritten.contains(*m_chatId))
        existing = m_neverWritten.value(*m_chatId);
    // A chat whose file went before its question was asked (taken away
    // outside the program) carries on as a new chat.
    if (!existing)
        m_chatId = QUuid::createUuid();

    const QDateTime now = m_now();
    SavedChat chat;
    chat.id = *m_chatId;
    chat.mode = QStringLiteral("grades");
    if (existing) {
        chat.title = existing->title;
        chat.created = existing->created;
    } else {
        const QString first = m_turns.first().text;
        const QList<GradeContext::QuickPrompt> prompts = GradeContext::quickPrompts();
        const auto quick = std::find_if(prompts.begin(), prompts.end(),
                                        [&](const GradeContext::QuickPrompt &p) { return p.prompt == first; });
        chat.title = quick != prompts.end() ? quick->title : ChatStore::title(first);
        chat.created = now;
    }
    chat.updated = now;
    chat.answerMode = false;
    chat.turns = m_turns;
    if (!existing || m_neverWritten.contains(chat.id))
        m_neverWritten.insert(chat.id, chat);
    watch(chat, m_chats.save(chat));
    Q_EMIT saved(chat);
}

void AskSession::watch(const SavedChat &chat, QFuture<bool> written)
{
    const QUuid id = chat.id;
    const quint64 write = ++m_writes;
    m_newestWrite.insert(id, write);
    written.then(this, [this, id, write](bool landed) {
        if (landed)
            m_neverWritten.remove(id);
        // A newer write of the chat is on its way; its outcome decides.
        if (m_newestWrite.value(id) != write)
            return;
        m_newestWrite.remove(id);
        const bool changed = landed ? m_unsaved.remove(id) : !m_unsaved.contains(id);
        if (!landed)
            m_unsaved.insert(id);
        if (changed)
            Q_EMIT unsavedChanged();
    });
}

void AskSession::setThinking(bool thinking)
{
    if (m_thinking == thinking)
        return;
    m_thinking = thinking;
    Q_EMIT thinkingChanged();
}

void AskSession::setStatus(const QString &status)
{
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

void AskSession::setPartial(std::optional<QString> partial)
{
    const bool shownChanged = partial.value_or(QString()) != m_partial.value_or(QString());
    m_partial = std::move(partial);
    if (shownChanged)
        Q_EMIT partialChanged();
}

void AskSession::setPhaseStarted(const QDateTime &moment)
{
    if (m_phaseStarted == moment)
        return;
    m_phaseStarted = moment;
    Q_EMIT phaseStartedChanged();
}
