#pragma once

#include "data/SecretStore.h"

class AppSettingsStore;

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// Where the assistant's model choice and the student's own Gemini API key live:
// the model name in the settings ("brevant.gemini.model"), the key as one item of
// the system keyring handed in by the caller. Nothing is kept in memory; the
// client never reads these itself, its callers hand the values over.
namespace GeminiSettings {

// The keyring item of the key.
inline constexpr QLatin1StringView service{"Brevant Gemini"};
inline constexpr QLatin1StringView account{"api-key"};

// The primary model when none is saved.
inline constexpr QLatin1StringView defaultModel{"gemini-3.8-flash"};
// Models tried after the primary, in order.
QStringList fallbackModels();
// The provider's page where a key is created.
QUrl keyURL();

// The model saved in `settings` exactly as saved (no trimming); defaultModel
// when none or an empty one is saved.
QString model(const AppSettingsStore &settings);
// Stores the name unchanged in `settings`; an empty name reads back as defaultModel.
void setModel(AppSettingsStore &settings, const QString &name);

// Stores the key trimmed of white space. Throws GeminiError::noKey() for a key
// that is empty once trimmed (the stored key stays as it was), and
// Credentials::CredentialError::keychain when the keyring fails.
void saveKey(SecretStore &secrets, const QString &key);
// The stored key as stored; nothing when there is none, it is not UTF-8 or the
// keyring fails (callers then behave as without a key).
std::optional<QString> loadKey(SecretStore &secrets);
// Removes the key; a missing key is not an error.
void removeKey(SecretStore &secrets);
// Whether a non-empty key is stored; asks the keyring every time.
bool hasKey(SecretStore &secrets);

} // namespace GeminiSettings
