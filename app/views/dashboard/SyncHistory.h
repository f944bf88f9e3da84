#pragma once

#include "data/History.h"

#include <QList>

#include <functional>

class BrevantStore;
class ViewModel;

// The sync history the week and trend cards compare with: the demo's made-up
// one while the demo runs, else the history file, read anew on every call.
namespace SyncHistory {

QList<Snapshot> snapshots(const BrevantStore &store);

// Runs `recompute` whenever the store of `model` switches demo mode or
// replaces the demo history: the store does both after replacing the data,
// so its data signal comes too early for them.
void follow(ViewModel *model, std::function<void()> recompute);

} // namespace SyncHistory
