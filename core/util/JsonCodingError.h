#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// The error of reading or writing a JSON document into value records: what
// went wrong and where. Files whose records fail to decode are skipped by the
// stores; the chat archive import passes this error on to its caller.
class JsonCodingError : public std::exception
{
public:
    enum class Kind {
        dataCorrupted, // not JSON at all, or a value whose text has the wrong form
        keyNotFound,   // a required key is missing
        typeMismatch,  // a value of another JSON type than the record expects
    };

    // `path` names the value ("chats[2].turns[0].role"); empty for the whole document.
    JsonCodingError(Kind kind, const QString &path, const QString &detail);

    Kind kind() const { return m_kind; }
    const QString &path() const { return m_path; }
    // A sentence naming the problem and where it is.
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    Kind m_kind;
    QString m_path;
    QString m_message;
    QByteArray m_utf8;
};
