/*
 * Keeps a JSON object of settings in memory, mirrors it to one file through a background writer,
 * and reads typed values out of it with fallbacks. A change updates the object under the mutex,
 * hands the whole object to the writer as a numbered write, and emits its signal after the mutex
 * is released. When a write finishes, its watcher calls settle, which lets only the newest number
 * decide whether changes count as unsaved. The functions in the namespace hold no state of their
 * own: reads pass a stored value through one converter per type, and writes go through setValue or
 * remove.
 */
#include "AppSettings.h"

#include "util/FileIO.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QThread>

#include <cmath>
#include <limits>
#include <memory>

Q_LOGGING_CATEGORY(lcSettings, "brevant.settings")

AppSettingsStore::AppSettingsStore(const QString &path, const NowSource &now, QObject *parent)
    : QObject(parent)
    , m_path(path)
{
    // What another store of this file wrote last, even when it is not on disk yet.
    const std::optional<QByteArray> pending = FileIO::pendingWrite(path);
    // Bytes still waiting in the writer count as an existing file, so a store opened right after
    // another one's first write does not start empty.
    if (!pending && !QFileInfo::exists(path))
        return;
    // Stays true when the pending bytes are used, since only the read from disk can report a
    // failure.
    bool ok = true;
    const QByteArray bytes = pending ? *pending : FileIO::readAll(path, &ok);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // All three conditions are needed: valid JSON whose root is an array, or an empty file, goes
    // down the unreadable path just like a failed read.
    if (ok && error.error == QJsonParseError::NoError && document.isObject()) {
        m_values = document.object();
        return;
    }
    // Keep what cannot be read, so a later write does not destroy it for good.
    qCWarning(lcSettings) << "settings file unreadable, starting with defaults:" << path;
    FileIO::keepUnreadable(path, orSystemClock(now)());
}

AppSettingsStore::~AppSettingsStore()
{
    // Whoever opens the file next, this run or the next, finds every change in it.
    FileIO::waitForWrites();
}

QString AppSettingsStore::standardPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Brevant/settings.json");
}

QString AppSettingsStore::path() const
{
    return m_path;
}

QJsonValue AppSettingsStore::value(const QString &key) const
{
    const QMutexLocker lock(&m_mutex);
    return m_values.value(key);
}

bool AppSettingsStore::contains(const QString &key) const
{
    const QMutexLocker lock(&m_mutex);
    return m_values.contains(key);
}

QStringList AppSettingsStore::keys() const
{
    const QMutexLocker lock(&m_mutex);
    return m_values.keys();
}

void AppSettingsStore::setValue(const QString &key, const QJsonValue &value)
{
    // Handled before the mutex is taken, because remove() locks the same non-recursive mutex and
    // would otherwise deadlock.
    if (value.isUndefined() || value.isNull()) {
        remove(key);
        return;
    }
    // Declared outside the locked block so that the signal can go out after the mutex is released;
    // a directly connected slot that calls value() would otherwise wait for a lock its own thread
    // holds.
    std::pair<QFuture<bool>, quint64> written;
    bool same = false;
    {
        const QMutexLocker lock(&m_mutex);
        const auto found = m_values.constFind(key);
        // An integer 1 and a double 1.0 compare equal here; both read the same.
        same = found != m_values.constEnd() && found.value() == value;
        // The same value again after a failed write is the student trying again.
        if (same && !m_failed)
            return;
        m_values.insert(key, value);
        // Recorded under the same lock that numbers the write. An older write settling afterwards
        // sees a newer number and leaves this key in the set.
        m_changedKeys.insert(key);
        written = writeLocked();
    }
    watch(written);
    if (!same)
        Q_EMIT changed(key);
}

void AppSettingsStore::remove(const QString &key)
{
    std::pair<QFuture<bool>, quint64> written;
    bool missing = false;
    {
        const QMutexLocker lock(&m_mutex);
        missing = !m_values.contains(key);
        // A removal again after a failed write is the student trying again.
        if (missing && !m_failed)
            return;
        // Does nothing to the object when the key is already gone; that case gets here only after
        // a failed write and serves to write the file again, without a changed signal.
        m_values.remove(key);
        m_changedKeys.insert(key);
        written = writeLocked();
    }
    watch(written);
    if (!missing)
        Q_EMIT changed(key);
}

