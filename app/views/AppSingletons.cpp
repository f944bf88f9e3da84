#include "views/AppSingletons.h"

namespace {
BrevantStore *g_store = nullptr;
Navigator *g_navigator = nullptr;
AppLock *g_lock = nullptr;
MenuCommands *g_commands = nullptr;
UpdateChecker *g_updates = nullptr;
} // namespace

namespace AppSingletons {

void install(BrevantStore *store, Navigator *navigator, AppLock *lock, MenuCommands *commands)
{
    g_store = store;
    g_navigator = navigator;
    g_lock = lock;
    g_commands = commands;
}

BrevantStore *store()
{
    return g_store;
}

Navigator *navigator()
{
    return g_navigator;
}

AppLock *lock()
{
    return g_lock;
}

MenuCommands *commands()
{
    return g_commands;
}

void installUpdateChecker(UpdateChecker *updates)
{
    g_updates = updates;
}

UpdateChecker *updateChecker()
{
    return g_updates;
}

} // namespace AppSingletons
