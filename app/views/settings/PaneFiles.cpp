#include "PaneFiles.h"

#include "desktop/FileReveal.h"

#include <QDBusConnection>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace PaneFiles {

void reveal(const QString &path)
{
    FileReveal(QDBusConnection::sessionBus(), [](const QUrl &folder) { QDesktopServices::openUrl(folder); })
        .reveal(path);
}

QString chooseSaveFile(const QString &title, const QString &suggestedName, const QString &filter)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getSaveFileName(nullptr, title, QDir(folder).filePath(suggestedName), filter);
}

QString chooseOpenFile(const QString &title, const QString &filter)
{
    return QFileDialog::getOpenFileName(nullptr, title, QString(), filter);
}

} // namespace PaneFiles
