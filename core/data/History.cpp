#include "data/History.h"

#include "util/CFormat.h"
#include "util/DayText.h"
#include "util/FileIO.h"
#include "util/IsoDate.h"
#include "util/OrderedJson.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QPromise>
#include <QSet>
#include <QThreadPool>
#include <QUuid>

#include <atomic>
#include <type_traits>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>

namespace {

// Where each record lies in a file's text: its first byte and its size.
using Spans = QList<std::pair<qsizetype, qsizetype>>;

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

// Where each element of `text` lies, when it is a JSON array whose elements all start as
// objects; nullopt otherwise. Whether each element is a whole, valid object is left to
// whoever parses it.
std::optional<Spans> objectSpans(QByteArrayView text)
{
    qsizetype i = text.startsWith("\xEF\xBB\xBF") ? 3 : 0; // a byte order mark, as the JSON reader allows
    const auto skipSpace = [&text, &i] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
            ++i;
    };
    const auto at = [&text, &i](char c) { return i < text.size() && text[i] == c; };
    Spans spans;
    skipSpace();
    if (!at('['))
        return std::nullopt;
    ++i;
    skipSpace();
    if (at(']')) {
        ++i;
    } else {
        for (;;) {
            skipSpace();
            if (!at('{'))
                return std::nullopt;
            const qsizetype start = i;
            int depth = 0;
            OrderedJson::StringTracker strings;
            for (; i < text.size(); ++i) {
                const char c = text[i];
                if (strings.inString(c))
                    continue;
                if (c == '{' || c == '[') {
                    ++depth;
                } else if ((c == '}' || c == ']') && --depth == 0) {
                    break;
                }
            }
            if (i == text.size())
                return std::nullopt;
            ++i;
            spans.append({start, i - start});
            skipSpace();
            if (at(',')) {
                ++i;
                continue;
            }
            if (!at(']'))
                return std::nullopt;
            ++i;
            break;
        }
    }
    skipSpace();
    if (i != text.size())
        return std::nullopt;
    return spans;
}

// The snapshots of a history name the same courses, assignments and results over and
// over: one copy of each distinct string, shared by every snapshot that names it, keeps a
// year of history to a fraction of the memory a copy per snapshot takes.
class SharedStrings {
public:
    QString operator()(const QString &text)
    {
        const auto found = seen.constFind(text);
        return found != seen.cend() ? *found : *seen.insert(text);
    }

private:
    QSet<QString> seen;
};

// Snapshot::fromJson, each text kept as `text` gives it.
template<typename Text>
std::optional<Snapshot> snapshotFromJson(const QJsonObject &o, Text &&text)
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
        snapshot.courseAverages.insert(text(it.key()), it.value().toDouble());
    }
    const QJsonObject resultObject = results.toObject();
    for (auto it = resultObject.begin(); it != resultObject.end(); ++it) {
        if (!it.value().isString())
            return std::nullopt;
        snapshot.assignmentResults.insert(text(it.key()), text(it.value().toString()));
    }
    return snapshot;
}

// Decoded one snapshot at a time, each sharing the strings of those before it: the whole
// document at once builds buffers several times the file's size that grow step by step,
// and, freed, they leave holes in the heap that the snapshots decoded meanwhile pin.
std::optional<QList<Snapshot>> decodeSnapshots(const QByteArray &bytes)
{
    const auto spans = objectSpans(bytes);
    if (!spans)
        return std::nullopt;
    QList<Snapshot> snapshots;
    snapshots.reserve(spans->size());
    SharedStrings strings;
    for (const auto &[start, size] : *spans) {
        QJsonParseError error;
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray::fromRawData(bytes.constData() + start, size), &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            return std::nullopt;
        // Each map built once, straight from the shared strings.
        std::optional<Snapshot> snapshot = snapshotFromJson(document.object(), strings);
        if (!snapshot)
            return std::nullopt;
        snapshots.append(std::move(*snapshot));
    }
    return snapshots;
}

