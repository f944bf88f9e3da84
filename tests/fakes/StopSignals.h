#pragma once

#include <csignal>

// A fake server's program runs until Ctrl+C or a kill. Made before the server
// starts, this blocks SIGINT and SIGTERM in the main thread and so in the
// server's thread, which inherits the mask; wait() then returns on either.
class StopSignals
{
public:
    StopSignals()
    {
        sigemptyset(&m_signals);
        sigaddset(&m_signals, SIGINT);
        sigaddset(&m_signals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &m_signals, nullptr);
    }

    void wait() const
    {
        int received = 0;
        sigwait(&m_signals, &received);
    }

private:
    sigset_t m_signals;
};
