#pragma once

#include "ai/SavedChat.h"

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

class Profile;
class QObject;

// The saved chats of the profile's signed-in portal account: one JSON file per
// chat in the account folder, deleted chats in its "Recently Deleted" folder,
// and a second copy of both in the Cloud Drive mirror while that exists. Nothing
// is cached: every operation recomputes its folders and rereads the files. No
// operation reports a failure except saving a chat and the archive import and
// export; files that cannot be read are skipped and left where they are. The
// store tells its listener of every change it makes, so that whoever shows the
// chats follows them whichever window changed them.
// Told after each change made through a ChatStore: a save once its write is done
// (landed or not), every other change (a move to or from Recently Deleted, an
// erase, a clean-up, an import) as it returns, on the caller's thread. Reads
// never tell it, not even when they tidy (the retention purge, the mirror merge),
// so a listener may read the chats again. (Outside the class: a default argument
// of the class cannot use its nested type's member initializers.)
struct ChatStoreListener {
    // The object whose thread hears of saves; saves tell nothing without one.
    QObject *context = nullptr;
    std::function<void()> changed;
};

class ChatStore
{
public:
    struct Stats {
        int chats = 0;          // live chats
        int deleted = 0;        // chats in Recently Deleted after the retention purge
        qint64 bytes = 0;       // all files under the local account folder
        int photos = 0;         // images in live and deleted chats
        qint64 photoBytes = 0;  // their bytes

        bool operator==(const Stats &) const = default;
    };

    struct Archive {
        QString format;
        QDateTime exported;
        QList<SavedChat> chats;

        bool operator==(const Archive &) const = default;
    };

    using Listener = ChatStoreListener;

    // The chats of `profile`, which must outlive the store. `mirrorBase`, when
    // given, is the mirror's base folder whatever the backup setting says;
    // without it the mirror lies in the Cloud Drive folder while the setting is on.
    explicit ChatStore(const Profile &profile, std::optional<QString> mirrorBase = std::nullopt,
                       Listener listener = {});

    // ---- Folders ----

    // The chats folder: the profile's data folder + "/Chats".
    QString baseDirectory() const;
    // The current account's folder: the chats folder + the account key.
    QString chatsFolder() const;
    // The account's "Recently Deleted" folder.
    QString deletedDirectory() const;

    // Whether anything exists at the Cloud Drive folder in the home directory.
    static bool iCloudDriveAvailable();
    // The mirror's base folder ("Cloud Drive/Brevant/Chat Backups"), or the one
    // given to the constructor; none when the backup setting is off or the Cloud
    // Drive folder is missing.
    std::optional<QString> backupBase() const;
    // The mirror's account folder, its Recently Deleted folder and its top folder
    // ("Cloud Drive/Brevant"); none whenever there is no mirror.
    std::optional<QString> backupFolder() const;
    std::optional<QString> backupDeletedDirectory() const;
    std::optional<QString> iCloudRoot() const;

    // ---- Saved chats ----

    // The live chats of the account, latest `updated` first. Moves legacy chat
    // files into the account folder first and merges the mirror both ways.
    QList<SavedChat> loadAll() const;
    // The live chat of that id, as loadAll() holds it. Reads only the chat's own
    // file while there is no mirror and that file holds the chat; otherwise reads
    // all of them (a file's name need not be the id inside it).
    std::optional<SavedChat> load(const QUuid &id) const;
    // Writes the chat into the account folder and the mirror on FileIO's writer
    // thread (FileIO::waitForWrites waits for it); every operation here sees it
    // meanwhile. A chat without turns is never written. No field is changed. The
    // future gives whether the chat reached the disk, in the account folder or in
    // the mirror, whose copy the next listing brings back (true for a chat
    // without turns).
    QFuture<bool> save(const SavedChat &chat) const;
    // Moves a live chat to Recently Deleted, stamping `deletedAt` with `now`. The
    // live files (its own and any copy under another name) are removed only after
    // the deleted copy was written; an unknown id changes nothing.
    void deleteChat(const QUuid &id, const QDateTime &now) const;
    // Moves a chat from Recently Deleted back to the live chats without `deletedAt`;
    // its Recently Deleted file is removed only after the live copy was written. A live
    // copy saved later than the deleted one stays, and the deleted one goes.
    void restore(const QUuid &id) const;
    // Removes a chat from Recently Deleted for good; a live chat of that id stays.
    void eraseForever(const QUuid &id) const;
    // A chat's name from its first message: the first non-empty line without
    // surrounding blanks, cut to 40 characters and "…" from 43 on; "New chat" when empty.
    static QString title(const QString &text);
    // Moves chat files lying directly in the chats folder (from before chats were
    // kept per account) into the current account's folder. A legacy file never
    // replaces a copy in the account folder or the mirror that is as new or newer.
    void migrateLegacyChats() const;

