#include "MemorySecretStore.h"

std::optional<SecretStore::Failure> MemorySecretStore::store(const QString &service, const QString &account,
                                                             const QByteArray &secret)
{
    if (m_failure)
        return m_failure;
    m_items.insert({service, account}, secret);
    return std::nullopt;
}

SecretStore::Lookup MemorySecretStore::lookup(const QString &service, const QString &account)
{
    if (m_failure)
        return {std::nullopt, m_failure};
    const auto found = m_items.constFind({service, account});
    if (found == m_items.constEnd())
        return {};
    return {found.value(), std::nullopt};
}

void MemorySecretStore::remove(const QString &service, const QString &account)
{
    m_items.remove({service, account});
}

void MemorySecretStore::removeAll(const QString &service)
{
    m_items.removeIf([&service](const auto &item) { return item.key().first == service; });
}
