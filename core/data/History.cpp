#include "data/History.h"

#include "settings/Storage.h"
#include "util/CFormat.h"
#include "util/Clock.h"
#include "util/FileIO.h"
#include "util/IsoDate.h"
#include "util/OrderedJson.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace {

const QString kGraded = QStringLiteral("Graded");
const QString kMissing = QStringLiteral("Missing");

double roundToTenth(double value)
{
    return std::round(value * 10) / 10; // std::round rounds half away from zero
}

// The whole array, or nullopt when any element does not decode: one bad record spoils the file.
template<typename T>
std::optional<QList<T>> decodeArray(const QByteArray &bytes, std::optional<T> (*fromJson)(const QJsonObject &))
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<T> records;
    for (const QJsonValue &value : document.array()) {
        if (!value.isObject())
            return std::nullopt;
        auto record = fromJson(value.toObject());
        if (!record)
            return std::nullopt;
        records.append(std::move(*record));
    }
    return records;
}

std::optional<QList<Snapshot>> decodeSnapshots(const QByteArray &bytes)
{
    return decodeArray(bytes, &Snapshot::fromJson);
}

std::optional<QList<ChangeEvent>> decodeEvents(const QByteArray &bytes)
{
    return decodeArray(bytes, &ChangeEvent::fromJson);
}

template<typename T>
std::optional<QList<T>> readFile(const QString &path, std::optional<QList<T>> (*decode)(const QByteArray &))
{
    bool ok = false;
    const QByteArray bytes = FileIO::readAll(path, &ok);
    if (!ok)
        return std::nullopt;
    return decode(bytes);
}

// Reading treats an unreadable file as empty, so the next write would replace it:
// keep a copy beside it first, so that no earlier history is lost without a trace.
template<typename T>
void keepIfUnreadable(const QString &path, std::optional<QList<T>> (*decode)(const QByteArray &))
{
    if (QFileInfo::exists(path) && !readFile(path, decode))
        FileIO::keepUnreadable(path);
}

// The one file writer of the history: whole, atomic, created 0600 before any byte.
void write(const QByteArray &bytes, const QString &path)
{
    FileIO::writeAtomically(path, bytes, /*ownerOnly=*/true);
}

// Skips leading bars, then splits at the first bar into at most two non-empty pieces.
QStringList splitOnce(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == QLatin1Char('|'))
        ++start;
    const QString rest = text.mid(start);
    if (rest.isEmpty())
        return {};
    const qsizetype bar = rest.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {rest};
    QStringList pieces{rest.left(bar)};
    const QString after = rest.mid(bar + 1);
    if (!after.isEmpty())
        pieces.append(after);
    return pieces;
}

