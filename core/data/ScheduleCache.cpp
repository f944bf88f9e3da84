#include "data/ScheduleCache.h"

#include "ai/AccountKey.h"
#include "settings/Storage.h"
#include "util/FileIO.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>

#include <algorithm>

namespace ScheduleCache {

QString file()
{
    const QString folder = directoryOverride.value_or(Storage::appSupport());
    return folder + QStringLiteral("/schedule-") + ChatStore::accountKey() + QStringLiteral(".json");
}

QList<DaySchedule> load()
{
    bool ok = false;
    const QByteArray bytes = FileIO::readAll(file(), &ok);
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

void save(const QList<DaySchedule> &days)
{
    if (days.isEmpty())
        return;
    QJsonArray array;
    for (const DaySchedule &day : days)
        array.append(day.toJson());
    // The days name the student's courses, teachers and rooms: owner-only like the rest.
    FileIO::writeAtomically(file(), QJsonDocument(array).toJson(QJsonDocument::Compact));
}

void merge(const QList<DaySchedule> &fresh)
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

} // namespace ScheduleCache
