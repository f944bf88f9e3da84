#include "services/Settings.h"

#include "settings/AppSettings.h"

#include <QJsonObject>
#include <QMetaProperty>

#include <utility>

namespace Key = AppSettings::Key;

namespace {

// Property name and storage key, one row per setting.
const QList<std::pair<const char *, QLatin1StringView>> &table()
{
    static const QList<std::pair<const char *, QLatin1StringView>> rows{
        {"notifyNewGrades", Key::notifyNewGrades},
        {"notifyIncludeScore", Key::notifyIncludeScore},
        {"notifyMissing", Key::notifyMissing},
        {"notifyBlocks", Key::notifyBlocks},
        {"notifyWeeklyRecap", Key::notifyWeeklyRecap},
        {"lastRecapWeek", Key::lastRecapWeek},
        {"notifyBlockLead", Key::notifyBlockLead},
        {"quietHoursEnabled", Key::quietHoursEnabled},
        {"quietStart", Key::quietStart},
        {"quietEnd", Key::quietEnd},
        {"skipWeekends", Key::skipWeekends},
        {"mutedCourses", Key::mutedCourses},
        {"startScreen", Key::startScreen},
        {"showSeconds", Key::showSeconds},
        {"use24Hour", Key::use24Hour},
        {"menuBarCountdown", Key::menuBarCountdown},
        {"gpaDisplay", Key::gpaDisplay},
        {"hideGrades", Key::hideGrades},
        {"weightOverrides", Key::weightOverrides},
        {"creditOverrides", Key::creditOverrides},
        {"aiReasoning", Key::aiReasoning},
        {"aiDefaultMode", Key::aiDefaultMode},
        {"iCloudBackup", Key::iCloudBackup},
        {"recentlyDeletedDays", Key::recentlyDeletedDays},
        {"autoCleanupMonths", Key::autoCleanupMonths},
        {"lockScope", Key::lockScope},
        {"lockAfterMinutes", Key::lockAfterMinutes},
        {"saveDiagnostics", Key::saveDiagnostics},
        {"theme", Key::theme},
        {"accent", Key::accent},
        {"compact", Key::compact},
        {"hiddenScreens", Key::hiddenScreens},
        {"accentHex", Key::accentHex},
        {"backgroundHex", Key::backgroundHex},
        {"themePreset", Key::themePreset},
        {"hiddenSections", Key::hiddenSections},
        {"sectionOrder", Key::sectionOrder},
        {"goals", Key::goals},
        {"whatsNewSeen", Key::whatsNewSeen},
        {"autoSyncEnabled", Key::autoSyncEnabled},
        {"autoSyncMinutes", Key::autoSyncMinutes},
        {"geminiModel", Key::geminiModel},
    };
    return rows;
}

} // namespace

Settings::Settings(QObject *parent)
    : QObject(parent)
{
    const QMetaObject *meta = metaObject();
    for (const auto &[name, key] : table()) {
        const QMetaProperty property = meta->property(meta->indexOfProperty(name));
        Q_ASSERT_X(property.hasNotifySignal(), "Settings", name);
        m_notifiers.insert(QString(key), property.notifySignal());
    }
    connect(&AppSettings::defaults(), &AppSettingsStore::changed, this, &Settings::storedValueChanged);
}

std::optional<QString> Settings::keyFor(const QString &propertyName)
{
    for (const auto &[name, key] : table()) {
        if (propertyName == QLatin1String(name))
            return QString(key);
    }
    return std::nullopt;
}

QStringList Settings::propertyNames()
{
    QStringList names;
    for (const auto &row : table())
        names.append(QString::fromLatin1(row.first));
    return names;
}

void Settings::storedValueChanged(const QString &key)
{
    const auto it = m_notifiers.constFind(key);
    if (it != m_notifiers.cend())
        it->invoke(this, Qt::DirectConnection);
}

bool Settings::notifyNewGrades() const
{
    return AppSettings::boolValue(Key::notifyNewGrades, true);
}

void Settings::setNotifyNewGrades(bool value)
{
    AppSettings::setBool(Key::notifyNewGrades, value);
}

bool Settings::notifyIncludeScore() const
{
    return AppSettings::boolValue(Key::notifyIncludeScore, false);
}

void Settings::setNotifyIncludeScore(bool value)
{
    AppSettings::setBool(Key::notifyIncludeScore, value);
}

bool Settings::notifyMissing() const
{
    return AppSettings::boolValue(Key::notifyMissing, true);
}

void Settings::setNotifyMissing(bool value)
{
    AppSettings::setBool(Key::notifyMissing, value);
}

bool Settings::notifyBlocks() const
{
    return AppSettings::boolValue(Key::notifyBlocks, false);
}

