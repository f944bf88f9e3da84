#pragma once

#include "settings/Profile.h"
#include "support/ManualWallClock.h"

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A student's profile for one test: a settings store, a data folder and a
// diagnostics folder of its own in a temporary folder, and a wall clock the test
// sets and moves by hand.
class TestProfile
{
public:
    explicit TestProfile(const QDateTime &now = QDateTime::currentDateTime());

    Profile &profile() { return *m_profile; }
    ManualWallClock &clock() { return m_clock; }
    // The temporary folder holding the settings file and the profile's folders.
    QString folder() const { return m_folder.path(); }

    // A profile on `clock` with its files in `folder`, for code that takes
    // the profile over (AppObjects).
    static std::unique_ptr<Profile> make(const QString &folder, const ManualWallClock &clock);
    // The same on `now`; none is the system clock.
    static std::unique_ptr<Profile> make(const QString &folder, Profile::NowSource now);

private:
    QTemporaryDir m_folder;
    ManualWallClock m_clock;
    std::unique_ptr<Profile> m_profile;
};
