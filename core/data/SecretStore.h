#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Keeps secrets (the portal password, the Gemini key) per service and account in
// the desktop's keyring. The core reaches it only through this interface, handed
// in by reference: main() builds the keyring backend of platform/, tests an
// in-memory one. There is no plain-text fallback: without a keyring every write
// fails.
class SecretStore
{
public:
    // What the keyring reported: a status code and its message (may be empty).
    struct Failure {
        qint32 code = 0;
        QString message;
        // No keyring is there at all (no keyring library, nobody offering one on the
        // bus): nothing can be stored, and so nothing can have been left behind.
        bool noKeyring = false;
        bool operator==(const Failure &) const = default;
    };

    // Found: `secret` set. Not found: neither set. Failed: `failure` set.
    struct Lookup {
        std::optional<QByteArray> secret;
        std::optional<Failure> failure;
    };

    virtual ~SecretStore() = default;

    // Creates the item of `service` and `account`, or replaces its secret.
    // Returns the failure, or nothing on success.
    virtual std::optional<Failure> store(const QString &service, const QString &account,
                                         const QByteArray &secret) = 0;
    virtual Lookup lookup(const QString &service, const QString &account) = 0;
    // Removals report nothing: a missing item is simply not there afterwards.
    virtual void remove(const QString &service, const QString &account) = 0;
    // Removes every item of `service`, whatever its account.
    virtual void removeAll(const QString &service) = 0;
};
