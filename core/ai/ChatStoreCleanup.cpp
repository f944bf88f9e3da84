/*
 * Ages out and trims saved chats: purges and empties Recently Deleted, moves old live chats there,
 * strips images from old ones and measures what the account stores. Live chats come from
 * loadAll(), deleted ones from loadDeleted(), which erases expired chats as it lists them. The
 * changing operations pick chats from such a listing, then work on one chat at a time through
 * moveToDeleted(), erase() or write(). They call announce() once after the loop rather than per
 * chat, so a listener need not reread the folders for each.
 */
#include "ChatStore.h"

#include "ai/ChatStoreFiles.h"
#include "settings/AppSettings.h"
#include "settings/Profile.h"
#include "settings/Storage.h"
#include "util/FileIO.h"


#include <algorithm>

using namespace ChatStoreFiles;

namespace {

// 64 bits wide, because the product with a day count would leave the range of a 32-bit int from
// 24856 days on.
constexpr qint64 secondsPerDay = 86400;

QString photoMarker(qsizetype count)
{
    if (count == 1)
        return QStringLiteral("[1 photo removed to save space]");
    return QStringLiteral("[%1 photos removed to save space]").arg(count);
}

bool holdsImage(const SavedChat &chat)
{
    return std::any_of(chat.turns.cbegin(), chat.turns.cend(),
                       [](const ChatTurn &turn) { return !turn.images.isEmpty(); });
}

} // namespace

int ChatStore::recentlyDeletedDays() const
{
    return AppSettings::toInt(m_profile.settings().value(AppSettings::Key::recentlyDeletedDays), 30);
}

QString ChatStore::retentionDescription() const
{
    const int days = recentlyDeletedDays();
    if (days == 0)
        return QStringLiteral("until you empty Recently Deleted");
    return QStringLiteral("for %1 days").arg(days);
}

QList<SavedChat> ChatStore::loadDeleted(const QDateTime &now) const
{
    const QString local = deletedDirectory();
    const auto mirror = backupDeletedDirectory();
    const QList<SavedChat> chats = merged(local, mirror);
    const int days = recentlyDeletedDays();
    // Elapsed days of 86400 seconds, not calendar days: with 30 days and `now` at 31 March 12:00
    // UTC, the cutoff is 1 March 12:00 UTC. A chat stamped exactly then is kept; one stamped a
    // second earlier is erased.
    const QDateTime cutoff = now.addSecs(-qint64(days) * secondsPerDay);

    QList<SavedChat> kept;
    for (const SavedChat &chat : chats) {
        // A chat without a stamp has no known age, so it is not purged here. The mirror is cleared
        // together with the local folder, since merged() would copy a file left there back.
        if (days >= 1 && chat.deletedAt && *chat.deletedAt < cutoff)
            erase(chat.id, local, mirror);
        else
            kept.append(chat);
    }
    // A chat without deletedAt counts as deleted in the most distant past. Chats moved
    // together (Delete All, the oldest ones, the clean-up) share one stamp: they keep
    // the order the live list had (latest `updated` first), so the rows stay put from
    // one listing to the next instead of following the folder's hash order.
    std::sort(kept.begin(), kept.end(), [](const SavedChat &a, const SavedChat &b) {
        if (a.deletedAt != b.deletedAt) {
            if (!a.deletedAt || !b.deletedAt)
                return a.deletedAt.has_value();
            return *a.deletedAt > *b.deletedAt;
        }
        if (a.updated != b.updated)
            return a.updated > b.updated;
        return a.id < b.id;
    });
    return kept;
}

void ChatStore::emptyRecentlyDeleted(const QDateTime &now) const
{
    const QList<SavedChat> chats = loadDeleted(now);
    const QString local = deletedDirectory();
    const auto mirror = backupDeletedDirectory();
    for (const SavedChat &chat : chats)
        erase(chat.id, local, mirror);
    // Chats that loadDeleted() purged itself are not in the list, so a call that finds nothing
    // beyond them tells the listener nothing.
    if (!chats.isEmpty())
        announce();
}

void ChatStore::deleteAll(const QDateTime &now) const
{
    bool moved = false;
    // The call stands left of ||, so it runs for each chat; the other way round, the first
    // successful move would short-circuit the rest and leave them live.
    for (const SavedChat &chat : loadAll())
        moved = moveToDeleted(chat.id, now) || moved;
    if (moved)
        announce();
}

