#pragma once

#include "desktop/FileRevealer.h"

#include <QDBusConnection>
#include <QString>
#include <QUrl>

#include <functional>

// Shows a file in the desktop's file manager with the file selected, through
// org.freedesktop.FileManager1 on the session bus; when no file manager
// answers there, opens the nearest existing folder of the file instead. The
// bus call does not block the window.
class FileReveal : public FileRevealer
{
public:
    using OpenUrl = std::function<void(const QUrl &)>;
    enum class Outcome { fileManager, folderOpened, nothing };

    // `openFolder` opens a folder the desktop's way (QDesktopServices in the app).
    FileReveal(QDBusConnection bus, OpenUrl openFolder);

    void reveal(const QString &path) const override { reveal(path, {}); }
    // Starts the reveal; `done` (when set) hears how it ended.
    void reveal(const QString &path, std::function<void(Outcome)> done) const;

    // `path` itself when it is a folder, else its nearest existing parent
    // folder; empty when none exists.
    static QString nearestFolder(const QString &path);

private:
    Outcome openNearestFolder(const QString &path) const;

    QDBusConnection m_bus;
    OpenUrl m_openFolder;
};
