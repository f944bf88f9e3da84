#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// The one error type of the portal client. Its message is what the user sees,
// exactly as raised; the kind lets the caller choose how to show it.
class GenesisError : public std::exception
{
public:
    enum class Kind {
        auth,    // missing input, rejected credentials, not or no longer signed in
        network, // an address that cannot be formed, transport failures, server errors
        parse,   // a page that lacks what the portal client needs
    };

    GenesisError(Kind kind, const QString &message);

    static GenesisError auth(const QString &message) { return {Kind::auth, message}; }
    static GenesisError network(const QString &message) { return {Kind::network, message}; }
    static GenesisError parse(const QString &message) { return {Kind::parse, message}; }
    // A `network` error for a request the client would not send (a portal address
    // that is no address at all or not https://, a redirect it may not follow): the
    // portal is not down, so callers show the text alone.
    static GenesisError refusal(const QString &message)
    {
        GenesisError error(Kind::network, message);
        error.m_refusal = true;
        return error;
    }

    Kind kind() const { return m_kind; }
    bool isRefusal() const { return m_refusal; }
    // The user-facing text, unchanged.
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

    bool operator==(const GenesisError &other) const
    {
        return m_kind == other.m_kind && m_message == other.m_message;
    }

private:
    Kind m_kind;
    QString m_message;
    QByteArray m_utf8;
    bool m_refusal = false;
};
