#pragma once

#include "ai/ChatStore.h"
#include "data/GenesisSession.h"
#include "data/History.h"
#include "data/Homework.h"
#include "data/ScheduleCache.h"
#include "models/Models.h"
#include "school/AssignmentIndex.h"
#include "school/CVRGrading.h"
#include "services/Settings.h"
#include "store/HomeworkStore.h"
#include "store/ScheduleBrowser.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class ContinuousClock;
class GenesisError;
class GradeSandbox;
class NotificationManager;
class Profile;
class SecretStore;

// The one observable object holding what every screen shows: the grade data and
// where it came from, the sync state and its messages, and demo mode. It owns
// the homework list (HomeworkStore) and the schedule browsing (ScheduleBrowser),
// which follow its data source. A write of the data notifies only when something
// changed: one signal per changed part, then dataChanged once with dataRevision
// moved on. Lives on the main thread; created once by AppObjects, which hands in the
// keyring that holds the portal password and the continuous clock auto-sync waits on.
class BrevantStore : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The store is created once by the application")

    Q_PROPERTY(Source source READ source NOTIFY sourceChanged)
    Q_PROPERTY(bool isLive READ isLive NOTIFY isLiveChanged)
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY isSyncingChanged)
    // Optional texts reach QML as null when absent, so "none" stays apart from "".
    Q_PROPERTY(QVariant syncError READ syncErrorVariant WRITE setSyncErrorVariant NOTIFY syncErrorChanged)
    Q_PROPERTY(QVariant lastSyncMessage READ lastSyncMessageVariant NOTIFY lastSyncMessageChanged)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY isDemoChanged)
    Q_PROPERTY(QVariant genesisDown READ genesisDownVariant WRITE setGenesisDownVariant NOTIFY genesisDownChanged)
    Q_PROPERTY(bool needsSignIn READ needsSignIn WRITE setNeedsSignIn NOTIFY needsSignInChanged)
    Q_PROPERTY(QString studentName READ studentName NOTIFY studentNameChanged)
    Q_PROPERTY(int missingCount READ missingCount NOTIFY assignmentsChanged)
    // Moves on with every write that changed the data; equal revisions, equal data.
    Q_PROPERTY(quint64 dataRevision READ dataRevision NOTIFY dataChanged)