void Settings::setNotifyBlocks(bool value)
{
    AppSettings::setBool(Key::notifyBlocks, value);
}

bool Settings::notifyWeeklyRecap() const
{
    return AppSettings::boolValue(Key::notifyWeeklyRecap, true);
}

void Settings::setNotifyWeeklyRecap(bool value)
{
    AppSettings::setBool(Key::notifyWeeklyRecap, value);
}

int Settings::lastRecapWeek() const
{
    return AppSettings::intValue(Key::lastRecapWeek, 0);
}

void Settings::setLastRecapWeek(int value)
{
    AppSettings::setInt(Key::lastRecapWeek, value);
}

int Settings::notifyBlockLead() const
{
    return AppSettings::intValue(Key::notifyBlockLead, 2);
}

void Settings::setNotifyBlockLead(int value)
{
    AppSettings::setInt(Key::notifyBlockLead, value);
}

bool Settings::quietHoursEnabled() const
{
    return AppSettings::boolValue(Key::quietHoursEnabled, false);
}

void Settings::setQuietHoursEnabled(bool value)
{
    AppSettings::setBool(Key::quietHoursEnabled, value);
}

int Settings::quietStart() const
{
    return AppSettings::intValue(Key::quietStart, 22);
}

void Settings::setQuietStart(int value)
{
    AppSettings::setInt(Key::quietStart, value);
}

int Settings::quietEnd() const
{
    return AppSettings::intValue(Key::quietEnd, 7);
}

void Settings::setQuietEnd(int value)
{
    AppSettings::setInt(Key::quietEnd, value);
}

bool Settings::skipWeekends() const
{
    return AppSettings::boolValue(Key::skipWeekends, false);
}

void Settings::setSkipWeekends(bool value)
{
    AppSettings::setBool(Key::skipWeekends, value);
}

QStringList Settings::mutedCourses() const
{
    return AppSettings::stringListValue(Key::mutedCourses);
}

void Settings::setMutedCourses(const QStringList &value)
{
    AppSettings::setStringList(Key::mutedCourses, value);
}

QString Settings::startScreen() const
{
    return AppSettings::stringValue(Key::startScreen, QStringLiteral("today"));
}

void Settings::setStartScreen(const QString &value)
{
    AppSettings::setString(Key::startScreen, value);
}

bool Settings::showSeconds() const
{
    return AppSettings::boolValue(Key::showSeconds, true);
}

void Settings::setShowSeconds(bool value)
{
    AppSettings::setBool(Key::showSeconds, value);
}

bool Settings::use24Hour() const
{
    return AppSettings::boolValue(Key::use24Hour, false);
}

void Settings::setUse24Hour(bool value)
{
    AppSettings::setBool(Key::use24Hour, value);
}

bool Settings::menuBarCountdown() const
{
    return AppSettings::boolValue(Key::menuBarCountdown, false);
}

void Settings::setMenuBarCountdown(bool value)
{
    AppSettings::setBool(Key::menuBarCountdown, value);
}

QString Settings::gpaDisplay() const
{
    return AppSettings::stringValue(Key::gpaDisplay, QStringLiteral("both"));
}

void Settings::setGpaDisplay(const QString &value)
{
    AppSettings::setString(Key::gpaDisplay, value);
}

bool Settings::hideGrades() const
{
    return AppSettings::boolValue(Key::hideGrades, false);
}

void Settings::setHideGrades(bool value)
{
    AppSettings::setBool(Key::hideGrades, value);
}

QVariantMap Settings::weightOverrides() const
{
    return AppSettings::mapValue(Key::weightOverrides).toVariantMap();
}

void Settings::setWeightOverrides(const QVariantMap &value)
{
    AppSettings::setMap(Key::weightOverrides, QJsonObject::fromVariantMap(value));
}

QVariantMap Settings::creditOverrides() const
{
    return AppSettings::mapValue(Key::creditOverrides).toVariantMap();
}

void Settings::setCreditOverrides(const QVariantMap &value)
{
    AppSettings::setMap(Key::creditOverrides, QJsonObject::fromVariantMap(value));
}

QString Settings::aiReasoning() const
{
    return AppSettings::stringValue(Key::aiReasoning, QStringLiteral("careful"));
}

void Settings::setAiReasoning(const QString &value)
{
    AppSettings::setString(Key::aiReasoning, value);
}

QString Settings::aiDefaultMode() const
{
    return AppSettings::stringValue(Key::aiDefaultMode, {});
}

void Settings::setAiDefaultMode(const QString &value)
{
    AppSettings::setString(Key::aiDefaultMode, value);
}

