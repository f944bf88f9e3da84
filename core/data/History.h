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

    // A snapshot taken now; of two courses or assignment keys alike, the first one wins.
    static Snapshot build(double overall, const QList<Course> &courses, const QList<Assignment> &assignments);
    // The assignment's course, "|", then its title, unchanged.
    static QString key(const Assignment &assignment);
    // The assignment's status text, "|", then its result text.
    static QString resultValue(const Assignment &assignment);

    // The members "takenAt", "overallAverage", "courseAverages", "assignmentResults", in that
    // order; nullopt when an average is not a finite number, which JSON cannot hold.
    std::optional<QByteArray> toJson() const;
    // nullopt when a member is missing or cannot be read as its type.
    static std::optional<Snapshot> fromJson(const QJsonObject &object);
};

// The grade history: the last snapshots in "history.json" and the change feed in
// "changes.json"; nothing is ever reported and unreadable files count as empty. Each
// file is decoded once and kept in memory: a read decodes again only when the file
// changed on disk since this process last read or wrote it, and every write here
// updates the kept copy.
namespace History {

constexpr int maxSnapshots = 90;
constexpr int maxEvents = 200;
constexpr int trendPoints = 7;
constexpr int courseTrendPoints = 40;
constexpr double minimumDelta = 0.05;

// The program folder that holds both files; the writers create it.
QString directory();
QString snapshotsFile();
QString eventsFile();

// Oldest first; empty when the file is missing or unreadable.
QList<Snapshot> loadSnapshots();
// Reads and decodes "history.json" on a worker thread when no current copy is kept, so
// that a large history is not decoded on the caller's thread; the reads after it are
// served from memory. Finishes at once when the copy is current or there is no file.
QCoro::Task<> preload();
// Starts that read and hands back its end, so that the caller can do other work meanwhile.
// A read of the same file already under way is shared, not started again.
QFuture<void> startPreload();
// The stored snapshots when giving them costs the caller's thread no decoding to speak of:
// the copy in memory, none without a file, or a small file read at once; nullopt when a
// large file still has to be read (startPreload).
std::optional<QList<Snapshot>> snapshotsAtHand();
// The newest stored snapshot; nullopt when there is none.
std::optional<Snapshot> latest();
// Writes the last 90 snapshots of `snapshots`.
void save(const QList<Snapshot> &snapshots);
// Appends one snapshot to the stored ones and returns the list as saved.
QList<Snapshot> append(const Snapshot &snapshot);
// Like append, with the file serialised and written on a worker thread: a full history
// is megabytes. Reads before it finishes give the stored list. One at a time; a clear
// meanwhile wins.
QCoro::Task<> appendInBackground(Snapshot snapshot);

// Newest first; every event read gets a new id; empty when missing or unreadable.
QList<ChangeEvent> loadEvents();
// Puts one sync's events above the stored feed, keeps the 200 newest, writes and returns them.
QList<ChangeEvent> accumulate(const QList<ChangeEvent> &events);

// Sets each course's change since the latest snapshot, rounded to one decimal;
// courses at 0 or unknown to the snapshot keep the change they had.
void applyDeltas(QList<Course> &courses);

// Deletes both files and any unreadable copies kept beside them; a missing file is fine.
void clear();

// The events between two syncs: assignment events first, then course averages,
// then the overall average. Without a previous snapshot only the baseline event.
QList<ChangeEvent> diff(const std::optional<Snapshot> &previous, const Snapshot &current);

// The overall average of the last 7 snapshots, rounded to one decimal; with no
// list given, the snapshots of "history.json".
QList<TrendPoint> trendSeries(const std::optional<QList<Snapshot>> &snapshots = std::nullopt);

// One course's average per calendar day of `calendar` (its latest reading that
// day, today's being `current` when above 0), the last 40 days, oldest first.
QList<TrendPoint> courseTrend(const QString &course, const QList<Snapshot> &snapshots, double current,
                              const QDateTime &now, const QTimeZone &calendar);

} // namespace History
