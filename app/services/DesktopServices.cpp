#include "services/DesktopServices.h"

#include <QDir>
#include <QStandardPaths>

QString DesktopServices::saveInDocuments(const QString &title, const QString &suggestedName,
                                         const QString &filter) const
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return m_dialogs.saveFile(title, QDir(folder).filePath(suggestedName), filter);
}
