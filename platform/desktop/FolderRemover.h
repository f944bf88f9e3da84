#pragma once

#include <QString>

#include <memory>

// Removes a folder with everything in it. Tests hand in one that records the
// folders and leaves the disk alone.
class FolderRemover
{
public:
    virtual ~FolderRemover() = default;

    // Removes `path` and its contents; true when nothing of it is left (also
    // when it did not exist).
    virtual bool removeFolder(const QString &path) = 0;

    // Removes from the file system.
    static std::unique_ptr<FolderRemover> system();
};
