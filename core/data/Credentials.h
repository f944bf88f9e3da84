#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>

#include <exception>
#include <optional>

class AppSettingsStore;
class SecretStore;

// The one portal account of this computer: username and portal address in the
// settings store every caller hands in, the password only in the system keyring, which every caller hands
// in. No state in memory: every read goes to the settings or the keyring.
namespace Credentials {

inline constexpr QLatin1StringView usernameKey{"brevant.genesis.username"};
inline constexpr QLatin1StringView hostKey{"brevant.genesis.host"};

// The keyring service of the portal password; the account is the username.
inline constexpr QLatin1StringView service{"Brevant Genesis"};
// The portal address used while none is stored. The real district address is
// entered in the welcome flow; this reserved name never resolves.
inline constexpr QLatin1StringView defaultHost{"https://genesis.example.org"};

// A keyring failure. Its message is the text shown to the user.
class CredentialError : public std::exception
{
public:
    enum class Kind {
        keychain, // the keyring reported a status code
        encoding, // the password has no UTF-8 form
    };

    // `platformMessage` may be empty: then the text is only "System keyring error <status>".
    static CredentialError keychain(qint32 status, const QString &platformMessage = {});
    static CredentialError encoding();

    Kind kind() const { return m_kind; }
    qint32 status() const { return m_status; }
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

    bool operator==(const CredentialError &other) const
    {
        return m_kind == other.m_kind && m_status == other.m_status && m_message == other.m_message;
    }

private:
    CredentialError(Kind kind, qint32 status, const QString &message);

    Kind m_kind;
    qint32 m_status;
    QString m_message;
    QByteArray m_utf8;
};

// The saved username exactly as saved; empty when none.
QString username(const AppSettingsStore &settings);
void setUsername(AppSettingsStore &settings, const QString &name);

// The stored portal address; defaultHost when none is stored (a stored empty text stays empty).
QString host(const AppSettingsStore &settings);
void setHost(AppSettingsStore &settings, const QString &address);

// True when `name` is the saved username (empty when none is saved), ignoring letter case.
bool isSavedAccount(const AppSettingsStore &settings, const QString &name);

// Saves the account: for another account than the saved one (isSavedAccount), forgets
// every saved password first; the grade history kept for the old one is cleared by whoever
// holds its folder (BrevantStore::saveAccount). Stores the username, then the password.
// Throws CredentialError when the password cannot be saved; the username stays stored.
void saveAccount(AppSettingsStore &settings, SecretStore &keyring, const QString &name, const QString &password);

// Creates or replaces the password of `account`. Throws CredentialError.
void savePassword(SecretStore &keyring, const QString &password, const QString &account);

// The password of `account`; nothing when there is no item or its data is not
// UTF-8. Throws CredentialError when the keyring fails.
std::optional<QString> loadPassword(SecretStore &keyring, const QString &account);

// Removes the password of `account` and the saved username. Never fails.
void forget(AppSettingsStore &settings, SecretStore &keyring, const QString &account);

// Removes every password of the service and the saved username; the portal
// address and the onboarding flag stay. Never fails.
void forgetAll(AppSettingsStore &settings, SecretStore &keyring);

// True when a username is saved and the keyring returns a password for it.
bool hasSavedCredentials(const AppSettingsStore &settings, SecretStore &keyring);

// What the keyring holds of one item after it was asked to remove it. Removals
// report nothing, and a locked keyring neither removes an item nor shows whether
// it is there, so a removal the student asked for is checked with a lookup.
struct RemovalCheck {
    enum class State {
        gone,    // the keyring holds no secret of the item
        held,    // the keyring still hands the secret out
        unknown, // the keyring cannot be read: the secret may still be there
    };
    State state = State::gone;
    // The keyring's error as shown to the user ("System keyring error ..."), when unknown.
    QString keyringError;

    bool gone() const { return state == State::gone; }
};

// Looks up the item of `service` and `account`, after its removal. Without any
// keyring on the desktop there is nothing to remove, so the item counts as gone.
RemovalCheck checkRemoved(SecretStore &keyring, QLatin1StringView itemService, const QString &account);

} // namespace Credentials
