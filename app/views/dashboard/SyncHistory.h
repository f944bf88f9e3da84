#pragma once

#include "data/History.h"

#include <QList>

#include <functional>
#include <optional>

class ViewModel;

// The sync history the week and trend cards compare with: the demo's made-up
// one while the demo runs, else the history file in the store's profile (none
// without a store). A large file is decoded on a
// worker thread, never in the window's: until it is in memory there is no
// history to give, and the card recomputes once it is.
class SyncHistory
{
public:
    // Also runs `recompute` whenever the store of `model` switches demo mode or
    // replaces the demo history: the store does both after replacing the data,
    // so its data signal comes too early for them.
    SyncHistory(ViewModel *model, std::function<void()> recompute);

    // nullopt while the history file is being read.
    std::optional<QList<Snapshot>> snapshots();

private:
    ViewModel *m_model;
    std::function<void()> m_recompute;
    bool m_reading = false;
    // The read just finished: the next call takes the file as it is now.
    bool m_read = false;
};
