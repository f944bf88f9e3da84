#pragma once

#include "appearance/ColorSchemePreference.h"
#include "services/DesktopServices.h"

#include <QDir>
#include <QStringList>

#include <functional>

// The desktop's wish for less motion, set by the test.
class FakeMotionPreference : public MotionPreference
{
public:
    bool reduceMotion() const override { return m_reduce; }
    void setReduceMotion(bool reduce)
    {
        if (reduce == m_reduce)
            return;
        m_reduce = reduce;
        Q_EMIT changed();
    }

private:
    bool m_reduce = false;
};

// The desktop's dark or light preference, set by the test.
class FakeColorSchemePreference : public ColorSchemePreference
{
public:
    bool prefersDark() const override { return m_dark; }
    void setPrefersDark(bool dark)
    {
        if (dark == m_dark)
            return;
        m_dark = dark;
        Q_EMIT changed();
    }

private:
    bool m_dark = false;
};

// File windows that open nothing: they answer with what the test set (empty,
// a cancel, when nothing is set) and keep what they were asked.
class FakeFileDialogs : public FileDialogs
{
public:
    struct Request {
        QString title;
        QString proposedPath; // for an open window, the folder it starts in
        QString filter;
    };

    // The save window's answer to the proposed path.
    std::function<QString(const QString &proposedPath)> saveAnswer;
    // The open window's answer.
    std::function<QString()> openAnswer;
    mutable QList<Request> requests;

    QString saveFile(const QString &title, const QString &proposedPath, const QString &filter) const override
    {
        requests.append({title, proposedPath, filter});
        return saveAnswer ? saveAnswer(proposedPath) : QString();
    }
    QString openFile(const QString &title, const QString &folder, const QString &filter) const override
    {
        requests.append({title, folder, filter});
        return openAnswer ? openAnswer() : QString();
    }
};

// A file manager that keeps the paths it was asked to show.
class RecordingFileRevealer : public FileRevealer
{
public:
    mutable QStringList revealed;

    void reveal(const QString &path) const override { revealed.append(path); }
};

// Removes folders for real (tests run in a temporary home) and keeps their paths in order.
class RecordingFolderRemover : public FolderRemover
{
public:
    QStringList removed;

    bool removeFolder(const QString &path) override
    {
        removed.append(path);
        return QDir(path).removeRecursively();
    }
};

// The four together, as the platform hands them down.
struct FakeDesktop {
    FakeMotionPreference motion;
    FakeFileDialogs dialogs;
    RecordingFileRevealer revealer;
    RecordingFolderRemover folders;
    DesktopServices services{motion, dialogs, revealer, folders};
};