public:
    enum class Source { sample, genesis };
    Q_ENUM(Source)

    // What the store calls outside itself. Defaults are the real portal calls and
    // a wait on the store's clock; tests replace the portal calls with fakes.
    struct Services {
        std::function<QCoro::Task<AppData>(QString host, QString username, QString password)> fetchAppData;
        std::function<QCoro::Task<QList<DaySchedule>>(QString host, QString username, QString password,
                                                      QList<QDateTime> dates)>
            fetchSchedule;
        // Waits `seconds` on a clock that keeps counting while the computer sleeps.
        std::function<QCoro::Task<>(qint64 seconds)> sleepContinuous;
        // The limits of the real portal calls' sessions, their request spacing included.
        GenesisLimits portalLimits;
    };

    // None of `profile`, `keyring` and `clock` is owned; all must outlive the store.
    BrevantStore(Profile &profile, SecretStore &keyring, ContinuousClock &clock, Services services = {}, QObject *parent = nullptr);
    ~BrevantStore() override;

    // The student's profile: every "now" of the store and the screens is read from its clock.
    Profile &profile() const { return m_profile; }
    // The current instant on the profile's clock.
    QDateTime now() const;

    // The keyring and clock the store was handed: the sign-in paths save the
    // account in the same keyring the syncs read it from.
    SecretStore &keyring() const { return m_keyring; }
    ContinuousClock &clock() const { return m_clock; }

    void setNotificationManager(NotificationManager *manager);
    // The settings auto-sync and grade alerts follow (not owned). Without
    // them auto-sync never runs and no grade alert is raised.
    void setSettings(Settings *settings);

    const AppData &data() const { return m_data; }
    Source source() const { return m_source; }
    // The portal's own data is on screen: the portal is the source, no demo runs, and a sync
    // has brought live data. Until the first one does (a sign-in's or a restore's first
    // sync, or one that failed) the made-up student still shows, and is labelled as such.
    bool isLive() const { return isGenesisSource() && m_hasLiveData; }
    // The portal is the chosen source and no demo runs; its data may still be on the way.
    bool isGenesisSource() const { return m_source == Source::genesis && !m_isDemo; }
    bool isSyncing() const { return m_isSyncing; }
    const std::optional<QString> &syncError() const { return m_syncError; }
    const std::optional<QString> &lastSyncMessage() const { return m_lastSyncMessage; }
    // The last sync as the sidebar and the settings name it now: the one the message
    // speaks of while there is a message, else the data's (AppData::lastSyncText).
    QString lastSyncText() const;
    bool isDemo() const { return m_isDemo; }
    const std::optional<QString> &genesisDown() const { return m_genesisDown; }
    bool needsSignIn() const { return m_needsSignIn; }
    quint64 dataRevision() const { return m_dataRevision; }
    HomeworkStore &homeworkStore() { return *m_homework; }
    const HomeworkStore &homeworkStore() const { return *m_homework; }
    // The saved chats of the profile's signed-in account.
    const ChatStore &chats() const { return m_chats; }
    // The profile's schedule cache, which the browsing and Today fall back on.
    const ScheduleCache &scheduleCache() const { return m_scheduleCache; }
    ScheduleBrowser &scheduleBrowser() { return *m_schedule; }
    const ScheduleBrowser &scheduleBrowser() const { return *m_schedule; }
    const QList<Snapshot> &demoSnapshots() const { return m_demoSnapshots; }
    bool didAttemptSessionRestore() const { return m_didAttemptSessionRestore; }
    bool hasLiveData() const { return m_hasLiveData; }
    bool isAutoSyncRunning() const { return m_autoSyncRunning; }
    // Moves on with every sign-out and every other account saved: a sync or a fetch
    // started under another value is for an account no longer signed in.
    quint64 accountGeneration() const { return m_accountGeneration; }
    QString studentName() const { return m_data.studentName; }
    int missingCount() const { return m_data.missingCount(); }

    // Writers from outside the store: the alert's OK, the banner's hide button,
    // and the welcome flow's completion.
    void setSyncError(const std::optional<QString> &text);
    void setGenesisDown(const std::optional<QString> &text);
    void setNeedsSignIn(bool value);
    void setDidAttemptSessionRestore(bool value);

    // Sync Now: nothing in the demo; live data syncs; the sample data switches to
    // the saved account first, and does nothing when none is saved.
    QCoro::Task<> sync();
    // One sync with the saved account. Failures end up in syncError or genesisDown.
    // Returns whether this call's own sync succeeded; a call that finds a sync
    // already running returns false at once and changes nothing.
    QCoro::Task<bool> syncGenesis();
    // For the sign-in paths: waits for a running sync to end, then runs its own,
    // so a sign-in never reports success for a sync that did not happen.
    QCoro::Task<bool> syncAfterRunning();
    // The text of the "Sync failed" alert for a portal error.
    static QString describe(const GenesisError &error);

    void useGenesis();
    QCoro::Task<> restoreSavedSession();
    void startAutoSync();

    void startDemo();
    void exitDemo();
    // Changes the signed-in account's notes put aside while the demo runs (they
    // come back when it ends); false, and nothing changes, when none are.
    bool changeHomeworkBeforeDemo(const std::function<void(QList<HomeworkEntry> &)> &change);
    void useSampleData();
    // Saves the account in the profile's settings and the store's keyring
    // (Credentials::saveAccount); for another account than the saved one, the
    // profile's grade history goes first, the old account's browsed days and notes
    // give way to the new one's (anotherAccountSaved follows), and a sync still
    // running for the old account drops its result. Throws CredentialError.
    void saveAccount(const QString &name, const QString &password);
    void signOut();
    bool updateStudentName(const QString &name);
    void recomputeGPA();
    // The student's per-course overrides, read afresh from the profile's settings.
    CVRGrading::Overrides courseOverrides() const;
    // The course's assignments of the current marking period (reference now), as its
    // average, requirements, impacts and sandbox take them.
    QList<Assignment> items(const Course &course) const;
    std::unique_ptr<GradeSandbox> sandbox(const Course &course) const;

    // Fire-and-forget entry points for QML and menus.
    Q_INVOKABLE void syncNow();

    // Compares the local day on the profile's clock with the one of the last
    // check (or of the store's start) and emits dayTurned() when it is another.
    // The main window calls it once a minute.
    void checkDay();

