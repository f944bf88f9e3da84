/*
 * Manages the Gemini key and model through one GeminiAccess, holding drafts of both beside the
 * state last read from it. When the access signals a change, readAccess() takes over the new state
 * and reports whether the pane has to update. Saving, testing and removing finish with a message
 * through setOutcome(). The key test and the write of the model end later than the call that
 * starts them, so their results arrive afterwards.
 */
#include "AiPaneModel.h"

#include "ai/GeminiSettings.h"
#include "data/Credentials.h"
#include "settings/Profile.h"

#include <QPointer>

namespace {

// Strips spaces and tabs only; line breaks stay. For a space, a tab, "ab" and a space, begin stops
// at 2 and end at 4, leaving "ab". Text of blanks alone ends with begin equal to end and gives an
// empty string.
QString trimmedBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text.at(begin) == QLatin1Char(' ') || text.at(begin) == QLatin1Char('\t')))
        ++begin;
    while (end > begin && (text.at(end - 1) == QLatin1Char(' ') || text.at(end - 1) == QLatin1Char('\t')))
        --end;
    return text.mid(begin, end - begin);
}

// The one-word exchange a key test sends.
QString testInstruction()
{
    return QStringLiteral("Reply with the single word OK.");
}

QList<ChatTurn> testTurns()
{
    return {ChatTurn{QUuid::createUuid(), ChatTurn::Role::user, QStringLiteral("Test"), {}}};
}

} // namespace

AiPaneModel::AiPaneModel(QObject *parent)
    : ViewModel(parent)
    , m_reasoningChoices({{.label = QStringLiteral("Quick: answers fastest"),
                           .value = int(Settings::AiReasoning::Quick)},
                          {.label = QStringLiteral("Careful: thinks a little longer (recommended)"),
                           .value = int(Settings::AiReasoning::Careful)}},
                         this)
{
}

void AiPaneModel::setGemini(GeminiAccess *gemini)
{
    if (m_gemini == gemini)
        return;
    if (m_gemini)
        disconnect(m_gemini, nullptr, this, nullptr);
    m_gemini = gemini;
    // Forgetting the old access's model makes a non-empty model of the new one count as moved, so
    // readAccess() replaces the draft too.
    m_storedModel.clear();
    if (m_gemini) {
        // The Ask page saves and removes the key and sets the model through
        // the same access while this pane stays open in the settings window.
        connect(m_gemini, &GeminiAccess::changed, this, [this] {
            if (readAccess())
                Q_EMIT changed();
        });
        readAccess();
    }
    Q_EMIT geminiChanged();
    Q_EMIT changed();
}

// Needs m_gemini to be set. With "a" stored and "b" typed, a key removed elsewhere updates
// m_hasKey and leaves "b" alone; a stored model that becomes "c" replaces both the remembered name
// and the draft.
bool AiPaneModel::readAccess()
{
    const bool hasKey = m_gemini->hasKey();
    const QString model = m_gemini->model();
    // A model typed here and not yet saved stays until the stored one changes.
    const bool modelMoved = model != m_storedModel;
    if (hasKey == m_hasKey && !modelMoved)
        return false;
    m_hasKey = hasKey;
    if (modelMoved)
        m_storedModel = m_modelDraft = model;
    return true;
}

void AiPaneModel::setKeyDraft(const QString &text)
{
    if (text == m_keyDraft)
        return;
    m_keyDraft = text;
    Q_EMIT changed();
}

void AiPaneModel::setAdultConfirmed(bool confirmed)
{
    if (confirmed == m_adultConfirmed)
        return;
    m_adultConfirmed = confirmed;
    Q_EMIT changed();
}

bool AiPaneModel::canSaveKey() const
{
    return m_adultConfirmed && !trimmedBlanks(m_keyDraft).isEmpty();
}

void AiPaneModel::setModelDraft(const QString &text)
{
    if (text == m_modelDraft)
        return;
    m_modelDraft = text;
    Q_EMIT changed();
}

QString AiPaneModel::answersFootnote() const
{
    return QStringLiteral("The quick-question buttons always answer quickly, because their numbers "
                          "are worked out by Brevant first. Default model: ")
        + GeminiSettings::defaultModel + QStringLiteral(". If Google is busy, Brevant retries with ")
        + GeminiSettings::fallbackModels().join(QStringLiteral(", ")) + QLatin1Char('.');
}

