#include "data/ScheduleCache.h"

#include "ai/AccountKey.h"
#include "settings/Profile.h"
#include "util/FileIO.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>

#include <algorithm>

ScheduleCache::ScheduleCache(const Profile &profile)
    : m_profile(profile)
{
}

QString ScheduleCache::file() const
{
    return m_profile.dataFolder() + QStringLiteral("/schedule-") + AccountKey::current(m_profile)
        + QStringLiteral(".json");
}

QList<DaySchedule> ScheduleCache::load() const
{
    const QString path = file();
    // The days saved last, even before they are on disk.
    const std::optional<QByteArray> pending = FileIO::pendingWrite(path);
    bool ok = true;
    const QByteArray bytes = pending ? *pending : FileIO::readAll(path, &ok);
    if (!ok)
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isArray())
        return {};
    QList<DaySchedule> days;
    for (const QJsonValue &value : document.array()) {
        const std::optional<DaySchedule> day = value.isObject() ? DaySchedule::fromJson(value.toObject()) : std::nullopt;
        if (!day)
            return {};
        days.append(*day);
    }
    return days;
}

void ScheduleCache::save(const QList<DaySchedule> &days) const
{
    if (days.isEmpty())
        return;
    QJsonArray array;
    for (const DaySchedule &day : days)
        array.append(day.toJson());
    // The days name the student's courses, teachers and rooms: owner-only like the rest.
    // Saved at the end of a sync, on the window's thread: the disk is left to the writer.
    FileIO::writeBehind(file(), QJsonDocument(array).toJson(QJsonDocument::Compact));
}

void ScheduleCache::merge(const QList<DaySchedule> &fresh) const
{
    // Keyed by local calendar day: a later entry of the same day replaces an earlier one.
    QMap<QDate, DaySchedule> byDay;
    for (const QList<DaySchedule> &list : {load(), fresh}) {
        for (const DaySchedule &day : list)
            byDay.insert(day.date.toLocalTime().date(), day);
    }
    QList<DaySchedule> merged = byDay.values();
    std::stable_sort(merged.begin(), merged.end(),
                     [](const DaySchedule &a, const DaySchedule &b) { return a.date < b.date; });
    save(merged);
}
