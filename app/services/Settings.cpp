#include "services/Settings.h"

#include "settings/AppSettings.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMetaProperty>

#include <algorithm>

#include <utility>

namespace Key = AppSettings::Key;
using namespace Qt::Literals::StringLiterals;

struct Settings::Row {
    const char *name;
    QLatin1StringView key;
    // What the setting reads as until a value of its type is stored; a
    // choice's default is its stored text.
    QJsonValue fallback;
};

namespace {

// Every setting: property name, storage key and default, one row each.
const QList<Settings::Row> &table()
{
    static const QList<Settings::Row> rows{
        {"notifyNewGrades", Key::notifyNewGrades, true},
        {"notifyIncludeScore", Key::notifyIncludeScore, false},
        {"notifyMissing", Key::notifyMissing, true},
        {"notifyBlocks", Key::notifyBlocks, false},
        {"notifyWeeklyRecap", Key::notifyWeeklyRecap, true},
        {"lastRecapWeek", Key::lastRecapWeek, 0},
        {"notifyBlockLead", Key::notifyBlockLead, 2},
        {"quietHoursEnabled", Key::quietHoursEnabled, false},
        {"quietStart", Key::quietStart, 22},
        {"quietEnd", Key::quietEnd, 7},
        {"skipWeekends", Key::skipWeekends, false},
        {"mutedCourses", Key::mutedCourses, QJsonArray()},
        {"startScreen", Key::startScreen, QStringLiteral("today")},
        {"showSeconds", Key::showSeconds, true},
        {"use24Hour", Key::use24Hour, false},
        {"menuBarCountdown", Key::menuBarCountdown, false},
        {"gpaDisplay", Key::gpaDisplay, QStringLiteral("both")},
        {"hideGrades", Key::hideGrades, false},
        {"weightOverrides", Key::weightOverrides, QJsonObject()},
        {"creditOverrides", Key::creditOverrides, QJsonObject()},
        {"aiReasoning", Key::aiReasoning, QStringLiteral("careful")},
        {"aiDefaultMode", Key::aiDefaultMode, QString()},
        {"iCloudBackup", Key::iCloudBackup, true},
        {"recentlyDeletedDays", Key::recentlyDeletedDays, 30},
        {"autoCleanupMonths", Key::autoCleanupMonths, 0},
        {"lockScope", Key::lockScope, QStringLiteral("off")},
        {"lockAfterMinutes", Key::lockAfterMinutes, 5},
        {"saveDiagnostics", Key::saveDiagnostics, false},
        {"theme", Key::theme, QStringLiteral("system")},
        {"accent", Key::accent, QStringLiteral("default")},
        {"compact", Key::compact, false},
        {"hiddenScreens", Key::hiddenScreens, QString()},
        {"accentHex", Key::accentHex, QString()},
        {"backgroundHex", Key::backgroundHex, QString()},
        {"themePreset", Key::themePreset, QStringLiteral("default")},
        {"hiddenSections", Key::hiddenSections, QString()},
        {"sectionOrder", Key::sectionOrder, QString()},
        {"goals", Key::goals, QString()},
        {"whatsNewSeen", Key::whatsNewSeen, QString()},
        {"autoSyncEnabled", Key::autoSyncEnabled, true},
        {"autoSyncMinutes", Key::autoSyncMinutes, 15},
        {"geminiModel", Key::geminiModel, QString()},
    };
    return rows;
}

template<typename Choice>
QList<std::pair<Choice, QLatin1StringView>> choices();

template<>
QList<std::pair<Settings::StartScreen, QLatin1StringView>> choices()
{
    return {{Settings::StartScreen::Today, "today"_L1}, {Settings::StartScreen::Dashboard, "dashboard"_L1}};
}

template<>
QList<std::pair<Settings::GpaDisplay, QLatin1StringView>> choices()
{
    return {{Settings::GpaDisplay::Both, "both"_L1},
            {Settings::GpaDisplay::Weighted, "weighted"_L1},
            {Settings::GpaDisplay::Unweighted, "unweighted"_L1}};
}

template<>
QList<std::pair<Settings::AiReasoning, QLatin1StringView>> choices()
{
    return {{Settings::AiReasoning::Quick, "quick"_L1}, {Settings::AiReasoning::Careful, "careful"_L1}};
}

template<>
QList<std::pair<Settings::LockScope, QLatin1StringView>> choices()
{
    return {{Settings::LockScope::Off, "off"_L1},
            {Settings::LockScope::App, "app"_L1},
            {Settings::LockScope::Assistant, "assistant"_L1}};
}

template<>
QList<std::pair<Settings::Theme, QLatin1StringView>> choices()
{
    return {{Settings::Theme::System, "system"_L1},
            {Settings::Theme::Light, "light"_L1},
            {Settings::Theme::Dark, "dark"_L1}};
}

} // namespace

