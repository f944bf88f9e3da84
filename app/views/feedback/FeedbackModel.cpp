#include "FeedbackModel.h"

#include <QPointer>

using FeedbackClient::Kind;

FeedbackModel::FeedbackModel(QObject *parent)
    : ViewModel(parent)
    , m_sender([this](Kind kind, QString message, QString contact) {
        // The store (set by the page before any send) dates the send and keeps the pause after it.
        Profile &profile = store()->profile();
        return FeedbackClient::send(profile.settings(), kind, std::move(message), std::move(contact), m_appVersion,
                                    profile.nowSource());
    })
{
}

QStringList FeedbackModel::kindLabels() const
{
    QStringList labels;
    for (Kind kind : FeedbackClient::allKinds())
        labels << FeedbackClient::toString(kind);
    return labels;
}

QStringList FeedbackModel::kindSymbols() const
{
    QStringList symbols;
    for (Kind kind : FeedbackClient::allKinds())
        symbols << FeedbackClient::symbol(kind);
    return symbols;
}

void FeedbackModel::setKindIndex(int index)
{
    const QList<Kind> kinds = FeedbackClient::allKinds();
    if (index < 0 || index >= kinds.size())
        return;
    assign(m_kind, kinds[index], &FeedbackModel::formChanged);
}

void FeedbackModel::setMessage(const QString &message)
{
    // What the form shows while a request is on its way is what that request
    // carries: words added now would be thanked for, then cleared by "Send
    // Another", without ever having been sent.
    if (loading())
        return;
    assign(m_message, message, &FeedbackModel::formChanged);
}

void FeedbackModel::setContact(const QString &contact)
{
    if (loading())
        return;
    assign(m_contact, contact, &FeedbackModel::formChanged);
}

void FeedbackModel::setDraft(FeedbackDraft *draft)
{
    if (m_draft == draft)
        return;
    m_draft = draft;
    Q_EMIT draftChanged();
}

void FeedbackModel::setAppVersion(const QString &version)
{
    assign(m_appVersion, version, &FeedbackModel::appVersionChanged);
}

QString FeedbackModel::messageHeading() const
{
    return m_kind == Kind::bug ? QStringLiteral("What went wrong?") : QStringLiteral("Tell us about it");
}

QString FeedbackModel::placeholder() const
{
    switch (m_kind) {
    case Kind::bug: return QStringLiteral("What were you doing, what happened, and what did you expect to happen?");
    case Kind::feature: return QStringLiteral("What would you like Brevant to do?");
    case Kind::other: return QStringLiteral("What's on your mind?");
    }
    return {};
}

int FeedbackModel::trimmedCount() const
{
    return FeedbackClient::characterCount(FeedbackClient::trimmed(m_message));
}

QString FeedbackModel::counterText() const
{
    return QStringLiteral("%1 / %2").arg(trimmedCount()).arg(FeedbackClient::maximumLength);
}

bool FeedbackModel::overLimit() const
{
    return trimmedCount() > FeedbackClient::maximumLength;
}

bool FeedbackModel::canSend() const
{
    // Above the limit the button stays on: the client's sentence explains.
    // The thank-you card has no send button, but the sent message is still
    // held and Ctrl+Return still reaches the page: that must not post it again.
    return !loading() && !m_sent && trimmedCount() >= FeedbackClient::minimumLength;
}

QString FeedbackModel::sendLabel() const
{
    return loading() ? QStringLiteral("Sending\u2026") : QStringLiteral("Send Request");
}

void FeedbackModel::send()
{
    if (!canSend())
        return;
    setLoading(true);
    setErrorMessage(QString());
    Q_EMIT stateChanged();
    Q_EMIT formChanged();
    run(m_kind, m_message, m_contact);
}

QCoro::Task<> FeedbackModel::run(Kind kind, QString message, QString contact)
{
    // The page may close while the request is on its way; when the lock took
    // it, its form waits in the draft for the outcome.
    QPointer<FeedbackModel> self(this);
    const QPointer<FeedbackDraft> draft = m_draft;
    QString error;
    try {
        co_await m_sender(kind, std::move(message), std::move(contact));
    } catch (const FeedbackError &failure) {
        error = failure.message();
    }
    if (!self) {
        if (draft)
            draft->endSend(error);
        co_return;
    }
    finishSend(error);
}

void FeedbackModel::finishSend(const QString &errorText)
{
    disconnect(m_earlierSend);
    setLoading(false);
    m_sent = errorText.isEmpty();
    setErrorMessage(errorText);
    Q_EMIT stateChanged();
    Q_EMIT formChanged();
    Q_EMIT sendFinished();
}

void FeedbackModel::sendAnother()
{
    m_message.clear();
    setErrorMessage(QString());
    m_sent = false;
    Q_EMIT stateChanged();
    Q_EMIT formChanged();
}

void FeedbackModel::holdForLock()
{
    // A page still fading out after the student left it has nothing to keep.
    if (!m_draft || !store() || !m_draft->onScreen(this))
        return;
    m_draft->hold({m_kind, m_message, m_contact, loading(), m_sent, errorMessage(), store()->accountGeneration()});
}

void FeedbackModel::setUp()
{
    if (m_draft)
        m_draft->built(this);
    const std::optional<FeedbackDraft::Form> held =
        m_draft && store() ? m_draft->take(store()->accountGeneration()) : std::nullopt;
    if (!held)
        return;
    m_kind = held->kind;
    m_message = held->message;
    m_contact = held->contact;
    m_sent = held->sent;
    setErrorMessage(held->errorText);
    if (held->sending) {
        // Its outcome comes from the page before, which is gone.
        setLoading(true);
        m_earlierSend = connect(m_draft, &FeedbackDraft::sendEnded, this, &FeedbackModel::finishSend);
    }
    Q_EMIT stateChanged();
    Q_EMIT formChanged();
}
