/*
 * Builds the errors a feedback send can end with and words them for the user. Each factory fills
 * in a kind with at most one number or text, and the constructor turns these into the sentence
 * that what() later returns.
 */
#include "feedback/FeedbackError.h"

#include "feedback/FeedbackClient.h"

FeedbackError::FeedbackError(Kind kind, int number, QString text)
    : m_kind(kind)
    , m_number(number)
    , m_text(std::move(text))
{
    // Runs in the body because message() reads the three members set above. Storing the bytes lets
    // what() stay noexcept and return a pointer valid as long as this error is.
    m_what = message().toUtf8();
}

FeedbackError FeedbackError::tooSoon(int secondsLeft) { return {Kind::tooSoon, secondsLeft, {}}; }
FeedbackError FeedbackError::network(const QString &text) { return {Kind::network, 0, text}; }
FeedbackError FeedbackError::rejected(int statusCode) { return {Kind::rejected, statusCode, {}}; }
FeedbackError FeedbackError::tooShort() { return {Kind::tooShort, 0, {}}; }
FeedbackError FeedbackError::tooLong() { return {Kind::tooLong, 0, {}}; }

QString FeedbackError::message() const
{
    switch (m_kind) {
    case Kind::tooSoon:
        return QStringLiteral("You just sent one. You can send another in %1s.").arg(m_number);
    case Kind::network:
        // The text lands mid-sentence and a period follows it, so pass it without one.
        return QStringLiteral("Couldn't send: ") + m_text + QStringLiteral(". Check your internet and try again.");
    case Kind::rejected:
        return QStringLiteral("The request form didn't accept it (error %1). Try again later.").arg(m_number);
    case Kind::tooShort:
        return QStringLiteral("Write a little more so the request makes sense.");
    case Kind::tooLong:
        return QStringLiteral("That's over %1 characters. Try trimming it down.").arg(FeedbackClient::maximumLength);
    }
    return {};
}

const char *FeedbackError::what() const noexcept
{
    return m_what.constData();
}