std::optional<QList<ChangeEvent>> decodeEvents(const QByteArray &bytes)
{
    return decodeArray(bytes, &ChangeEvent::fromJson);
}

// Tells one version of a file from another without reading it: a write of ours
// replaces the file (new inode), a write in place changes its size or times.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modified = 0; // nanoseconds
    qint64 changed = 0;

    static FileStamp of(const QString &path)
    {
        struct stat info {};
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            return {};
        return {true,
                info.st_dev,
                info.st_ino,
                info.st_size,
                qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
                qint64(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec};
    }

    bool operator==(const FileStamp &) const = default;
};

qint64 wallNanoseconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// File times tick coarsely (a few milliseconds), so a file rewritten in place within one
// tick at the same size looks unchanged. What was read from a file that young is read
// again next time; what is older, or what we wrote ourselves, is kept.
constexpr qint64 kSettled = 2'000'000'000;

// One file as this process last read or wrote it: the two files are read once and then
// served from memory, and every write of ours updates the copy.
template<typename T>
struct Kept {
    QString path;
    FileStamp stamp;
    // nullopt: the file did not decode.
    std::optional<QList<T>> records;
    // Where each record lies in the file, when the file spells every one as our writer
    // does: a save then copies their text from the file and serialises only the records it
    // does not hold yet. Only where: a year of history is megabytes of text, needed just for
    // the moment of a save.
    std::optional<Spans> spans;
    bool settled = false;
};

// The copies are read on any thread and replaced whole, never changed in place: a reader
// holds on to the copy it loaded while a write publishes the next one.
template<typename T>
using KeptSlot = std::atomic<std::shared_ptr<const Kept<T>>>;

KeptSlot<Snapshot> keptSnapshots;
KeptSlot<ChangeEvent> keptEvents;

// The kept copy of `path` when it is still the file's content; null otherwise.
template<typename T>
std::shared_ptr<const Kept<T>> keptCopy(const KeptSlot<T> &slot, const QString &path, const FileStamp &stamp)
{
    std::shared_ptr<const Kept<T>> kept = slot.load();
    if (kept && stamp.exists && kept->settled && kept->path == path && kept->stamp == stamp)
        return kept;
    return nullptr;
}

template<typename T>
void keep(KeptSlot<T> &slot, Kept<T> copy)
{
    slot.store(std::make_shared<const Kept<T>>(std::move(copy)));
}

// Keeps what a read decoded, unless a settled copy of that very file is kept already
// (a write finished meanwhile): that one also knows how the file spells each record.
template<typename T>
void keepRead(KeptSlot<T> &slot, Kept<T> copy)
{
    const auto fresh = std::make_shared<const Kept<T>>(std::move(copy));
    std::shared_ptr<const Kept<T>> current = slot.load();
    do {
        if (current && current->settled && current->path == fresh->path && current->stamp == fresh->stamp)
            return;
    } while (!slot.compare_exchange_weak(current, fresh));
}

// Every write of the two files, the reads made ahead for later, and the history work of a
// sync run on this one worker thread, in the order they were asked for. So no two writes
// overlap and a clear comes strictly before or after a sync's write, with no lock of ours.
struct Chain : QThreadPool {
    Chain() { setMaxThreadCount(1); }
};

QThreadPool &chain()
{
    static Chain pool;
    return pool;
}

// True on the chain's thread while it runs a piece of history work.
thread_local bool onChain = false;

// How many pieces of history work are queued or running.
std::atomic<int> queued = 0;

// Queues `work` on the chain and hands back its end; the result is read on the caller's thread.
template<typename F>
QFuture<std::invoke_result_t<F>> later(F work)
{
    using Result = std::invoke_result_t<F>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> done = promise->future();
    promise->start();
    ++queued;
    chain().start([promise, work = std::move(work)]() mutable {
        onChain = true;
        if constexpr (std::is_void_v<Result>)
            work();
        else
            promise->addResult(work());
        onChain = false;
        --queued;
        promise->finish();
    });
    return done;
}

