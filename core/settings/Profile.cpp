/*
 * Ties a settings store, two folder paths and a clock into one object that owns the store.
 */
#include "Profile.h"

#include "settings/Diagnostics.h"
#include "settings/Storage.h"

Profile::Profile(std::unique_ptr<AppSettingsStore> settings, QString dataFolder, QString diagnosticsFolder,
                 NowSource now)
    : m_settings(std::move(settings))
    , m_dataFolder(std::move(dataFolder))
    , m_diagnosticsFolder(std::move(diagnosticsFolder))
    , m_now(orSystemClock(std::move(now)))
{
}

// Destroys the store too, so references taken from settings() must not outlive the profile.
Profile::~Profile() = default;

std::unique_ptr<Profile> Profile::standard()
{
    // The store is read before the profile exists: it reads the profile's clock.
    const NowSource now = orSystemClock({});
    // The store and the profile get copies of the same clock source.
    return std::make_unique<Profile>(std::make_unique<AppSettingsStore>(AppSettingsStore::standardPath(), now),
                                     Storage::appSupport(), Diagnostics::standardFolder(), now);
}

QDateTime Profile::now() const
{
    return m_now();
}
