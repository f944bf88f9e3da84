#include "AppSettings.h"

#include "util/FileIO.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QThread>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>

Q_LOGGING_CATEGORY(lcSettings, "brevant.settings")

AppSettingsStore::AppSettingsStore(const QString &path, QObject *parent)
    : QObject(parent)
    , m_path(path)
{
    if (!QFileInfo::exists(path))
        return;
    bool ok = false;
    const QByteArray bytes = FileIO::readAll(path, &ok);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (ok && error.error == QJsonParseError::NoError && document.isObject()) {
        m_values = document.object();
        return;
    }
    // Keep what cannot be read, so a later write does not destroy it for good.
    qCWarning(lcSettings) << "settings file unreadable, starting with defaults:" << path;
    // The store is read before the profile that will hold it exists, so its
    // kept copy is stamped by the system clock.
    FileIO::keepUnreadable(path, QDateTime::currentDateTime());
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
    if (value.isUndefined() || value.isNull()) {
        remove(key);
        return;
    }
    {
        const QMutexLocker lock(&m_mutex);
        const auto found = m_values.constFind(key);
        // An integer 1 and a double 1.0 compare equal here; both read the same.
        if (found != m_values.constEnd() && found.value() == value)
            return;
        m_values.insert(key, value);
        writeLocked();
    }
    Q_EMIT changed(key);
}

void AppSettingsStore::remove(const QString &key)
{
    {
        const QMutexLocker lock(&m_mutex);
        if (!m_values.contains(key))
            return;
        m_values.remove(key);
        writeLocked();
    }
    Q_EMIT changed(key);
}

void AppSettingsStore::writeLocked() const
{
    const QByteArray bytes = QJsonDocument(m_values).toJson(QJsonDocument::Indented);
    if (!FileIO::writeAtomically(m_path, bytes))
        qCWarning(lcSettings) << "could not write the settings file" << m_path;
}

namespace AppSettings {

namespace {

std::atomic<AppSettingsStore *> g_installed{nullptr};

AppSettingsStore &standardStore()
{
    static std::unique_ptr<AppSettingsStore> store;
    static std::once_flag once;
    std::call_once(once, [] {
        store = std::make_unique<AppSettingsStore>(AppSettingsStore::standardPath());
        // Signals reach receivers on the main thread even when the first use is elsewhere.
        if (auto *app = QCoreApplication::instance(); app && store->thread() != app->thread())
            store->moveToThread(app->thread());
    });
    return *store;
}

} // namespace

AppSettingsStore &defaults()
{
    if (AppSettingsStore *store = g_installed.load())
        return *store;
    return standardStore();
}

void setDefaults(AppSettingsStore *store)
{
    g_installed.store(store);
}

bool boolValue(const QString &key, bool fallback)
{
    return toBool(defaults().value(key), fallback);
}

bool toBool(const QJsonValue &value, bool fallback)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (number == 0 || number == 1)
            return number == 1;
    }
    return fallback;
}

int intValue(const QString &key, int fallback)
{
    return toInt(defaults().value(key), fallback);
}

int toInt(const QJsonValue &value, int fallback)
{
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (std::isfinite(number) && std::floor(number) == number
            && number >= double(std::numeric_limits<int>::min())
            && number <= double(std::numeric_limits<int>::max()))
            return int(number);
    }
    return fallback;
}

double doubleValue(const QString &key, double fallback)
{
    const QJsonValue value = defaults().value(key);
    return value.isDouble() ? value.toDouble() : fallback;
}

QString stringValue(const QString &key, const QString &fallback)
{
    const QJsonValue value = defaults().value(key);
    return value.isString() ? value.toString() : fallback;
}

QStringList stringListValue(const QString &key, const QStringList &fallback)
{
    return toStringList(defaults().value(key), fallback);
}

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

QJsonObject mapValue(const QString &key, const QJsonObject &fallback)
{
    const QJsonValue value = defaults().value(key);
    return value.isObject() ? value.toObject() : fallback;
}

bool contains(const QString &key)
{
    return defaults().contains(key);
}

void setBool(const QString &key, bool value)
{
    defaults().setValue(key, value);
}

void setInt(const QString &key, int value)
{
    defaults().setValue(key, value);
}

void setDouble(const QString &key, double value)
{
    defaults().setValue(key, value);
}

void setString(const QString &key, const QString &value)
{
    defaults().setValue(key, value);
}

void setStringList(const QString &key, const QStringList &value)
{
    defaults().setValue(key, QJsonArray::fromStringList(value));
}

void setMap(const QString &key, const QJsonObject &value)
{
    defaults().setValue(key, value);
}

void remove(const QString &key)
{
    defaults().remove(key);
}

QStringList allBrevantKeys()
{
    QStringList result;
    for (const QString &key : defaults().keys()) {
        if (key.startsWith(QLatin1StringView("brevant.")))
            result.append(key);
    }
    return result;
}

void removeAllBrevantKeys()
{
    for (const QString &key : allBrevantKeys())
        remove(key);
}

bool notifyNewGrades() { return boolValue(Key::notifyNewGrades, true); }
bool notifyIncludeScore() { return boolValue(Key::notifyIncludeScore, false); }
bool notifyMissing() { return boolValue(Key::notifyMissing, true); }
bool notifyBlocks() { return boolValue(Key::notifyBlocks, false); }
bool notifyWeeklyRecap() { return boolValue(Key::notifyWeeklyRecap, true); }
bool showSeconds() { return boolValue(Key::showSeconds, true); }
bool use24Hour() { return boolValue(Key::use24Hour, false); }
bool saveDiagnostics() { return boolValue(Key::saveDiagnostics, false); }
bool iCloudBackup() { return boolValue(Key::iCloudBackup, true); }

int blockLeadMinutes() { return intValue(Key::notifyBlockLead, 2); }
int recentlyDeletedDays() { return intValue(Key::recentlyDeletedDays, 30); }
int autoCleanupMonths() { return intValue(Key::autoCleanupMonths, 0); }

QuietHours quietHours()
{
    QuietHours hours;
    hours.enabled = boolValue(Key::quietHoursEnabled, false);
    hours.startHour = intValue(Key::quietStart, 22);
    hours.endHour = intValue(Key::quietEnd, 7);
    hours.skipWeekends = boolValue(Key::skipWeekends, false);
    return hours;
}

QSet<QString> mutedCourses()
{
    const QStringList list = stringListValue(Key::mutedCourses);
    return QSet<QString>(list.begin(), list.end());
}

void setMutedCourses(const QSet<QString> &courses)
{
    QStringList list(courses.begin(), courses.end());
    list.sort(Qt::CaseSensitive);
    setStringList(Key::mutedCourses, list);
}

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

void resetAll()
{
    for (const QString &key : resettable())
        remove(key);
}

QString time(const QDateTime &date)
{
    return time(date, use24Hour());
}

QString time(const QDateTime &date, bool use24Hour)
{
    const QString pattern = use24Hour ? QStringLiteral("HH:mm") : QStringLiteral("h:mm AP");
    return QLocale::c().toString(date.toLocalTime().time(), pattern);
}

} // namespace AppSettings
