/*
 * Suspends sleepers on the advanced signal and lets each recheck its own deadline.
 */
#include "ManualClock.h"

#include <QCoroSignal>

QCoro::Task<> ManualClock::sleepFor(std::chrono::milliseconds duration)
{
    const auto deadline = m_now + duration;
    // After sleepFor(100ms), advance(60ms) wakes the loop but it waits again; 40 more ends it.
    while (m_now < deadline)
        co_await qCoro(this, &ManualClock::advanced);
}

void ManualClock::advance(std::chrono::milliseconds by)
{
    m_now += by;
    Q_EMIT advanced();
}
