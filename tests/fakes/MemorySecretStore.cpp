/*
 * Keeps secrets in a map keyed by service and account. store() and lookup() consult failure()
 * before touching the map, while the removals look only at the lock.
 */
#include "MemorySecretStore.h"

SecretStore::Failure MemorySecretStore::lockedFailure()
{
    return {2, QStringLiteral("The system keyring is locked. Unlock it, then try again.")};
}

std::optional<SecretStore::Failure> MemorySecretStore::failure() const
{
    // The lock outranks a failure set with failWith(), which shows again after unlocking.
    return m_locked ? std::optional<Failure>(lockedFailure()) : m_failure;
}

std::optional<SecretStore::Failure> MemorySecretStore::store(const QString &service, const QString &account,
                                                             const QByteArray &secret)
{
    if (const std::optional<Failure> failed = failure())
        return failed;
    // Storing under an existing key replaces the old secret.
    m_items.insert({service, account}, secret);
    return std::nullopt;
}

SecretStore::Lookup MemorySecretStore::lookup(const QString &service, const QString &account)
{
    if (const std::optional<Failure> failed = failure())
        return {std::nullopt, failed};
    const auto found = m_items.constFind({service, account});
    // A missing item is no failure: both the secret and the failure stay empty.
    if (found == m_items.constEnd())
        return {};
    return {found.value(), std::nullopt};
}

void MemorySecretStore::remove(const QString &service, const QString &account)
{
    // A failure set with failWith() doesn't prevent removal.
    if (!m_locked)
        m_items.remove({service, account});
}

void MemorySecretStore::removeAll(const QString &service)
{
    if (!m_locked)
        m_items.removeIf([&service](const auto &item) { return item.key().first == service; });
}