// Adds nothing to the changed keys, since no value changes; keys left from a failed write stay
// there until a write lands. Before any change the last write is a ready future holding true, so
// the call returns without writing. A write still in progress does not stop it from queuing
// another.
void AppSettingsStore::writeAgain()
{
    std::pair<QFuture<bool>, quint64> written;
    {
        const QMutexLocker lock(&m_mutex);
        // The outcome may be known before the store's thread has taken it.
        if (m_lastWrite.isFinished() && m_lastWrite.result())
            return;
        written = writeLocked();
    }
    watch(written);
}

// The caller must hold the mutex: the snapshot of the values, its place in the writer's queue and
// its number have to follow the same order. The first write is number 1.
std::pair<QFuture<bool>, quint64> AppSettingsStore::writeLocked()
{
    // Settings change on the window's thread, some on every screen switch; the disk's
    // flushes are left to the writer's thread.
    m_lastWrite = FileIO::writeBehind(m_path, QJsonDocument(m_values).toJson(QJsonDocument::Indented));
    return {m_lastWrite, ++m_writes};
}

void AppSettingsStore::watch(const std::pair<QFuture<bool>, quint64> &written)
{
    // The outcome is taken in the store's own thread, where its screens read it. A
    // watcher rather than a continuation: a future holds one continuation, and the
    // screens that asked for a change continue the same future to say how it went;
    // a continuation here would be replaced by theirs and the store never learn it.
    const quint64 write = written.second;
    auto *watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, write] {
        settle(write, watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(written.first);
}

// Takes the outcome of one write. Example: setting A starts write 1 and setting B starts write 2
// before the first is settled. The outcome of 1 is ignored; if 2 lands, both keys are cleared, and
// if it fails, both are reported as unsaved.
void AppSettingsStore::settle(quint64 write, bool landed)
{
    {
        const QMutexLocker lock(&m_mutex);
        // A newer write is on its way; its outcome decides for this one's changes too.
        if (write != m_writes)
            return;
        if (landed)
            m_changedKeys.clear();
        m_failed = !landed;
        // Empty after success, so a row of successful writes matches what was last reported and
        // emits nothing. A further key changed during a failure makes the set differ and is
        // announced.
        const QSet<QString> reported = m_failed ? m_changedKeys : QSet<QString>();
        // A write that fails again with the same changes says nothing new.
        if (reported == m_reportedKeys && m_failed == m_reportedFailed)
            return;
        m_reportedKeys = reported;
        m_reportedFailed = m_failed;
    }
    // Emitted after the lock is released, because a slot will typically call unsaved() or
    // unsavedKeys(), which lock again.
    Q_EMIT unsavedChanged();
}

QFuture<bool> AppSettingsStore::lastWrite() const
{
    const QMutexLocker lock(&m_mutex);
    return m_lastWrite;
}

// Keeps the last settled outcome while a newer write is in progress, so after a failure it stays
// true until a later write has landed and been settled.
bool AppSettingsStore::unsaved() const
{
    const QMutexLocker lock(&m_mutex);
    return m_failed;
}

// A key whose first write is still in progress reads as false here; it counts only once a failure
// is known.
bool AppSettingsStore::unsaved(const QString &key) const
{
    const QMutexLocker lock(&m_mutex);
    return m_failed && m_changedKeys.contains(key);
}

QSet<QString> AppSettingsStore::unsavedKeys() const
{
    const QMutexLocker lock(&m_mutex);
    return m_failed ? m_changedKeys : QSet<QString>();
}

namespace AppSettings {

bool boolValue(const AppSettingsStore &settings, const QString &key, bool fallback)
{
    return toBool(settings.value(key), fallback);
}

bool toBool(const QJsonValue &value, bool fallback)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Other numbers are not treated as true: 1 gives true, 0 gives false, and 2 gives the
        // fallback.
        if (number == 0 || number == 1)
            return number == 1;
    }
    return fallback;
}

