/*
 * Hands out the sync history without making the caller wait for a long read. When the file is not
 * in memory, snapshots() starts a background read and returns nullopt; the end of that read runs
 * the recompute callback, which is expected to call snapshots() again. The callbacks hold a
 * pointer to this object but are tied to the model, so it must still exist when they run.
 */
#include "views/dashboard/SyncHistory.h"

#include "settings/Profile.h"
#include "store/BrevantStore.h"
#include "views/Rebind.h"
#include "views/ViewModel.h"

#include <QFutureWatcher>

#include <memory>
#include <utility>

SyncHistory::SyncHistory(ViewModel *model, std::function<void()> recompute)
    : m_model(model)
    , m_recompute(std::move(recompute))
{
    // Kept between store changes so that the links to the former store can be cut before the new
    // one is connected.
    auto connections = std::make_shared<QList<QMetaObject::Connection>>();
    QObject::connect(model, &ViewModel::storeChanged, model, [model, recompute = m_recompute, connections] {
        disconnectAll(*connections);
        if (BrevantStore *store = model->store()) {
            connections->append(QObject::connect(store, &BrevantStore::isDemoChanged, model, recompute));
            connections->append(QObject::connect(store, &BrevantStore::demoSnapshotsChanged, model, recompute));
        }
    });
}

std::optional<QList<Snapshot>> SyncHistory::snapshots()
{
    const BrevantStore *store = m_model->store();
    if (!store)
        return QList<Snapshot>();
    if (store->isDemo())
        return store->demoSnapshots();
    const QString folder = store->profile().dataFolder();
    // Cleared as it is read, so one finished read permits one direct load. Without it, a file
    // still not at hand would start read after read.
    if (std::exchange(m_read, false))
        return History::loadSnapshots(folder);
    if (std::optional<QList<Snapshot>> atHand = History::snapshotsAtHand(folder))
        return atHand;
    // While a read is running, further calls get nullopt and start no second one.
    if (!m_reading) {
        m_reading = true;
        auto *watcher = new QFutureWatcher<void>(m_model);
        QObject::connect(watcher, &QFutureWatcherBase::finished, m_model, [this, watcher] {
            watcher->deleteLater();
            m_reading = false;
            // Both flags are set before the callback, which may call snapshots() at once.
            m_read = true;
            m_recompute();
        });
        watcher->setFuture(History::startPreload(folder));
    }
    return std::nullopt;
}
