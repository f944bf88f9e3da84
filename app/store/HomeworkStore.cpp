#include "store/HomeworkStore.h"

#include "settings/Profile.h"

HomeworkStore::HomeworkStore(const Profile &profile, InDemo inDemo, QObject *parent)
    : QObject(parent)
    , m_profile(profile)
    , m_files(profile)
    , m_inDemo(std::move(inDemo))
    , m_entries(m_files.load())
{
}

void HomeworkStore::setEntries(const QList<HomeworkEntry> &entries)
{
    if (m_entries == entries)
        return;
    m_entries = entries;
    Q_EMIT entriesChanged();
}

void HomeworkStore::reload()
{
    setEntries(m_files.load());
}

void HomeworkStore::save(const QList<HomeworkEntry> &entries)
{
    setEntries(entries);
    // Demo notes change in memory only.
    if (!m_inDemo || !m_inDemo())
        m_files.save(entries, m_profile.now());
}

void HomeworkStore::saveFor(const QString &accountKey, const QList<HomeworkEntry> &entries) const
{
    m_files.save(accountKey, entries, m_profile.now());
}