    // ---- Recently Deleted and clean-up ----

    // Days a chat stays in Recently Deleted (the profile's setting, 30 by default);
    // 0 or less keeps it until emptied.
    int recentlyDeletedDays() const;
    // "for 30 days", or "until you empty Recently Deleted" when the setting is 0.
    QString retentionDescription() const;
    // The chats in Recently Deleted, latest `deletedAt` first (those without it
    // last), after erasing the ones deleted longer than the retention before `now`.
    QList<SavedChat> loadDeleted(const QDateTime &now) const;
    // Erases every readable chat of Recently Deleted, locally and in the mirror (after
    // loadDeleted(now)'s purge).
    void emptyRecentlyDeleted(const QDateTime &now) const;
    // Moves every live chat to Recently Deleted, stamped `now`.
    void deleteAll(const QDateTime &now) const;
    // The `n` live chats with the earliest `updated`, earliest first.
    QList<SavedChat> oldest(int n) const;
    // Moves `oldest(n)` to Recently Deleted; returns the chats that were moved.
    QList<SavedChat> deleteOldest(int n, const QDateTime &now) const;
    // Live chats updated more than `days` days before `now` that still hold an image.
    QList<SavedChat> chatsWithPhotos(int days, const QDateTime &now) const;
    // Removes the images of `chatsWithPhotos(days, now)`, leaving a marker in each
    // turn's text; returns the image bytes removed from chats that were rewritten.
    qint64 stripPhotos(int days, const QDateTime &now) const;
    // Moves chats not updated for the profile's months setting to Recently Deleted;
    // returns how many were moved (0 when the setting is under 1).
    int runAutoCleanup(const QDateTime &now) const;
    // The bytes of the chat's file form.
    static qint64 size(const SavedChat &chat);
    // The storage figures of the chat pane; purges Recently Deleted like loadDeleted(now).
    Stats stats(const QDateTime &now) const;

    // ---- Export archive ----

    // The archive of the account's live chats, stamped with `now`: pretty-printed
    // JSON with sorted keys, format "brevant-chats-1".
    QByteArray exportData(const QDateTime &now) const;
    // Stores the chats of an archive as live chats, skipping chats without turns,
    // chats stored in a copy at least as new and chats whose copy in Recently Deleted
    // is newer; a chat brought back leaves Recently Deleted. Returns how many were written;
    // `unwritten`, when given, gets how many were to be written but could not be.
    // Throws JsonCodingError, writing nothing, when any part of the archive does
    // not decode.
    int importData(const QByteArray &data, int *unwritten = nullptr) const;

private:
    // Writes the chat like save() does; true when the account folder's copy was written.
    bool store(const SavedChat &chat) const;
    // Hands the chat's files to FileIO's writer thread, as save() writes them.
    QFuture<bool> storeBehind(const SavedChat &chat) const;
    // Moves a live chat to Recently Deleted; true when it was moved.
    bool moveToDeleted(const QUuid &id, const QDateTime &now) const;
    // Tells the listener that the chats changed.
    void announce() const;

    const Profile &m_profile;
    std::optional<QString> m_mirrorBase;
    Listener m_listener;
};