Q_SIGNALS:
    // After every part signal of one write; dataRevision has moved on.
    void dataChanged();
    // One per part of the data, each only when that part changed.
    void studentNameChanged();
    // School year, marking period and its range.
    void termChanged();
    // Overall average and both GPAs.
    void averagesChanged();
    void lastSyncChanged();
    void coursesChanged();
    void assignmentsChanged();
    void changesChanged();
    void trendChanged();
    void scheduleChanged();
    void sourceChanged();
    void isLiveChanged();
    void isSyncingChanged();
    void syncErrorChanged();
    void lastSyncMessageChanged();
    // The local day moved on (checkDay()): texts that name a day relative to
    // today ("Today, 3:05 PM") read differently now.
    void dayTurned();
    void isDemoChanged();
    void genesisDownChanged();
    void needsSignInChanged();
    void demoSnapshotsChanged();
    void syncFinished(bool succeeded);
    // Another account was saved without a sign-out (the Account pane): what a view
    // read for the old one is the old account's.
    void anotherAccountSaved();
    // The saved chats changed through chats(), whichever page or window changed
    // them: a save once its write is done, any other change as it returns.
    void chatsChanged();

private:
    void setData(const AppData &data);
    void setSource(Source source);
    void setIsSyncing(bool value);
    // `at` is the moment of the sync the text names.
    void setLastSyncMessage(const std::optional<QString> &text, const QDateTime &at = {});
    void setIsDemo(bool value);
    void setHasLiveData(bool value);
    void setDemoSnapshots(const QList<Snapshot> &snapshots);
    // `data` with both GPAs worked out under the overrides saved now.
    AppData withCurrentGPA(AppData data) const;
    QCoro::Task<> autoSyncLoop(quint64 generation);

    QVariant syncErrorVariant() const;
    void setSyncErrorVariant(const QVariant &value);
    QVariant lastSyncMessageVariant() const;
    QVariant genesisDownVariant() const;
    void setGenesisDownVariant(const QVariant &value);

    Profile &m_profile;
    ChatStore m_chats;
    ScheduleCache m_scheduleCache;
    SecretStore &m_keyring;
    ContinuousClock &m_clock;
    Services m_services;
    QPointer<NotificationManager> m_notifications;
    QPointer<Settings> m_settings;

    AppData m_data;
    // The assignments of m_data prepared for items(); built on first use after they change.
    mutable std::optional<AssignmentIndex> m_assignmentIndex;
    Source m_source = Source::sample;
    bool m_isSyncing = false;
    std::optional<QString> m_syncError;
    std::optional<QString> m_lastSyncMessage;
    QDateTime m_lastSyncMessageAt;
    // The local day of the last checkDay().
    QDate m_day;
    bool m_didAttemptSessionRestore = false;
    bool m_autoSyncRunning = false;
    quint64 m_autoSyncGeneration = 0;
    bool m_isDemo = false;
    QList<Snapshot> m_demoSnapshots;
    std::optional<AppData> m_liveDataBeforeDemo;
    std::optional<QList<HomeworkEntry>> m_homeworkBeforeDemo;
    std::optional<QString> m_genesisDown;
    bool m_needsSignIn = false;
    bool m_hasLiveData = false;
    quint64 m_dataRevision = 0;
    std::unique_ptr<HomeworkStore> m_homework;
    std::unique_ptr<ScheduleBrowser> m_schedule;
    // Bumped by signOut() and by saveAccount() for another account: a sync whose
    // result arrives afterwards is the old account's and is dropped.
    quint64 m_accountGeneration = 0;
};
