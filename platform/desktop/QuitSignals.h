#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// The signals a desktop session or a terminal ends a program with: SIGTERM (a
// logout, systemd stopping the session), SIGHUP (the terminal or the session
// going away) and SIGINT (Ctrl+C in the terminal it was started from). Left to
// their default they end the process on the spot, and whatever the writer
// threads still hold (a note just added, a setting just changed, a sync's
// history) is lost, with its temporary file left behind. Here each one runs
// `quit` on the thread that made this object, from its event loop, so the
// program ends the way Ctrl+Q ends it and its stores finish their writes.
//
// A signal that arrives before the event loop runs is acted on once it runs.
// Each signal is turned into a quit once: the same signal again ends the
// process as before, so a quit that hangs can still be ended. A signal the
// program was started with ignored (nohup, a background job) stays ignored.
// One object per process; the signals' earlier handling comes back at its end.
class QuitSignals : public QObject
{
    Q_OBJECT
public:
    explicit QuitSignals(std::function<void()> quit, QObject *parent = nullptr);
    ~QuitSignals() override;

    QuitSignals(const QuitSignals &) = delete;
    QuitSignals &operator=(const QuitSignals &) = delete;

    // Whether the signals are being turned into a quit (false when the process
    // could not set it up, and the signals keep their default).
    bool isActive() const { return m_notifier != nullptr; }

private:
    void received();

    std::function<void()> m_quit;
    QSocketNotifier *m_notifier = nullptr;
};
