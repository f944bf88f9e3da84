#include "views/assistant/AssistantModel.h"

#include "ai/ChatStore.h"
#include "ai/DemoChat.h"
#include "ai/GeminiError.h"
#include "ai/GeminiSettings.h"
#include "ai/GradeContext.h"
#include "data/Credentials.h"
#include "util/Blanks.h"
#include "util/RelativeTime.h"

#include <algorithm>

namespace {

const QString footerText = QStringLiteral(
    "AI answers can be wrong. GPA numbers come from Brevant's own calculator; check anything important in Genesis. "
    "Ask Brevant only talks about grades and schedules.");

QString quoted(const QString &title)
{
    return QLatin1Char('"') + title + QLatin1Char('"');
}

} // namespace

AssistantModel::AssistantModel(QObject *parent)
    : ViewModel(parent)
{
    m_ticker.setInterval(1000);
    connect(&m_ticker, &QTimer::timeout, this, &AssistantModel::thinkingLineChanged);
    m_partialTimer.setSingleShot(true);
    m_partialTimer.setInterval(16);
    connect(&m_partialTimer, &QTimer::timeout, this, &AssistantModel::showPartial);
    m_timesTimer.setSingleShot(true);
    connect(&m_timesTimer, &QTimer::timeout, this, &AssistantModel::updateChatRows);
    connect(this, &AssistantModel::storeChanged, this, [this] {
        disconnect(m_demoConnection);
        disconnect(m_accountConnection);
        if (BrevantStore *s = store()) {
            // The settings window signs another account in while this page stays open.
            m_accountConnection = connect(s, &BrevantStore::anotherAccountSaved, this, &AssistantModel::followAccount);
            m_demoConnection = connect(s, &BrevantStore::isDemoChanged, this, [this] {
                // The store swaps the data before it says the demo started.
                refresh();
                Q_EMIT faceChanged();
                if (m_appeared)
                    appear();
            });
        }
        Q_EMIT faceChanged();
    });
    // The settings window changes how long deleted chats are kept while the
    // page lists them; the rows count their days left anew, erasing nothing.
    connect(this, &ViewModel::settingsChanged, this, [this] {
        disconnect(m_retentionConnection);
        if (Settings *s = settings())
            m_retentionConnection =
                connect(s, &Settings::recentlyDeletedDaysChanged, this, &AssistantModel::updateDeletedRows);
    });
}

AssistantModel::~AssistantModel() = default;

// ---- wiring

void AssistantModel::setSession(AskSession *session)
{
    if (m_session == session)
        return;
    if (m_session) {
        disconnect(m_session, nullptr, this, nullptr);
        disconnect(&m_session->gemini(), nullptr, this, nullptr);
    }
    m_session = session;
    if (m_session) {
        // The stored model changes under the page too: the reset of every
        // setting in the settings window removes it.
        connect(&m_session->gemini(), &GeminiAccess::changed, this, [this] {
            setModelDraft(gemini()->model());
            Q_EMIT footerChanged();
        });
        connect(m_session, &AskSession::thinkingChanged, this, [this] {
            if (thinking())
                m_ticker.start();
            else
                m_ticker.stop();
            Q_EMIT thinkingChanged();
            Q_EMIT canSendChanged();
            Q_EMIT thinkingLineChanged();
        });
        connect(m_session, &AskSession::statusChanged, this, &AssistantModel::thinkingLineChanged);
        connect(m_session, &AskSession::phaseStartedChanged, this, &AssistantModel::thinkingLineChanged);
        connect(m_session, &AskSession::partialChanged, this, [this] {
            if (!m_partialTimer.isActive())
                m_partialTimer.start();
        });
        connect(m_session, &AskSession::saved, this, &AssistantModel::onSessionSaved);
        connect(m_session, &AskSession::answered, this, &AssistantModel::onAnswered);
        connect(m_session, &AskSession::unsavedChanged, this, &AssistantModel::showErrors);
        if (thinking())
            m_ticker.start();
    }
    setHasKey(m_session && m_session->gemini().hasKey());
    if (m_session)
        setModelDraft(m_session->gemini().model());
    showErrors();
    Q_EMIT sessionChanged();
    Q_EMIT thinkingChanged();
    Q_EMIT canSendChanged();
    Q_EMIT thinkingLineChanged();
    showPartial();
}

