/*
 * Keeps the portal account in two places: username and address in the settings, the password in
 * the keyring under the username. saveAccount ties them together, clearing another account's
 * passwords before storing the new pair. Keyring failures while saving or loading a password are
 * thrown as CredentialError, while checkRemoved and hasSavedCredentials turn them into return
 * values.
 */
#include "Credentials.h"

#include "data/SecretStore.h"
#include "settings/AppSettings.h"
#include "util/TextCase.h"

#include <QStringDecoder>

namespace Credentials {

namespace {

CredentialError errorOf(const SecretStore::Failure &failure)
{
    return CredentialError::keychain(failure.code, failure.message);
}

} // namespace

// The UTF-8 copy is a member so that the pointer from what() stays valid as long as the error
// does.
CredentialError::CredentialError(Kind kind, qint32 status, const QString &message)
    : m_kind(kind)
    , m_status(status)
    , m_message(message)
    , m_utf8(message.toUtf8())
{
}

CredentialError CredentialError::keychain(qint32 status, const QString &platformMessage)
{
    // Status 5 with the message "Locked" gives "System keyring error 5: Locked".
    QString text = QStringLiteral("System keyring error ") + QString::number(status);
    if (!platformMessage.isEmpty())
        text += QStringLiteral(": ") + platformMessage;
    return {Kind::keychain, status, text};
}

CredentialError CredentialError::encoding()
{
    return {Kind::encoding, 0, QStringLiteral("The password could not be encoded.")};
}

QString username(const AppSettingsStore &settings)
{
    return AppSettings::stringValue(settings, usernameKey);
}

void setUsername(AppSettingsStore &settings, const QString &name)
{
    AppSettings::setString(settings, usernameKey, name);
}

QString host(const AppSettingsStore &settings)
{
    return AppSettings::stringValue(settings, hostKey, defaultHost);
}

void setHost(AppSettingsStore &settings, const QString &address)
{
    AppSettings::setString(settings, hostKey, address);
}

bool isSavedAccount(const AppSettingsStore &settings, const QString &name)
{
    return TextCase::lower(username(settings)) == TextCase::lower(name);
}

void saveAccount(AppSettingsStore &settings, SecretStore &keyring, const QString &name, const QString &password)
{
    // Read before anything changes, since forgetAll removes the username and setUsername
    // overwrites it. Going from "JDoe" to "jdoe" skips forgetAll, stores the password under
    // "jdoe", then removes the "JDoe" item.
    const QString previous = username(settings);
    if (!isSavedAccount(settings, name))
        forgetAll(settings, keyring);
    setUsername(settings, name);
    savePassword(keyring, password, name);
    // The keyring matches accounts exactly: drop the item saved under the old
    // spelling, now that the new one holds the password.
    if (previous != name && TextCase::lower(previous) == TextCase::lower(name))
        keyring.remove(service, previous);
}

void savePassword(SecretStore &keyring, const QString &password, const QString &account)
{
    const QByteArray bytes = password.toUtf8();
    // Lone surrogates have no UTF-8 form; Qt would silently replace them.
    if (QString::fromUtf8(bytes) != password)
        throw CredentialError::encoding();
    if (const auto failure = keyring.store(service, account, bytes))
        throw errorOf(*failure);
}

std::optional<QString> loadPassword(SecretStore &keyring, const QString &account)
{
    const SecretStore::Lookup found = keyring.lookup(service, account);
    // Checked before the secret, so a keyring that failed is not mistaken for one without the
    // item.
    if (found.failure)
        throw errorOf(*found.failure);
    if (!found.secret)
        return std::nullopt;
    // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
    // bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion to QString is what runs the decoder, so hasError means something only after
    // this line; with auto it would be asked too early.
    QString text = decoder.decode(*found.secret);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

void forget(AppSettingsStore &settings, SecretStore &keyring, const QString &account)
{
    keyring.remove(service, account);
    // The username goes whatever account was passed, even if the two differ.
    settings.remove(usernameKey);
}

void forgetAll(AppSettingsStore &settings, SecretStore &keyring)
{
    keyring.removeAll(service);
    settings.remove(usernameKey);
}

RemovalCheck checkRemoved(SecretStore &keyring, QLatin1StringView itemService, const QString &account)
{
    const SecretStore::Lookup found = keyring.lookup(itemService, account);
    // Must come before the general failure test, which would report a missing keyring as unknown.
    if (found.failure && found.failure->noKeyring)
        return {};
    if (found.failure)
        return {RemovalCheck::State::unknown, errorOf(*found.failure).message()};
    if (found.secret)
        return {RemovalCheck::State::held, {}};
    return {};
}

bool hasSavedCredentials(const AppSettingsStore &settings, SecretStore &keyring)
{
    const QString name = username(settings);
    if (name.isEmpty())
        return false;
    try {
        return loadPassword(keyring, name).has_value();
    } catch (const CredentialError &) {
        // An unreadable keyring gives the same answer as a missing password.
        return false;
    }
}

} // namespace Credentials
