#pragma once

#include "support/TestEnvironment.h"
#include "util/Clock.h"

// Fixes "now" at Wednesday 2025-10-15, noon, for as long as it lives; the
// sample student's grades and GPAs are those of that day.
struct PaneTestClock {
    PaneTestClock() { Clock::setFixedNow(TestEnvironment::local(2025, 10, 15, 12)); }
    ~PaneTestClock() { Clock::setNowFunction({}); }
    PaneTestClock(const PaneTestClock &) = delete;
    PaneTestClock &operator=(const PaneTestClock &) = delete;
};
