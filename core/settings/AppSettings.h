#pragma once

#include "settings/QuietHours.h"
#include "util/NowSource.h"

#include <QDateTime>
#include <QFuture>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>

// The persistent per-user key-value store behind every "brevant." setting: one
// JSON file whose values keep their JSON type (boolean, number, string, list of
// strings, object), so a value written with one type never reads as another.
// The in-memory copy is the single source of truth; every change is written
// to the file atomically, on a writer thread, in order; the store's end waits for
// the writes. Safe to use from any thread.
class AppSettingsStore : public QObject
{
    Q_OBJECT
public:
    // Reads the file at `path`. A missing file is an empty store; a file that
    // cannot be parsed is kept beside itself (".unreadable-<time>", the time read
    // from `now`, the system clock when empty) and the store starts empty.
    explicit AppSettingsStore(const QString &path, const NowSource &now = {}, QObject *parent = nullptr);
    ~AppSettingsStore() override;

    // The file of the standard store: the config folder + "/Brevant/settings.json".
    static QString standardPath();

    QString path() const;

    // The stored value, QJsonValue::Undefined when the key is missing.
    QJsonValue value(const QString &key) const;
    bool contains(const QString &key) const;
    QStringList keys() const;

    // Stores `value` (Undefined or Null removes the key) and writes the file.
    // Emits `changed` only when the stored value actually changed. An unchanged
    // value writes the file only while unsaved(): the change is being tried again.
    void setValue(const QString &key, const QJsonValue &value);
    void remove(const QString &key);
    // Unless the newest write is known to have landed, writes the file again as it
    // is in memory.
    void writeAgain();
    // Whether the file written last reached the disk, once the writer's thread
    // is done with it (true before any write).
    QFuture<bool> lastWrite() const;
    // Whether changes are in memory only: the newest write of the file failed, so
    // they are gone once the program quits unless a later write lands. Known once
    // the writer's thread is done with that write; false before any write and
    // again after a write that lands.
    bool unsaved() const;
    // Whether `key` was stored or removed since the last write that landed, while unsaved().
    bool unsaved(const QString &key) const;
    // Every such key while unsaved(); empty otherwise.
    QSet<QString> unsavedKeys() const;

Q_SIGNALS:
    void changed(const QString &key);
    // unsaved() or the keys it covers changed.
    void unsavedChanged();

private:
    // Hands the file to the writer; the write and its number.
    std::pair<QFuture<bool>, quint64> writeLocked();
    void watch(const std::pair<QFuture<bool>, quint64> &written);
    void settle(quint64 write, bool landed);

    mutable QMutex m_mutex;
    const QString m_path;
    QJsonObject m_values;
    QFuture<bool> m_lastWrite = QtFuture::makeReadyFuture(true);
    // Bumped by every write, so that only the newest one's outcome counts: it
    // holds every change before it.
    quint64 m_writes = 0;
    // The keys changed since the last write that landed.
    QSet<QString> m_changedKeys;
    bool m_failed = false;
    // What unsavedChanged last told.
    QSet<QString> m_reportedKeys;
    bool m_reportedFailed = false;
};

