#include "views/dashboard/SyncHistory.h"

#include "store/BrevantStore.h"
#include "views/ViewModel.h"

#include <memory>

namespace SyncHistory {

QList<Snapshot> snapshots(const BrevantStore &store)
{
    return store.isDemo() ? store.demoSnapshots() : History::loadSnapshots();
}

void follow(ViewModel *model, std::function<void()> recompute)
{
    auto connections = std::make_shared<QList<QMetaObject::Connection>>();
    QObject::connect(model, &ViewModel::storeChanged, model, [model, recompute, connections] {
        for (const QMetaObject::Connection &c : *connections)
            QObject::disconnect(c);
        connections->clear();
        if (BrevantStore *store = model->store()) {
            connections->append(QObject::connect(store, &BrevantStore::isDemoChanged, model, recompute));
            connections->append(QObject::connect(store, &BrevantStore::demoSnapshotsChanged, model, recompute));
        }
    });
}

} // namespace SyncHistory
