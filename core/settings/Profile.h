#pragma once

#include "settings/AppSettings.h"

#include <QDateTime>
#include <QString>

#include <memory>

// The student's state on this machine: the settings store, the data folder the
// program's files live in, the folder of the opt-in diagnostic files, and the
// wall clock every "now" is read from. main() builds the standard one; a test
// builds one on a temporary folder with a clock it moves by hand, so no test
// ever reaches a process-wide replacement.
class Profile
{
public:
    using NowSource = ::NowSource;

    // A profile on its own settings store. An empty `now` is the system clock.
    Profile(std::unique_ptr<AppSettingsStore> settings, QString dataFolder, QString diagnosticsFolder,
            NowSource now = {});
    ~Profile();
    Profile(const Profile &) = delete;
    Profile &operator=(const Profile &) = delete;

    // The standard profile: the settings file at AppSettingsStore::standardPath(),
    // the program folder (Storage::appSupport()), the diagnostics folder
    // (Diagnostics::standardFolder()) and the system clock.
    static std::unique_ptr<Profile> standard();

    AppSettingsStore &settings() const { return *m_settings; }
    // The program folder; not created here, each writer creates it before its first write.
    const QString &dataFolder() const { return m_dataFolder; }
    // Where the diagnostic files go while the student has them on; not created
    // here, the first diagnostic write creates it.
    const QString &diagnosticsFolder() const { return m_diagnosticsFolder; }
    // The current instant on this profile's clock.
    QDateTime now() const;
    // The clock itself, for code that keeps it beyond a call (a worker, a timer).
    const NowSource &nowSource() const { return m_now; }

private:
    std::unique_ptr<AppSettingsStore> m_settings;
    QString m_dataFolder;
    QString m_diagnosticsFolder;
    NowSource m_now;
};
