#pragma once

#include "clock/ContinuousClock.h"

#include <QObject>

// A continuous clock that moves only when the test says so; sleepers wake
// when `advance` passes their deadline.
class ManualClock : public QObject, public ContinuousClock
{
    Q_OBJECT
public:
    std::chrono::milliseconds now() const override { return m_now; }
    QCoro::Task<> sleepFor(std::chrono::milliseconds duration) override;

    void advance(std::chrono::milliseconds by);

Q_SIGNALS:
    void advanced();

private:
    std::chrono::milliseconds m_now{1'000'000};
};