void AssistantModel::setNotices(AssistantNotices *notices)
{
    if (m_notices == notices)
        return;
    if (m_notices)
        disconnect(m_notices, nullptr, this, nullptr);
    m_notices = notices;
    if (m_notices) {
        connect(m_notices, &AssistantNotices::chatsChanged, this, &AssistantModel::onChatsChanged);
        connect(m_notices, &AssistantNotices::keyChanged, this, &AssistantModel::onKeyChanged);
    }
    Q_EMIT noticesChanged();
}

GeminiAccess *AssistantModel::gemini() const
{
    return m_session ? &m_session->gemini() : nullptr;
}

void AssistantModel::refresh()
{
    // The example conversation follows the grades on screen.
    if (store() && store()->isDemo())
        m_demoMessages.setTurns(DemoChat::turns(store()->data(), now()));
    else
        m_demoMessages.setTurns({});
}

// ---- face and setup

AssistantModel::Face AssistantModel::face() const
{
    if (store() && store()->isDemo())
        return Face::Demo;
    return m_hasKey ? Face::Chat : Face::Setup;
}

void AssistantModel::setHasKey(bool hasKey)
{
    if (assign(m_hasKey, hasKey, &AssistantModel::faceChanged) && hasKey && m_appeared)
        appear();
}

void AssistantModel::setKeyDraft(const QString &text)
{
    if (assign(m_keyDraft, text, &AssistantModel::keyDraftChanged))
        Q_EMIT canSaveKeyChanged();
}

void AssistantModel::setGuardianConfirmed(bool confirmed)
{
    if (assign(m_guardianConfirmed, confirmed, &AssistantModel::guardianConfirmedChanged))
        Q_EMIT canSaveKeyChanged();
}

bool AssistantModel::canSaveKey() const
{
    return m_guardianConfirmed && !Blanks::trimmed(m_keyDraft).isEmpty();
}

QString AssistantModel::keyPageUrl() const
{
    return GeminiSettings::keyURL().toString();
}

void AssistantModel::saveKey()
{
    if (!gemini())
        return;
    try {
        gemini()->saveKey(m_keyDraft);
    } catch (const GeminiError &error) {
        setFailure(error.message());
        return;
    } catch (const Credentials::CredentialError &error) {
        setFailure(error.message());
        return;
    }
    // The setup card's failure would otherwise greet the student in the chat pane.
    setFailure(QString());
    setKeyDraft(QString());
    setHasKey(true);
}

// ---- conversation

void AssistantModel::setDraft(const QString &text)
{
    if (assign(m_draft, text, &AssistantModel::draftChanged))
        Q_EMIT canSendChanged();
}

bool AssistantModel::canSend() const
{
    return !thinking() && !Blanks::trimmed(m_draft).isEmpty();
}

bool AssistantModel::thinking() const
{
    return m_session && m_session->thinking();
}

QString AssistantModel::thinkingLine() const
{
    if (!thinking())
        return {};
    const QString status = m_session->status().isEmpty() ? QStringLiteral("Thinking…") : m_session->status();
    const qint64 seconds = std::max<qint64>(0, m_session->phaseStarted().msecsTo(now()) / 1000);
    return status + QLatin1Char(' ') + QString::number(seconds) + QLatin1Char('s');
}

void AssistantModel::showPartial()
{
    m_partialTimer.stop();
    const bool before = streaming();
    const QString partial = m_session && m_following ? m_session->partial() : QString();
    if (partial.isEmpty()) {
        m_stream.clear();
        m_messages.setStreamed({});
    } else {
        m_stream.update(partial);
        m_messages.setStreamed(m_stream.blocks(), m_stream.unchangedBlocks());
    }
    if (streaming() != before)
        Q_EMIT streamingChanged();
}

QString AssistantModel::footer() const
{
    if (!m_usedModel || !gemini())
        return footerText;
    const QString current = gemini()->model();
    if (*m_usedModel == current)
        return footerText;
    return footerText + QStringLiteral(" Last answer used ") + *m_usedModel + QStringLiteral(" because ") + current
        + QStringLiteral(" was busy.");
}

