#pragma once

#include "settings/QuietHours.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaMethod>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <initializer_list>
#include <optional>

class AppSettingsStore;

// Every setting of the program as a typed property that notifies when its
// stored value changes, from this window, the other window or a service.
// Reads are typed: a missing value, a value stored with another type, or a
// text no choice is stored as reads as the setting's default (one table in
// Settings.cpp holds them all). Writes store the value, and the notification
// follows from the store. The program's code uses this object, never a raw key.
class Settings : public QObject
{
    Q_OBJECT
    // QML reaches the one object as the singleton Settings.
    QML_ANONYMOUS

    Q_PROPERTY(bool notifyNewGrades READ notifyNewGrades WRITE setNotifyNewGrades NOTIFY notifyNewGradesChanged)
    Q_PROPERTY(bool notifyIncludeScore READ notifyIncludeScore WRITE setNotifyIncludeScore NOTIFY notifyIncludeScoreChanged)
    Q_PROPERTY(bool notifyMissing READ notifyMissing WRITE setNotifyMissing NOTIFY notifyMissingChanged)
    Q_PROPERTY(bool notifyBlocks READ notifyBlocks WRITE setNotifyBlocks NOTIFY notifyBlocksChanged)
    Q_PROPERTY(bool notifyWeeklyRecap READ notifyWeeklyRecap WRITE setNotifyWeeklyRecap NOTIFY notifyWeeklyRecapChanged)
    Q_PROPERTY(int lastRecapWeek READ lastRecapWeek WRITE setLastRecapWeek NOTIFY lastRecapWeekChanged)
    Q_PROPERTY(int notifyBlockLead READ notifyBlockLead WRITE setNotifyBlockLead NOTIFY notifyBlockLeadChanged)
    Q_PROPERTY(bool quietHoursEnabled READ quietHoursEnabled WRITE setQuietHoursEnabled NOTIFY quietHoursEnabledChanged)
    Q_PROPERTY(int quietStart READ quietStart WRITE setQuietStart NOTIFY quietStartChanged)
    Q_PROPERTY(int quietEnd READ quietEnd WRITE setQuietEnd NOTIFY quietEndChanged)
    Q_PROPERTY(bool skipWeekends READ skipWeekends WRITE setSkipWeekends NOTIFY skipWeekendsChanged)
    Q_PROPERTY(QStringList mutedCourses READ mutedCourses WRITE setMutedCourses NOTIFY mutedCoursesChanged)
    Q_PROPERTY(StartScreen startScreen READ startScreen WRITE setStartScreen NOTIFY startScreenChanged)
    Q_PROPERTY(bool showSeconds READ showSeconds WRITE setShowSeconds NOTIFY showSecondsChanged)
    Q_PROPERTY(bool use24Hour READ use24Hour WRITE setUse24Hour NOTIFY use24HourChanged)
    Q_PROPERTY(bool menuBarCountdown READ menuBarCountdown WRITE setMenuBarCountdown NOTIFY menuBarCountdownChanged)
    Q_PROPERTY(GpaDisplay gpaDisplay READ gpaDisplay WRITE setGpaDisplay NOTIFY gpaDisplayChanged)
    Q_PROPERTY(bool hideGrades READ hideGrades WRITE setHideGrades NOTIFY hideGradesChanged)
    Q_PROPERTY(QVariantMap weightOverrides READ weightOverrides WRITE setWeightOverrides NOTIFY weightOverridesChanged)
    Q_PROPERTY(QVariantMap creditOverrides READ creditOverrides WRITE setCreditOverrides NOTIFY creditOverridesChanged)
    Q_PROPERTY(AiReasoning aiReasoning READ aiReasoning WRITE setAiReasoning NOTIFY aiReasoningChanged)
    Q_PROPERTY(QString aiDefaultMode READ aiDefaultMode WRITE setAiDefaultMode NOTIFY aiDefaultModeChanged)
    Q_PROPERTY(bool iCloudBackup READ iCloudBackup WRITE setICloudBackup NOTIFY iCloudBackupChanged)
    Q_PROPERTY(int recentlyDeletedDays READ recentlyDeletedDays WRITE setRecentlyDeletedDays NOTIFY recentlyDeletedDaysChanged)
    Q_PROPERTY(int autoCleanupMonths READ autoCleanupMonths WRITE setAutoCleanupMonths NOTIFY autoCleanupMonthsChanged)
    Q_PROPERTY(LockScope lockScope READ lockScope WRITE setLockScope NOTIFY lockScopeChanged)
    Q_PROPERTY(int lockAfterMinutes READ lockAfterMinutes WRITE setLockAfterMinutes NOTIFY lockAfterMinutesChanged)
    Q_PROPERTY(bool saveDiagnostics READ saveDiagnostics WRITE setSaveDiagnostics NOTIFY saveDiagnosticsChanged)
    Q_PROPERTY(Theme theme READ theme WRITE setTheme NOTIFY themeChanged)
    Q_PROPERTY(QString accent READ accent WRITE setAccent NOTIFY accentChanged)
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY compactChanged)
    Q_PROPERTY(QString hiddenScreens READ hiddenScreens WRITE setHiddenScreens NOTIFY hiddenScreensChanged)
    Q_PROPERTY(QString accentHex READ accentHex WRITE setAccentHex NOTIFY accentHexChanged)
    Q_PROPERTY(QString backgroundHex READ backgroundHex WRITE setBackgroundHex NOTIFY backgroundHexChanged)
    Q_PROPERTY(QString themePreset READ themePreset WRITE setThemePreset NOTIFY themePresetChanged)
    Q_PROPERTY(QString hiddenSections READ hiddenSections WRITE setHiddenSections NOTIFY hiddenSectionsChanged)
    Q_PROPERTY(QString sectionOrder READ sectionOrder WRITE setSectionOrder NOTIFY sectionOrderChanged)
    Q_PROPERTY(QString goals READ goals WRITE setGoals NOTIFY goalsChanged)
    Q_PROPERTY(QString whatsNewSeen READ whatsNewSeen WRITE setWhatsNewSeen NOTIFY whatsNewSeenChanged)
    Q_PROPERTY(bool autoSyncEnabled READ autoSyncEnabled WRITE setAutoSyncEnabled NOTIFY autoSyncEnabledChanged)
    Q_PROPERTY(int autoSyncMinutes READ autoSyncMinutes WRITE setAutoSyncMinutes NOTIFY autoSyncMinutesChanged)
    Q_PROPERTY(QString geminiModel READ geminiModel WRITE setGeminiModel NOTIFY geminiModelChanged)
    // The settings file could not be written: the latest changes are in memory only
    // and gone when the program quits, until a later write lands. The remembered
    // screen alone is no change of the student's.
    Q_PROPERTY(bool unsaved READ unsaved NOTIFY unsavedChanged)
    // notSavedMessage while `unsaved`, else empty: the settings window's line.
    Q_PROPERTY(QString unsavedMessage READ unsavedMessage NOTIFY unsavedChanged)

