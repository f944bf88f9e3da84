/*
 * Deletes a folder tree through QDir, which carries on past entries it cannot delete, then returns
 * false.
 */
#include "desktop/FolderRemover.h"

#include <QDir>

namespace {

class FileSystemFolderRemover : public FolderRemover
{
public:
    bool removeFolder(const QString &path) override { return QDir(path).removeRecursively(); }
};

} // namespace

std::unique_ptr<FolderRemover> FolderRemover::system()
{
    return std::make_unique<FileSystemFolderRemover>();
}