QStringList AssistantModel::quickTitles() const
{
    QStringList titles;
    for (const GradeContext::QuickPrompt &prompt : GradeContext::quickPrompts())
        titles.append(prompt.title);
    return titles;
}

void AssistantModel::sendDraft()
{
    const bool quick = settings() && settings()->aiReasoning() == Settings::AiReasoning::Quick;
    send(m_draft, quick ? GeminiClient::Reasoning::quick : GeminiClient::Reasoning::careful);
}

void AssistantModel::sendQuick(int index)
{
    const QList<GradeContext::QuickPrompt> prompts = GradeContext::quickPrompts();
    if (index < 0 || index >= prompts.size())
        return;
    send(prompts[index].prompt, GeminiClient::Reasoning::quick);
}

void AssistantModel::send(const QString &text, GeminiClient::Reasoning reasoning)
{
    const QString question = text.trimmed();
    if (question.isEmpty() || thinking() || m_readOnly || !m_session || !store())
        return;
    const std::optional<QString> key = m_session->gemini().key();
    if (!key) {
        setHasKey(false);
        return;
    }
    setDraft(QString());
    setFailure(QString());
    QList<ChatTurn> turns = m_turns;
    turns.append({QUuid::createUuid(), ChatTurn::Role::user, question, {}});
    setTurns(turns);

    AskSession::Question ask;
    ask.chatId = m_currentId;
    ask.turns = turns;
    ask.key = *key;
    ask.reasoning = reasoning;
    ask.data = store()->data();
    ask.temporary = m_temporary;
    m_following = true;
    const std::optional<QUuid> id = m_session->ask(ask);
    if (!m_temporary)
        setCurrentId(id);
}

void AssistantModel::cancel()
{
    if (m_session && m_following)
        m_session->cancel();
}

void AssistantModel::onSessionSaved(const SavedChat &saved)
{
    if (m_following && !m_temporary)
        setCurrentId(saved.id);
    if (!m_loaded) {
        reloadChats();
        return;
    }
    // The list as a reload would read it, without rereading every chat: the saved
    // chat takes its row's place, latest `updated` first.
    QList<SavedChat> chats = m_chats;
    chats.removeIf([&](const SavedChat &chat) { return chat.id == saved.id; });
    const auto later = [](const SavedChat &chat, const QDateTime &updated) { return chat.updated > updated; };
    chats.insert(std::lower_bound(chats.begin(), chats.end(), saved.updated, later), saved);
    setChats(chats);
}

void AssistantModel::onAnswered(const AskSession::Outcome &outcome)
{
    if (!m_following)
        return;
    m_following = false;
    // The answer's rows take the places of its streamed ones, so the blocks on screen stay.
    m_partialTimer.stop();
    const bool wasStreaming = streaming();
    m_stream.clear();
    setTurns(outcome.turns);
    if (wasStreaming)
        Q_EMIT streamingChanged();
    if (!m_temporary)
        setCurrentId(outcome.chatId);
    if (!outcome.usedModel.isEmpty())
        setUsedModel(outcome.usedModel);
    // The question was dropped (its chat deleted while it ran, or another
    // account in): the pane is a new chat, as the delete would have left it,
    // but what is being typed stays.
    else if (outcome.turns.isEmpty())
        setUsedModel(std::nullopt);
    setFailure(outcome.errorText);
}

// ---- chats

void AssistantModel::appear()
{
    m_appeared = true;
    if (m_loaded || !store() || store()->isDemo() || !m_session)
        return;
    m_loaded = true;
    reloadChats();
    reloadDeleted();
    const std::optional<AskSession::HeldDraft> held = m_session->takeHeldDraft();
    if (m_session->thinking()) {
        // The question asked on an earlier visit is still being answered: show it.
        m_following = true;
        setTemporary(m_session->temporary());
        setReadOnly(false);
        setTurns(m_session->turns());
        setCurrentId(m_session->chatId());
        showPartial();
    } else if (held && held->chatId && findChat(m_chats, held->chatId->toString(QUuid::WithoutBraces))) {
        open(held->chatId->toString(QUuid::WithoutBraces));
    } else if (held && !held->chatId) {
        // The question was being typed into a new chat: it goes on in one,
        // and a temporary chat goes on with what was said in it.
        startNewChat(held->temporary);
        if (held->temporary)
            setTurns(held->turns);
    } else if (!m_chats.isEmpty()) {
        open(m_chats.first().id.toString(QUuid::WithoutBraces));
    }
    if (held)
        setDraft(held->text);
}

