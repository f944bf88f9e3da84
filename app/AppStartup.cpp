#include "AppStartup.h"

#include "ai/ChatStore.h"
#include "settings/AppSettings.h"

namespace AppStartup {

void housekeeping(const QDateTime &now)
{
    AppSettings::remove(AppSettings::Key::menuBarCountdown);
    ChatStore::runAutoCleanup(now);
}

} // namespace AppStartup