public:
    // The choices some settings hold; each is stored as its lower-case text
    // ("dashboard", "weighted", "careful", "assistant", "dark").
    enum class StartScreen { Today, Dashboard };
    Q_ENUM(StartScreen)
    enum class GpaDisplay { Both, Weighted, Unweighted };
    Q_ENUM(GpaDisplay)
    enum class AiReasoning { Quick, Careful };
    Q_ENUM(AiReasoning)
    enum class LockScope { Off, App, Assistant };
    Q_ENUM(LockScope)
    enum class Theme { System, Light, Dark };
    Q_ENUM(Theme)

    // Reads and writes `store`, which must outlive this object.
    explicit Settings(AppSettingsStore &store, QObject *parent = nullptr);

    // The storage key behind a property name ("gpaDisplay"); none for other names.
    static std::optional<QString> keyFor(const QString &propertyName);
    // The property names, in declaration order.
    static QStringList propertyNames();

    // The stored text of a choice, and the choice a text names (none for any other text).
    template<typename Choice>
    static QString toString(Choice choice);
    template<typename Choice>
    static std::optional<Choice> fromString(const QString &text);

    // The store these settings live in, for SettingValue's reads and writes
    // under a key with a type and fallback of its own.
    AppSettingsStore &store() const { return m_store; }

    // Whether the lock-scope setting is stored as "off" or not at all. The
    // lock reads a text no choice names as Off too, but the Privacy pane
    // keeps its lock controls on for one.
    bool lockScopeStoredOff() const;

    bool unsaved() const;
    // Whether a setting of those property names ("goals") is among the changes
    // the settings file lacks, while `unsaved`.
    bool isUnsaved(std::initializer_list<const char *> names) const;
    QString unsavedMessage() const;
    static const QString notSavedMessage;

    // The four quiet-hours settings together.
    QuietHours quietHours() const;
    // The muted course names without duplicates; stored as a list sorted by
    // plain string comparison.
    QSet<QString> mutedCourseSet() const;
    void setMutedCourseSet(const QSet<QString> &courses);

    // A time of day in the system time zone: "HH:mm" with 24-hour times on, else "h:mm AM".
    Q_INVOKABLE QString time(const QDateTime &date) const;

    // Removes every setting a reset puts back to its default; the goals, the
    // What's-New marker and the last recap week stay.
    void resetAll();
    // Removes every stored "brevant." value, from the file too: it is written
    // again when its last write failed.
    void eraseAll();
    // Removes a setting that nothing reads any more.
    void forgetMenuBarCountdown();

    // Where the window's open screen is written on every change ("history");
    // never read back, as each launch opens on the start-screen setting.
    static constexpr QLatin1StringView lastScreenKey{"brevant.screen"};
    void rememberScreen(const QString &screen);

    bool notifyNewGrades() const;
    void setNotifyNewGrades(bool value);
    bool notifyIncludeScore() const;
    void setNotifyIncludeScore(bool value);
    bool notifyMissing() const;
    void setNotifyMissing(bool value);
    bool notifyBlocks() const;
    void setNotifyBlocks(bool value);
    bool notifyWeeklyRecap() const;
    void setNotifyWeeklyRecap(bool value);
    int lastRecapWeek() const;
    void setLastRecapWeek(int value);
    int notifyBlockLead() const;
    void setNotifyBlockLead(int value);
    bool quietHoursEnabled() const;
    void setQuietHoursEnabled(bool value);
    int quietStart() const;
    void setQuietStart(int value);
    int quietEnd() const;
    void setQuietEnd(int value);
    bool skipWeekends() const;
    void setSkipWeekends(bool value);
    QStringList mutedCourses() const;
    void setMutedCourses(const QStringList &value);
    StartScreen startScreen() const;
    void setStartScreen(StartScreen value);
    bool showSeconds() const;
    void setShowSeconds(bool value);
    bool use24Hour() const;
    void setUse24Hour(bool value);
    bool menuBarCountdown() const;
    void setMenuBarCountdown(bool value);
    GpaDisplay gpaDisplay() const;
    void setGpaDisplay(GpaDisplay value);
    bool hideGrades() const;
    void setHideGrades(bool value);
    QVariantMap weightOverrides() const;
    void setWeightOverrides(const QVariantMap &value);
    QVariantMap creditOverrides() const;
    void setCreditOverrides(const QVariantMap &value);
    AiReasoning aiReasoning() const;
    void setAiReasoning(AiReasoning value);
    QString aiDefaultMode() const;
    void setAiDefaultMode(const QString &value);
    bool iCloudBackup() const;
    void setICloudBackup(bool value);
    int recentlyDeletedDays() const;
    void setRecentlyDeletedDays(int value);
    int autoCleanupMonths() const;
    void setAutoCleanupMonths(int value);
    LockScope lockScope() const;
    void setLockScope(LockScope value);
    int lockAfterMinutes() const;
    void setLockAfterMinutes(int value);
    bool saveDiagnostics() const;
    void setSaveDiagnostics(bool value);
    Theme theme() const;
    void setTheme(Theme value);
    QString accent() const;
    void setAccent(const QString &value);
    bool compact() const;
    void setCompact(bool value);
    QString hiddenScreens() const;
    void setHiddenScreens(const QString &value);
    QString accentHex() const;
    void setAccentHex(const QString &value);
    QString backgroundHex() const;
    void setBackgroundHex(const QString &value);
    QString themePreset() const;
    void setThemePreset(const QString &value);
    QString hiddenSections() const;
    void setHiddenSections(const QString &value);
    QString sectionOrder() const;
    void setSectionOrder(const QString &value);
    QString goals() const;
    void setGoals(const QString &value);
    QString whatsNewSeen() const;
    void setWhatsNewSeen(const QString &value);
    bool autoSyncEnabled() const;
    void setAutoSyncEnabled(bool value);
    int autoSyncMinutes() const;
    void setAutoSyncMinutes(int value);
    QString geminiModel() const;
    void setGeminiModel(const QString &value);

