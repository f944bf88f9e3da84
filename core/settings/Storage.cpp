#include "Storage.h"

#include "settings/Profile.h"
#include "util/CFormat.h"
#include "util/FileIO.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

namespace Storage {

QString appSupport()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    return base + QStringLiteral("/Brevant");
}

void tidy(const Profile &profile, const QString &chatsFolder)
{
    const QString &dataFolder = profile.dataFolder();
    const QString &diagnostics = profile.diagnosticsFolder();
    const QString settingsFolder = QFileInfo(profile.settings().path()).absolutePath();
    const QStringList folders{dataFolder, settingsFolder, QFileInfo(diagnostics).absolutePath(), diagnostics};
    for (const QString &folder : folders) {
        if (!QFileInfo(folder).isDir())
            continue;
        FileIO::restrictFolder(folder);
        // The diagnostics folder's parent sits in the home folder, where the
        // student may keep files of their own: only the folder itself is ours. No
        // write of ours lands in it, so a hidden file there that looks like an
        // interrupted write's is the student's (".notes.backup").
        if (folder == QFileInfo(diagnostics).absolutePath())
            continue;
        FileIO::removeStaleTemporaries(folder);
        FileIO::restrictFiles(folder);
    }
    QDirIterator it(chatsFolder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDirIterator::Subdirectories);
    FileIO::restrictFolder(chatsFolder);
    while (it.hasNext())
        FileIO::restrictFolder(it.next());
}

qint64 size(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.exists())
        return 0;
    if (!info.isDir())
        return info.size();
    qint64 total = 0;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo item = it.fileInfo();
        if (item.isFile() && !item.isSymLink())
            total += item.size();
    }
    return total;
}

QString format(qint64 bytes)
{
    // Decimal units, as the desktop's file manager counts them.
    if (bytes < 1000)
        return bytes == 1 ? QStringLiteral("1 byte") : QString::number(bytes) + QStringLiteral(" bytes");
    static const char *const patterns[] = {"%.1f kB", "%.1f MB", "%.1f GB", "%.1f TB", "%.1f PB"};
    double value = double(bytes) / 1000.0;
    int unit = 0;
    // Move up while the rounded text would read 1000.0 or more.
    while (value >= 999.95 && unit < 4) {
        value /= 1000.0;
        ++unit;
    }
    return CFormat::format(patterns[unit], value);
}

} // namespace Storage