QString AiPaneModel::keyAddress() const
{
    return GeminiSettings::keyURL().toString();
}

void AiPaneModel::saveKey()
{
    if (!m_gemini || !canSaveKey())
        return;
    try {
        // If this throws, the early return keeps the draft and the replacing state, so the user
        // can try again without retyping the key.
        m_gemini->saveKey(m_keyDraft);
    } catch (const GeminiError &error) {
        setOutcome(error.message(), true);
        return;
    } catch (const Credentials::CredentialError &error) {
        setOutcome(error.message(), true);
        return;
    }
    m_keyDraft.clear();
    m_hasKey = true;
    m_replacing = false;
    Q_EMIT keyChanged();
    Q_EMIT changed();
    setOutcome(QStringLiteral("Key saved. Use Test Key to check it works."), false);
}

void AiPaneModel::test()
{
    if (loading())
        return;
    // The pane is passed as a parameter, which is copied into the coroutine's frame. A capture
    // would live in the temporary lambda, which is gone once this statement ends, while the
    // coroutine may still be waiting.
    [](AiPaneModel *self) -> QCoro::Task<> { co_await self->testNow(); }(this);
}

QCoro::Task<> AiPaneModel::testNow()
{
    if (!m_gemini || loading())
        co_return;
    const std::optional<GeminiClient> saved = m_gemini->client();
    if (!saved)
        co_return;
    // The client, the guard and the result are locals of the coroutine, so they outlast a pane
    // destroyed during the wait.
    const GeminiClient client = *saved;
    QPointer<AiPaneModel> self(this);
    setLoading(true);
    QString text;
    bool isError = false;
    try {
        const GeminiClient::Answer answer
            = co_await client.generateReporting(testInstruction(), testTurns(), GeminiClient::Reasoning::quick);
        text = QStringLiteral("The key works (") + answer.model + QStringLiteral(" answered).");
    } catch (const GeminiError &error) {
        text = error.message();
        isError = true;
    } catch (const std::exception &error) {
        // Other exceptions must end here as well: one that escaped would skip setLoading(false),
        // and test() would then refuse to start again.
        text = QString::fromUtf8(error.what());
        isError = true;
    }
    // The pane may have been closed while the request ran.
    if (!self)
        co_return;
    setLoading(false);
    setOutcome(text, isError);
}

void AiPaneModel::startReplacing()
{
    if (m_replacing)
        return;
    m_replacing = true;
    Q_EMIT changed();
}

void AiPaneModel::cancelReplacing()
{
    m_replacing = false;
    // The half-typed key goes too, so it is not there when replacing starts again.
    m_keyDraft.clear();
    Q_EMIT changed();
}

void AiPaneModel::removeKey()
{
    if (!m_gemini)
        return;
    // A keyring that refused the removal still hands the key out, and a locked one
    // shows nothing: say so rather than report a removal that did not happen.
    const std::optional<QString> kept = GeminiAccess::keptKeyMessage(m_gemini->removeKey());
    // Asked afresh rather than set to false, because the removal may have failed.
    m_hasKey = m_gemini->hasKey();
    Q_EMIT keyChanged();
    Q_EMIT changed();
    if (kept)
        setOutcome(*kept, true);
    else
        setOutcome(QStringLiteral("Key removed. Your chats are still saved."), false);
}

void AiPaneModel::saveModel()
{
    if (!m_gemini)
        return;
    QFuture<bool> written = m_gemini->setModel(trimmedBlanks(m_modelDraft));
    // Read back so that the field shows the name the access now reports, not the text as typed.
    m_modelDraft = m_gemini->model();
    Q_EMIT keyChanged();
    Q_EMIT changed();
    setOutcome(QStringLiteral("Model saved."), false);
    // The name is in use at once; whether the next start still has it is known
    // only once the writer's thread is done with the file.
    written.then(this, [this](bool landed) {
        // Having this as context runs the check on the pane's thread and drops it if the pane is
        // destroyed first. "Model saved." stays unless the write failed.
        if (!landed)
            setOutcome(GeminiAccess::unsavedModelMessage, true);
    });
}

void AiPaneModel::useDefaultModel()
{
    if (!m_gemini)
        return;
    // Takes effect without a separate save, and replaces a model name typed but not yet saved.
    m_gemini->setModel(QString(GeminiSettings::defaultModel));
    m_modelDraft = m_gemini->model();
    Q_EMIT keyChanged();
    Q_EMIT changed();
}