void AssistantModel::holdForLock()
{
    // A temporary chat is never saved: its turns live only here.
    const bool conversation = m_temporary && !m_turns.isEmpty();
    if (!m_session || (m_draft.isEmpty() && !conversation) || (store() && store()->isDemo()))
        return;
    m_session->holdDraft({m_temporary ? std::nullopt : m_currentId, m_temporary, m_draft,
                          m_temporary ? m_turns : QList<ChatTurn>()});
}

std::optional<SavedChat> AssistantModel::findChat(const QList<SavedChat> &list, const QString &id) const
{
    const QUuid uuid(id);
    const auto found = std::find_if(list.begin(), list.end(), [&](const SavedChat &chat) { return chat.id == uuid; });
    if (found == list.end())
        return std::nullopt;
    return *found;
}

void AssistantModel::open(const QString &chatId)
{
    if (thinking())
        return;
    const std::optional<SavedChat> chat = findChat(m_chats, chatId);
    if (!chat)
        return;
    setFailure(QString());
    showPartial();
    setUsedModel(std::nullopt);
    setDraft(QString());
    setTemporary(false);
    setTurns(chat->turns);
    setCurrentId(chat->id);
    setReadOnly(chat->mode == QLatin1String("homework"));
}

void AssistantModel::startNewChat(bool temporary)
{
    if (thinking())
        return;
    setFailure(QString());
    setUsedModel(std::nullopt);
    setDraft(QString());
    setTurns({});
    setCurrentId(std::nullopt);
    setReadOnly(false);
    setTemporary(temporary);
}

void AssistantModel::askDelete(const QString &chatId)
{
    m_chatToDelete = findChat(m_chats, chatId);
    Q_EMIT dialogsChanged();
}

void AssistantModel::confirmDelete()
{
    if (!m_chatToDelete)
        return;
    const QUuid id = m_chatToDelete->id;
    const QString title = m_chatToDelete->title;
    m_chatToDelete.reset();
    Q_EMIT dialogsChanged();
    if (const ChatStore *saved = savedChats()) {
        saved->deleteChat(id, now());
        // A chat whose deleted copy could not be written stays live: it stays listed.
        if (saved->load(id)) {
            reloadDeleted();
            setFailure(QStringLiteral("Couldn't move ") + quoted(title)
                       + QStringLiteral(" to Recently Deleted. Try again."));
            return;
        }
    }
    reloadDeleted();
    QList<SavedChat> chats = m_chats;
    chats.removeIf([&](const SavedChat &chat) { return chat.id == id; });
    setChats(chats);
    if (m_currentId == id)
        startNewChat(false);
}

void AssistantModel::cancelDelete()
{
    m_chatToDelete.reset();
    Q_EMIT dialogsChanged();
}

void AssistantModel::restore(const QString &chatId)
{
    if (const ChatStore *saved = savedChats())
        saved->restore(QUuid(chatId));
    reloadChats();
    reloadDeleted();
}

void AssistantModel::askErase(const QString &chatId)
{
    m_chatToErase = findChat(m_deleted, chatId);
    Q_EMIT dialogsChanged();
}

void AssistantModel::confirmErase()
{
    if (!m_chatToErase)
        return;
    const QUuid id = m_chatToErase->id;
    if (const ChatStore *saved = savedChats())
        saved->eraseForever(id);
    reloadDeleted();
    m_chatToErase.reset();
    Q_EMIT dialogsChanged();
}

void AssistantModel::cancelErase()
{
    m_chatToErase.reset();
    Q_EMIT dialogsChanged();
}

void AssistantModel::askDeleteAll()
{
    if (m_chats.isEmpty())
        return;
    setShowSettings(false);
    m_confirmingDeleteAll = true;
    Q_EMIT dialogsChanged();
}

