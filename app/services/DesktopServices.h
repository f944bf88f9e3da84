#pragma once

#include "appearance/MotionPreference.h"
#include "desktop/FileDialogs.h"
#include "desktop/FileRevealer.h"
#include "desktop/FolderRemover.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The desktop's services that screens use, handed down from the platform
// AppObjects was given: the wish for less motion, the file windows, showing a
// file in the file manager and removing folders. None is owned; each must
// outlive this object.
class DesktopServices : public QObject
{
    Q_OBJECT
    // QML reaches the one object as the singleton Desktop.
    QML_ELEMENT
    QML_UNCREATABLE("The desktop's services are handed in by the application")

public:
    DesktopServices(MotionPreference &motion, FileDialogs &dialogs, FileRevealer &revealer, FolderRemover &folders,
            QObject *parent = nullptr)
        : QObject(parent)
        , m_motion(motion)
        , m_dialogs(dialogs)
        , m_revealer(revealer)
        , m_folders(folders)
    {
    }

    MotionPreference &motion() const { return m_motion; }
    FileDialogs &dialogs() const { return m_dialogs; }
    FileRevealer &revealer() const { return m_revealer; }
    FolderRemover &folders() const { return m_folders; }

    // The save window proposing `suggestedName` in the documents folder, or in the
    // home folder when there is none; the chosen path, empty when cancelled.
    QString saveInDocuments(const QString &title, const QString &suggestedName, const QString &filter) const;
    // The open window for one existing file, starting where saveInDocuments
    // proposes to save; its path, empty when cancelled.
    QString openFromDocuments(const QString &title, const QString &filter) const;
    // Both give the keyboard back to the window that asked once theirs closes.

private:
    MotionPreference &m_motion;
    FileDialogs &m_dialogs;
    FileRevealer &m_revealer;
    FolderRemover &m_folders;
};