template<typename Choice>
QString Settings::toString(Choice choice)
{
    for (const auto &[value, text] : choices<Choice>()) {
        if (value == choice)
            return text;
    }
    return {};
}

template<typename Choice>
std::optional<Choice> Settings::fromString(const QString &text)
{
    for (const auto &[value, name] : choices<Choice>()) {
        if (text == name)
            return value;
    }
    return std::nullopt;
}

template QString Settings::toString(StartScreen);
template QString Settings::toString(GpaDisplay);
template QString Settings::toString(AiReasoning);
template QString Settings::toString(LockScope);
template QString Settings::toString(Theme);
template std::optional<Settings::StartScreen> Settings::fromString(const QString &);
template std::optional<Settings::GpaDisplay> Settings::fromString(const QString &);
template std::optional<Settings::AiReasoning> Settings::fromString(const QString &);
template std::optional<Settings::LockScope> Settings::fromString(const QString &);
template std::optional<Settings::Theme> Settings::fromString(const QString &);

Settings::Settings(AppSettingsStore &store, QObject *parent)
    : QObject(parent)
    , m_store(store)
{
    const QMetaObject *meta = metaObject();
    for (const Row &row : table()) {
        const QMetaProperty property = meta->property(meta->indexOfProperty(row.name));
        Q_ASSERT_X(property.hasNotifySignal(), "Settings", row.name);
        m_notifiers.insert(QString(row.key), property.notifySignal());
    }
    connect(&m_store, &AppSettingsStore::changed, this, &Settings::storedValueChanged);
    connect(&m_store, &AppSettingsStore::unsavedChanged, this, &Settings::unsavedChanged);
}

std::optional<QString> Settings::keyFor(const QString &propertyName)
{
    for (const Row &row : table()) {
        if (propertyName == QLatin1String(row.name))
            return QString(row.key);
    }
    return std::nullopt;
}

QStringList Settings::propertyNames()
{
    QStringList names;
    for (const Row &row : table())
        names.append(QString::fromLatin1(row.name));
    return names;
}

const Settings::Row &Settings::row(const char *name)
{
    static const QHash<QByteArray, qsizetype> index = [] {
        QHash<QByteArray, qsizetype> result;
        for (qsizetype i = 0; i < table().size(); ++i)
            result.insert(table().at(i).name, i);
        return result;
    }();
    const qsizetype at = index.value(QByteArray::fromRawData(name, qsizetype(qstrlen(name))), -1);
    Q_ASSERT_X(at >= 0, "Settings", name);
    return table().at(at);
}

QJsonValue Settings::stored(const char *name) const
{
    return m_store.value(row(name).key);
}

bool Settings::boolValue(const char *name) const
{
    return AppSettings::toBool(stored(name), row(name).fallback.toBool());
}

int Settings::intValue(const char *name) const
{
    return AppSettings::toInt(stored(name), row(name).fallback.toInt());
}

QString Settings::stringValue(const char *name) const
{
    const QJsonValue value = stored(name);
    return value.isString() ? value.toString() : row(name).fallback.toString();
}

QStringList Settings::stringListValue(const char *name) const
{
    return AppSettings::toStringList(stored(name));
}

QJsonObject Settings::mapValue(const char *name) const
{
    const QJsonValue value = stored(name);
    return value.isObject() ? value.toObject() : QJsonObject();
}

template<typename Choice>
Choice Settings::enumValue(const char *name) const
{
    if (const std::optional<Choice> choice = fromString<Choice>(stringValue(name)))
        return *choice;
    return *fromString<Choice>(row(name).fallback.toString());
}

void Settings::write(const char *name, const QJsonValue &value)
{
    m_store.setValue(row(name).key, value);
}

void Settings::storedValueChanged(const QString &key)
{
    const auto it = m_notifiers.constFind(key);
    if (it != m_notifiers.cend())
        it->invoke(this, Qt::DirectConnection);
}

bool Settings::lockScopeStoredOff() const
{
    return stringValue("lockScope") == toString(LockScope::Off);
}

QuietHours Settings::quietHours() const
{
    QuietHours hours;
    hours.enabled = quietHoursEnabled();
    hours.startHour = quietStart();
    hours.endHour = quietEnd();
    hours.skipWeekends = skipWeekends();
    return hours;
}

QSet<QString> Settings::mutedCourseSet() const
{
    const QStringList list = mutedCourses();
    return QSet<QString>(list.begin(), list.end());
}

void Settings::setMutedCourseSet(const QSet<QString> &courses)
{
    QStringList list(courses.begin(), courses.end());
    list.sort(Qt::CaseSensitive);
    setMutedCourses(list);
}

