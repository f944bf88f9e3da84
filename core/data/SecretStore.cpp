/*
 * Holds the process-wide store that current() hands out and install() replaces, both under one
 * mutex. While none is installed, or after a null pointer is, current() returns a fallback that
 * stores nothing.
 */
#include "SecretStore.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

// Stands in until the program installs its keyring: fails loudly rather than
// keeping a secret anywhere else.
class UnavailableSecretStore : public SecretStore
{
public:
    std::optional<Failure> store(const QString &, const QString &, const QByteArray &) override
    {
        return unavailable();
    }
    // Reports a failure rather than "not found", so callers can tell a missing keyring from a
    // missing secret.
    Lookup lookup(const QString &, const QString &) override { return {std::nullopt, unavailable()}; }
    void remove(const QString &, const QString &) override {}
    void removeAll(const QString &) override {}

private:
    static Failure unavailable() { return {-1, QStringLiteral("No system keyring is available.")}; }
};

QMutex g_mutex;
std::shared_ptr<SecretStore> g_installed;

} // namespace

SecretStore &SecretStore::current()
{
    static UnavailableSecretStore unavailable;
    const QMutexLocker lock(&g_mutex);
    // The reference carries no ownership; the installed pointer keeps the store alive.
    return g_installed ? *g_installed : static_cast<SecretStore &>(unavailable);
}

void SecretStore::install(std::shared_ptr<SecretStore> store)
{
    const QMutexLocker lock(&g_mutex);
    g_installed = std::move(store);
}
