#include "services/DesktopServices.h"

#include "services/KeyboardReturn.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString DesktopServices::saveInDocuments(const QString &title, const QString &suggestedName,
                                         const QString &filter) const
{
    // Not every home has a documents folder, and a save window proposing a missing
    // folder opens on whatever folder the app was started from; home is the next best.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const KeyboardReturn keyboard;
    return m_dialogs.saveFile(title, QDir(folder).filePath(suggestedName), filter);
}

QString DesktopServices::openFile(const QString &title, const QString &filter) const
{
    const KeyboardReturn keyboard;
    return m_dialogs.openFile(title, filter);
}