QString Settings::time(const QDateTime &date) const
{
    return AppSettings::time(date, use24Hour());
}

bool Settings::unsaved() const
{
    // The screen remembered on every switch is never read back: the file lacking it
    // loses nothing the student chose.
    const QSet<QString> keys = m_store.unsavedKeys();
    return std::any_of(keys.begin(), keys.end(), [](const QString &key) { return key != lastScreenKey; });
}

bool Settings::isUnsaved(std::initializer_list<const char *> names) const
{
    return std::any_of(names.begin(), names.end(), [this](const char *name) { return m_store.unsaved(row(name).key); });
}

const QString Settings::notSavedMessage = QStringLiteral(
    "Couldn't save your latest settings in Brevant's settings file, so they are lost when Brevant quits. Try again.");

QString Settings::unsavedMessage() const
{
    return unsaved() ? notSavedMessage : QString();
}

void Settings::resetAll()
{
    for (const QString &key : AppSettings::resettable())
        m_store.remove(key);
}

void Settings::eraseAll()
{
    for (const QString &key : m_store.keys()) {
        if (key.startsWith("brevant."_L1))
            m_store.remove(key);
    }
    // An erase tried again after the file could not be written has nothing left to
    // remove in memory; the file still holds the settings.
    m_store.writeAgain();
}

void Settings::forgetMenuBarCountdown()
{
    m_store.remove(row("menuBarCountdown").key);
}

void Settings::rememberScreen(const QString &screen)
{
    m_store.setValue(lastScreenKey, screen);
}

bool Settings::notifyNewGrades() const
{
    return boolValue("notifyNewGrades");
}

void Settings::setNotifyNewGrades(bool value)
{
    write("notifyNewGrades", value);
}

bool Settings::notifyIncludeScore() const
{
    return boolValue("notifyIncludeScore");
}

void Settings::setNotifyIncludeScore(bool value)
{
    write("notifyIncludeScore", value);
}

bool Settings::notifyMissing() const
{
    return boolValue("notifyMissing");
}

void Settings::setNotifyMissing(bool value)
{
    write("notifyMissing", value);
}

bool Settings::notifyBlocks() const
{
    return boolValue("notifyBlocks");
}

void Settings::setNotifyBlocks(bool value)
{
    write("notifyBlocks", value);
}

bool Settings::notifyWeeklyRecap() const
{
    return boolValue("notifyWeeklyRecap");
}

void Settings::setNotifyWeeklyRecap(bool value)
{
    write("notifyWeeklyRecap", value);
}

int Settings::lastRecapWeek() const
{
    return intValue("lastRecapWeek");
}

void Settings::setLastRecapWeek(int value)
{
    write("lastRecapWeek", value);
}

int Settings::notifyBlockLead() const
{
    return intValue("notifyBlockLead");
}

void Settings::setNotifyBlockLead(int value)
{
    write("notifyBlockLead", value);
}

bool Settings::quietHoursEnabled() const
{
    return boolValue("quietHoursEnabled");
}

void Settings::setQuietHoursEnabled(bool value)
{
    write("quietHoursEnabled", value);
}

int Settings::quietStart() const
{
    return intValue("quietStart");
}

void Settings::setQuietStart(int value)
{
    write("quietStart", value);
}

int Settings::quietEnd() const
{
    return intValue("quietEnd");
}

void Settings::setQuietEnd(int value)
{
    write("quietEnd", value);
}

bool Settings::skipWeekends() const
{
    return boolValue("skipWeekends");
}

void Settings::setSkipWeekends(bool value)
{
    write("skipWeekends", value);
}

QStringList Settings::mutedCourses() const
{
    return stringListValue("mutedCourses");
}

void Settings::setMutedCourses(const QStringList &value)
{
    write("mutedCourses", QJsonArray::fromStringList(value));
}

Settings::StartScreen Settings::startScreen() const
{
    return enumValue<StartScreen>("startScreen");
}

void Settings::setStartScreen(StartScreen value)
{
    write("startScreen", toString(value));
}

bool Settings::showSeconds() const
{
    return boolValue("showSeconds");
}

void Settings::setShowSeconds(bool value)
{
    write("showSeconds", value);
}

bool Settings::use24Hour() const
{
    return boolValue("use24Hour");
}

void Settings::setUse24Hour(bool value)
{
    write("use24Hour", value);
}

bool Settings::menuBarCountdown() const
{
    return boolValue("menuBarCountdown");
}

void Settings::setMenuBarCountdown(bool value)
{
    write("menuBarCountdown", value);
}

Settings::GpaDisplay Settings::gpaDisplay() const
{
    return enumValue<GpaDisplay>("gpaDisplay");
}

void Settings::setGpaDisplay(GpaDisplay value)
{
    write("gpaDisplay", toString(value));
}

