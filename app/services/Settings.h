#pragma once

#include <QMetaMethod>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AppSettingsStore;

// Every setting of the program as a typed property that notifies when its
// stored value changes, from this window, the other window or a service.
// Reads go through AppSettings' typed reads (a value stored with another type
// reads as the default); writes store the value, and the notification follows
// from the store. Panes, pages and services use this object, never a raw key.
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
    Q_PROPERTY(QString startScreen READ startScreen WRITE setStartScreen NOTIFY startScreenChanged)
    Q_PROPERTY(bool showSeconds READ showSeconds WRITE setShowSeconds NOTIFY showSecondsChanged)
    Q_PROPERTY(bool use24Hour READ use24Hour WRITE setUse24Hour NOTIFY use24HourChanged)
    Q_PROPERTY(bool menuBarCountdown READ menuBarCountdown WRITE setMenuBarCountdown NOTIFY menuBarCountdownChanged)
    Q_PROPERTY(QString gpaDisplay READ gpaDisplay WRITE setGpaDisplay NOTIFY gpaDisplayChanged)
    Q_PROPERTY(bool hideGrades READ hideGrades WRITE setHideGrades NOTIFY hideGradesChanged)
    Q_PROPERTY(QVariantMap weightOverrides READ weightOverrides WRITE setWeightOverrides NOTIFY weightOverridesChanged)
    Q_PROPERTY(QVariantMap creditOverrides READ creditOverrides WRITE setCreditOverrides NOTIFY creditOverridesChanged)
    Q_PROPERTY(QString aiReasoning READ aiReasoning WRITE setAiReasoning NOTIFY aiReasoningChanged)
    Q_PROPERTY(QString aiDefaultMode READ aiDefaultMode WRITE setAiDefaultMode NOTIFY aiDefaultModeChanged)
    Q_PROPERTY(bool iCloudBackup READ iCloudBackup WRITE setICloudBackup NOTIFY iCloudBackupChanged)
    Q_PROPERTY(int recentlyDeletedDays READ recentlyDeletedDays WRITE setRecentlyDeletedDays NOTIFY recentlyDeletedDaysChanged)
    Q_PROPERTY(int autoCleanupMonths READ autoCleanupMonths WRITE setAutoCleanupMonths NOTIFY autoCleanupMonthsChanged)
    Q_PROPERTY(QString lockScope READ lockScope WRITE setLockScope NOTIFY lockScopeChanged)
    Q_PROPERTY(int lockAfterMinutes READ lockAfterMinutes WRITE setLockAfterMinutes NOTIFY lockAfterMinutesChanged)
    Q_PROPERTY(bool saveDiagnostics READ saveDiagnostics WRITE setSaveDiagnostics NOTIFY saveDiagnosticsChanged)
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY themeChanged)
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

public:
    // Follows the settings store installed at construction.
    explicit Settings(QObject *parent = nullptr);

    // The storage key behind a property name ("gpaDisplay"); none for other names.
    static std::optional<QString> keyFor(const QString &propertyName);
    // The property names, in declaration order.
    static QStringList propertyNames();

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
    QString startScreen() const;
    void setStartScreen(const QString &value);
    bool showSeconds() const;
    void setShowSeconds(bool value);
    bool use24Hour() const;
    void setUse24Hour(bool value);
    bool menuBarCountdown() const;
    void setMenuBarCountdown(bool value);
    QString gpaDisplay() const;
    void setGpaDisplay(const QString &value);
    bool hideGrades() const;
    void setHideGrades(bool value);
    QVariantMap weightOverrides() const;
    void setWeightOverrides(const QVariantMap &value);
    QVariantMap creditOverrides() const;
    void setCreditOverrides(const QVariantMap &value);
    QString aiReasoning() const;
    void setAiReasoning(const QString &value);
    QString aiDefaultMode() const;
    void setAiDefaultMode(const QString &value);
    bool iCloudBackup() const;
    void setICloudBackup(bool value);
    int recentlyDeletedDays() const;
    void setRecentlyDeletedDays(int value);
    int autoCleanupMonths() const;
    void setAutoCleanupMonths(int value);
    QString lockScope() const;
    void setLockScope(const QString &value);
    int lockAfterMinutes() const;
    void setLockAfterMinutes(int value);
    bool saveDiagnostics() const;
    void setSaveDiagnostics(bool value);
    QString theme() const;
    void setTheme(const QString &value);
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


private:
    void storedValueChanged(const QString &key);

    QHash<QString, QMetaMethod> m_notifiers;
};
