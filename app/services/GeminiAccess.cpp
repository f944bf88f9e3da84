/*
 * Builds Gemini clients from the key in the keyring and the model in the settings, reading both at
 * each call. Saving or removing a key emits changed() directly, while a new model is announced
 * through the settings store's own signal, so setModel() emits nothing itself.
 */
#include "services/GeminiAccess.h"

#include "ai/GeminiSettings.h"

GeminiAccess::GeminiAccess(SecretStore &keyring, AppSettingsStore &settings, GeminiClient::Options client,
                           QObject *parent)
    : QObject(parent)
    , m_keyring(keyring)
    , m_settings(settings)
    , m_client(std::move(client))
{
    // Replaces whatever settings pointer the caller passed, so the clients use the same store as
    // this object.
    m_client.settings = &m_settings;
    // The model is a stored setting: the reset of every setting removes it
    // too, and a pane showing it hears of that as of any other write.
    connect(&m_settings, &AppSettingsStore::changed, this, [this](const QString &key) {
        if (key == AppSettings::Key::geminiModel)
            Q_EMIT changed();
    });
}

std::optional<QString> GeminiAccess::key() const
{
    return GeminiSettings::loadKey(m_keyring);
}

bool GeminiAccess::hasKey() const
{
    return GeminiSettings::hasKey(m_keyring);
}

void GeminiAccess::saveKey(const QString &key)
{
    // If this throws, changed() is not emitted and the exception reaches the caller.
    GeminiSettings::saveKey(m_keyring, key);
    Q_EMIT changed();
}

Credentials::RemovalCheck GeminiAccess::removeKey()
{
    GeminiSettings::removeKey(m_keyring);
    Q_EMIT changed();
    // Asks the keyring again after the removal, so the result tells what it holds now.
    return Credentials::checkRemoved(m_keyring, GeminiSettings::service, GeminiSettings::account);
}

std::optional<QString> GeminiAccess::keptKeyMessage(const Credentials::RemovalCheck &check)
{
    switch (check.state) {
    case Credentials::RemovalCheck::State::gone:
        return std::nullopt;
    case Credentials::RemovalCheck::State::held:
        return QStringLiteral("The system keyring still holds the key. Try removing it again.");
    case Credentials::RemovalCheck::State::unknown:
        // Leaves the switch for the message below, which ends with the keyring's own error.
        break;
    }
    return QStringLiteral("Brevant couldn't check that the Gemini key left the system keyring, so it may still "
                          "be there. ")
        + check.keyringError;
}

QString GeminiAccess::model() const
{
    return GeminiSettings::model(m_settings);
}

const QString GeminiAccess::unsavedModelMessage =
    QStringLiteral("Couldn't save the model in Brevant's settings file. Try again.");

QFuture<bool> GeminiAccess::setModel(const QString &name)
{
    // The store says when the name really changed.
    GeminiSettings::setModel(m_settings, name);
    // Must follow the call above: taken earlier, it would be the future of a previous write.
    return m_settings.lastWrite();
}

GeminiClient GeminiAccess::client(const QString &key) const
{
    return GeminiClient(key, model(), m_client);
}

std::optional<GeminiClient> GeminiAccess::client() const
{
    // One read serves both the test and the client, so a key removed in between can't leave an
    // empty optional to dereference.
    const std::optional<QString> saved = key();
    if (!saved)
        return std::nullopt;
    return client(*saved);
}
