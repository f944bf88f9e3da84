#include "views/WhatsNew.h"

#include "settings/AppSettings.h"

namespace WhatsNew {

QString currentVersion()
{
    return QStringLiteral("2.1");
}

bool hasSeen()
{
    return AppSettings::stringValue(AppSettings::Key::whatsNewSeen) == currentVersion();
}

void markSeen()
{
    AppSettings::setString(AppSettings::Key::whatsNewSeen, currentVersion());
}

} // namespace WhatsNew
