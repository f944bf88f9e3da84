#include "FileIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace FileIO {

bool makeOwnerOnlyFolder(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    const QString parent = info.absolutePath();
    if (!QFileInfo(parent).isDir() && !makeOwnerOnlyFolder(parent))
        return false;
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return QFileInfo(path).isDir();
}

bool writeAtomically(const QString &path, const QByteArray &bytes, bool ownerOnly)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (ownerOnly) {
        if (!makeOwnerOnlyFolder(folder))
            return false;
    } else if (!QDir().mkpath(folder)) {
        return false;
    }

    QByteArray tmpl = QFile::encodeName(folder + QStringLiteral("/.") + info.fileName()
                                        + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC); // mkostemp creates the file 0600
    if (fd < 0)
        return false;
    if (!ownerOnly)
        ::fchmod(fd, 0644 & ~0022);

    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            ::unlink(tmpl.constData());
            return false;
        }
        written += n;
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(tmpl.constData());
        return false;
    }
    if (::rename(tmpl.constData(), QFile::encodeName(path).constData()) != 0) {
        ::unlink(tmpl.constData());
        return false;
    }
    return true;
}

QByteArray readAll(const QString &path, bool *ok)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    const QByteArray data = file.readAll();
    if (ok)
        *ok = file.error() == QFileDevice::NoError;
    return data;
}

void keepUnreadable(const QString &path)
{
    if (!QFileInfo::exists(path))
        return;
    const QString kept = path + QStringLiteral(".unreadable");
    QFile::remove(kept);
    QFile::copy(path, kept);
    QFile::setPermissions(kept, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace FileIO
