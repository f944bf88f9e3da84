#pragma once

#include "fakes/FakeGenesis.h"
#include "support/AwaitTask.h"

#include "data/Credentials.h"
#include "data/GenesisClient.h"
#include "data/GenesisError.h"
#include "data/GenesisSession.h"
#include "data/History.h"
#include "data/ScheduleCache.h"
#include "support/TestEnvironment.h"
#include "support/ManualWallClock.h"
#include "support/TestProfile.h"
#include "util/FileIO.h"

#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

// A fake portal per test. Sessions skip the pacing when built with unpaced(),
// and any request the fake did not expect fails the test.
class FakePortalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(portal.start());
    }

    void TearDown() override
    {
        portal.stop();
        EXPECT_TRUE(portal.unexpected().empty()) << portal.unexpected().front();
    }

    // The program's limits without the spacing between requests.
    static GenesisLimits unpaced()
    {
        GenesisLimits limits;
        limits.requestDelay = std::chrono::milliseconds(0);
        return limits;
    }

    QString username() const { return QString::fromStdString(portal.username()); }
    QString password() const { return QString::fromStdString(portal.password()); }

    // The error a coroutine threw; fails the test when it threw none.
    template<typename T>
    static std::optional<GenesisError> errorOf(QCoro::Task<T> task)
    {
        try {
            AwaitTask::run(std::move(task));
        } catch (const GenesisError &error) {
            return error;
        }
        ADD_FAILURE() << "no GenesisError was thrown";
        return std::nullopt;
    }

    FakeGenesis portal;
};

// A whole sync against the fake portal on a Wednesday afternoon in the second
// marking period, with no history, schedule cache or chat account left over.
class FakePortalSyncTest : public FakePortalTest
{
protected:
    void SetUp() override
    {
        FakePortalTest::SetUp();
        student.profile().settings().setValue(Credentials::usernameKey, username());
        History::clear(student.profile().dataFolder());
    }

    AppData sync()
    {
        return AwaitTask::run(
            Genesis::fetchAppData(student.profile(), portal.host(), username(), password(), {}, unpaced()));
    }

    // The signed-in student the syncs write for, on a clock of their own.
    TestProfile student{TestEnvironment::local(2025, 12, 17, 15, 5)};
    ManualWallClock &wallClock = student.clock();

    // What a sync writes, to show that a failed one leaves it as it was.
    QMap<QString, QByteArray> storedFiles()
    {
        // The schedule cache of the last sync may still be on its way to the disk.
        FileIO::waitForWrites();
        QMap<QString, QByteArray> files;
        const QString folder = student.profile().dataFolder();
        for (const QString &path :
             {History::snapshotsFile(folder), History::eventsFile(folder), ScheduleCache(student.profile()).file()})
            files.insert(path, FileIO::readAll(path));
        return files;
    }
};

inline std::ostream &operator<<(std::ostream &out, const GenesisError &error)
{
    return out << static_cast<int>(error.kind()) << ": " << error.message().toStdString();
}
