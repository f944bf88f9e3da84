#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// The errors of the Gemini client. message() is the text shown to the user as it
// stands; status() and detail() keep what the service or the network said.
class GeminiError : public std::exception
{
public:
    enum class Kind {
        api,     // the service refused the request, or sent an error object in the stream
        network, // unreachable, a broken transfer, or no address could be built
        noKey,   // no API key
        empty,   // the answer had no text
        stopped, // the service ended the answer early (its finish reason is the detail)
        blocked, // the service refused the question itself (its block reason is the detail)
    };

    // `message` is the service's own message for the refusal.
    static GeminiError api(int status, const QString &message);
    // `description` is the network's wording of what failed.
    static GeminiError network(const QString &description);
    // A network error that another try cannot mend: the answer outgrew the
    // client's limit, and would again.
    static GeminiError tooLarge();
    static GeminiError noKey();
    static GeminiError empty();
    // `reason` is the service's finish reason, such as "SAFETY" or "MAX_TOKENS".
    static GeminiError stopped(const QString &reason);
    // `reason` is the service's block reason for the question, such as "SAFETY".
    static GeminiError blocked(const QString &reason);

    Kind kind() const { return m_kind; }
    // The HTTP status or the stream error's code; 0 for the other kinds.
    int status() const { return m_status; }
    // The service's message, the network description or the service's reason;
    // empty for the other kinds.
    const QString &detail() const { return m_detail; }
    // The user-facing text.
    const QString &message() const { return m_message; }
    // Whether the error says nothing about a next try; tooLarge() is final.
    bool isFinal() const { return m_final; }
    const char *what() const noexcept override { return m_utf8.constData(); }

    bool operator==(const GeminiError &other) const
    {
        return m_kind == other.m_kind && m_status == other.m_status && m_detail == other.m_detail
            && m_final == other.m_final;
    }

private:
    GeminiError(Kind kind, int status, const QString &detail);

    Kind m_kind;
    int m_status;
    QString m_detail;
    QString m_message;
    QByteArray m_utf8;
    bool m_final = false;
};
