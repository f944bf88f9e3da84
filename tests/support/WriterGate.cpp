#include "support/WriterGate.h"

#include "support/TestEnvironment.h"
#include "util/FileIO.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

WriterGate::WriterGate()
    : m_pipe(TestEnvironment::freshFolder(QStringLiteral("writer-gate")) + QStringLiteral("/gate"))
{
    if (::mkfifo(QFile::encodeName(m_pipe).constData(), 0600) != 0)
        qFatal("WriterGate: no pipe");
    // Opening a pipe to write waits for a reader.
    FileIO::appendBehind(m_pipe, "open");
}

WriterGate::~WriterGate()
{
    if (m_releaser.joinable())
        m_releaser.join();
    release();
}

void WriterGate::releaseAfter(std::chrono::milliseconds delay)
{
    m_releaser = std::thread([this, delay] {
        std::this_thread::sleep_for(delay);
        release();
    });
}

void WriterGate::release()
{
    if (m_released)
        return;
    m_released = true;
    // The reader stays open until the writer has passed, so it never waits again.
    const int reader = ::open(QFile::encodeName(m_pipe).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    FileIO::waitForWrites();
    if (reader >= 0)
        ::close(reader);
}
