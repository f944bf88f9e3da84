/*
 * Sets the immutable flag on a directory at construction and takes it off again, at thaw() or at
 * destruction, if setting it had worked.
 */
#include "FrozenFolder.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

bool setImmutable(const QString &path, bool on)
{
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // The set call replaces all flags at once, so the folder's other flags are read first and
        // passed back unchanged.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

} // namespace

FrozenFolder::FrozenFolder(const QString &path)
    : m_path(path)
    , m_frozen(setImmutable(path, true))
{
}

FrozenFolder::~FrozenFolder()
{
    thaw();
}

void FrozenFolder::thaw()
{
    if (m_frozen)
        setImmutable(m_path, false);
    m_frozen = false;
}
