#pragma once

#include "models/Schedule.h"

#include <QDateTime>
#include <QFuture>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

// One homework note the student wrote for a class.
struct HomeworkEntry {
    QUuid id;
    QString course;
    QDateTime date; // the school day the homework was given (a start of day)
    std::optional<QDateTime> due;
    QString raw;
    QStringList bullets;
    bool done = false;
    QDateTime created;

    // {"id", "course", "date", "due" (only when set), "raw", "bullets", "done", "created",
    // "zone"}: dates as UTC moments, "zone" the time zone they were written in (left
    // out when it has no name another computer could look up).
    QJsonObject toJson() const;
    // nullopt when a required key is missing, has another type, or a date is not ISO-8601.
    // The given and due days come back as the writer's days, in local time: a note due
    // Friday is due Friday in any zone. Without "zone" (older files) the given day is the
    // local day of its moment and the due day is read as the midnight it was written as.
    static std::optional<HomeworkEntry> fromJson(const QJsonObject &object);

    bool operator==(const HomeworkEntry &) const = default;
};

size_t qHash(const HomeworkEntry &entry, size_t seed = 0);

class Profile;

// The homework notes of the profile's signed-in portal account, one JSON file per
// account in the profile's data folder. Nothing is kept in memory but the saves
// FileIO's writer thread has not written yet, which every read here sees.
class Homework
{
public:
    // The profile must outlive the object.
    explicit Homework(const Profile &profile);

    // The key of the account signed in now (AccountKey::current).
    QString account() const;

    // "homework-<account key>.json" in the profile's data folder, computed on every call.
    QString file() const;
    // The same file of a given account (a key as AccountKey gives it).
    QString file(const QString &accountKey) const;

    // The stored notes in stored order; empty when the file is missing, unreadable or undecodable.
    QList<HomeworkEntry> load() const;
    // The stored notes of a given account, whoever is signed in now.
    QList<HomeworkEntry> load(const QString &accountKey) const;

    // Replaces the stored notes, written atomically and owner-only (0600). A file that no
    // longer decodes is first kept beside itself as "<file>.unreadable-<now>". The file is
    // written on FileIO's writer thread (FileIO::waitForWrites waits for it). The future
    // gives whether the notes reached the disk.
    QFuture<bool> save(const QList<HomeworkEntry> &entries, const QDateTime &now) const;
    // Replaces the stored notes of a given account, whoever is signed in now.
    QFuture<bool> save(const QString &accountKey, const QList<HomeworkEntry> &entries, const QDateTime &now) const;

    // The start of the latest schedule day up to today on which the class meets;
    // today's start when there is none.
    static QDateTime lastClassDate(const QString &course, const QList<DaySchedule> &days, const QDateTime &now);

    // The start of the first schedule day after the day of `after` on which the class meets.
    static std::optional<QDateTime> nextClassDate(const QString &course, const QList<DaySchedule> &days,
                                                  const QDateTime &after);

private:
    const Profile &m_profile;
};
