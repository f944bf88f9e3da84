#pragma once

#include "data/SecretStore.h"

// The desktop keyring through the Secret Service (GNOME Keyring, KWallet), one
// item per service and account under one schema with the attributes "service"
// and "account". Calls are synchronous and may show the desktop's unlock prompt.
class SecretServiceStore : public SecretStore
{
public:
    std::optional<Failure> store(const QString &service, const QString &account,
                                 const QByteArray &secret) override;
    Lookup lookup(const QString &service, const QString &account) override;
    void remove(const QString &service, const QString &account) override;
    void removeAll(const QString &service) override;

    // True when a Secret Service answers on the session bus and its default
    // collection exists and is unlocked, so that no call would need a prompt.
    static bool isReachable();
};