void AssistantModel::confirmDeleteAll()
{
    m_confirmingDeleteAll = false;
    Q_EMIT dialogsChanged();
    const ChatStore *saved = savedChats();
    if (saved)
        saved->deleteAll(now());
    // Chats whose deleted copies could not be written stay live, and listed.
    setChats(saved ? saved->loadAll() : QList<SavedChat>());
    reloadDeleted();
    startNewChat(false);
    if (!m_chats.isEmpty())
        setFailure(QStringLiteral("Couldn't move every chat to Recently Deleted. Try again."));
}

void AssistantModel::cancelDeleteAll()
{
    m_confirmingDeleteAll = false;
    Q_EMIT dialogsChanged();
}

QString AssistantModel::deleteMessage() const
{
    if (!m_chatToDelete)
        return {};
    return quoted(m_chatToDelete->title) + QStringLiteral(" moves to Recently Deleted, where you can restore it ")
        + retentionDescription() + QLatin1Char('.');
}

QString AssistantModel::eraseMessage() const
{
    if (!m_chatToErase)
        return {};
    return quoted(m_chatToErase->title) + QStringLiteral(" can't be restored after this.");
}

QString AssistantModel::deleteAllMessage() const
{
    return QStringLiteral("Every chat moves to Recently Deleted, where you can restore them ")
        + retentionDescription() + QLatin1Char('.');
}

QString AssistantModel::deletedHeader() const
{
    return QStringLiteral("Recently Deleted (") + QString::number(m_deleted.size()) + QLatin1Char(')');
}

void AssistantModel::setShowDeleted(bool shown)
{
    assign(m_showDeleted, shown, &AssistantModel::showDeletedChanged);
}

void AssistantModel::onChatsChanged()
{
    reloadChats();
    reloadDeleted();
    const bool openGone = m_currentId && std::none_of(m_chats.begin(), m_chats.end(), [this](const SavedChat &chat) {
        return chat.id == *m_currentId;
    });
    if (openGone && !thinking()) {
        setTurns({});
        setCurrentId(std::nullopt);
    }
}

void AssistantModel::followAccount()
{
    // Lists never read are read on the first visit anyway.
    if (!m_loaded)
        return;
    // As on a fresh visit: the new account's lists, its newest chat open, and
    // nothing of the old account's conversation.
    m_loaded = false;
    startNewChat(false);
    setChats({});
    setDeleted({});
    if (m_appeared)
        appear();
}

void AssistantModel::onKeyChanged()
{
    setHasKey(gemini() && gemini()->hasKey());
    if (gemini())
        setModelDraft(gemini()->model());
    Q_EMIT footerChanged();
}

// ---- AI settings popover

void AssistantModel::setShowSettings(bool shown)
{
    assign(m_showSettings, shown, &AssistantModel::showSettingsChanged);
}

void AssistantModel::setModelDraft(const QString &text)
{
    assign(m_modelDraft, text, &AssistantModel::modelDraftChanged);
}

QString AssistantModel::defaultModelText() const
{
    return QStringLiteral("Default: ") + GeminiSettings::defaultModel;
}

void AssistantModel::saveModel()
{
    if (!gemini())
        return;
    QFuture<bool> written = gemini()->setModel(Blanks::trimmed(m_modelDraft));
    setModelDraft(gemini()->model());
    setShowSettings(false);
    Q_EMIT footerChanged();
    // The popover has closed, so the page's error line says when the next start
    // would not have the name, until a save of it lands.
    written.then(this, [this](bool landed) {
        if (!landed)
            setFailure(GeminiAccess::unsavedModelMessage);
        else if (m_failure == GeminiAccess::unsavedModelMessage)
            setFailure(QString());
    });
}

void AssistantModel::removeKey()
{
    // While an answer runs the chat it belongs to stays as it is.
    if (thinking() || !gemini())
        return;
    // The setup card that shows next says when the key was not seen to go, and
    // nothing of the chat it replaces.
    setFailure(GeminiAccess::keptKeyMessage(gemini()->removeKey()).value_or(QString()));
    setHasKey(false);
    setTurns({});
    // With the id kept, the next question after a new key would overwrite
    // that chat's file with the new turns alone.
    setCurrentId(std::nullopt);
    setShowSettings(false);
}

