#include "desktop/QuitSignals.h"

#include <QLoggingCategory>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

Q_LOGGING_CATEGORY(lcQuitSignals, "brevant.desktop.quit")

constexpr std::array<int, 3> handled{SIGTERM, SIGHUP, SIGINT};

// The pipe's end the handler writes to; -1 while no object listens. A signal
// handler may do little more than write(2): the event loop does the rest.
volatile sig_atomic_t pipeIn = -1;
int pipeOut = -1;

// How each signal was handled before, and whether it was taken over.
std::array<struct sigaction, handled.size()> before{};
std::array<bool, handled.size()> taken{};

extern "C" void onSignal(int signal)
{
    const int saved = errno;
    const char byte = char(signal);
    // A full pipe already holds a quit that has not been acted on.
    [[maybe_unused]] const ssize_t written = ::write(pipeIn, &byte, 1);
    errno = saved;
}

} // namespace

QuitSignals::QuitSignals(std::function<void()> quit, QObject *parent)
    : QObject(parent)
    , m_quit(std::move(quit))
{
    if (pipeIn != -1) {
        qCWarning(lcQuitSignals) << "the quit signals are already taken over";
        return;
    }
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        qCWarning(lcQuitSignals) << "cannot turn signals into a quit:" << std::strerror(errno);
        return;
    }
    pipeOut = ends[0];
    pipeIn = ends[1];
    m_notifier = new QSocketNotifier(pipeOut, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::received);

    for (std::size_t i = 0; i < handled.size(); ++i) {
        struct sigaction current {};
        if (::sigaction(handled[i], nullptr, &current) != 0)
            continue;
        // Started under nohup, or as a background job: whoever started it wants the
        // signal ignored, and it stays so.
        if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        // Restarted calls, so no thread sees a read or a wait fail for it; and the
        // default back at once, so the same signal again still ends a quit that hangs.
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        before[i] = current;
        taken[i] = ::sigaction(handled[i], &action, nullptr) == 0;
    }
}

QuitSignals::~QuitSignals()
{
    if (!m_notifier)
        return;
    for (std::size_t i = 0; i < handled.size(); ++i) {
        if (taken[i])
            ::sigaction(handled[i], &before[i], nullptr);
        taken[i] = false;
    }
    delete m_notifier;
    m_notifier = nullptr;
    const int in = pipeIn;
    pipeIn = -1;
    ::close(in);
    ::close(pipeOut);
    pipeOut = -1;
}

void QuitSignals::received()
{
    char bytes[16];
    while (::read(pipeOut, bytes, sizeof bytes) > 0) {
    }
    qCInfo(lcQuitSignals) << "asked to end by a signal; quitting";
    if (m_quit)
        m_quit();
}
