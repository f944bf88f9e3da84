#pragma once

#include "desktop/FileDialogs.h"

#include <QDBusConnection>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The save and open windows for files: the desktop's own file chooser through
// the XDG desktop portal (org.freedesktop.portal.FileChooser) where a portal
// answers, Qt's file dialog otherwise. Like a modal dialog, each call returns
// once the student chose, with the event loop running meanwhile: the chosen
// local path, or empty when they cancelled.
class FileChooser : public FileDialogs
{
public:
    // What runs where no portal answers. `filter` is a Qt name filter such as "PDF (*.pdf)".
    struct Fallback {
        std::function<QString(const QString &title, const QString &proposedPath, const QString &filter)> save;
        std::function<QString(const QString &title, const QString &folder, const QString &filter)> open;
    };

    // A portal that does not take the request within this long counts as absent.
    static constexpr int callTimeoutMs = 5000;

    FileChooser(QDBusConnection bus, Fallback fallback);

    // Qt's file dialogs, the fallback of the desktop's chooser (FileDialogs::system()).
    static Fallback qtDialogs();

    // A file to write, proposing the name and folder of `proposedPath`.
    QString saveFile(const QString &title, const QString &proposedPath, const QString &filter) const override;
    // One existing file to read, the window starting in `folder`.
    QString openFile(const QString &title, const QString &folder, const QString &filter) const override;

    // "PDF (*.pdf *.PDF)" as the name and its patterns; a filter without
    // parentheses is one pattern named after itself.
    static std::pair<QString, QStringList> parseFilter(const QString &filter);

private:
    // Nothing when no portal took the request; else the chosen path, empty when cancelled.
    std::optional<QString> askPortal(const QString &method, const QString &title, QVariantMap options,
                                     const QString &filter) const;

    QDBusConnection m_bus;
    Fallback m_fallback;
};
