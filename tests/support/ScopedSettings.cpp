/*
 * Owns the store that AppSettings uses as its default and withdraws it before destroying it.
 */
#include "ScopedSettings.h"

#include "TestEnvironment.h"

ScopedSettings::ScopedSettings()
    : m_store(std::make_unique<AppSettingsStore>(TestEnvironment::freshFolder(QStringLiteral("settings"))
                                                 + QStringLiteral("/settings.json")))
{
    AppSettings::setDefaults(m_store.get());
}

ScopedSettings::~ScopedSettings()
{
    AppSettings::setDefaults(nullptr);
}

void ScopedSettings::reopen()
{
    const QString path = m_store->path();
    // Withdrawn first, because the assignment below destroys the old store.
    AppSettings::setDefaults(nullptr);
    m_store = std::make_unique<AppSettingsStore>(path);
    AppSettings::setDefaults(m_store.get());
}
