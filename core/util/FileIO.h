#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// Whole-file writes shared by every store. Every folder made here is 0700 and
// every file 0600: what the program keeps is the student's and nobody else's.
namespace FileIO {

// Writes `bytes` to `path` atomically (temporary file ".<name>.XXXXXX" beside
// it, then rename), then flushes the folder so the rename survives a power
// loss. The temporary file is created 0600 before any byte is written, so the
// data is never readable by others, not even for a moment. Creates missing
// parent folders 0700. `ownerOnly` is kept for callers; the file ends 0600
// either way. Returns false on failure, leaving the old file as it was.
bool writeAtomically(const QString &path, const QByteArray &bytes, bool ownerOnly = true);

// Writes `bytes` to `path`, a place the student chose (a save dialog's answer), as
// writeAtomically does, so an interrupted save leaves the file that was there
// whole: a file already there keeps its permissions, a new one is 0600, and a link
// there is saved through to the file it names. The folder must exist. Returns the system's description of a failure, nothing on success.
std::optional<QString> replaceChosenFile(const QString &path, const QByteArray &bytes);

// Hands `bytes` to a writer thread of its own that writes them as writeAtomically
// does, so the caller never waits on the disk: the flushes that make a write durable
// take from a few to tens of milliseconds on a busy disk, too long for the window's
// thread. Writes to one path land in the order asked; one overtaken by a newer write
// before it started is skipped. A failed write is logged. The future gives whether the
// bytes, or the newer ones that overtook them, are on disk.
QFuture<bool> writeBehind(const QString &path, QByteArray bytes);

// Hands `bytes` to the same writer thread to add at the end of `path` as
// appendOwnerOnly does. Every append lands, in the order asked, and in order with
// the writeBehind calls of that path: a write asked for after an append lands
// after it. A failed append is logged. pendingWrite does not include appends.
void appendBehind(const QString &path, QByteArray bytes);

// The bytes last handed to writeBehind for `path` that are not on disk yet, for a
// reader that must see them.
std::optional<QByteArray> pendingWrite(const QString &path);

// The bytes handed to writeBehind and not on disk yet of every file directly in
// `folder` (a path as the writes named it, without the trailing separator), by path.
QHash<QString, QByteArray> pendingWrites(const QString &folder);

// Waits until everything handed to writeBehind or appendBehind is written (or has failed).
void waitForWrites();

// Adds `bytes` at the end of `path`, creating the file 0600 and its folders
// 0700 when missing. Returns false on failure.
bool appendOwnerOnly(const QString &path, const QByteArray &bytes);

// Reads a whole file; nullopt-like empty result with ok=false when missing or unreadable.
QByteArray readAll(const QString &path, bool *ok = nullptr);

// Creates `path` and missing parents with mode 0700, flushing each parent
// folder so the new entry is on disk. True when it exists afterwards.
bool makeOwnerOnlyFolder(const QString &path);

// How many kept copies of one file stay; older ones are removed.
inline constexpr int keptCopyLimit = 5;

// Keeps an unreadable data file beside itself before it is overwritten, so no
// student data is silently destroyed: "<name>.unreadable-<UTC time>" (with
// "-2", "-3"... when that name is taken, the time being `now`), 0600. Only the
// newest `keptCopyLimit` copies stay. Does nothing if `path` is missing.
void keepUnreadable(const QString &path, const QDateTime &now);

// The kept copies of `path`, oldest first.
QStringList keptCopies(const QString &path);

// Removes every kept copy of `path`.
void removeKeptCopies(const QString &path);

// Removes the temporary files ".<name>.XXXXXX" that interrupted writes left in
// `folder` and the folders below it, when they are older than `minimumAge`
// (a write in progress in another process is left alone). Returns how many went.
int removeStaleTemporaries(const QString &folder,
                           std::chrono::seconds minimumAge = std::chrono::seconds(60));

// Sets `folder` to 0700 when it is a real folder (not a link) of this user.
void restrictFolder(const QString &folder);

// Takes the group's and others' rights off every regular file of this user in
// `folder` and the folders below it (links are not followed), so files written
// before everything was kept owner-only end 0600 too.
void restrictFiles(const QString &folder);

} // namespace FileIO
