#pragma once

#include "models/Models.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QFuture>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QTimeZone>

#include <optional>

// What the portal showed at one successful sync.
struct Snapshot {
    QDateTime takenAt;
    double overallAverage = 0;
    // Course name to that course's average.
    QMap<QString, double> courseAverages;
    // Assignment key ("Course|Title") to "Status|result text".
    QMap<QString, QString> assignmentResults;

    // A snapshot taken at `takenAt`; of two courses or assignment keys alike, the first one wins.
    static Snapshot build(double overall, const QList<Course> &courses, const QList<Assignment> &assignments,
                          const QDateTime &takenAt);
    // The assignment's course, "|", then its title, unchanged.
    static QString key(const Assignment &assignment);
    // The assignment's status text, "|", then its result text.
    static QString resultValue(const Assignment &assignment);

    // nullopt when a member is missing or cannot be read as its type.
    static std::optional<Snapshot> fromJson(const QJsonObject &object);
};

// The grade history: the last snapshots in "history.json" and the change feed in
// "changes.json", both in the folder the caller names (the profile's data folder);
// unreadable files count as empty, and only a sync's record tells whether its writes
// went through. Each file is decoded once and kept in memory: a read decodes again only when the file
// changed on disk since this process last read or wrote it, and every write here
// updates the kept copy. Reads work on any thread. Every write, and every read made
// ahead (preload), runs on one worker thread of the history's own, one after the other
// in the order they were asked for; the writers below wait for theirs to finish.
namespace History {

// What one sync leaves in the grade history, for the data the sync returns.
struct SyncRecord {
    // The sync's courses, each with its change since the latest snapshot, rounded to one
    // decimal; courses at 0 or unknown to the snapshot keep the change they had.
    QList<Course> courses;
    // The change feed as saved; when the snapshot could not be written, the sync's events
    // above the stored feed, which is left without them for the next sync to record;
    // empty when the sync was not recorded.
    QList<ChangeEvent> changes;
    // The overall trend of the stored snapshots (trendSeries), after the sync's own.
    QList<TrendPoint> trend;
    // False when the sync was to be recorded but its snapshot or its events could not be
    // written: the next sync then finds no trace of this one.
    bool saved = true;
};

constexpr int maxSnapshots = 90;
constexpr int maxEvents = 200;
constexpr int trendPoints = 7;
constexpr int courseTrendPoints = 40;
constexpr double minimumDelta = 0.05;

// The two files in `folder`; the writers create the folder.
QString snapshotsFile(const QString &folder);
QString eventsFile(const QString &folder);

// Oldest first; empty when the file is missing or unreadable.
QList<Snapshot> loadSnapshots(const QString &folder);
// Reads and decodes "history.json" on a worker thread when no current copy is kept, so
// that a large history is not decoded on the caller's thread; the reads after it are
// served from memory. Finishes at once when the copy is current or there is no file.
QCoro::Task<> preload(QString folder);
// Starts that read and hands back its end, so that the caller can do other work meanwhile.
// A read asked for while another is still queued finds that one's copy and ends at once.
QFuture<void> startPreload(const QString &folder);
// The stored snapshots when giving them costs the caller's thread no decoding to speak of:
// the copy in memory, none without a file, or a small file read at once; nullopt when a
// large file still has to be read (startPreload).
std::optional<QList<Snapshot>> snapshotsAtHand(const QString &folder);
// The newest stored snapshot; nullopt when there is none.
std::optional<Snapshot> latest(const QString &folder);
// The same, read on the history's worker in turn: after the writes asked for before it and
// before those asked for after it, with a large file decoded there, not on the caller's thread.
QFuture<std::optional<Snapshot>> latestInTurn(const QString &folder);
// The writers keep a file they cannot read beside itself first, stamped with `writtenAt`.

// Writes the last 90 snapshots of `snapshots`.
void save(const QString &folder, const QList<Snapshot> &snapshots, const QDateTime &writtenAt);
// Appends one snapshot to the stored ones and returns the list as saved.
QList<Snapshot> append(const QString &folder, const Snapshot &snapshot, const QDateTime &writtenAt);

// The history work of one sync, run on the history's worker thread after the writes asked
// for before it, while the caller's thread goes on with its events: sets each course's change
// since the latest snapshot, builds the snapshot of `overall`, `courses` and `assignments`
// taken at `takenAt` and its events against the latest one, and, when `record` is true,
// appends the snapshot and puts the events above the stored feed, both written at `takenAt`. A clear asked for later
// runs after it and removes what it wrote.
QCoro::Task<SyncRecord> recordSync(QString folder, QList<Course> courses, double overall,
                                   QList<Assignment> assignments, QDateTime takenAt, bool record);

// Newest first; every event read gets a new id; empty when missing or unreadable.
QList<ChangeEvent> loadEvents(const QString &folder);
// Puts one sync's events above the stored feed, keeps the 200 newest, writes and returns them.
QList<ChangeEvent> accumulate(const QString &folder, const QList<ChangeEvent> &events, const QDateTime &writtenAt);

// Deletes both files and any unreadable copies kept beside them; a missing file is fine.
// False when one of them is still there afterwards.
bool clear(const QString &folder);

// The events between two syncs: assignment events first, then course averages,
// then the overall average. Without a previous snapshot only the baseline event.
QList<ChangeEvent> diff(const std::optional<Snapshot> &previous, const Snapshot &current);

// The overall average of the last 7 of `snapshots`, rounded to one decimal.
QList<TrendPoint> trendSeries(const QList<Snapshot> &snapshots);

// One course's average per calendar day of `calendar` (its latest reading that
// day, today's being `current` when above 0), the last 40 days, oldest first.
QList<TrendPoint> courseTrend(const QString &course, const QList<Snapshot> &snapshots, double current,
                              const QDateTime &now, const QTimeZone &calendar);

} // namespace History
