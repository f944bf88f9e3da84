#include "services/DesktopServices.h"

#include "services/KeyboardReturn.h"

#include <QDir>
#include <QStandardPaths>

QString DesktopServices::saveInDocuments(const QString &title, const QString &suggestedName,
                                         const QString &filter) const
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const KeyboardReturn keyboard;
    return m_dialogs.saveFile(title, QDir(folder).filePath(suggestedName), filter);
}

QString DesktopServices::openFile(const QString &title, const QString &filter) const
{
    const KeyboardReturn keyboard;
    return m_dialogs.openFile(title, filter);
}