QList<SavedChat> ChatStore::oldest(int n) const
{
    QList<SavedChat> chats = loadAll();
    std::sort(chats.begin(), chats.end(),
              [](const SavedChat &a, const SavedChat &b) { return a.updated < b.updated; });
    // first() needs a length within the list: a negative `n` becomes 0 and gives an empty list, an
    // `n` beyond the count gives the whole list.
    return chats.first(std::clamp<qsizetype>(n, 0, chats.size()));
}

QList<SavedChat> ChatStore::deleteOldest(int n, const QDateTime &now) const
{
    QList<SavedChat> moved;
    for (const SavedChat &chat : oldest(n)) {
        if (moveToDeleted(chat.id, now))
            moved.append(chat);
    }
    if (!moved.isEmpty())
        announce();
    return moved;
}

QList<SavedChat> ChatStore::chatsWithPhotos(int days, const QDateTime &now) const
{
    const QDateTime cutoff = now.addSecs(-qint64(days) * secondsPerDay);
    QList<SavedChat> found;
    for (const SavedChat &chat : loadAll()) {
        if (chat.updated < cutoff && holdsImage(chat))
            found.append(chat);
    }
    return found;
}

qint64 ChatStore::stripPhotos(int days, const QDateTime &now) const
{
    const QList<SavedChat> chats = chatsWithPhotos(days, now);
    if (chats.isEmpty())
        return 0;
    const QString folder = chatsFolder();
    const auto mirror = backupFolder();
    qint64 removed = 0;
    for (SavedChat chat : chats) {
        qint64 bytes = 0;
        for (ChatTurn &turn : chat.turns) {
            if (turn.images.isEmpty())
                continue;
            for (const QByteArray &image : std::as_const(turn.images))
                bytes += image.size();
            // Built before clear(), while the count is still there. A turn "Hi" with images of 100
            // and 50 bytes adds 150 to `bytes` and becomes "Hi", a blank line and the marker for 2
            // photos.
            const QString marker = photoMarker(turn.images.size());
            turn.images.clear();
            turn.text = turn.text.isEmpty() ? marker : turn.text + QStringLiteral("\n\n") + marker;
        }
        // `updated` stays, so the chat keeps its place in the lists.
        const bool written = write(chat, folder);
        // The mirror needs its own rewrite: `updated` is unchanged, and merged() copies nothing
        // between two sides with equal dates.
        if (mirror)
            write(chat, *mirror);
        if (written)
            removed += bytes;
    }
    announce();
    return removed;
}

int ChatStore::runAutoCleanup(const QDateTime &now) const
{
    const int months = AppSettings::toInt(m_profile.settings().value(AppSettings::Key::autoCleanupMonths), 0);
    if (months < 1)
        return 0;
    // Calendar months in the user's time zone; Qt clamps the day to the end of
    // a shorter month (31 May minus 3 months is 28 or 29 February).
    const QDateTime cutoff = now.toLocalTime().addMonths(-months);
    // A very large month count can lead outside the dates Qt can represent; nothing is moved then.
    if (!cutoff.isValid())
        return 0;
    int moved = 0;
    for (const SavedChat &chat : loadAll()) {
        if (chat.updated < cutoff && moveToDeleted(chat.id, now))
            ++moved;
    }
    if (moved > 0)
        announce();
    return moved;
}

qint64 ChatStore::size(const SavedChat &chat)
{
    return chat.toFileBytes().size();
}

ChatStore::Stats ChatStore::stats(const QDateTime &now) const
{
    const QList<SavedChat> live = loadAll();
    // Listed before the folder is measured, as the purge removes files.
    const QList<SavedChat> deleted = loadDeleted(now);
    Stats stats;
    stats.chats = int(live.size());
    stats.deleted = int(deleted.size());
    for (const QList<SavedChat> *list : {&live, &deleted}) {
        for (const SavedChat &chat : *list) {
            for (const ChatTurn &turn : chat.turns) {
                stats.photos += int(turn.images.size());
                for (const QByteArray &image : turn.images)
                    stats.photoBytes += image.size();
            }
        }
    }
    // The folder's size counts a chat once it is on disk.
    if (!FileIO::pendingWrites(chatsFolder()).isEmpty())
        FileIO::waitForWrites();
    stats.bytes = Storage::size(chatsFolder());
    return stats;
}

