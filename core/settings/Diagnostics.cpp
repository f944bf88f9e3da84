#include "Diagnostics.h"

#include "settings/AppSettings.h"
#include "settings/Storage.h"
#include "util/FileIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Diagnostics {

namespace {

constexpr int maxNameBytes = 200;

QString pathOf(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('/') + safeFileName(name);
}

} // namespace

QString standardFolder()
{
    return QDir::homePath() + QStringLiteral("/Brevant/debug_output");
}

QString safeFileName(const QString &name)
{
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name) {
        const bool unsafe = c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control;
        safe.append(unsafe ? QLatin1Char('_') : c);
    }
    // Cut whole characters until the UTF-8 form fits a file name.
    while (safe.toUtf8().size() > maxNameBytes)
        safe.chop(safe.size() >= 2 && safe.at(safe.size() - 1).isLowSurrogate() ? 2 : 1);
    if (safe.isEmpty() || safe == QLatin1String(".") || safe == QLatin1String(".."))
        safe = QStringLiteral("_") + safe;
    return safe;
}

void write(const AppSettingsStore &settings, const QString &folder, const QString &text, const QString &name)
{
    if (!AppSettings::saveDiagnostics(settings))
        return;
    // The pages hold the student's grades: owner-only, like every file of ours. A sync
    // writes megabytes of them; the disk's flushes are left to the writer's thread.
    FileIO::writeBehind(pathOf(folder, name), text.toUtf8());
}

void append(const AppSettingsStore &settings, const QString &folder, const QString &text, const QString &name)
{
    if (!AppSettings::saveDiagnostics(settings))
        return;
    FileIO::appendBehind(pathOf(folder, name), text.toUtf8());
}

qint64 size(const QString &folder)
{
    // Counted once what is on its way there has landed.
    FileIO::waitForWrites();
    return Storage::size(folder);
}

void clear(const QString &folder)
{
    // A page or a line still on its way to the disk would bring the folder back.
    FileIO::waitForWrites();
    // A link in the folder's place is removed itself: emptying the folder it points
    // to would delete files that are not Brevant's, which it never counted either.
    if (QFileInfo(folder).isSymLink())
        QFile::remove(folder);
    else
        QDir(folder).removeRecursively();
}

} // namespace Diagnostics
