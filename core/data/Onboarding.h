#pragma once

#include <QLatin1StringView>

class AppSettingsStore;

// Whether the first-run welcome flow has been finished, kept in the settings.
namespace Onboarding {

inline constexpr QLatin1StringView completedKey{"brevant.onboarding.completed"};

// False when never set.
bool hasCompleted(const AppSettingsStore &settings);
void setHasCompleted(AppSettingsStore &settings, bool completed);

} // namespace Onboarding
