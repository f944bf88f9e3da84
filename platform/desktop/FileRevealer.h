#pragma once

#include <QString>

#include <memory>

// Shows a file or folder in the desktop's file manager, selected. Tests hand in
// one that records what it was asked to show.
class FileRevealer
{
public:
    virtual ~FileRevealer() = default;

    // Starts showing `path`; a path that does not exist shows its nearest
    // existing folder. Returns before the file manager has answered.
    virtual void reveal(const QString &path) const = 0;

    // The file manager on the session bus, else the desktop's way of opening a folder.
    static std::unique_ptr<FileRevealer> system();
};