bool Settings::hideGrades() const
{
    return boolValue("hideGrades");
}

void Settings::setHideGrades(bool value)
{
    write("hideGrades", value);
}

QVariantMap Settings::weightOverrides() const
{
    return mapValue("weightOverrides").toVariantMap();
}

void Settings::setWeightOverrides(const QVariantMap &value)
{
    write("weightOverrides", QJsonObject::fromVariantMap(value));
}

QVariantMap Settings::creditOverrides() const
{
    return mapValue("creditOverrides").toVariantMap();
}

void Settings::setCreditOverrides(const QVariantMap &value)
{
    write("creditOverrides", QJsonObject::fromVariantMap(value));
}

Settings::AiReasoning Settings::aiReasoning() const
{
    return enumValue<AiReasoning>("aiReasoning");
}

void Settings::setAiReasoning(AiReasoning value)
{
    write("aiReasoning", toString(value));
}

QString Settings::aiDefaultMode() const
{
    return stringValue("aiDefaultMode");
}

void Settings::setAiDefaultMode(const QString &value)
{
    write("aiDefaultMode", value);
}

bool Settings::iCloudBackup() const
{
    return boolValue("iCloudBackup");
}

void Settings::setICloudBackup(bool value)
{
    write("iCloudBackup", value);
}

int Settings::recentlyDeletedDays() const
{
    return intValue("recentlyDeletedDays");
}

void Settings::setRecentlyDeletedDays(int value)
{
    write("recentlyDeletedDays", value);
}

int Settings::autoCleanupMonths() const
{
    return intValue("autoCleanupMonths");
}

void Settings::setAutoCleanupMonths(int value)
{
    write("autoCleanupMonths", value);
}

Settings::LockScope Settings::lockScope() const
{
    return enumValue<LockScope>("lockScope");
}

void Settings::setLockScope(LockScope value)
{
    write("lockScope", toString(value));
}

int Settings::lockAfterMinutes() const
{
    return intValue("lockAfterMinutes");
}

void Settings::setLockAfterMinutes(int value)
{
    write("lockAfterMinutes", value);
}

bool Settings::saveDiagnostics() const
{
    return boolValue("saveDiagnostics");
}

void Settings::setSaveDiagnostics(bool value)
{
    write("saveDiagnostics", value);
}

Settings::Theme Settings::theme() const
{
    return enumValue<Theme>("theme");
}

void Settings::setTheme(Theme value)
{
    write("theme", toString(value));
}

QString Settings::accent() const
{
    return stringValue("accent");
}

void Settings::setAccent(const QString &value)
{
    write("accent", value);
}

bool Settings::compact() const
{
    return boolValue("compact");
}

void Settings::setCompact(bool value)
{
    write("compact", value);
}

QString Settings::hiddenScreens() const
{
    return stringValue("hiddenScreens");
}

void Settings::setHiddenScreens(const QString &value)
{
    write("hiddenScreens", value);
}

QString Settings::accentHex() const
{
    return stringValue("accentHex");
}

void Settings::setAccentHex(const QString &value)
{
    write("accentHex", value);
}

QString Settings::backgroundHex() const
{
    return stringValue("backgroundHex");
}

void Settings::setBackgroundHex(const QString &value)
{
    write("backgroundHex", value);
}

QString Settings::themePreset() const
{
    return stringValue("themePreset");
}

void Settings::setThemePreset(const QString &value)
{
    write("themePreset", value);
}

QString Settings::hiddenSections() const
{
    return stringValue("hiddenSections");
}

void Settings::setHiddenSections(const QString &value)
{
    write("hiddenSections", value);
}

QString Settings::sectionOrder() const
{
    return stringValue("sectionOrder");
}

void Settings::setSectionOrder(const QString &value)
{
    write("sectionOrder", value);
}

QString Settings::goals() const
{
    return stringValue("goals");
}

void Settings::setGoals(const QString &value)
{
    write("goals", value);
}

QString Settings::whatsNewSeen() const
{
    return stringValue("whatsNewSeen");
}

void Settings::setWhatsNewSeen(const QString &value)
{
    write("whatsNewSeen", value);
}

bool Settings::autoSyncEnabled() const
{
    return boolValue("autoSyncEnabled");
}

void Settings::setAutoSyncEnabled(bool value)
{
    write("autoSyncEnabled", value);
}

int Settings::autoSyncMinutes() const
{
    return intValue("autoSyncMinutes");
}

void Settings::setAutoSyncMinutes(int value)
{
    write("autoSyncMinutes", value);
}

QString Settings::geminiModel() const
{
    return stringValue("geminiModel");
}

void Settings::setGeminiModel(const QString &value)
{
    write("geminiModel", value);
}