int intValue(const AppSettingsStore &settings, const QString &key, int fallback)
{
    return toInt(settings.value(key), fallback);
}

int toInt(const QJsonValue &value, int fallback)
{
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    if (value.isDouble()) {
        const double number = value.toDouble();
        // The checks come before the cast because converting a double outside the range of int is
        // undefined behaviour. So 3.0 gives 3, while 2.5 and 2147483648 give the fallback.
        if (std::isfinite(number) && std::floor(number) == number
            && number >= double(std::numeric_limits<int>::min())
            && number <= double(std::numeric_limits<int>::max()))
            return int(number);
    }
    return fallback;
}

double doubleValue(const AppSettingsStore &settings, const QString &key, double fallback)
{
    return toDouble(settings.value(key), fallback);
}

// Stricter than toInt: a stored boolean is not turned into 0 or 1 but gives the fallback. Whole
// numbers are accepted, as JSON has a single number type.
double toDouble(const QJsonValue &value, double fallback)
{
    return value.isDouble() ? value.toDouble() : fallback;
}

QString stringValue(const AppSettingsStore &settings, const QString &key, const QString &fallback)
{
    return toString(settings.value(key), fallback);
}

QString toString(const QJsonValue &value, const QString &fallback)
{
    return value.isString() ? value.toString() : fallback;
}

QStringList stringListValue(const AppSettingsStore &settings, const QString &key, const QStringList &fallback)
{
    return toStringList(settings.value(key), fallback);
}

// One wrong item rejects the whole list: ["a", 1] gives the fallback, not ["a"]. An empty array is
// a valid value and gives an empty list, whatever the fallback is.
QStringList toStringList(const QJsonValue &value, const QStringList &fallback)
{
    if (!value.isArray())
        return fallback;
    QStringList list;
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isString())
            return fallback;
        list.append(item.toString());
    }
    return list;
}

QJsonObject mapValue(const AppSettingsStore &settings, const QString &key, const QJsonObject &fallback)
{
    return toMap(settings.value(key), fallback);
}

QJsonObject toMap(const QJsonValue &value, const QJsonObject &fallback)
{
    return value.isObject() ? value.toObject() : fallback;
}

void setBool(AppSettingsStore &settings, const QString &key, bool value)
{
    settings.setValue(key, value);
}

void setInt(AppSettingsStore &settings, const QString &key, int value)
{
    settings.setValue(key, value);
}

void setDouble(AppSettingsStore &settings, const QString &key, double value)
{
    settings.setValue(key, value);
}

void setString(AppSettingsStore &settings, const QString &key, const QString &value)
{
    settings.setValue(key, value);
}

void setStringList(AppSettingsStore &settings, const QString &key, const QStringList &value)
{
    settings.setValue(key, QJsonArray::fromStringList(value));
}

void setMap(AppSettingsStore &settings, const QString &key, const QJsonObject &value)
{
    settings.setValue(key, value);
}

QStringList allBrevantKeys(const AppSettingsStore &settings)
{
    QStringList result;
    for (const QString &key : settings.keys()) {
        if (key.startsWith(QLatin1StringView("brevant.")))
            result.append(key);
    }
    return result;
}

void removeAllBrevantKeys(AppSettingsStore &settings)
{
    // The loop runs over a list of keys collected beforehand, so removing entries does not disturb
    // it. Each removal is a write and a changed signal of its own.
    for (const QString &key : allBrevantKeys(settings))
        settings.remove(key);
}