bool Settings::iCloudBackup() const
{
    return AppSettings::boolValue(Key::iCloudBackup, true);
}

void Settings::setICloudBackup(bool value)
{
    AppSettings::setBool(Key::iCloudBackup, value);
}

int Settings::recentlyDeletedDays() const
{
    return AppSettings::intValue(Key::recentlyDeletedDays, 30);
}

void Settings::setRecentlyDeletedDays(int value)
{
    AppSettings::setInt(Key::recentlyDeletedDays, value);
}

int Settings::autoCleanupMonths() const
{
    return AppSettings::intValue(Key::autoCleanupMonths, 0);
}

void Settings::setAutoCleanupMonths(int value)
{
    AppSettings::setInt(Key::autoCleanupMonths, value);
}

QString Settings::lockScope() const
{
    return AppSettings::stringValue(Key::lockScope, QStringLiteral("off"));
}

void Settings::setLockScope(const QString &value)
{
    AppSettings::setString(Key::lockScope, value);
}

int Settings::lockAfterMinutes() const
{
    return AppSettings::intValue(Key::lockAfterMinutes, 5);
}

void Settings::setLockAfterMinutes(int value)
{
    AppSettings::setInt(Key::lockAfterMinutes, value);
}

bool Settings::saveDiagnostics() const
{
    return AppSettings::boolValue(Key::saveDiagnostics, false);
}

void Settings::setSaveDiagnostics(bool value)
{
    AppSettings::setBool(Key::saveDiagnostics, value);
}

QString Settings::theme() const
{
    return AppSettings::stringValue(Key::theme, QStringLiteral("system"));
}

void Settings::setTheme(const QString &value)
{
    AppSettings::setString(Key::theme, value);
}

QString Settings::accent() const
{
    return AppSettings::stringValue(Key::accent, QStringLiteral("default"));
}

void Settings::setAccent(const QString &value)
{
    AppSettings::setString(Key::accent, value);
}

bool Settings::compact() const
{
    return AppSettings::boolValue(Key::compact, false);
}

void Settings::setCompact(bool value)
{
    AppSettings::setBool(Key::compact, value);
}

QString Settings::hiddenScreens() const
{
    return AppSettings::stringValue(Key::hiddenScreens, {});
}

void Settings::setHiddenScreens(const QString &value)
{
    AppSettings::setString(Key::hiddenScreens, value);
}

QString Settings::accentHex() const
{
    return AppSettings::stringValue(Key::accentHex, {});
}

void Settings::setAccentHex(const QString &value)
{
    AppSettings::setString(Key::accentHex, value);
}

QString Settings::backgroundHex() const
{
    return AppSettings::stringValue(Key::backgroundHex, {});
}

void Settings::setBackgroundHex(const QString &value)
{
    AppSettings::setString(Key::backgroundHex, value);
}

QString Settings::themePreset() const
{
    return AppSettings::stringValue(Key::themePreset, QStringLiteral("default"));
}

void Settings::setThemePreset(const QString &value)
{
    AppSettings::setString(Key::themePreset, value);
}

QString Settings::hiddenSections() const
{
    return AppSettings::stringValue(Key::hiddenSections, {});
}

void Settings::setHiddenSections(const QString &value)
{
    AppSettings::setString(Key::hiddenSections, value);
}

QString Settings::sectionOrder() const
{
    return AppSettings::stringValue(Key::sectionOrder, {});
}

void Settings::setSectionOrder(const QString &value)
{
    AppSettings::setString(Key::sectionOrder, value);
}

QString Settings::goals() const
{
    return AppSettings::stringValue(Key::goals, {});
}

void Settings::setGoals(const QString &value)
{
    AppSettings::setString(Key::goals, value);
}

QString Settings::whatsNewSeen() const
{
    return AppSettings::stringValue(Key::whatsNewSeen, {});
}

void Settings::setWhatsNewSeen(const QString &value)
{
    AppSettings::setString(Key::whatsNewSeen, value);
}

bool Settings::autoSyncEnabled() const
{
    return AppSettings::boolValue(Key::autoSyncEnabled, true);
}

void Settings::setAutoSyncEnabled(bool value)
{
    AppSettings::setBool(Key::autoSyncEnabled, value);
}

int Settings::autoSyncMinutes() const
{
    return AppSettings::intValue(Key::autoSyncMinutes, 15);
}

void Settings::setAutoSyncMinutes(int value)
{
    AppSettings::setInt(Key::autoSyncMinutes, value);
}

QString Settings::geminiModel() const
{
    return AppSettings::stringValue(Key::geminiModel, {});
}

void Settings::setGeminiModel(const QString &value)
{
    AppSettings::setString(Key::geminiModel, value);
}