// Runs `work` on the chain after what is queued there already, and waits for it; runs it at
// once when called from the chain itself.
template<typename F>
std::invoke_result_t<F> now(F work)
{
    if (onChain)
        return work();
    auto done = later(std::move(work));
    done.waitForFinished();
    if constexpr (!std::is_void_v<std::invoke_result_t<F>>)
        return done.takeResult();
}

// The decoded file; nullopt when it is missing or does not decode. Decodes only when the
// file changed since it was last read or written here.
template<typename T>
std::optional<QList<T>> readFile(KeptSlot<T> &kept, const QString &path,
                                 std::optional<QList<T>> (*decode)(const QByteArray &),
                                 std::optional<Spans> (*spansOf)(QByteArrayView, const QList<T> &) = nullptr)
{
    const FileStamp stamp = FileStamp::of(path);
    if (!stamp.exists)
        return std::nullopt;
    if (const auto copy = keptCopy(kept, path, stamp))
        return copy->records;
    const qint64 readAt = wallNanoseconds();
    bool ok = false;
    const QByteArray bytes = FileIO::readAll(path, &ok);
    if (!ok)
        return std::nullopt;
    std::optional<QList<T>> records = decode(bytes);
    // Only a file that stayed the same while it was read is kept.
    if (FileStamp::of(path) == stamp) {
        Kept<T> copy{path, stamp, records, std::nullopt, stamp.modified <= readAt - kSettled};
        if (records && spansOf)
            copy.spans = spansOf(bytes, *records);
        keepRead(kept, std::move(copy));
    }
    return records;
}

// Reading treats an unreadable file as empty, so the next write would replace it:
// keep a copy beside it first, so that no earlier history is lost without a trace.
template<typename T>
void keepIfUnreadable(KeptSlot<T> &kept, const QString &path, std::optional<QList<T>> (*decode)(const QByteArray &),
                      const QDateTime &writtenAt)
{
    if (QFileInfo::exists(path) && !readFile(kept, path, decode))
        FileIO::keepUnreadable(path, writtenAt);
}

// The one file writer of the history: whole, atomic, created 0600 before any byte.
// What was written is kept as the file's content. False when the file could not be
// written (a full disk, a folder that cannot be written): the old file stays as it was.
template<typename T>
bool write(KeptSlot<T> &kept, const QByteArray &bytes, const QString &path, const QList<T> &records,
           std::optional<Spans> spans = std::nullopt)
{
    if (!FileIO::writeAtomically(path, bytes, /*ownerOnly=*/true))
        return false;
    keep(kept, Kept<T>{path, FileStamp::of(path), records, std::move(spans), true});
    return true;
}

// The file's bytes, when it still is the version `stamp` tells of.
std::optional<QByteArray> readVersion(const QString &path, const FileStamp &stamp)
{
    bool ok = false;
    QByteArray bytes = FileIO::readAll(path, &ok);
    if (!ok || bytes.size() != stamp.size || !(FileStamp::of(path) == stamp))
        return std::nullopt;
    return bytes;
}

// Counts the bytes of a text, or writes them into a buffer reserved for that count.
struct TextSink {
    QByteArray *out = nullptr;
    qsizetype size = 0;

    void add(QByteArrayView bytes)
    {
        size += bytes.size();
        if (out)
            out->append(bytes);
    }
    void addString(QStringView text)
    {
        if (out)
            OrderedJson::appendString(*out, text);
        else
            size += OrderedJson::stringSize(text);
    }
};

// A map as an object one level into a snapshot, members in key order (as QJsonObject
// orders them); `value` writes one member's value.
template<typename Map, typename Value>
void writeMember(TextSink &sink, QByteArrayView name, const Map &map, Value value)
{
    sink.add(name);
    if (map.isEmpty()) {
        sink.add("{}");
        return;
    }
    sink.add("{");
    qsizetype i = 0;
    for (auto it = map.cbegin(); it != map.cend(); ++it, ++i) {
        sink.add(i > 0 ? QByteArrayView(",\n            ") : QByteArrayView("\n            "));
        sink.addString(it.key());
        sink.add(": ");
        value(sink, i, it.value());
    }
    sink.add("\n        }");
}

