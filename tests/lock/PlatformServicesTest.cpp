/*
 * Checks the clock, activation and PAM services in real time, plus the fake clock that is advanced
 * by hand. Coroutine sleeps are run to their end with QCoro::waitFor or resumed through
 * processEvents, signals are counted with QSignalSpy, and the PAM answer arrives through a
 * callback that ends a local event loop.
 */
#include "auth/PamAuthenticator.h"
#include "clock/BootTimeClock.h"
#include "fakes/ManualClock.h"
#include "services/ApplicationActivationMonitor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(BootTimeClock, SleepsOnTheClockThatCountsSuspend)
{
    BootTimeClock clock;
    const auto before = clock.now();
    QElapsedTimer elapsed;
    elapsed.start();
    QCoro::waitFor(clock.sleepFor(150ms));
    EXPECT_GE(elapsed.elapsed(), 140);
    EXPECT_GE(clock.now() - before, 150ms);
    QCoro::waitFor(clock.sleepFor(0ms));
    // Zero and negative durations must complete too; a sleep that never ended would hang waitFor
    // here.
    QCoro::waitFor(clock.sleepFor(-5ms));
}

TEST(ManualClock, SleepersWakeWhenTheClockPassesTheirDeadline)
{
    ManualClock clock;
    bool woke = false;
    // The coroutine reads its captures through this closure after it resumes, so sleeper must
    // outlive task.
    auto sleeper = [&]() -> QCoro::Task<> {
        co_await clock.sleepFor(5min);
        woke = true;
    };
    auto task = sleeper();
    clock.advance(4min);
    QCoreApplication::processEvents();
    EXPECT_FALSE(woke);
    // 4 + 1 minutes reaches the 5-minute deadline exactly, which already wakes the sleeper.
    clock.advance(1min);
    QCoreApplication::processEvents();
    EXPECT_TRUE(woke);
}

TEST(ActivationMonitor, FocusMovingBetweenOurWindowsIsNoAbsence)
{
    ApplicationActivationMonitor monitor(50ms);
    QSignalSpy resigned(&monitor, &ActivationMonitor::resignedActive);
    QSignalSpy became(&monitor, &ActivationMonitor::becameActive);

    monitor.stateChanged(Qt::ApplicationInactive);
    monitor.stateChanged(Qt::ApplicationActive);
    // 120 ms outlasts the monitor's 50 ms delay, so a resignation still pending would have been
    // counted.
    QTest::qWait(120);
    EXPECT_EQ(resigned.count(), 0);
    EXPECT_EQ(became.count(), 0);

    monitor.stateChanged(Qt::ApplicationInactive);
    monitor.stateChanged(Qt::ApplicationHidden);
    ASSERT_TRUE(resigned.wait(1000));
    monitor.stateChanged(Qt::ApplicationActive);
    monitor.stateChanged(Qt::ApplicationActive);
    EXPECT_EQ(resigned.count(), 1);
    EXPECT_EQ(became.count(), 1);
}

TEST(PamAuthenticator, WrongPasswordFailsAndIsWiped)
{
    PamAuthenticator pam;
    if (!pam.canEvaluate())
        GTEST_SKIP() << "PAM cannot start here";
    QByteArray password("definitely-not-the-password-4711");
    std::optional<bool> success;
    std::optional<QString> error;
    QEventLoop loop;
    pam.evaluate(password, [&](bool ok, std::optional<QString> text) {
        success = ok;
        error = text;
        loop.quit();
    });
    EXPECT_TRUE(password.isEmpty());
    // Without an answer the loop ends after 30 seconds and success stays empty, so the ASSERT
    // fails instead of hanging.
    QTimer::singleShot(30'000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_TRUE(success.has_value());
    EXPECT_FALSE(*success);
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->isEmpty());
}
