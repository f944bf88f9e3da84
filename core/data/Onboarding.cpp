/*
 * Reads and writes one flag, stored under completedKey, in the settings store the caller passes
 * in.
 */
#include "Onboarding.h"

#include "settings/AppSettings.h"

namespace Onboarding {

bool hasCompleted(const AppSettingsStore &settings)
{
    return AppSettings::boolValue(settings, completedKey, false);
}

void setHasCompleted(AppSettingsStore &settings, bool completed)
{
    AppSettings::setBool(settings, completedKey, completed);
}

} // namespace Onboarding
