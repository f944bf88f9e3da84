#pragma once

#include "ai/GeminiClient.h"
#include "data/Credentials.h"
#include "data/SecretStore.h"
#include "settings/AppSettings.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The student's way to Gemini, set up in one place: the key kept in the system
// keyring, the model asked first, and clients for the service's origin built
// from both. The Ask page, the Ask Brevant settings pane and the homework
// tidy-up all reach the service through the program's one object. Nothing is
// cached: every call reads the keyring and the settings afresh, so a key
// changed in one window holds in the other at once.
class GeminiAccess : public QObject
{
    Q_OBJECT
    // QML reaches the one object as the singleton Gemini.
    QML_ANONYMOUS

public:
    // `keyring` holds the key and `settings` the model's name and the switch of
    // the clients' diagnostic log; both must outlive this object. `client`
    // carries the service's origin, the log's clock and diagnostics folder (and,
    // in tests, the pause between tries).
    GeminiAccess(SecretStore &keyring, AppSettingsStore &settings, GeminiClient::Options client,
                 QObject *parent = nullptr);

    SecretStore &keyring() const { return m_keyring; }

    // The saved key; none when there is none or the keyring fails.
    std::optional<QString> key() const;
    // Whether a non-empty key is saved.
    bool hasKey() const;
    // Saves the key trimmed. Throws GeminiError::noKey() for a blank key and
    // Credentials::CredentialError when the keyring refuses it.
    void saveKey(const QString &key);
    // Removes the key; a missing key is not an error. Says whether the key is
    // gone, as the keyring answers afterwards.
    Credentials::RemovalCheck removeKey();
    // What a screen says when the key was not seen to go; nothing once it is gone.
    static std::optional<QString> keptKeyMessage(const Credentials::RemovalCheck &check);

    // The model asked first: the saved one, else the default.
    QString model() const;
    // Saves the model's name unchanged; an empty name means the default. The
    // future gives whether the settings file holding it reached the disk.
    QFuture<bool> setModel(const QString &name);
    // What the screens say when that future gives false.
    static const QString unsavedModelMessage;

    // A client asking the saved model with `key`.
    GeminiClient client(const QString &key) const;
    // A client with the saved key and model; none without a key.
    std::optional<GeminiClient> client() const;

Q_SIGNALS:
    // The key was written through this object, whichever window asked, or the
    // stored model changed, whoever wrote it; a pane that shows them reads them
    // again.
    void changed();

private:
    SecretStore &m_keyring;
    AppSettingsStore &m_settings;
    GeminiClient::Options m_client;
};
