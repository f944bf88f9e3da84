#pragma once

#include "clock/ContinuousClock.h"

// CLOCK_BOOTTIME, which unlike the monotonic clock behind QTimer counts time
// spent in suspend. Sleeps wait on a timerfd armed on that clock.
class BootTimeClock : public ContinuousClock
{
public:
    std::chrono::milliseconds now() const override;
    QCoro::Task<> sleepFor(std::chrono::milliseconds duration) override;
};
