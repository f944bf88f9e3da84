#include "services/DesktopServices.h"

#include "desktop/FileChooser.h"
#include "services/KeyboardReturn.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Not every home has a documents folder, and a file window given a missing
// folder opens on whatever folder the app was started from; home is the next best.
QString documentsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

} // namespace

QString DesktopServices::saveInDocuments(const QString &title, const QString &suggestedName,
                                         const QString &filter) const
{
    const KeyboardReturn keyboard;
    const QString chosen = m_dialogs.saveFile(title, QDir(documentsFolder()).filePath(suggestedName), filter);
    // A save window may keep a name typed without an extension as it is, and the
    // file then goes unseen where only the filter's kind is listed (Import Chats
    // lists JSON files). Such a name gets the filter's extension, but not where that
    // would replace a file the window never asked about, nor where the student
    // chose to replace a file of the very name typed.
    const QStringList patterns = FileChooser::parseFilter(filter).second;
    if (chosen.isEmpty() || patterns.isEmpty() || !patterns.first().startsWith(QStringLiteral("*.")))
        return chosen;
    const QString withExtension = chosen + patterns.first().mid(1);
    if (!QFileInfo(chosen).suffix().isEmpty() || QFileInfo::exists(chosen) || QFileInfo::exists(withExtension))
        return chosen;
    return withExtension;
}

QString DesktopServices::openFromDocuments(const QString &title, const QString &filter) const
{
    // An export is proposed in the documents folder, so that is where the import looks first.
    const KeyboardReturn keyboard;
    return m_dialogs.openFile(title, documentsFolder(), filter);
}
