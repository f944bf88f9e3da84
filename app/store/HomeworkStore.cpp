/*
 * Shows a list of homework notes, hands edits to the file writer, and tracks whether the newest
 * write landed. Writes and list replacements share one counter, which tells a current outcome from
 * an outdated one.
 */
#include "store/HomeworkStore.h"

#include "settings/Profile.h"

const QString HomeworkStore::unsavedMessage = QStringLiteral(
    "Couldn't save your homework on this computer, so your latest changes will be gone when Brevant quits. "
    "Brevant tries again with your next change.");

// m_files is declared before m_entries, so it is already built when load() runs.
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
    // Other notes show now (the demo's, none, or the file's): a write still on its way
    // reports nothing.
    ++m_writes;
    setUnsaved(false);
    show(entries);
}

void HomeworkStore::show(const QList<HomeworkEntry> &entries)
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
    show(entries);
    // Demo notes change in memory only.
    if (!m_inDemo || !m_inDemo())
        watch(m_files.save(entries, m_profile.now()));
}

void HomeworkStore::saveFor(const QString &accountKey, const QList<HomeworkEntry> &entries)
{
    // Watched like an edit, so a failure here raises `unsaved` too.
    watch(m_files.save(accountKey, entries, m_profile.now()));
}

void HomeworkStore::watch(QFuture<bool> written)
{
    const quint64 write = ++m_writes;
    // With `this` as context the handler runs on this object's thread and is dropped once the
    // object is gone. If writes 4 and 5 overlap, only 5 sets `unsaved`.
    written.then(this, [this, write](bool landed) {
        if (write == m_writes)
            setUnsaved(!landed);
    });
}

void HomeworkStore::setUnsaved(bool unsaved)
{
    if (m_unsaved == unsaved)
        return;
    m_unsaved = unsaved;
    Q_EMIT unsavedChanged();
}
