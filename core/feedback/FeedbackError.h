#pragma once

#include <QString>

#include <exception>

// Why a feedback request was not sent; message() is the sentence the page shows.
class FeedbackError : public std::exception
{
public:
    enum class Kind { tooSoon, network, rejected, tooShort, tooLong };

    static FeedbackError tooSoon(int secondsLeft);
    static FeedbackError network(const QString &text);
    static FeedbackError rejected(int statusCode);
    static FeedbackError tooShort();
    static FeedbackError tooLong();

    Kind kind() const { return m_kind; }
    QString message() const;
    const char *what() const noexcept override;

private:
    FeedbackError(Kind kind, int number, QString text);

    Kind m_kind;
    int m_number = 0;
    QString m_text;
    QByteArray m_what;
};