// A snapshot as the history file holds it, one level into the array: the members
// takenAt, overallAverage, courseAverages and assignmentResults in that order (the
// maps' members in key order), one member per line, four spaces per level; nullopt
// when it cannot be written.
// Written straight into one buffer of its final size: a snapshot holds thousands of
// results, and a big buffer grown step by step leaves a hole in the heap when freed.
std::optional<QByteArray> snapshotElement(const Snapshot &snapshot)
{
    if (!std::isfinite(snapshot.overallAverage))
        return std::nullopt;
    QList<QByteArray> averages;
    averages.reserve(snapshot.courseAverages.size());
    for (const double average : snapshot.courseAverages) {
        if (!std::isfinite(average))
            return std::nullopt;
        averages.append(OrderedJson::value(average));
    }
    const QByteArray takenAt = OrderedJson::value(IsoDate::write(snapshot.takenAt));
    const QByteArray overall = OrderedJson::value(snapshot.overallAverage);
    const auto writeAll = [&](TextSink &sink) {
        sink.add("{\n        \"takenAt\": ");
        sink.add(takenAt);
        sink.add(",\n        \"overallAverage\": ");
        sink.add(overall);
        writeMember(sink, ",\n        \"courseAverages\": ", snapshot.courseAverages,
                    [&averages](TextSink &out, qsizetype i, double) { out.add(averages.at(i)); });
        writeMember(sink, ",\n        \"assignmentResults\": ", snapshot.assignmentResults,
                    [](TextSink &out, qsizetype, const QString &result) { out.addString(result); });
        sink.add("\n    }");
    };
    TextSink counter;
    writeAll(counter);
    QByteArray text;
    text.reserve(counter.size);
    TextSink writer{&text};
    writeAll(writer);
    return text;
}


bool sameSnapshot(const Snapshot &a, const Snapshot &b)
{
    // Kept snapshots share their maps with the copies handed out, so this is quick.
    return a.takenAt == b.takenAt && a.overallAverage == b.overallAverage && a.courseAverages == b.courseAverages
        && a.assignmentResults == b.assignmentResults;
}

// The whole file: the array of `elements`, one per line four spaces in, and a final
// line break; an empty history is "[]". `spans` gets where each element lies in it.
constexpr QByteArrayView kEmptyFile = "[]\n";
constexpr QByteArrayView kFirstElement = "[\n    ";
constexpr QByteArrayView kNextElement = ",\n    ";
constexpr QByteArrayView kFileEnd = "\n]\n";

QByteArray snapshotsText(const QList<QByteArrayView> &elements, Spans &spans)
{
    spans.clear();
    if (elements.isEmpty())
        return kEmptyFile.toByteArray();
    qsizetype size = kFirstElement.size() + kFileEnd.size();
    for (const QByteArrayView element : elements)
        size += element.size() + kNextElement.size();
    QByteArray text;
    text.reserve(size);
    spans.reserve(elements.size());
    for (qsizetype i = 0; i < elements.size(); ++i) {
        text += i > 0 ? kNextElement : kFirstElement;
        spans.append({text.size(), elements.at(i).size()});
        text += elements.at(i);
    }
    text += kFileEnd;
    return text;
}

