/*
 * Reads and writes the model name and the API key through the stores the caller passes in, so a
 * saved value is seen by the next read. saveKey() accepts only text that survives the trip to
 * UTF-8 and back, and loadKey() decodes just as strictly, so a damaged key is never handed on half
 * readable.
 */
#include "ai/GeminiSettings.h"

#include "ai/GeminiError.h"
#include "data/Credentials.h"
#include "settings/AppSettings.h"

#include <QStringDecoder>

namespace GeminiSettings {

QStringList fallbackModels()
{
    return {QStringLiteral("gemini-3.5-flash-lite")};
}

QUrl keyURL()
{
    static const QUrl url(QStringLiteral("https://aistudio.google.com/apikey"));
    return url;
}

QString model(const AppSettingsStore &settings)
{
    const QString stored = AppSettings::stringValue(settings, AppSettings::Key::geminiModel);
    return stored.isEmpty() ? QString(defaultModel) : stored;
}

void setModel(AppSettingsStore &settings, const QString &name)
{
    AppSettings::setString(settings, AppSettings::Key::geminiModel, name);
}

void saveKey(SecretStore &secrets, const QString &key)
{
    const QString trimmed = key.trimmed();
    if (trimmed.isEmpty())
        throw GeminiError::noKey();
    const QByteArray bytes = trimmed.toUtf8();
    // Lone surrogates have no UTF-8 form; Qt would silently replace them.
    if (QString::fromUtf8(bytes) != trimmed)
        throw GeminiError::noKey();
    if (const auto failure = secrets.store(service, account, bytes))
        throw Credentials::CredentialError::keychain(failure->code, failure->message);
}

std::optional<QString> loadKey(SecretStore &secrets)
{
    const SecretStore::Lookup found = secrets.lookup(service, account);
    if (found.failure || !found.secret)
        return std::nullopt;
    // Stateless makes a sequence cut off at the end count as an error instead of being held for
    // more input. decode() does its work when the QString is made, so hasError() has to be asked
    // afterwards.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(*found.secret);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

void removeKey(SecretStore &secrets)
{
    secrets.remove(service, account);
}

bool hasKey(SecretStore &secrets)
{
    const std::optional<QString> key = loadKey(secrets);
    // An item that exists but holds an empty text doesn't count as a key.
    return key && !key->isEmpty();
}

} // namespace GeminiSettings
