#include "data/Homework.h"

#include "ai/AccountKey.h"
#include "data/GenesisParser.h"
#include "settings/Profile.h"
#include "util/FileIO.h"
#include "util/IsoDate.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimeZone>

namespace {

// The file holds dates only in the written form, whole seconds with an offset;
// anything else makes the file unreadable rather than guessing a time zone.
std::optional<QDateTime> readDate(const QJsonValue &value)
{
    static const QRegularExpression form(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(?:Z|[+-]\\d{2}:\\d{2})$"));
    if (!value.isString() || !form.match(value.toString()).hasMatch())
        return std::nullopt;
    return IsoDate::read(value.toString());
}

std::optional<QList<HomeworkEntry>> decode(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<HomeworkEntry> entries;
    for (const QJsonValue &value : document.array()) {
        if (!value.isObject())
            return std::nullopt;
        const auto entry = HomeworkEntry::fromJson(value.toObject());
        if (!entry)
            return std::nullopt;
        entries.append(*entry);
    }
    return entries;
}

QDateTime startOfDay(const QDateTime &moment)
{
    return moment.toLocalTime().date().startOfDay();
}

// The zone the notes are written in, when it has a name the reader can look up.
QString writingZone()
{
    const QByteArray id = QTimeZone::systemTimeZoneId();
    return QTimeZone::isTimeZoneIdAvailable(id) ? QString::fromUtf8(id) : QString();
}

std::optional<QTimeZone> readZone(const QJsonValue &value)
{
    const QByteArray id = value.toString().toUtf8();
    if (id.isEmpty() || !QTimeZone::isTimeZoneIdAvailable(id))
        return std::nullopt;
    return QTimeZone(id);
}

// The moment the writer's clock showed, on this computer's clock: a note given
// on Friday evening in Berlin reads as given on Friday in Los Angeles too.
QDateTime sameWallClock(const QDateTime &instant, const QTimeZone &zone)
{
    const QDateTime there = instant.toTimeZone(zone);
    return QDateTime(there.date(), there.time());
}

// The due day a stored due moment stands for, as the start of that day here. The
// file holds the writer's midnight as a UTC moment. Read where it was written
// (the zone is stored), or here when it is a midnight here; a note without its
// zone (written by an older build) from elsewhere is read at noon: any midnight
// from UTC-12 to UTC+12 lies within twelve hours before UTC noon of its day.
QDateTime dueDay(const QDateTime &instant, const std::optional<QTimeZone> &zone)
{
    if (zone) {
        const QDateTime there = instant.toTimeZone(*zone);
        if (there == there.date().startOfDay(*zone))
            return there.date().startOfDay();
    }
    const QDateTime here = instant.toLocalTime();
    if (here == here.date().startOfDay())
        return here;
    return instant.toUTC().addSecs(12 * 60 * 60).date().startOfDay();
}

bool meets(const DaySchedule &day, const QString &course)
{
    for (const BellBlock &block : day.blocks) {
        if (GenesisParser::sameCourse(block.course, course))
            return true;
    }
    return false;
}

} // namespace

QJsonObject HomeworkEntry::toJson() const
{
    QJsonObject o{
        {QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper()},
        {QStringLiteral("course"), course},
        {QStringLiteral("date"), IsoDate::write(date)},
        {QStringLiteral("raw"), raw},
        {QStringLiteral("bullets"), QJsonArray::fromStringList(bullets)},
        {QStringLiteral("done"), done},
        {QStringLiteral("created"), IsoDate::write(created)},
    };
    if (due)
        o.insert(QStringLiteral("due"), IsoDate::write(*due));
    // The dates stay UTC moments; with the zone they were written in, a reader
    // elsewhere still finds the days the student meant.
    if (const QString zone = writingZone(); !zone.isEmpty())
        o.insert(QStringLiteral("zone"), zone);
    return o;
}

std::optional<HomeworkEntry> HomeworkEntry::fromJson(const QJsonObject &o)
{
    const QJsonValue idValue = o.value(QStringLiteral("id"));
    const QJsonValue courseValue = o.value(QStringLiteral("course"));
    const QJsonValue rawValue = o.value(QStringLiteral("raw"));
    const QJsonValue bulletsValue = o.value(QStringLiteral("bullets"));
    const QJsonValue doneValue = o.value(QStringLiteral("done"));
    if (!idValue.isString() || !courseValue.isString() || !rawValue.isString()
        || !bulletsValue.isArray() || !doneValue.isBool())
        return std::nullopt;

    const QString idText = idValue.toString();
    const QUuid id = QUuid::fromString(idText);
    if (idText.size() != 36 || id.isNull())
        return std::nullopt;

    const auto date = readDate(o.value(QStringLiteral("date")));
    const auto created = readDate(o.value(QStringLiteral("created")));
    if (!date || !created)
        return std::nullopt;
    std::optional<QDateTime> due;
    if (o.contains(QStringLiteral("due"))) {
        due = readDate(o.value(QStringLiteral("due")));
        if (!due)
            return std::nullopt;
    }

    QStringList bullets;
    for (const QJsonValue &bullet : bulletsValue.toArray()) {
        if (!bullet.isString())
            return std::nullopt;
        bullets.append(bullet.toString());
    }
    // Days are the writer's; "zone" is optional, and one this computer does not know
    // leaves the dates to be read here.
    const std::optional<QTimeZone> zone = readZone(o.value(QStringLiteral("zone")));
    const QDateTime given = zone ? sameWallClock(*date, *zone) : date->toLocalTime();
    if (due)
        due = dueDay(*due, zone);
    return HomeworkEntry{id, courseValue.toString(), given, due, rawValue.toString(), bullets,
                         doneValue.toBool(), *created};
}

size_t qHash(const HomeworkEntry &e, size_t seed)
{
    return qHashMulti(seed, e.id, e.course, e.date, e.due.value_or(QDateTime()), e.due.has_value(),
                      e.raw, e.bullets, e.done, e.created);
}

Homework::Homework(const Profile &profile)
    : m_profile(profile)
{
}

QString Homework::account() const
{
    return AccountKey::current(m_profile);
}

QString Homework::file() const
{
    return file(account());
}

QString Homework::file(const QString &accountKey) const
{
    return m_profile.dataFolder() + QStringLiteral("/homework-") + accountKey + QStringLiteral(".json");
}

QList<HomeworkEntry> Homework::load() const
{
    return load(account());
}

QList<HomeworkEntry> Homework::load(const QString &accountKey) const
{
    const QString path = file(accountKey);
    // A save not on disk yet is what the file will hold.
    if (const std::optional<QByteArray> pending = FileIO::pendingWrite(path))
        return decode(*pending).value_or(QList<HomeworkEntry>());
    bool readable = false;
    const QByteArray bytes = FileIO::readAll(path, &readable);
    if (!readable)
        return {};
    return decode(bytes).value_or(QList<HomeworkEntry>());
}

QFuture<bool> Homework::save(const QList<HomeworkEntry> &entries, const QDateTime &now) const
{
    return save(account(), entries, now);
}

QFuture<bool> Homework::save(const QString &accountKey, const QList<HomeworkEntry> &entries, const QDateTime &now) const
{
    QJsonArray array;
    for (const HomeworkEntry &entry : entries)
        array.append(entry.toJson());
    const QByteArray bytes = QJsonDocument(array).toJson(QJsonDocument::Indented);

    const QString path = file(accountKey);
    // Notes the program cannot read any more are still the student's: keep a copy
    // before the new list replaces them. A save still on its way replaces the file
    // with notes written here, which read.
    if (!FileIO::pendingWrite(path)) {
        bool readable = false;
        const QByteArray old = FileIO::readAll(path, &readable);
        if (QFileInfo::exists(path) && (!readable || !decode(old)))
            FileIO::keepUnreadable(path, now);
    }

    // A save comes with every note added, ticked or removed; the disk's flushes are left to
    // the writer's thread.
    return FileIO::writeBehind(path, bytes);
}

QDateTime Homework::lastClassDate(const QString &course, const QList<DaySchedule> &days, const QDateTime &now)
{
    const QDateTime today = startOfDay(now);
    const QDateTime limit = today.addSecs(1);
    const DaySchedule *latest = nullptr;
    for (const DaySchedule &day : days) {
        if (day.date > limit || !meets(day, course))
            continue;
        if (!latest || day.date > latest->date)
            latest = &day;
    }
    return latest ? startOfDay(latest->date) : today;
}

std::optional<QDateTime> Homework::nextClassDate(const QString &course, const QList<DaySchedule> &days,
                                                 const QDateTime &after)
{
    const QDateTime reference = startOfDay(after);
    const DaySchedule *earliest = nullptr;
    for (const DaySchedule &day : days) {
        if (startOfDay(day.date) <= reference || !meets(day, course))
            continue;
        if (!earliest || day.date < earliest->date)
            earliest = &day;
    }
    if (!earliest)
        return std::nullopt;
    return startOfDay(earliest->date);
}

