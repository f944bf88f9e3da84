/*
 * Copies the store's change feed into the rows the History page shows, with a flag for an empty
 * feed and the unsaved message, on each refresh.
 */
#include "views/history/HistoryModel.h"

HistoryModel::HistoryModel(QObject *parent)
    : ViewModel(parent)
{
}

QString HistoryModel::intro()
{
    return QStringLiteral("Everything Brevant has seen change between syncs. Genesis reports only a snapshot, so "
                          "this feed is built here by comparing successive syncs stored on this computer.");
}

void HistoryModel::refresh()
{
    // Without a store, the rows and both properties keep their last values.
    if (!store())
        return;
    const QList<ChangeEvent> &changes = store()->data().changes;
    m_entries.setRows(ChangeEventList::rowsFor(changes));
    assign(m_empty, changes.isEmpty(), &HistoryModel::emptyChanged);
    assign(m_unsavedMessage, ChangeEventList::unsavedMessageFor(store()->data()), &HistoryModel::unsavedMessageChanged);
}