// Where each of `snapshots` lies in `text`, when `text` is the very file snapshotsText
// makes of them; nullopt when the file spells any of it otherwise.
std::optional<Spans> ownSpelling(QByteArrayView text, const QList<Snapshot> &snapshots)
{
    if (snapshots.isEmpty())
        return text == kEmptyFile ? std::optional<Spans>(Spans()) : std::nullopt;
    Spans spans;
    spans.reserve(snapshots.size());
    qsizetype at = 0;
    for (qsizetype i = 0; i < snapshots.size(); ++i) {
        const QByteArrayView before = i > 0 ? kNextElement : kFirstElement;
        if (!text.sliced(at).startsWith(before))
            return std::nullopt;
        at += before.size();
        // One element at a time, each dropped once compared.
        const std::optional<QByteArray> element = snapshotElement(snapshots.at(i));
        if (!element || !text.sliced(at).startsWith(*element))
            return std::nullopt;
        spans.append({at, element->size()});
        at += element->size();
    }
    if (text.sliced(at) != kFileEnd)
        return std::nullopt;
    return spans;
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

QString dayLabel(const QDateTime &instant)
{
    return QLocale().toString(instant.toLocalTime(), QStringLiteral("MMM d"));
}

ChangeEvent event(const QString &title, const QString &timestamp, const char *symbol, Tint tint)
{
    return ChangeEvent{QUuid::createUuid(), title, timestamp, QString::fromLatin1(symbol), tint};
}

} // namespace

