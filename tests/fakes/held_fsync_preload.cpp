// A disk that holds one flush, loaded into the real program (LD_PRELOAD) by the
// tests that end it while a write is on its way.
//
// The first fsync() of a file whose path contains BREVANT_HELD_FSYNC_NAME waits
// at the pipe (a FIFO) BREVANT_HELD_FSYNC_GATE: it opens the pipe to read, so the
// test's open to write goes through once the write is held, and waits until the
// test writes to it or closes it. Then it flushes as the system does. Every other
// fsync() is the system's own.
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<bool> held = false;

// The path of the open file `fd`, or an empty text.
void pathOf(int fd, char *path, size_t size)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = ::readlink(link, path, size - 1);
    path[length > 0 ? length : 0] = '\0';
}

void waitAtGate(const char *gate)
{
    int pipe = -1;
    do
        pipe = ::open(gate, O_RDONLY | O_CLOEXEC);
    while (pipe < 0 && errno == EINTR);
    if (pipe < 0)
        return;
    char byte;
    while (::read(pipe, &byte, 1) < 0 && errno == EINTR) {
    }
    ::close(pipe);
}

} // namespace

extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const auto system = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    const char *name = std::getenv("BREVANT_HELD_FSYNC_NAME");
    const char *gate = std::getenv("BREVANT_HELD_FSYNC_GATE");
    if (name && gate && !held.load()) {
        char path[4096];
        pathOf(fd, path, sizeof path);
        if (std::strstr(path, name) && !held.exchange(true))
            waitAtGate(gate);
    }
    return system(fd);
}
