#pragma once

#include <QCoroTask>

#include <chrono>
#include <memory>

// A clock that keeps counting while the computer sleeps, for waits that must
// end on time after a suspend (the auto-sync interval) and for measuring how
// long the user was away. Tests replace it with a clock they move by hand.
class ContinuousClock
{
public:
    virtual ~ContinuousClock() = default;

    // Time since an arbitrary fixed origin, suspended time included.
    virtual std::chrono::milliseconds now() const = 0;

    // Completes once `duration` has passed on this clock (at once for zero or
    // less). Runs on the calling thread's event loop.
    virtual QCoro::Task<> sleepFor(std::chrono::milliseconds duration) = 0;

    // The system clock of this kind: CLOCK_BOOTTIME.
    static std::unique_ptr<ContinuousClock> system();
};
