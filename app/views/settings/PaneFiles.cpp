/*
 * Passes the settings panes' file requests on to FileReveal and FileChooser and keeps no state of
 * its own, so callers get the chooser's result unchanged.
 */
#include "PaneFiles.h"

#include "desktop/FileChooser.h"
#include "desktop/FileReveal.h"

#include <QDBusConnection>
#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>

namespace PaneFiles {

void reveal(const QString &path)
{
    FileReveal(QDBusConnection::sessionBus(), [](const QUrl &folder) { QDesktopServices::openUrl(folder); })
        .reveal(path);
}

QString chooseSaveFile(const QString &title, const QString &suggestedName, const QString &filter)
{
    // QDir::filePath returns an absolute name unchanged, so only a relative `suggestedName` lands
    // in the documents folder.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return FileChooser::desktop().saveFile(title, QDir(folder).filePath(suggestedName), filter);
}

QString chooseOpenFile(const QString &title, const QString &filter)
{
    return FileChooser::desktop().openFile(title, filter);
}

} // namespace PaneFiles