// The defaults below live only in these calls and are never stored, so changing one takes effect
// for everybody who has not set that key.
bool notifyNewGrades(const AppSettingsStore &s) { return boolValue(s, Key::notifyNewGrades, true); }
bool notifyIncludeScore(const AppSettingsStore &s) { return boolValue(s, Key::notifyIncludeScore, false); }
bool notifyMissing(const AppSettingsStore &s) { return boolValue(s, Key::notifyMissing, true); }
bool notifyBlocks(const AppSettingsStore &s) { return boolValue(s, Key::notifyBlocks, false); }
bool notifyWeeklyRecap(const AppSettingsStore &s) { return boolValue(s, Key::notifyWeeklyRecap, true); }
bool showSeconds(const AppSettingsStore &s) { return boolValue(s, Key::showSeconds, true); }
bool use24Hour(const AppSettingsStore &s) { return boolValue(s, Key::use24Hour, false); }
bool saveDiagnostics(const AppSettingsStore &s) { return boolValue(s, Key::saveDiagnostics, false); }
bool iCloudBackup(const AppSettingsStore &s) { return boolValue(s, Key::iCloudBackup, true); }

int blockLeadMinutes(const AppSettingsStore &s) { return intValue(s, Key::notifyBlockLead, 2); }
int recentlyDeletedDays(const AppSettingsStore &s) { return intValue(s, Key::recentlyDeletedDays, 30); }
int autoCleanupMonths(const AppSettingsStore &s) { return intValue(s, Key::autoCleanupMonths, 0); }

QuietHours quietHours(const AppSettingsStore &s)
{
    QuietHours hours;
    hours.enabled = boolValue(s, Key::quietHoursEnabled, false);
    hours.startHour = intValue(s, Key::quietStart, 22);
    hours.endHour = intValue(s, Key::quietEnd, 7);
    hours.skipWeekends = boolValue(s, Key::skipWeekends, false);
    return hours;
}

QSet<QString> mutedCourses(const AppSettingsStore &settings)
{
    const QStringList list = stringListValue(settings, Key::mutedCourses);
    return QSet<QString>(list.begin(), list.end());
}

void setMutedCourses(AppSettingsStore &settings, const QSet<QString> &courses)
{
    QStringList list(courses.begin(), courses.end());
    // A set has no fixed order. Sorting gives equal sets the same list, which lets setValue
    // recognise an unchanged value and skip the write and the signal; {"b", "A"} is stored as
    // ["A", "b"].
    list.sort(Qt::CaseSensitive);
    setStringList(settings, Key::mutedCourses, list);
}

// A new key has to be added here by hand, or resetAll leaves its value in place.
QStringList resettable()
{
    return {
        Key::notifyNewGrades, Key::notifyIncludeScore, Key::notifyMissing, Key::notifyBlocks,
        Key::notifyWeeklyRecap, Key::notifyBlockLead, Key::quietHoursEnabled, Key::quietStart,
        Key::quietEnd, Key::skipWeekends, Key::mutedCourses, Key::startScreen, Key::showSeconds,
        Key::use24Hour, Key::menuBarCountdown, Key::gpaDisplay, Key::hideGrades,
        Key::weightOverrides, Key::creditOverrides, Key::aiReasoning, Key::aiDefaultMode,
        Key::iCloudBackup, Key::recentlyDeletedDays, Key::autoCleanupMonths, Key::lockScope,
        Key::lockAfterMinutes, Key::saveDiagnostics, Key::theme, Key::accent, Key::compact,
        Key::hiddenScreens, Key::accentHex, Key::backgroundHex, Key::themePreset,
        Key::hiddenSections, Key::sectionOrder, Key::autoSyncEnabled, Key::autoSyncMinutes,
        Key::geminiModel,
    };
}

void resetAll(AppSettingsStore &settings)
{
    // Removing the keys, rather than storing defaults, lets later reads use their fallbacks. Keys
    // that were not stored emit no changed signal.
    for (const QString &key : resettable())
        settings.remove(key);
}

QString time(const AppSettingsStore &settings, const QDateTime &date)
{
    return time(date, use24Hour(settings));
}

QString time(const QDateTime &date, bool use24Hour)
{
    const QString pattern = use24Hour ? QStringLiteral("HH:mm") : QStringLiteral("h:mm AP");
    // The C locale keeps the digits and the AM/PM text the same whatever language the system uses.
    // Five past midnight gives "00:05" or "12:05 AM", and 13:05 gives "13:05" or "1:05 PM".
    return QLocale::c().toString(date.toLocalTime().time(), pattern);
}

} // namespace AppSettings