Snapshot Snapshot::build(double overall, const QList<Course> &courses, const QList<Assignment> &assignments,
                         const QDateTime &takenAt)
{
    Snapshot snapshot;
    snapshot.takenAt = takenAt;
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

std::optional<Snapshot> Snapshot::fromJson(const QJsonObject &o)
{
    return snapshotFromJson(o, [](const QString &text) { return text; });
}

namespace History {

QString snapshotsFile(const QString &folder)
{
    return folder + QStringLiteral("/history.json");
}

QString eventsFile(const QString &folder)
{
    return folder + QStringLiteral("/changes.json");
}

QList<Snapshot> loadSnapshots(const QString &folder)
{
    return readFile(keptSnapshots, snapshotsFile(folder), decodeSnapshots).value_or(QList<Snapshot>());
}

QFuture<void> startPreload(const QString &folder)
{
    const QString path = snapshotsFile(folder);
    const FileStamp stamp = FileStamp::of(path);
    if (!stamp.exists || keptCopy(keptSnapshots, path, stamp)) {
        QPromise<void> finished;
        finished.start();
        finished.finish();
        return finished.future();
    }
    // Queued behind any write under way; a second read asked for meanwhile finds this
    // one's copy kept and ends at once.
    return later([path] {
        // The serialised snapshots come along, so the next save writes only the new one.
        readFile(keptSnapshots, path, decodeSnapshots, ownSpelling);
    });
}

std::optional<QList<Snapshot>> snapshotsAtHand(const QString &folder)
{
    // A file this small decodes in a few milliseconds.
    constexpr off_t kReadAtOnce = 128 * 1024;
    const QString path = snapshotsFile(folder);
    const FileStamp stamp = FileStamp::of(path);
    if (!stamp.exists)
        return QList<Snapshot>();
    if (const auto copy = keptCopy(keptSnapshots, path, stamp))
        return copy->records.value_or(QList<Snapshot>());
    if (stamp.size <= kReadAtOnce)
        return loadSnapshots(folder);
    return std::nullopt;
}

QCoro::Task<> preload(QString folder)
{
    co_await startPreload(folder);
}

std::optional<Snapshot> latest(const QString &folder)
{
    const QList<Snapshot> snapshots = loadSnapshots(folder);
    if (snapshots.isEmpty())
        return std::nullopt;
    return snapshots.last();
}

QFuture<std::optional<Snapshot>> latestInTurn(const QString &folder)
{
    const QString path = snapshotsFile(folder);
    const FileStamp stamp = FileStamp::of(path);
    const auto kept = keptCopy(keptSnapshots, path, stamp);
    if (queued == 0 && (!stamp.exists || kept)) {
        // Nothing to wait for and nothing to decode: answered at once.
        QPromise<std::optional<Snapshot>> answered;
        answered.start();
        const QList<Snapshot> snapshots = kept ? kept->records.value_or(QList<Snapshot>()) : QList<Snapshot>();
        answered.addResult(snapshots.isEmpty() ? std::nullopt : std::optional<Snapshot>(snapshots.last()));
        answered.finish();
        return answered.future();
    }
    return later([path] {
        // The serialised snapshots come along, as with a preload.
        const auto snapshots = readFile(keptSnapshots, path, decodeSnapshots, ownSpelling);
        return snapshots && !snapshots->isEmpty() ? std::optional<Snapshot>(snapshots->last()) : std::nullopt;
    });
}

namespace {

// Writes the last 90 of `snapshots`, on the chain. Each snapshot that the file already
// holds (usually the stored ones, then the new one) keeps its text, read back from the file,
// so only the others are serialised; matching them is cheap, since kept snapshots share their
// maps with the copies handed out. A file that cannot hold every snapshot is not written at all.
// False when the file was not written.
bool writeSnapshots(const QString &folder, const QList<Snapshot> &all, const QDateTime &writtenAt)
{
    const QString path = snapshotsFile(folder);
    QList<Snapshot> snapshots = all.mid(std::max<qsizetype>(0, all.size() - maxSnapshots));

    const std::shared_ptr<const Kept<Snapshot>> stored = keptCopy(keptSnapshots, path, FileStamp::of(path));
    const QList<Snapshot> before = stored ? stored->records.value_or(QList<Snapshot>()) : QList<Snapshot>();
    qsizetype offset = -1;
    if (stored && stored->spans && stored->spans->size() == before.size() && !snapshots.isEmpty()) {
        for (qsizetype j = 0; j < before.size() && offset < 0; ++j) {
            if (sameSnapshot(before.at(j), snapshots.first()))
                offset = j;
        }
    }
    // The stored snapshots' text, while the file still is the one kept.
    const std::optional<QByteArray> storedText = offset < 0 ? std::nullopt : readVersion(path, stored->stamp);
    QList<QByteArray> serialised;
    serialised.reserve(snapshots.size());
    QList<QByteArrayView> elements;
    elements.reserve(snapshots.size());
    for (qsizetype i = 0; i < snapshots.size(); ++i) {
        const qsizetype j = storedText ? offset + i : -1;
        if (j >= 0 && j < before.size() && sameSnapshot(before.at(j), snapshots.at(i))) {
            snapshots[i] = before.at(j);
            const auto [start, size] = stored->spans->at(j);
            elements.append(QByteArrayView(*storedText).sliced(start, size));
            continue;
        }
        const auto element = snapshotElement(snapshots.at(i));
        if (!element)
            return false;
        serialised.append(*element);
        elements.append(serialised.last());
        // As a read of the written file gives it back: whole seconds in UTC.
        Snapshot &stated = snapshots[i];
        stated.takenAt = IsoDate::read(IsoDate::write(stated.takenAt)).value_or(stated.takenAt);
    }
    keepIfUnreadable(keptSnapshots, path, decodeSnapshots, writtenAt);
    Spans spans;
    const QByteArray text = snapshotsText(elements, spans);
    return write(keptSnapshots, text, path, snapshots, std::move(spans));
}

// Puts `events` above the stored feed, keeps the 200 newest and writes them, on the chain;
// `written` tells whether the file was written.
QList<ChangeEvent> writeEvents(const QString &folder, const QList<ChangeEvent> &events, const QDateTime &writtenAt,
                               bool &written)
{
    QList<ChangeEvent> feed = events + loadEvents(folder);
    if (feed.size() > maxEvents)
        feed.resize(maxEvents);
    QJsonArray array;
    for (const ChangeEvent &event : feed)
        array.append(event.toJson());
    const QString path = eventsFile(folder);
    keepIfUnreadable(keptEvents, path, decodeEvents, writtenAt);
    written = write(keptEvents, QJsonDocument(array).toJson(QJsonDocument::Indented), path, feed);
    return feed;
}

// Sets each course's change since `previous`, rounded to one decimal; courses at 0 or
// unknown to the snapshot keep the change they had.
void applyDeltas(const std::optional<Snapshot> &previous, QList<Course> &courses)
{
    if (!previous)
        return;
    // A snapshot keeps one average per name, the first course's; a second section
    // of the same name has nothing of its own to be measured against. A course
    // that had no grade yet did not move by its whole average either.
    QSet<QString> measured;
    for (Course &course : courses) {
        if (measured.contains(course.name))
            continue;
        measured.insert(course.name);
        const auto it = previous->courseAverages.constFind(course.name);
        if (it != previous->courseAverages.cend() && course.average > 0 && it.value() > 0)
            course.change = roundToTenth(course.average - it.value());
    }
}

// `fresh` with each key, and each value that did not change, taken from `known` where it
// names them: both maps are in key order, so one walk through them matches them up.
template<typename T>
QMap<QString, T> sharingWith(const QMap<QString, T> &fresh, const QMap<QString, T> &known)
{
    QMap<QString, T> shared;
    auto old = known.cbegin();
    for (auto it = fresh.cbegin(); it != fresh.cend(); ++it) {
        while (old != known.cend() && old.key() < it.key())
            ++old;
        const bool named = old != known.cend() && old.key() == it.key();
        shared.insert(shared.cend(), named ? old.key() : it.key(),
                      named && old.value() == it.value() ? old.value() : it.value());
    }
    return shared;
}

// A sync's snapshot holding the texts of `previous` wherever they are the same. A history
// read from the file keeps one copy of each text for all its snapshots; without this, every
// sync of a long session would add a copy of every assignment's name and result to the
// kept history, one more per sync until it holds ninety.
Snapshot sharingStrings(Snapshot fresh, const Snapshot &previous)
{
    fresh.courseAverages = sharingWith(fresh.courseAverages, previous.courseAverages);
    fresh.assignmentResults = sharingWith(fresh.assignmentResults, previous.assignmentResults);
    return fresh;
}

} // namespace

void save(const QString &folder, const QList<Snapshot> &snapshots, const QDateTime &writtenAt)
{
    now([folder, snapshots, writtenAt] { writeSnapshots(folder, snapshots, writtenAt); });
}

QList<Snapshot> append(const QString &folder, const Snapshot &snapshot, const QDateTime &writtenAt)
{
    return now([folder, snapshot, writtenAt] {
        QList<Snapshot> snapshots = loadSnapshots(folder);
        snapshots.append(snapshot);
        writeSnapshots(folder, snapshots, writtenAt);
        return snapshots;
    });
}

QCoro::Task<SyncRecord> recordSync(QString folder, QList<Course> courses, double overall, QList<Assignment> assignments,
                                   QDateTime takenAt, bool record)
{
    QFuture<SyncRecord> done = later([folder = std::move(folder), courses = std::move(courses), overall,
                                      assignments = std::move(assignments), takenAt, record]() mutable {
        SyncRecord recorded;
        // Read once: the deltas and the events are taken against the latest stored snapshot,
        // and the trend is that of the stored ones unless the sync adds its own.
        QList<Snapshot> snapshots = loadSnapshots(folder);
        const auto previous = snapshots.isEmpty() ? std::nullopt : std::optional<Snapshot>(snapshots.last());
        applyDeltas(previous, courses);
        Snapshot snapshot = Snapshot::build(overall, courses, assignments, takenAt);
        if (previous)
            snapshot = sharingStrings(std::move(snapshot), *previous);
        const QList<ChangeEvent> events = diff(previous, snapshot);
        if (record) {
            const bool snapshotWritten = writeSnapshots(folder, snapshots + QList<Snapshot>{snapshot}, takenAt);
            bool eventsWritten = false;
            if (snapshotWritten) {
                recorded.changes = writeEvents(folder, events, takenAt, eventsWritten);
            } else {
                // The next sync measures these changes again against the same stored
                // snapshot: kept in the feed now, each would be listed once more by
                // every sync until the history can be written (a disk with room for
                // the small feed only). They are shown above the stored feed meanwhile.
                recorded.changes = (events + loadEvents(folder)).mid(0, maxEvents);
            }
            recorded.saved = snapshotWritten && eventsWritten;
            // The snapshots as the file now holds them (the newest 90, times as written; none
            // that could not be written), from the copy the write kept, not the list it was
            // asked to write.
            snapshots = loadSnapshots(folder);
        }
        recorded.courses = std::move(courses);
        recorded.trend = trendSeries(snapshots);
        return recorded;
    });
    co_return co_await done;
}

QList<ChangeEvent> loadEvents(const QString &folder)
{
    QList<ChangeEvent> events =
        readFile(keptEvents, eventsFile(folder), decodeEvents).value_or(QList<ChangeEvent>());
    // An event read back is a new value every time, kept copy or not.
    for (ChangeEvent &event : events)
        event.id = QUuid::createUuid();
    return events;
}

QList<ChangeEvent> accumulate(const QString &folder, const QList<ChangeEvent> &events, const QDateTime &writtenAt)
{
    return now([folder, events, writtenAt] {
        bool written = false;
        return writeEvents(folder, events, writtenAt, written);
    });
}

bool clear(const QString &folder)
{
    // After any write already asked for, so that none of them brings a file back.
    return now([folder] {
        bool cleared = true;
        // A kept unreadable copy is history too: the user asked for all of it to go.
        for (const QString &path : {snapshotsFile(folder), eventsFile(folder)}) {
            const QString olderCopy = path + QStringLiteral(".unreadable"); // the single copy older versions kept
            QFile::remove(path);
            QFile::remove(olderCopy);
            FileIO::removeKeptCopies(path);
            cleared = cleared && !QFileInfo::exists(path) && !QFileInfo::exists(olderCopy)
                      && FileIO::keptCopies(path).isEmpty();
        }
        keptSnapshots.store(nullptr);
        keptEvents.store(nullptr);
        return cleared;
    });
}

QList<ChangeEvent> diff(const std::optional<Snapshot> &previous, const Snapshot &current)
{
    const QString stamp = DayText::dayAndTime(current.takenAt);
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

    // An average of 0 is a course (or a gradebook) without any grade yet, as at the start of a
    // marking period or a school year: it did not fall to 0%, so it makes no event, as it
    // makes no change in applyDeltas. Its first grade later reads as a rise to that grade.
    for (auto it = current.courseAverages.cbegin(); it != current.courseAverages.cend(); ++it) {
        const auto old = previous->courseAverages.constFind(it.key());
        if (it.value() <= 0 || old == previous->courseAverages.cend()
            || std::abs(it.value() - old.value()) < minimumDelta)
            continue;
        const bool up = it.value() > old.value();
        events.append(event(it.key() + QStringLiteral(" average ")
                                + (up ? QStringLiteral("increased") : QStringLiteral("decreased"))
                                + QStringLiteral(" to ") + CFormat::format("%.1f%%", it.value()),
                            stamp, up ? "arrow.up.right" : "arrow.down.right", up ? Tint::blue : Tint::pink));
    }

    if (current.overallAverage > 0 && std::abs(current.overallAverage - previous->overallAverage) >= minimumDelta) {
        const bool up = current.overallAverage > previous->overallAverage;
        events.append(event(QStringLiteral("Overall average ") + (up ? QStringLiteral("up") : QStringLiteral("down"))
                                + QStringLiteral(" to ") + CFormat::format("%.1f%%", current.overallAverage),
                            stamp, up ? "chart.line.uptrend.xyaxis" : "chart.line.downtrend.xyaxis",
                            up ? Tint::teal : Tint::orange));
    }
    return events;
}

QList<TrendPoint> trendSeries(const QList<Snapshot> &all)
{
    // A sync whose gradebook held no grade at all (the first days of a school year)
    // has an overall average of 0: no point of the line, which would fall to 0%.
    QList<Snapshot> graded;
    for (const Snapshot &snapshot : all) {
        if (snapshot.overallAverage > 0)
            graded.append(snapshot);
    }
    QList<TrendPoint> points;
    for (const Snapshot &snapshot : graded.mid(std::max<qsizetype>(0, graded.size() - trendPoints)))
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
