#include "FileIO.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QPromise>
#include <QRegularExpression>
#include <QThreadPool>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

Q_LOGGING_CATEGORY(lcFileIO, "brevant.files")

namespace FileIO {

namespace {

// What writeBehind was handed and has not finished writing, by path.
struct Behind {
    // The bytes one queued whole-file write takes when it starts.
    struct Slot {
        QByteArray bytes;
        quint64 generation = 0;
        // Told the outcome of the write, shared by every write that joined it.
        std::shared_ptr<QPromise<bool>> done;
    };
    struct Entry {
        QByteArray bytes; // the newest whole-file bytes not on disk yet
        quint64 generation = 0;
        // The queued write that has not started and that newer whole-file writes
        // still join; none once it started or an append was queued after it.
        std::shared_ptr<Slot> open;
    };
    QMutex mutex;
    QHash<QString, Entry> pending;
    QThreadPool thread;

    Behind() { thread.setMaxThreadCount(1); }
};

Behind &behind()
{
    static Behind writer;
    return writer;
}

const QString keptInfix = QStringLiteral(".unreadable-");

// Makes a rename or a new entry in `folder` durable. Failures are ignored: the
// data file itself is already on disk.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        written += n;
    }
    return true;
}

// The time stamp and the counter of a kept copy's name, for ordering; the
// counter is 1 for a name without one.
struct KeptKey {
    QString stamp;
    int counter = 1;
    bool operator<(const KeptKey &other) const
    {
        return stamp != other.stamp ? stamp < other.stamp : counter < other.counter;
    }
};

KeptKey keptKey(const QString &suffix)
{
    const qsizetype dash = suffix.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return {suffix, 1};
    return {suffix.left(dash), suffix.mid(dash + 1).toInt()};
}

} // namespace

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
    syncFolder(parent);
    return QFileInfo(path).isDir();
}

namespace {

// Writes `bytes` to a temporary file beside `path`, created 0600 (or `mode`), then
// renames it over `path` and flushes the folder. The folder must exist. Returns the
// errno of the step that failed, 0 on success; the old file is then untouched.
int replaceWith(const QString &path, const QByteArray &bytes, std::optional<mode_t> mode = std::nullopt)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    QByteArray tmpl = QFile::encodeName(folder + QStringLiteral("/.") + info.fileName()
                                        + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC); // mkostemp creates the file 0600
    if (fd < 0)
        return errno;
    const auto fail = [&tmpl](int error) {
        ::unlink(tmpl.constData());
        return error;
    };
    if ((mode && ::fchmod(fd, *mode) != 0) || !writeAll(fd, bytes)) {
        const int error = errno;
        ::close(fd);
        return fail(error);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0)
        return fail(errno);
    if (::rename(tmpl.constData(), QFile::encodeName(path).constData()) != 0)
        return fail(errno);
    syncFolder(folder);
    return 0;
}

} // namespace

bool writeAtomically(const QString &path, const QByteArray &bytes, bool /*ownerOnly*/)
{
    if (!makeOwnerOnlyFolder(QFileInfo(path).absolutePath()))
        return false;
    return replaceWith(path, bytes) == 0;
}

std::optional<QString> replaceChosenFile(const QString &path, const QByteArray &bytes)
{
    // The student chose this name: a link they chose is saved through, to the file it names.
    const QFileInfo chosen(path);
    const QString target = chosen.isSymLink() ? chosen.symLinkTarget() : path;
    // A file the student already has there keeps the permissions they gave it.
    struct stat st {};
    std::optional<mode_t> mode;
    if (::stat(QFile::encodeName(target).constData(), &st) == 0 && S_ISREG(st.st_mode))
        mode = st.st_mode & 07777;
    if (const int error = replaceWith(target, bytes, mode))
        return QString::fromLocal8Bit(std::strerror(error));
    return std::nullopt;
}

QFuture<bool> writeBehind(const QString &path, QByteArray bytes)
{
    Behind &writer = behind();
    const QMutexLocker lock(&writer.mutex);
    Behind::Entry &entry = writer.pending[path];
    entry.bytes = bytes;
    ++entry.generation;
    if (entry.open) {
        entry.open->bytes = std::move(bytes);
        entry.open->generation = entry.generation;
        return entry.open->done->future();
    }
    auto done = std::make_shared<QPromise<bool>>();
    done->start();
    auto slot = std::make_shared<Behind::Slot>(Behind::Slot{std::move(bytes), entry.generation, done});
    entry.open = slot;
    // Queued under the lock, so the writer's order is the order the writes and
    // appends were asked in, whichever thread asked.
    writer.thread.start([path, slot, &writer] {
        Behind::Slot taken;
        {
            const QMutexLocker lock(&writer.mutex);
            taken = *slot;
            // A write asked for from here on queues a write of its own, after this one.
            const auto entry = writer.pending.find(path);
            if (entry != writer.pending.end() && entry->open == slot)
                entry->open.reset();
        }
        const bool written = writeAtomically(path, taken.bytes);
        if (!written)
            qCWarning(lcFileIO) << "could not write" << path;
        {
            const QMutexLocker lock(&writer.mutex);
            const auto it = writer.pending.constFind(path);
            if (it != writer.pending.cend() && it->generation == taken.generation)
                writer.pending.erase(it);
        }
        taken.done->addResult(written);
        taken.done->finish();
    });
    return done->future();
}

