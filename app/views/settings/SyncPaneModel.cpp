/*
 * Turns the store's live, demo and syncing state and its last sync text into what a settings pane
 * binds to, and passes the pane's two actions on to the store. Whenever the store is replaced, the
 * watched signals move to the new one. Each of them raises the single `changed`, on which the
 * bound texts are read again.
 */
#include "SyncPaneModel.h"

#include "views/Rebind.h"

SyncPaneModel::SyncPaneModel(QObject *parent)
    : ViewModel(parent)
    , m_syncIntervals({{.label = QStringLiteral("15 minutes"), .value = 15},
                       {.label = QStringLiteral("30 minutes"), .value = 30},
                       {.label = QStringLiteral("Hour"), .value = 60}},
                      this)
{
    connect(this, &ViewModel::storeChanged, this, &SyncPaneModel::watchStore);
}

void SyncPaneModel::watchStore()
{
    // Without this, a replaced store that lives on would still raise `changed` here.
    disconnectAll(m_storeConnections);
    if (BrevantStore *s = store()) {
        // The braced list needs one common type, so a signal with another signature cannot simply
        // be added.
        for (auto signal : {&BrevantStore::isLiveChanged, &BrevantStore::isSyncingChanged,
                            &BrevantStore::lastSyncMessageChanged, &BrevantStore::isDemoChanged,
                            &BrevantStore::dayTurned})
            m_storeConnections.append(connect(s, signal, this, &SyncPaneModel::changed));
    }
}

void SyncPaneModel::refresh()
{
    Q_EMIT changed();
}

QString SyncPaneModel::sourceLine() const
{
    return store() && store()->isLive() ? QStringLiteral("Genesis") : QStringLiteral("Sample data");
}

QString SyncPaneModel::lastSyncLine() const
{
    if (!store())
        return {};
    return QStringLiteral("Last sync: ") + store()->lastSyncText();
}

QString SyncPaneModel::syncLabel() const
{
    return syncing() ? QStringLiteral("Syncing\u2026") : QStringLiteral("Sync Now");
}

bool SyncPaneModel::syncing() const
{
    return store() && store()->isSyncing();
}

QString SyncPaneModel::sampleLabel() const
{
    return store() && store()->isDemo() ? QStringLiteral("Leave Sample Data") : QStringLiteral("Try Sample Data");
}

void SyncPaneModel::syncNow()
{
    if (store() && !syncing())
        store()->syncNow();
}

void SyncPaneModel::toggleSample()
{
    if (!store())
        return;
    if (store()->isDemo())
        store()->exitDemo();
    else
        store()->startDemo();
}
