#include "Onboarding.h"

#include "settings/AppSettings.h"

namespace Onboarding {

bool hasCompleted()
{
    return AppSettings::boolValue(completedKey, false);
}

void setHasCompleted(bool completed)
{
    AppSettings::setBool(completedKey, completed);
}

} // namespace Onboarding
