#include "store/HomeworkStore.h"

HomeworkStore::HomeworkStore(QObject *parent)
    : QObject(parent)
    , m_entries(Homework::load())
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
    setEntries(Homework::load());
}