Q_SIGNALS:
    void notifyNewGradesChanged();
    void notifyIncludeScoreChanged();
    void notifyMissingChanged();
    void notifyBlocksChanged();
    void notifyWeeklyRecapChanged();
    void lastRecapWeekChanged();
    void notifyBlockLeadChanged();
    void quietHoursEnabledChanged();
    void quietStartChanged();
    void quietEndChanged();
    void skipWeekendsChanged();
    void mutedCoursesChanged();
    void startScreenChanged();
    void showSecondsChanged();
    void use24HourChanged();
    void menuBarCountdownChanged();
    void gpaDisplayChanged();
    void hideGradesChanged();
    void weightOverridesChanged();
    void creditOverridesChanged();
    void aiReasoningChanged();
    void aiDefaultModeChanged();
    void iCloudBackupChanged();
    void recentlyDeletedDaysChanged();
    void autoCleanupMonthsChanged();
    void lockScopeChanged();
    void lockAfterMinutesChanged();
    void saveDiagnosticsChanged();
    void themeChanged();
    void accentChanged();
    void compactChanged();
    void hiddenScreensChanged();
    void accentHexChanged();
    void backgroundHexChanged();
    void themePresetChanged();
    void hiddenSectionsChanged();
    void sectionOrderChanged();
    void goalsChanged();
    void whatsNewSeenChanged();
    void autoSyncEnabledChanged();
    void autoSyncMinutesChanged();
    void geminiModelChanged();
    void unsavedChanged();

public:
    // One setting's name, key and default, in the table Settings.cpp holds.
    struct Row;

private:
    static const Row &row(const char *name);
    QJsonValue stored(const char *name) const;
    bool boolValue(const char *name) const;
    int intValue(const char *name) const;
    QString stringValue(const char *name) const;
    QStringList stringListValue(const char *name) const;
    QJsonObject mapValue(const char *name) const;
    template<typename Choice>
    Choice enumValue(const char *name) const;
    void write(const char *name, const QJsonValue &value);
    void storedValueChanged(const QString &key);

    AppSettingsStore &m_store;
    QHash<QString, QMetaMethod> m_notifiers;
};
