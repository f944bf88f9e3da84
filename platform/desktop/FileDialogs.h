#pragma once

#include <QString>

#include <memory>

// The windows in which the student picks a file to write or to read. Like a
// modal dialog, each call returns once the student chose, with the event loop
// running meanwhile: the chosen local path, or empty when they cancelled.
// Tests hand in ones that answer at once.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;

    // A file to write, proposing the name and folder of `proposedPath`.
    // `filter` is a Qt name filter such as "PDF (*.pdf)".
    virtual QString saveFile(const QString &title, const QString &proposedPath, const QString &filter) const = 0;
    // One existing file to read, the window starting in `folder`.
    virtual QString openFile(const QString &title, const QString &folder, const QString &filter) const = 0;

    // The desktop's own file chooser where its portal runs, Qt's dialogs otherwise.
    static std::unique_ptr<FileDialogs> system();
};