// The program's settings: key names, typed reads with defaults, and the few
// settings operations of the core, each on the store it is given.
namespace AppSettings {

namespace Key {
inline constexpr QLatin1StringView notifyNewGrades{"brevant.notify.newGrades"};
inline constexpr QLatin1StringView notifyIncludeScore{"brevant.notify.includeScore"};
inline constexpr QLatin1StringView notifyMissing{"brevant.notify.missing"};
inline constexpr QLatin1StringView notifyBlocks{"brevant.notify.blocks"};
inline constexpr QLatin1StringView notifyWeeklyRecap{"brevant.notify.weeklyRecap"};
inline constexpr QLatin1StringView lastRecapWeek{"brevant.notify.lastRecapWeek"};
inline constexpr QLatin1StringView notifyBlockLead{"brevant.notify.blockLeadMinutes"};
inline constexpr QLatin1StringView quietHoursEnabled{"brevant.notify.quietHours"};
inline constexpr QLatin1StringView quietStart{"brevant.notify.quietStartHour"};
inline constexpr QLatin1StringView quietEnd{"brevant.notify.quietEndHour"};
inline constexpr QLatin1StringView skipWeekends{"brevant.notify.skipWeekends"};
inline constexpr QLatin1StringView mutedCourses{"brevant.notify.mutedCourses"};
inline constexpr QLatin1StringView startScreen{"brevant.today.startScreen"};
inline constexpr QLatin1StringView showSeconds{"brevant.today.showSeconds"};
inline constexpr QLatin1StringView use24Hour{"brevant.today.use24Hour"};
inline constexpr QLatin1StringView menuBarCountdown{"brevant.menuBar.countdown"};
inline constexpr QLatin1StringView gpaDisplay{"brevant.grades.gpaDisplay"};
inline constexpr QLatin1StringView hideGrades{"brevant.grades.hide"};
inline constexpr QLatin1StringView weightOverrides{"brevant.grades.weightOverrides"};
inline constexpr QLatin1StringView creditOverrides{"brevant.grades.creditOverrides"};
inline constexpr QLatin1StringView aiReasoning{"brevant.ai.reasoning"};
inline constexpr QLatin1StringView aiDefaultMode{"brevant.ai.defaultMode"};
inline constexpr QLatin1StringView iCloudBackup{"brevant.chats.iCloudBackup"};
inline constexpr QLatin1StringView recentlyDeletedDays{"brevant.chats.recentlyDeletedDays"};
inline constexpr QLatin1StringView autoCleanupMonths{"brevant.chats.autoCleanupMonths"};
inline constexpr QLatin1StringView lockScope{"brevant.privacy.lock"};
inline constexpr QLatin1StringView lockAfterMinutes{"brevant.privacy.lockAfterMinutes"};
inline constexpr QLatin1StringView saveDiagnostics{"brevant.privacy.saveDiagnostics"};
inline constexpr QLatin1StringView theme{"brevant.appearance.theme"};
inline constexpr QLatin1StringView accent{"brevant.appearance.accent"};
inline constexpr QLatin1StringView compact{"brevant.appearance.compact"};
inline constexpr QLatin1StringView hiddenScreens{"brevant.appearance.hiddenScreens"};
inline constexpr QLatin1StringView accentHex{"brevant.appearance.accentHex"};
inline constexpr QLatin1StringView backgroundHex{"brevant.appearance.backgroundHex"};
inline constexpr QLatin1StringView themePreset{"brevant.appearance.preset"};
inline constexpr QLatin1StringView hiddenSections{"brevant.layout.hiddenSections"};
inline constexpr QLatin1StringView sectionOrder{"brevant.layout.sectionOrder"};
inline constexpr QLatin1StringView goals{"brevant.goals"};
inline constexpr QLatin1StringView whatsNewSeen{"brevant.whatsNewSeen"};
inline constexpr QLatin1StringView autoSyncEnabled{"brevant.autoSyncEnabled"};
inline constexpr QLatin1StringView autoSyncMinutes{"brevant.autoSyncIntervalMinutes"};
inline constexpr QLatin1StringView geminiModel{"brevant.gemini.model"};
} // namespace Key

// Typed reads of the store the caller names, the profile's. A missing key or a
// value stored with another type gives the fallback; a value is converted only
// when the conversion is exact: a boolean reads from a boolean or a number equal
// to 0 or 1, an integer from a whole number within range or a boolean (0 or 1).
// Stored values are never rewritten.
bool boolValue(const AppSettingsStore &settings, const QString &key, bool fallback);
int intValue(const AppSettingsStore &settings, const QString &key, int fallback);
double doubleValue(const AppSettingsStore &settings, const QString &key, double fallback);
QString stringValue(const AppSettingsStore &settings, const QString &key, const QString &fallback = {});
// A list holding anything but strings reads as the fallback.
QStringList stringListValue(const AppSettingsStore &settings, const QString &key, const QStringList &fallback = {});
// An object; anything else reads as the fallback.
QJsonObject mapValue(const AppSettingsStore &settings, const QString &key, const QJsonObject &fallback = {});

// The same conversions of one stored value (Undefined when missing).
bool toBool(const QJsonValue &value, bool fallback);
int toInt(const QJsonValue &value, int fallback);
double toDouble(const QJsonValue &value, double fallback);
QString toString(const QJsonValue &value, const QString &fallback = {});
QStringList toStringList(const QJsonValue &value, const QStringList &fallback = {});
QJsonObject toMap(const QJsonValue &value, const QJsonObject &fallback = {});

void setBool(AppSettingsStore &settings, const QString &key, bool value);
void setInt(AppSettingsStore &settings, const QString &key, int value);
void setDouble(AppSettingsStore &settings, const QString &key, double value);
void setString(AppSettingsStore &settings, const QString &key, const QString &value);
void setStringList(AppSettingsStore &settings, const QString &key, const QStringList &value);
void setMap(AppSettingsStore &settings, const QString &key, const QJsonObject &value);

// Every stored key that begins with "brevant." (for erasing everything), and its removal.
QStringList allBrevantKeys(const AppSettingsStore &settings);
void removeAllBrevantKeys(AppSettingsStore &settings);

bool notifyNewGrades(const AppSettingsStore &settings);
bool notifyIncludeScore(const AppSettingsStore &settings);
bool notifyMissing(const AppSettingsStore &settings);
bool notifyBlocks(const AppSettingsStore &settings);
bool notifyWeeklyRecap(const AppSettingsStore &settings);
bool showSeconds(const AppSettingsStore &settings);
bool use24Hour(const AppSettingsStore &settings);
bool saveDiagnostics(const AppSettingsStore &settings);
bool iCloudBackup(const AppSettingsStore &settings);
int blockLeadMinutes(const AppSettingsStore &settings);
int recentlyDeletedDays(const AppSettingsStore &settings);
int autoCleanupMonths(const AppSettingsStore &settings);

// The four quiet-hours settings (defaults: off, 22, 7, no weekend skipping).
QuietHours quietHours(const AppSettingsStore &settings);

// The muted course names; duplicates vanish. Writing stores them as a list
// sorted by plain string comparison, replacing the old list.
QSet<QString> mutedCourses(const AppSettingsStore &settings);
void setMutedCourses(AppSettingsStore &settings, const QSet<QString> &courses);

// The keys resetAll() removes: every Key constant except lastRecapWeek, goals
// and whatsNewSeen.
QStringList resettable();
// Removes every resettable key; the portal account, onboarding flag, goals,
// What's-New marker, last recap week and feedback time stamp stay.
void resetAll(AppSettingsStore &settings);

// A time of day in the system time zone: "HH:mm" with 24-hour times on, else "h:mm AM".
QString time(const QDateTime &date, bool use24Hour);
QString time(const AppSettingsStore &settings, const QDateTime &date);

} // namespace AppSettings
