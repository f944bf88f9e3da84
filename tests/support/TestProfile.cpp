#include "TestProfile.h"

#include "settings/AppSettings.h"

TestProfile::TestProfile(const QDateTime &now)
    : m_clock(now)
    , m_profile(make(m_folder.path(), m_clock))
{
}

std::unique_ptr<Profile> TestProfile::make(const QString &folder, const ManualWallClock &clock)
{
    return make(folder, clock.source());
}

std::unique_ptr<Profile> TestProfile::make(const QString &folder, Profile::NowSource now)
{
    // The diagnostics folder sits in a folder of its own, as the standard one sits in the home folder.
    return std::make_unique<Profile>(std::make_unique<AppSettingsStore>(folder + QStringLiteral("/settings.json")),
                                     folder + QStringLiteral("/Brevant"),
                                     folder + QStringLiteral("/home/Brevant/debug_output"), std::move(now));
}