void appendBehind(const QString &path, QByteArray bytes)
{
    Behind &writer = behind();
    const QMutexLocker lock(&writer.mutex);
    // A whole-file write asked for before this append must not take bytes asked for
    // after it: it lands as it was, the append after it, a newer write after both.
    const auto it = writer.pending.find(path);
    if (it != writer.pending.end())
        it->open.reset();
    writer.thread.start([path, bytes = std::move(bytes)] {
        if (!appendOwnerOnly(path, bytes))
            qCWarning(lcFileIO) << "could not add to" << path;
    });
}

std::optional<QByteArray> pendingWrite(const QString &path)
{
    Behind &writer = behind();
    const QMutexLocker lock(&writer.mutex);
    const auto it = writer.pending.constFind(path);
    if (it == writer.pending.cend())
        return std::nullopt;
    return it->bytes;
}

QHash<QString, QByteArray> pendingWrites(const QString &folder)
{
    const QString prefix = folder + QLatin1Char('/');
    Behind &writer = behind();
    const QMutexLocker lock(&writer.mutex);
    QHash<QString, QByteArray> found;
    for (auto it = writer.pending.cbegin(); it != writer.pending.cend(); ++it) {
        const QString &path = it.key();
        if (path.startsWith(prefix) && path.indexOf(QLatin1Char('/'), prefix.size()) < 0)
            found.insert(path, it->bytes);
    }
    return found;
}

void waitForWrites()
{
    behind().thread.waitForDone();
}

bool appendOwnerOnly(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    if (!makeOwnerOnlyFolder(info.absolutePath()))
        return false;
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    // A file made before files were kept owner-only is tightened on its next write.
    ::fchmod(fd, 0600);
    const bool ok = writeAll(fd, bytes);
    return ::close(fd) == 0 && ok;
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

QStringList keptCopies(const QString &path)
{
    const QFileInfo info(path);
    const QString prefix = info.fileName() + keptInfix;
    const QStringList names = QDir(info.absolutePath())
                                  .entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden);
    QList<std::pair<KeptKey, QString>> keyed;
    for (const QString &name : names)
        keyed.append({keptKey(name.mid(prefix.size())), info.absolutePath() + QLatin1Char('/') + name});
    std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList out;
    for (const auto &entry : keyed)
        out.append(entry.second);
    return out;
}

void keepUnreadable(const QString &path, const QDateTime &now)
{
    if (!QFileInfo::exists(path))
        return;
    const QString base = path + keptInfix
                         + now.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString kept = base;
    for (int counter = 2; QFileInfo::exists(kept); ++counter)
        kept = base + QLatin1Char('-') + QString::number(counter);
    bool ok = false;
    const QByteArray bytes = readAll(path, &ok);
    if (!ok || !writeAtomically(kept, bytes))
        return;
    QStringList copies = keptCopies(path);
    while (copies.size() > keptCopyLimit)
        QFile::remove(copies.takeFirst());
}

void removeKeptCopies(const QString &path)
{
    for (const QString &copy : keptCopies(path))
        QFile::remove(copy);
}

int removeStaleTemporaries(const QString &folder, std::chrono::seconds minimumAge)
{
    // mkostemp's six letters and digits after ".<name>.".
    static const QRegularExpression temporary(QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}$"));
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-minimumAge.count());
    int removed = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo item = it.fileInfo();
        if (!temporary.match(item.fileName()).hasMatch() || item.lastModified().toUTC() > before)
            continue;
        if (QFile::remove(item.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

void restrictFolder(const QString &folder)
{
    struct stat st {};
    const QByteArray name = QFile::encodeName(folder);
    if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return;
    if ((st.st_mode & 0777) != 0700)
        ::chmod(name.constData(), 0700);
}

void restrictFiles(const QString &folder)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QByteArray name = QFile::encodeName(it.next());
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid())
            continue;
        if (st.st_mode & 077)
            ::chmod(name.constData(), st.st_mode & 0700);
    }
}

} // namespace FileIO
