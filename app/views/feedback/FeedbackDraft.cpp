/*
 * Hands out the held form once, and steers a send's outcome into that form or, once taken, to the
 * signal.
 */
#include "views/feedback/FeedbackDraft.h"

FeedbackDraft::FeedbackDraft(QObject *parent)
    : QObject(parent)
{
}

std::optional<FeedbackDraft::Form> FeedbackDraft::take(quint64 account)
{
    // Emptied before the account check, so a mismatched form is discarded too.
    std::optional<Form> held = std::exchange(m_held, std::nullopt);
    // What one student wrote never turns up for the next.
    if (held && held->account != account)
        return std::nullopt;
    return held;
}

void FeedbackDraft::endSend(const QString &errorText)
{
    if (m_held && m_held->sending) {
        m_held->sending = false;
        m_held->sent = errorText.isEmpty();
        m_held->errorText = errorText;
        return;
    }
    Q_EMIT sendEnded(errorText);
}
