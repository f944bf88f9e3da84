#pragma once

#include <QAnimationDriver>
#include <QTimer>

// While it lives, animation time moves 16 ms per tick of a 16 ms timer, however
// late the timer fires. A test that follows a motion frame by frame then sees
// its steps on a loaded machine too, where wall-clock animation time would jump
// straight to the end between two ticks.
class SteppedAnimations : public QAnimationDriver
{
public:
    SteppedAnimations()
    {
        m_ticks.setInterval(step);
        QObject::connect(&m_ticks, &QTimer::timeout, this, [this] { advance(); });
        install();
    }
    ~SteppedAnimations() override { uninstall(); }

    void advance() override
    {
        m_elapsed += step;
        advanceAnimation();
    }
    qint64 elapsed() const override { return m_elapsed; }

protected:
    // Qt counts a driver's time from each start.
    void start() override
    {
        m_elapsed = 0;
        m_ticks.start();
        QAnimationDriver::start();
    }
    void stop() override
    {
        m_ticks.stop();
        QAnimationDriver::stop();
    }

private:
    static constexpr int step = 16;
    QTimer m_ticks;
    qint64 m_elapsed = 0;
};
