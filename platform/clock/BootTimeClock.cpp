/*
 * Implements the suspend-aware clock on CLOCK_BOOTTIME, for both reading the time and sleeping. A
 * sleep arms a one-shot timerfd and suspends the coroutine until a socket notifier on the calling
 * thread's event loop reports it readable. A plain QTimer takes over when no timerfd can be
 * created.
 */
#include "clock/BootTimeClock.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

Q_LOGGING_CATEGORY(lcClock, "brevant.clock")

std::unique_ptr<ContinuousClock> ContinuousClock::system()
{
    return std::make_unique<BootTimeClock>();
}

std::chrono::milliseconds BootTimeClock::now() const
{
    timespec ts{};
    ::clock_gettime(CLOCK_BOOTTIME, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::milliseconds(ts.tv_nsec / 1'000'000);
}

QCoro::Task<> BootTimeClock::sleepFor(std::chrono::milliseconds duration)
{
    // A zero it_value would disarm the timerfd, and the wait below would never end.
    if (duration.count() <= 0)
        co_return;
    const int fd = ::timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0) {
        // Without a timerfd the wait still ends, only suspend no longer counts.
        qCWarning(lcClock) << "timerfd_create failed, errno" << errno;
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(duration);
        co_await qCoro(&timer, &QTimer::timeout);
        co_return;
    }
    // Closes the timerfd however the wait ends, also when the task is dropped.
    struct FdGuard {
        int fd;
        ~FdGuard() { ::close(fd); }
    } guard{fd};

    itimerspec spec{};
    spec.it_value.tv_sec = time_t(duration.count() / 1000);
    // 1500 ms become 1 s and 500,000,000 ns.
    spec.it_value.tv_nsec = long(duration.count() % 1000) * 1'000'000;
    ::timerfd_settime(fd, 0, &spec, nullptr);

    // Declared after guard, so it is destroyed before the descriptor is closed.
    QSocketNotifier notifier(fd, QSocketNotifier::Read);
    for (;;) {
        co_await qCoro(&notifier, &QSocketNotifier::activated);
        quint64 expirations = 0;
        // The descriptor is non-blocking, so a wake-up without an expiry fails the read and waits
        // again.
        if (::read(fd, &expirations, sizeof expirations) == ssize_t(sizeof expirations)
            && expirations > 0)
            break;
    }
}