// "MMM d, h:mm a": the month in the user's language, the 12-hour clock always marked AM or PM.
QString eventTimestamp(const QDateTime &instant)
{
    const QDateTime local = instant.toLocalTime();
    const int hour = local.time().hour();
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return QLocale().toString(local, QStringLiteral("MMM d")) + QStringLiteral(", ")
        + QString::number(hour12) + QLatin1Char(':')
        + QStringLiteral("%1").arg(local.time().minute(), 2, 10, QLatin1Char('0'))
        + (hour < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

QString dayLabel(const QDateTime &instant)
{
    return QLocale().toString(instant.toLocalTime(), QStringLiteral("MMM d"));
}

ChangeEvent event(const QString &title, const QString &timestamp, const char *symbol, Tint tint)
{
    return ChangeEvent{QUuid::createUuid(), title, timestamp, QString::fromLatin1(symbol), tint};
}

} // namespace

Snapshot Snapshot::build(double overall, const QList<Course> &courses, const QList<Assignment> &assignments)
{
    Snapshot snapshot;
    snapshot.takenAt = Clock::now();
    snapshot.overallAverage = overall;
    for (const Course &course : courses) {
        if (!snapshot.courseAverages.contains(course.name))
            snapshot.courseAverages.insert(course.name, course.average);
    }
    for (const Assignment &assignment : assignments) {
        const QString k = key(assignment);
        if (!snapshot.assignmentResults.contains(k))
            snapshot.assignmentResults.insert(k, resultValue(assignment));
    }
    return snapshot;
}

QString Snapshot::key(const Assignment &assignment)
{
    return assignment.course + QLatin1Char('|') + assignment.title;
}

QString Snapshot::resultValue(const Assignment &assignment)
{
    return AssignmentStatusInfo::toString(assignment.status) + QLatin1Char('|') + assignment.result();
}

std::optional<QByteArray> Snapshot::toJson() const
{
    if (!std::isfinite(overallAverage))
        return std::nullopt;
    QJsonObject courses;
    for (auto it = courseAverages.cbegin(); it != courseAverages.cend(); ++it) {
        if (!std::isfinite(it.value()))
            return std::nullopt;
        courses.insert(it.key(), it.value());
    }
    QJsonObject results;
    for (auto it = assignmentResults.cbegin(); it != assignmentResults.cend(); ++it)
        results.insert(it.key(), it.value());
    return OrderedJson::object({
        {QStringLiteral("takenAt"), OrderedJson::value(IsoDate::write(takenAt))},
        {QStringLiteral("overallAverage"), OrderedJson::value(overallAverage)},
        {QStringLiteral("courseAverages"), OrderedJson::value(courses)},
        {QStringLiteral("assignmentResults"), OrderedJson::value(results)},
    });
}

std::optional<Snapshot> Snapshot::fromJson(const QJsonObject &o)
{
    const QJsonValue takenAt = o.value(QStringLiteral("takenAt"));
    const QJsonValue overall = o.value(QStringLiteral("overallAverage"));
    const QJsonValue courses = o.value(QStringLiteral("courseAverages"));
    const QJsonValue results = o.value(QStringLiteral("assignmentResults"));
    if (!takenAt.isString() || !overall.isDouble() || !courses.isObject() || !results.isObject())
        return std::nullopt;
    const auto date = IsoDate::read(takenAt.toString());
    if (!date)
        return std::nullopt;
    Snapshot snapshot;
    snapshot.takenAt = *date;
    snapshot.overallAverage = overall.toDouble();
    const QJsonObject courseObject = courses.toObject();
    for (auto it = courseObject.begin(); it != courseObject.end(); ++it) {
        if (!it.value().isDouble())
            return std::nullopt;
        snapshot.courseAverages.insert(it.key(), it.value().toDouble());
    }
    const QJsonObject resultObject = results.toObject();
    for (auto it = resultObject.begin(); it != resultObject.end(); ++it) {
        if (!it.value().isString())
            return std::nullopt;
        snapshot.assignmentResults.insert(it.key(), it.value().toString());
    }
    return snapshot;
}

namespace History {

QString directory()
{
    return Storage::appSupport();
}

QString snapshotsFile()
{
    return directory() + QStringLiteral("/history.json");
}

QString eventsFile()
{
    return directory() + QStringLiteral("/changes.json");
}

QList<Snapshot> loadSnapshots()
{
    return readFile(snapshotsFile(), decodeSnapshots).value_or(QList<Snapshot>());
}

std::optional<Snapshot> latest()
{
    const QList<Snapshot> snapshots = loadSnapshots();
    if (snapshots.isEmpty())
        return std::nullopt;
    return snapshots.last();
}

void save(const QList<Snapshot> &snapshots)
{
    const QList<Snapshot> kept = snapshots.mid(std::max<qsizetype>(0, snapshots.size() - maxSnapshots));
    QList<QByteArray> elements;
    for (const Snapshot &snapshot : kept) {
        const auto element = snapshot.toJson();
        if (!element)
            return; // a file that cannot hold every snapshot is not written at all
        elements.append(*element);
    }
    keepIfUnreadable(snapshotsFile(), decodeSnapshots);
    write(OrderedJson::indented(OrderedJson::array(elements)), snapshotsFile());
}

QList<Snapshot> append(const Snapshot &snapshot)
{
    QList<Snapshot> snapshots = loadSnapshots();
    snapshots.append(snapshot);
    save(snapshots);
    return snapshots;
}

QList<ChangeEvent> loadEvents()
{
    return readFile(eventsFile(), decodeEvents).value_or(QList<ChangeEvent>());
}

QList<ChangeEvent> accumulate(const QList<ChangeEvent> &events)
{
    QList<ChangeEvent> feed = events + loadEvents();
    if (feed.size() > maxEvents)
        feed.resize(maxEvents);
    QJsonArray array;
    for (const ChangeEvent &event : feed)
        array.append(event.toJson());
    keepIfUnreadable(eventsFile(), decodeEvents);
    write(QJsonDocument(array).toJson(QJsonDocument::Indented), eventsFile());
    return feed;
}

void applyDeltas(QList<Course> &courses)
{
    const auto previous = latest();
    if (!previous)
        return;
    for (Course &course : courses) {
        const auto it = previous->courseAverages.constFind(course.name);
        if (it != previous->courseAverages.cend() && course.average > 0)
            course.change = roundToTenth(course.average - it.value());
    }
}

void clear()
{
    // A kept unreadable copy is history too: the user asked for all of it to go.
    for (const QString &path : {snapshotsFile(), eventsFile()}) {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral(".unreadable"));
    }
}

QList<ChangeEvent> diff(const std::optional<Snapshot> &previous, const Snapshot &current)
{
    const QString stamp = eventTimestamp(current.takenAt);
    if (!previous)
        return {event(QStringLiteral(u"First Genesis sync — baseline recorded"), stamp, "flag.fill", Tint::blue)};

    const QString dash = QStringLiteral(u" — ");
    QList<ChangeEvent> events;
    for (auto it = current.assignmentResults.cbegin(); it != current.assignmentResults.cend(); ++it) {
        const QStringList keyPieces = splitOnce(it.key());
        const QString name = keyPieces.isEmpty() ? it.key() : keyPieces.last();
        const QStringList valuePieces = splitOnce(it.value());
        const QString status = valuePieces.isEmpty() ? QString() : valuePieces.first();
        const QString result = valuePieces.isEmpty() ? QString() : valuePieces.last();

        const auto old = previous->assignmentResults.constFind(it.key());
        if (old == previous->assignmentResults.cend()) {
            if (status == kMissing)
                events.append(event(name + QStringLiteral(" marked missing in Genesis"), stamp,
                                    "exclamationmark.triangle.fill", Tint::pink));
            else if (status == kGraded)
                events.append(event(QStringLiteral("New Genesis grade: ") + name + dash + result, stamp, "star.fill",
                                    Tint::green));
            else
                events.append(event(QStringLiteral("New assignment posted: ") + name, stamp, "doc.badge.plus",
                                    Tint::orange));
            continue;
        }
        if (old.value() == it.value())
            continue;
        const QStringList oldPieces = splitOnce(old.value());
        const QString oldStatus = oldPieces.isEmpty() ? QString() : oldPieces.first();
        if (oldStatus != kGraded && status == kGraded)
            events.append(event(name + QStringLiteral(" graded") + dash + result, stamp, "star.fill", Tint::green));
        else if (status == kMissing && oldStatus != kMissing)
            events.append(event(name + QStringLiteral(" marked missing in Genesis"), stamp,
                                "exclamationmark.triangle.fill", Tint::pink));
        else
            events.append(event(name + QStringLiteral(" updated") + dash + result, stamp, "arrow.clockwise",
                                Tint::purple));
    }

    for (auto it = current.courseAverages.cbegin(); it != current.courseAverages.cend(); ++it) {
        const auto old = previous->courseAverages.constFind(it.key());
        if (old == previous->courseAverages.cend() || std::abs(it.value() - old.value()) < minimumDelta)
            continue;
        const bool up = it.value() > old.value();
        events.append(event(it.key() + QStringLiteral(" average ")
                                + (up ? QStringLiteral("increased") : QStringLiteral("decreased"))
                                + QStringLiteral(" to ") + CFormat::format("%.1f%%", it.value()),
                            stamp, up ? "arrow.up.right" : "arrow.down.right", up ? Tint::blue : Tint::pink));
    }

    if (std::abs(current.overallAverage - previous->overallAverage) >= minimumDelta) {
        const bool up = current.overallAverage > previous->overallAverage;
        events.append(event(QStringLiteral("Overall average ") + (up ? QStringLiteral("up") : QStringLiteral("down"))
                                + QStringLiteral(" to ") + CFormat::format("%.1f%%", current.overallAverage),
                            stamp, up ? "chart.line.uptrend.xyaxis" : "chart.line.downtrend.xyaxis",
                            up ? Tint::teal : Tint::orange));
    }
    return events;
}

QList<TrendPoint> trendSeries(const std::optional<QList<Snapshot>> &snapshots)
{
    const QList<Snapshot> all = snapshots ? *snapshots : loadSnapshots();
    QList<TrendPoint> points;
    for (const Snapshot &snapshot : all.mid(std::max<qsizetype>(0, all.size() - trendPoints)))
        points.append(TrendPoint{QUuid::createUuid(), dayLabel(snapshot.takenAt),
                                 roundToTenth(snapshot.overallAverage), snapshot.takenAt});
    return points;
}

QList<TrendPoint> courseTrend(const QString &course, const QList<Snapshot> &snapshots, double current,
                              const QDateTime &now, const QTimeZone &calendar)
{
    struct Sample {
        QDateTime date;
        double average;
    };
    QList<Sample> samples;
    for (const Snapshot &snapshot : snapshots) {
        const auto it = snapshot.courseAverages.constFind(course);
        if (it != snapshot.courseAverages.cend() && it.value() > 0)
            samples.append({snapshot.takenAt, it.value()});
    }
    if (current > 0)
        samples.append({now, current});
    const auto byDate = [](const Sample &a, const Sample &b) { return a.date < b.date; };
    std::stable_sort(samples.begin(), samples.end(), byDate);

    // Each calendar day keeps its latest sample; the current one is last of its day.
    QMap<QDate, Sample> perDay;
    for (const Sample &sample : samples)
        perDay.insert(sample.date.toTimeZone(calendar).date(), sample);
    QList<Sample> kept = perDay.values();
    std::stable_sort(kept.begin(), kept.end(), byDate);
    kept = kept.mid(std::max<qsizetype>(0, kept.size() - courseTrendPoints));

    QList<TrendPoint> points;
    for (const Sample &sample : kept)
        points.append(TrendPoint{QUuid::createUuid(), dayLabel(sample.date), sample.average, sample.date});
    return points;
}

} // namespace History
