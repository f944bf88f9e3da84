#pragma once

#include "data/SecretStore.h"

#include <QMap>
#include <QPair>

// A keyring in memory for unit tests. A failure set with failWith() is returned
// by every store and lookup until cleared.
class MemorySecretStore : public SecretStore
{
public:
    using ItemKey = QPair<QString, QString>; // service, account

    std::optional<Failure> store(const QString &service, const QString &account,
                                 const QByteArray &secret) override;
    Lookup lookup(const QString &service, const QString &account) override;
    void remove(const QString &service, const QString &account) override;
    void removeAll(const QString &service) override;

    void failWith(std::optional<Failure> failure) { m_failure = std::move(failure); }
    const QMap<ItemKey, QByteArray> &items() const { return m_items; }

private:
    QMap<ItemKey, QByteArray> m_items;
    std::optional<Failure> m_failure;
};
