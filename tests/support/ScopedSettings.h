#pragma once

#include "settings/AppSettings.h"

#include <memory>

// Installs a settings store on a fresh file for its lifetime, so a test starts
// from the defaults and never shares values with another test.
class ScopedSettings
{
public:
    ScopedSettings();
    ~ScopedSettings();
    ScopedSettings(const ScopedSettings &) = delete;
    ScopedSettings &operator=(const ScopedSettings &) = delete;

    AppSettingsStore &store() { return *m_store; }
    // Re-reads the same file into a new store, as a new process would.
    void reopen();

private:
    std::unique_ptr<AppSettingsStore> m_store;
};
