#pragma once

#include <QString>

#include <chrono>
#include <thread>

// Holds FileIO's writer thread, as a disk busy for as long would: what is handed
// to it meanwhile waits, in order, until release(). The writer is stopped opening a
// pipe that nobody reads yet. The gate opens at its end at the latest.
class WriterGate
{
public:
    WriterGate();
    ~WriterGate();
    WriterGate(const WriterGate &) = delete;
    WriterGate &operator=(const WriterGate &) = delete;

    // Lets the writer go and waits until it has written everything handed to it.
    void release();
    // Releases the gate from a thread of its own after `delay`, for a test whose
    // own thread is about to wait for the writer.
    void releaseAfter(std::chrono::milliseconds delay);

private:
    QString m_pipe;
    bool m_released = false;
    std::thread m_releaser;
};
