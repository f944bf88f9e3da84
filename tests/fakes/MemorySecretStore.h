#pragma once

#include "data/SecretStore.h"

#include <QMap>
#include <QPair>

// A keyring in memory for unit tests. A failure set with failWith() is returned
// by every store and lookup until cleared; a locked one (setLocked) also keeps
// what it is asked to remove.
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
    // Locks the keyring, as a desktop keyring locked without an unlock prompt: until
    // unlocked it removes nothing, and every store and lookup fails with lockedFailure.
    void setLocked(bool locked) { m_locked = locked; }
    const QMap<ItemKey, QByteArray> &items() const { return m_items; }

    // What the desktop's keyring reports while locked.
    static Failure lockedFailure();

private:
    std::optional<Failure> failure() const;

    QMap<ItemKey, QByteArray> m_items;
    std::optional<Failure> m_failure;
    bool m_locked = false;
};
