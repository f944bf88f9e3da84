#pragma once

#include "fakes/FakeGenesis.h"
#include "support/AwaitTask.h"

#include "data/GenesisError.h"
#include "data/GenesisSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

// A fake portal per test. Pacing is shortened unless a test asks for the real 0.6 s,
// and any request the fake did not expect fails the test.
class FakePortalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(portal.start());
        GenesisSession::setRequestDelayOverride(std::chrono::milliseconds(1));
    }

    void TearDown() override
    {
        GenesisSession::setRequestDelayOverride(std::nullopt);
        portal.stop();
        EXPECT_TRUE(portal.unexpected().empty()) << portal.unexpected().front();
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

inline std::ostream &operator<<(std::ostream &out, const GenesisError &error)
{
    return out << static_cast<int>(error.kind()) << ": " << error.message().toStdString();
}
