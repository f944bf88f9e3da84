#pragma once

#include "AppStartup.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QObject>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

// What the benchmarks of the real window share: the machine's load, the
// longest stall of the window's thread and waiting for a drawn frame.

// "load average: ..." from /proc/loadavg: read the times against it.
inline void printLoadAverage()
{
    if (FILE *load = std::fopen("/proc/loadavg", "r")) {
        char line[128] = {};
        if (std::fgets(line, sizeof line, load))
            std::printf("load average: %s", line);
        std::fclose(load);
    }
}

// A benchmark of the real window starts as the app does: the benchmarks' fixed
// clock and locale, offscreen when there is no display, then (once the
// application exists) the app's own choice of renderer, and the load line.
inline void beforeWindowBenchApplication()
{
    TestEnvironment::pinBeforeQt();
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

inline void afterWindowBenchApplication()
{
    AppStartup::chooseRenderer();
    printLoadAverage();
}

// The longest wait of the window's thread while it runs: a timer that should
// fire every 5 ms notes how late it came.
class Watchdog : public QObject
{
public:
    Watchdog()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] { m_longest = std::max(m_longest, m_clock.restart()); });
    }
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_timer.start();
    }
    qint64 stop()
    {
        m_timer.stop();
        return m_longest;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

// Asks `window` for a frame and waits until it is drawn; false after 10 s.
inline bool drawFrame(QQuickWindow *window)
{
    bool drawn = false;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&] { drawn = true; });
    window->update();
    const bool ok = QTest::qWaitFor([&] { return drawn; }, 10'000);
    QObject::disconnect(connection);
    return ok;
}