// ---- state

void AssistantModel::setTurns(const QList<ChatTurn> &turns)
{
    m_turns = turns;
    // The turns' rows replace any streamed ones, so what is being streamed goes after them again.
    m_messages.setTurns(turns);
    if (!m_stream.blocks().isEmpty())
        m_messages.setStreamed(m_stream.blocks());
    Q_EMIT messagesChanged();
}

void AssistantModel::setUsedModel(std::optional<QString> model)
{
    assign(m_usedModel, std::move(model), &AssistantModel::footerChanged);
}

void AssistantModel::setReadOnly(bool readOnly)
{
    assign(m_readOnly, readOnly, &AssistantModel::readOnlyChanged);
}

void AssistantModel::setTemporary(bool temporary)
{
    if (assign(m_temporary, temporary, &AssistantModel::temporaryChanged))
        updateChatRows();
}

void AssistantModel::setCurrentId(std::optional<QUuid> id)
{
    if (m_currentId == id)
        return;
    m_currentId = id;
    updateChatRows();
    showErrors();
}

const QString AssistantModel::unsavedChatMessage = QStringLiteral(
    "Couldn't save this chat on this computer, so its latest messages will be gone when Brevant quits. "
    "Brevant tries again with your next question.");

void AssistantModel::setFailure(const QString &text)
{
    m_failure = text;
    showErrors();
}

void AssistantModel::showErrors()
{
    // The open chat shows messages the next start will not have.
    const bool unsaved = m_session && m_currentId && !m_temporary && m_session->unsaved(*m_currentId);
    if (!unsaved)
        setErrorMessage(m_failure);
    else if (m_failure.isEmpty())
        setErrorMessage(unsavedChatMessage);
    else
        setErrorMessage(m_failure + QLatin1Char(' ') + unsavedChatMessage);
}

void AssistantModel::setChats(const QList<SavedChat> &chats)
{
    m_chats = chats;
    updateChatRows();
    Q_EMIT chatListsChanged();
}

void AssistantModel::setDeleted(const QList<SavedChat> &deleted)
{
    m_deleted = deleted;
    updateDeletedRows();
}

void AssistantModel::updateDeletedRows()
{
    const QDateTime now = this->now();
    const int retention = savedChats() ? savedChats()->recentlyDeletedDays() : 0;
    QList<SavedChatRow> rows;
    for (const SavedChat &chat : std::as_const(m_deleted))
        rows.append(SavedChatRow::deleted(chat, retention, now));
    m_deletedRows.setRows(rows);
    Q_EMIT chatListsChanged();
}

const ChatStore *AssistantModel::savedChats() const
{
    return store() ? &store()->chats() : nullptr;
}

QString AssistantModel::retentionDescription() const
{
    return savedChats() ? savedChats()->retentionDescription() : QString();
}

void AssistantModel::reloadChats()
{
    if (const ChatStore *saved = savedChats())
        setChats(saved->loadAll());
}

void AssistantModel::reloadDeleted()
{
    if (const ChatStore *saved = savedChats())
        setDeleted(saved->loadDeleted(now()));
}

void AssistantModel::updateChatRows()
{
    const QDateTime now = this->now();
    QList<SavedChatRow> rows;
    for (const SavedChat &chat : std::as_const(m_chats))
        rows.append(SavedChatRow::live(chat, !m_temporary && m_currentId == chat.id, now));
    m_chatRows.setRows(rows);
    scheduleTimes();
}

void AssistantModel::scheduleTimes()
{
    const QDateTime now = this->now();
    std::optional<QDateTime> next;
    for (const SavedChat &chat : std::as_const(m_chats)) {
        if (SavedChatRow::showsTime(chat)) {
            const QDateTime change = RelativeTime::nextChange(chat.updated, now);
            if (!next || change < *next)
                next = change;
        }
    }
    if (!next) {
        m_timesTimer.stop();
        return;
    }
    // A quarter of a second at the least, so a clock that stands still (a test's)
    // does not spin; a minute at the most, so a clock set forward or a computer
    // waking from sleep is caught up soon.
    m_timesTimer.start(int(std::clamp<qint64>(now.msecsTo(*next), 250, 60'000)));
}
