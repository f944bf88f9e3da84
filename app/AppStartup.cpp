#include "AppStartup.h"

#include "ai/ChatStore.h"
#include "settings/AppSettings.h"
#include "settings/Storage.h"

namespace AppStartup {

void housekeeping(const QDateTime &now)
{
    Storage::tidy();
    AppSettings::remove(AppSettings::Key::menuBarCountdown);
    ChatStore::runAutoCleanup(now);
}

} // namespace AppStartup
