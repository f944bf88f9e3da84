/*
 * Works out where the cloud copy of the account's chats lies and keeps a local folder in step with
 * its mirror. backupBase() decides whether there is a mirror; the other mirror paths derive from
 * it and pass its nullopt on. read() gives an empty set for nullopt, so merged() then simply lists
 * the local folder.
 */
#include "ChatStore.h"

#include "ai/ChatStoreFiles.h"
#include "ai/AccountKey.h"
#include "settings/AppSettings.h"
#include "settings/Profile.h"

#include <QDir>
#include <QFileInfo>

using namespace ChatStoreFiles;

namespace {

// The folder a sync client keeps in step with the user's cloud storage.
QString cloudDriveRoot()
{
    return QDir::homePath() + QStringLiteral("/Cloud Drive");
}

} // namespace

bool ChatStore::iCloudDriveAvailable()
{
    return QFileInfo::exists(cloudDriveRoot());
}

std::optional<QString> ChatStore::backupBase() const
{
    if (m_mirrorBase)
        return m_mirrorBase;
    const bool backupOn = AppSettings::toBool(m_profile.settings().value(AppSettings::Key::iCloudBackup), true);
    if (!backupOn || !iCloudDriveAvailable())
        return std::nullopt;
    return cloudDriveRoot() + QStringLiteral("/Brevant/Chat Backups");
}

std::optional<QString> ChatStore::backupFolder() const
{
    const auto base = backupBase();
    if (!base)
        return std::nullopt;
    return *base + QLatin1Char('/') + AccountKey::current(m_profile);
}

std::optional<QString> ChatStore::backupDeletedDirectory() const
{
    const auto folder = backupFolder();
    if (!folder)
        return std::nullopt;
    return *folder + QStringLiteral("/Recently Deleted");
}

std::optional<QString> ChatStore::iCloudRoot() const
{
    const auto base = backupBase();
    if (!base)
        return std::nullopt;
    // cleanPath() drops a trailing slash, which path() would otherwise take for the end of the
    // folder: "/a/b/" must give "/a", not "/a/b".
    return QFileInfo(QDir::cleanPath(*base)).path();
}

QList<SavedChat> ChatStoreFiles::merged(const QString &main, const std::optional<QString> &backup)
{
    const QHash<QUuid, SavedChat> local = read(main);
    const QHash<QUuid, SavedChat> mirror = read(backup);
    QHash<QUuid, SavedChat> result = local;

    for (const SavedChat &copy : mirror) {
        const auto it = local.constFind(copy.id);
        if (it != local.constEnd() && it->updated >= copy.updated)
            continue;
        // The newer mirror copy is listed even if writing it locally fails; the next merge then
        // finds the same difference and tries again.
        result.insert(copy.id, copy);
        write(copy, main);
    }
    if (backup) {
        // Runs over `local` as read at the start, so copies just taken from the mirror are not
        // written back to it.
        for (const SavedChat &chat : local) {
            const auto it = mirror.constFind(chat.id);
            if (it == mirror.constEnd() || it->updated < chat.updated)
                write(chat, *backup);
        }
    }
    return result.values();
}

