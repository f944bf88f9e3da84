#include "store/HomeworkStore.h"

#include "data/Credentials.h"
#include "settings/AppSettings.h"
#include "settings/Profile.h"

HomeworkStore::HomeworkStore(const Profile &profile, InDemo inDemo, QObject *parent)
    : QObject(parent)
    , m_profile(profile)
    , m_files(profile)
    , m_inDemo(std::move(inDemo))
    , m_entries(m_files.load())
    , m_account(m_files.account())
{
    // The Account pane can save another account without a sign-out. Every edit from
    // then on is written to that account's file, so the notes on screen become its
    // own at once: an edit of the old account's notes would otherwise be saved under
    // the new account.
    connect(&profile.settings(), &AppSettingsStore::changed, this, [this](const QString &key) {
        if (key != Credentials::usernameKey || m_files.account() == m_account)
            return;
        m_account = m_files.account();
        if (!m_inDemo || !m_inDemo())
            reload();
    });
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
