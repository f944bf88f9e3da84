#include "store/BrevantStore.h"

#include "AppLogging.h"
#include "clock/ContinuousClock.h"
#include "data/Credentials.h"
#include "data/GenesisClient.h"
#include "data/GenesisError.h"
#include "data/SampleData.h"
#include "data/ScheduleCache.h"
#include "notifications/GradeAlerts.h"
#include "sandbox/GradeSandbox.h"
#include "school/CVRGrading.h"
#include "school/GradeMath.h"
#include "services/NotificationManager.h"
#include "settings/CourseOverrides.h"
#include "settings/Profile.h"
#include "util/DayText.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>
#include <QScopeGuard>

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <tuple>

namespace {

// The portal client makes every assignment anew, with a new identity, on each
// sync. One that comes again (the same course, title, category and due text)
// takes back the identity it had, so what a page holds by it (an open row, the
// assignment picked to plan for) stays with it; a new score leaves it the same
// assignment. Twins take the old identities in their order.
AppData withKnownIdentities(AppData data, const QList<Assignment> &before)
{
    using Key = std::tuple<QString, QString, QString, std::optional<QString>>;
    const auto keyOf = [](const Assignment &a) { return Key{a.course, a.title, a.category, a.due}; };
    std::map<Key, QList<QUuid>> known;
    for (const Assignment &assignment : before)
        known[keyOf(assignment)].append(assignment.id);
    for (Assignment &assignment : data.assignments) {
        const auto found = known.find(keyOf(assignment));
        if (found != known.end() && !found->second.isEmpty())
            assignment.id = found->second.takeFirst();
    }
    return data;
}

template<typename T>
QVariant optionalToVariant(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

std::optional<QString> variantToOptionalText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

// The auto-sync wait for the interval setting: at least five minutes.
qint64 autoSyncIntervalSeconds(int setting)
{
    const qint64 minutes = std::max<qint64>(5, setting);
    // Saturate rather than overflow for absurd stored values.
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / 60;
    return minutes > limit ? std::numeric_limits<qint64>::max() : minutes * 60;
}

BrevantStore::Services defaultServices(const BrevantStore *store, ContinuousClock &clock, const GenesisLimits &limits)
{
    BrevantStore::Services services;
    services.fetchAppData = [store, limits](QString host, QString username, QString password) {
        // What the portal sends after a sign-out or another account saved is dropped
        // by the store; the pipeline must not record it in the grade history or the
        // schedule cache (by then the new account's) either.
        const QPointer<const BrevantStore> owner(store);
        const quint64 generation = store->accountGeneration();
        auto stillWanted = [owner, generation] { return owner && owner->accountGeneration() == generation; };
        return Genesis::fetchAppData(store->profile(), std::move(host), std::move(username), std::move(password),
                                     stillWanted, limits);
    };
    services.fetchSchedule = [limits](QString host, QString username, QString password, QList<QDateTime> dates) {
        return Genesis::fetchSchedule(std::move(host), std::move(username), std::move(password), std::move(dates),
                                      limits);
    };
    services.sleepContinuous = [&clock](qint64 seconds) -> QCoro::Task<> {
        // A clock that counts suspend: a computer that slept through the interval syncs on waking.
        constexpr qint64 maxSeconds = std::numeric_limits<qint64>::max() / 1000;
        co_await clock.sleepFor(std::chrono::milliseconds(std::min(seconds, maxSeconds) * 1000));
    };
    return services;
}

} // namespace

BrevantStore::BrevantStore(Profile &profile, SecretStore &keyring, ContinuousClock &clock, Services services,
                           QObject *parent)
    : QObject(parent)
    , m_profile(profile)
    , m_chats(profile, std::nullopt, {.context = this, .changed = [this] { Q_EMIT chatsChanged(); }})
    , m_scheduleCache(profile)
    , m_keyring(keyring)
    , m_clock(clock)
    , m_services(std::move(services))
    , m_data(SampleData::make(profile.now(), CourseOverrides::all(profile.settings())))
    , m_homework(std::make_unique<HomeworkStore>(profile, [this] { return m_isDemo; }))
{
    const Services defaults = defaultServices(this, m_clock, m_services.portalLimits);
    if (!m_services.fetchAppData)
        m_services.fetchAppData = defaults.fetchAppData;
    if (!m_services.fetchSchedule)
        m_services.fetchSchedule = defaults.fetchSchedule;
    if (!m_services.sleepContinuous)
        m_services.sleepContinuous = defaults.sleepContinuous;
    m_schedule = std::make_unique<ScheduleBrowser>(*this, m_services.fetchSchedule);
    m_day = now().toLocalTime().date();
}

BrevantStore::~BrevantStore() = default;

QDateTime BrevantStore::now() const
{
    return m_profile.now();
}

void BrevantStore::setNotificationManager(NotificationManager *manager)
{
    m_notifications = manager;
}

void BrevantStore::setSettings(Settings *settings)
{
    m_settings = settings;
}

// --- field writers: a write of the value already held notifies nobody, except
// for the demo snapshots, which notify on every write.

void BrevantStore::setData(const AppData &data)
{
    const AppData old = std::exchange(m_data, data);
    if (old.assignments != data.assignments)
        m_assignmentIndex.reset();
    // Every part is in place before anyone hears of any of them.
    QList<void (BrevantStore::*)()> changed;
    if (old.studentName != data.studentName)
        changed << &BrevantStore::studentNameChanged;
    if (old.schoolYear != data.schoolYear || old.markingPeriod != data.markingPeriod
        || old.currentPeriod != data.currentPeriod)
        changed << &BrevantStore::termChanged;
    if (old.overallAverage != data.overallAverage || old.estimatedGPA != data.estimatedGPA
        || old.weightedGPA != data.weightedGPA)
        changed << &BrevantStore::averagesChanged;
    // The text names the sync to the minute, and so do the moments compared: a sync at
    // the same time of day on a later day is a new one, a second one within a minute is not.
    const auto minute = [](const QDateTime &at) { return at.isValid() ? at.toSecsSinceEpoch() / 60 : -1; };
    if (old.lastSync != data.lastSync || minute(old.lastSyncAt) != minute(data.lastSyncAt))
        changed << &BrevantStore::lastSyncChanged;
    if (old.courses != data.courses)
        changed << &BrevantStore::coursesChanged;
    if (old.assignments != data.assignments)
        changed << &BrevantStore::assignmentsChanged;
    // The feed and whether its latest sync could be kept in the history are read together.
    if (old.changes != data.changes || old.historyUnsaved != data.historyUnsaved)
        changed << &BrevantStore::changesChanged;
    if (old.trend != data.trend)
        changed << &BrevantStore::trendChanged;
    if (old.schedule != data.schedule)
        changed << &BrevantStore::scheduleChanged;
    if (changed.isEmpty())
        return;
    ++m_dataRevision;
    for (auto signal : changed)
        Q_EMIT(this->*signal)();
    Q_EMIT dataChanged();
}

void BrevantStore::setSource(Source source)
{
    if (m_source == source)
        return;
    const bool wasLive = isLive();
    m_source = source;
    Q_EMIT sourceChanged();
    if (wasLive != isLive())
        Q_EMIT isLiveChanged();
}

void BrevantStore::setIsSyncing(bool value)
{
    if (m_isSyncing == value)
        return;
    m_isSyncing = value;
    Q_EMIT isSyncingChanged();
}

void BrevantStore::setSyncError(const std::optional<QString> &text)
{
    if (m_syncError == text)
        return;
    m_syncError = text;
    Q_EMIT syncErrorChanged();
}

void BrevantStore::setLastSyncMessage(const std::optional<QString> &text, const QDateTime &at)
{
    if (m_lastSyncMessage == text && m_lastSyncMessageAt == at)
        return;
    m_lastSyncMessage = text;
    m_lastSyncMessageAt = at;
    Q_EMIT lastSyncMessageChanged();
}

QString BrevantStore::lastSyncText() const
{
    if (!m_lastSyncMessage)
        return m_data.lastSyncText(now());
    return m_lastSyncMessageAt.isValid() ? DayText::relativeMoment(m_lastSyncMessageAt, now()) : *m_lastSyncMessage;
}

void BrevantStore::checkDay()
{
    const QDate day = now().toLocalTime().date();
    if (day == m_day)
        return;
    m_day = day;
    Q_EMIT dayTurned();
}

void BrevantStore::setIsDemo(bool value)
{
    if (m_isDemo == value)
        return;
    const bool wasLive = isLive();
    m_isDemo = value;
    Q_EMIT isDemoChanged();
    if (wasLive != isLive())
        Q_EMIT isLiveChanged();
}

void BrevantStore::setHasLiveData(bool value)
{
    if (m_hasLiveData == value)
        return;
    const bool wasLive = isLive();
    m_hasLiveData = value;
    if (wasLive != isLive())
        Q_EMIT isLiveChanged();
}

void BrevantStore::setDemoSnapshots(const QList<Snapshot> &snapshots)
{
    m_demoSnapshots = snapshots;
    Q_EMIT demoSnapshotsChanged();
}

void BrevantStore::setGenesisDown(const std::optional<QString> &text)
{
    if (m_genesisDown == text)
        return;
    m_genesisDown = text;
    Q_EMIT genesisDownChanged();
}

void BrevantStore::setNeedsSignIn(bool value)
{
    if (m_needsSignIn == value)
        return;
    m_needsSignIn = value;
    Q_EMIT needsSignInChanged();
}

void BrevantStore::setDidAttemptSessionRestore(bool value)
{
    m_didAttemptSessionRestore = value;
}

QVariant BrevantStore::syncErrorVariant() const { return optionalToVariant(m_syncError); }
void BrevantStore::setSyncErrorVariant(const QVariant &value) { setSyncError(variantToOptionalText(value)); }
QVariant BrevantStore::lastSyncMessageVariant() const { return optionalToVariant(m_lastSyncMessage); }
QVariant BrevantStore::genesisDownVariant() const { return optionalToVariant(m_genesisDown); }
void BrevantStore::setGenesisDownVariant(const QVariant &value) { setGenesisDown(variantToOptionalText(value)); }

// --- sync

void BrevantStore::useGenesis()
{
    setSource(Source::genesis);
}

QCoro::Task<> BrevantStore::sync()
{
    if (m_isDemo)
        co_return;
    if (isGenesisSource()) {
        co_await syncGenesis();
        co_return;
    }
    if (Credentials::username(m_profile.settings()).isEmpty())
        co_return;
    useGenesis();
    co_await syncGenesis();
}

QCoro::Task<bool> BrevantStore::syncAfterRunning()
{
    // A sign-in must not report success for a sync it did not run: wait for the
    // running one to end, then run our own with the newly saved account.
    while (m_isSyncing)
        co_await qCoro(this, &BrevantStore::syncFinished);
    co_return co_await syncGenesis();
}

QCoro::Task<bool> BrevantStore::syncGenesis()
{
    if (m_isSyncing)
        co_return false;

    const QString username = Credentials::username(m_profile.settings());
    if (username.isEmpty()) {
        setSyncError(QString::fromUtf8("No Genesis account is connected yet. Add one in Settings."));
        co_return false;
    }
    std::optional<QString> password;
    try {
        password = Credentials::loadPassword(m_keyring, username);
    } catch (const Credentials::CredentialError &error) {
        setSyncError(error.message());
        co_return false;
    }
    if (!password || password->isEmpty()) {
        setSyncError(QString::fromUtf8("No password is stored for that account. Re-enter it in Settings to reconnect."));
        co_return false;
    }

    setIsSyncing(true);
    setSyncError(std::nullopt);
    const quint64 accountGeneration = m_accountGeneration;

    // The last results before this sync records its own: read on the history's worker in
    // turn, while the portal's pages come in, so a large history neither holds the window
    // nor delays the first request.
    QFuture<std::optional<Snapshot>> storedBefore = History::latestInTurn(m_profile.dataFolder());

    bool succeeded = false;
    std::optional<AppData> fetched;
    std::optional<QString> failure;
    std::optional<QString> portalDown;
    try {
        fetched = co_await m_services.fetchAppData(Credentials::host(m_profile.settings()), username, *password);
    } catch (const GenesisError &error) {
        if (error.kind() == GenesisError::Kind::network && !error.isRefusal() && m_hasLiveData)
            portalDown = error.message();
        else
            failure = describe(error);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8("Unexpected problem during sync: ") + QString::fromUtf8(error.what());
    }

    // Read long before the pages are in, as a rule; the state is looked at only after it.
    std::optional<Snapshot> before;
    if (fetched)
        before = co_await storedBefore;

    if (accountGeneration != m_accountGeneration && (failure || portalDown)) {
        // The student signed out or saved another account meanwhile: the failure
        // belongs to the old account, like data that would have arrived, and is dropped.
        qCInfo(lcStore) << "sync failure dropped: the account changed meanwhile";
    } else if (portalDown) {
        setGenesisDown(portalDown);
    } else if (failure) {
        setSyncError(failure);
    }

    if (fetched && !m_isDemo && accountGeneration == m_accountGeneration) {
        const AppData result = withKnownIdentities(*std::move(fetched), m_data.assignments);
        // Live before the data lands, so that whoever hears of the new data finds it
        // labelled live, and nobody ever finds the made-up student labelled so.
        setHasLiveData(true);
        m_schedule->syncStored(result.schedule);
        setData(result);
        setSource(Source::genesis);
        setLastSyncMessage(result.lastSync, result.lastSyncAt);
        setGenesisDown(std::nullopt);
        // Notes whose last save failed are newer than the file, and the next change saves
        // them: read over them, they would be gone for good.
        if (!m_homework->unsaved())
            m_homework->reload();
        succeeded = true;

        std::optional<QHash<QString, QString>> previous;
        if (before) {
            const auto &results = before->assignmentResults;
            previous.emplace();
            for (auto it = results.cbegin(); it != results.cend(); ++it)
                previous->insert(it.key(), it.value());
        }
        const QList<GradeAlert> alerts =
            m_settings ? GradeAlerts::detect(previous, result.assignments, m_settings->notifyNewGrades(),
                                             m_settings->notifyMissing(), m_settings->mutedCourseSet())
                       : QList<GradeAlert>();
        if (m_notifications)
            co_await m_notifications->deliver(alerts);
        if (!m_isDemo && m_notifications && accountGeneration == m_accountGeneration)
            co_await m_notifications->rescheduleBlocks(m_schedule->knownScheduleDays());
        const QDateTime now = m_profile.now();
        const auto recap = GradeMath::weeklyRecap(result.courses, result.assignments, History::loadSnapshots(m_profile.dataFolder()), now,
                                                  courseOverrides());
        if (m_notifications && accountGeneration == m_accountGeneration)
            co_await m_notifications->deliverWeeklyRecapIfDue(recap, now);
    } else if (fetched) {
        // The demo started, or the student signed out or saved another account, while
        // the portal answered: what was fetched is dropped and nothing is announced.
        qCInfo(lcStore) << "sync result dropped: the demo started or the account changed meanwhile";
    }

    setIsSyncing(false);
    Q_EMIT syncFinished(succeeded);
    co_return succeeded;
}

QString BrevantStore::describe(const GenesisError &error)
{
    switch (error.kind()) {
    case GenesisError::Kind::auth:
        return error.message() + QString::fromUtf8("\nCheck the saved username and password in Settings.");
    case GenesisError::Kind::network:
        if (error.isRefusal())
            return error.message();
        return QString::fromUtf8("Genesis isn't answering right now. It may be down for maintenance (this often "
                              "happens late at night), or this computer may be offline. ")
            + QString::fromUtf8("Try again in a little while.\n\n") + error.message();
    case GenesisError::Kind::parse:
        return QString::fromUtf8("Signed in, but the gradebook page did not look the way Brevant ")
            + QString::fromUtf8("expects.\n\n") + error.message();
    }
    return error.message();
}

void BrevantStore::syncNow()
{
    [](BrevantStore *self) -> QCoro::Task<> { co_await self->sync(); }(this);
}

// --- session restore and auto-sync

QCoro::Task<> BrevantStore::restoreSavedSession()
{
    if (m_didAttemptSessionRestore)
        co_return;
    if (m_isDemo)
        co_return;
    m_didAttemptSessionRestore = true;
    if (Credentials::hasSavedCredentials(m_profile.settings(), m_keyring)) {
        useGenesis();
        co_await syncGenesis();
    }
}

void BrevantStore::startAutoSync()
{
    if (m_autoSyncRunning)
        return;
    m_autoSyncRunning = true;
    autoSyncLoop(++m_autoSyncGeneration);
}

QCoro::Task<> BrevantStore::autoSyncLoop(quint64 generation)
{
    QPointer<BrevantStore> self(this);
    auto sleep = m_services.sleepContinuous;
    for (;;) {
        if (!self->m_settings)
            co_return;
        co_await sleep(autoSyncIntervalSeconds(self->m_settings->autoSyncMinutes()));
        // Ended by sign-out (a new generation) or by the store going away.
        if (!self || self->m_autoSyncGeneration != generation || !self->m_autoSyncRunning || !self->m_settings)
            co_return;
        if (!self->m_settings->autoSyncEnabled() || self->m_isSyncing)
            continue;
        if (self->m_isDemo)
            continue;
        if (self->isGenesisSource()) {
            co_await self->syncGenesis();
        } else if (!Credentials::username(self->m_profile.settings()).isEmpty()) {
            self->useGenesis();
            co_await self->syncGenesis();
        }
    }
}

// --- demo mode, data sources and sign-out

void BrevantStore::startDemo()
{
    // The account's homework is its own whether or not its grades have come
    // yet; the grades on screen are put aside only when they are live ones.
    if (isGenesisSource())
        m_homeworkBeforeDemo = m_homework->entries();
    if (isLive())
        m_liveDataBeforeDemo = m_data;
    const QDateTime now = m_profile.now();
    const AppData demo = SampleData::make(now, courseOverrides());
    setData(demo);
    setDemoSnapshots(SampleData::snapshots(demo, now));
    m_homework->setEntries(SampleData::homework(demo, now));
    setIsDemo(true);
    setSyncError(std::nullopt);
    setGenesisDown(std::nullopt);
    setLastSyncMessage(std::nullopt);
}

void BrevantStore::exitDemo()
{
    // Without an account to go back to, the sign-in is asked for while the demo
    // still shows: the welcome flow that replaces the demo then opens on its
    // sign-in step, since it reads the request when it is created.
    if (!m_liveDataBeforeDemo && !m_homeworkBeforeDemo) {
        m_didAttemptSessionRestore = false;
        setNeedsSignIn(true);
    }
    setIsDemo(false);
    setDemoSnapshots({});
    if (m_liveDataBeforeDemo) {
        // The overrides may have changed while the demo ran (a reset of every setting
        // recomputes the figures on screen, the demo's): the live GPAs count the ones saved now.
        setData(withCurrentGPA(*m_liveDataBeforeDemo));
        m_homework->setEntries(m_homeworkBeforeDemo ? *m_homeworkBeforeDemo : m_homework->files().load());
        setSource(Source::genesis);
        m_liveDataBeforeDemo.reset();
        m_homeworkBeforeDemo.reset();
    } else if (m_homeworkBeforeDemo) {
        // A demo started while the account's first sync was still to come, or
        // another account saved during the demo: its notes come back, its grades
        // come with the next sync.
        setData(SampleData::make(now(), courseOverrides()));
        m_homework->setEntries(*m_homeworkBeforeDemo);
        m_homeworkBeforeDemo.reset();
    } else {
        setData(SampleData::make(now(), courseOverrides()));
        m_homework->setEntries({});
        setSource(Source::sample);
    }
}

bool BrevantStore::changeHomeworkBeforeDemo(const std::function<void(QList<HomeworkEntry> &)> &change)
{
    // Only a list put aside by this demo's start (an account's notes) comes back.
    if (!m_isDemo || !m_homeworkBeforeDemo)
        return false;
    change(*m_homeworkBeforeDemo);
    return true;
}

void BrevantStore::useSampleData()
{
    setSource(Source::sample);
    setData(SampleData::make(now(), courseOverrides()));
    setSyncError(std::nullopt);
    setLastSyncMessage(std::nullopt);
}

void BrevantStore::saveAccount(const QString &name, const QString &password)
{
    if (Credentials::isSavedAccount(m_profile.settings(), name)) {
        Credentials::saveAccount(m_profile.settings(), m_keyring, name, password);
        return;
    }
    History::clear(m_profile.dataFolder());
    // The Account pane saves another account without a sign-out. The new name stays
    // saved even when the keyring then refuses the password, so the old account's
    // browsed days and notes give way either way: its days must not show as the new
    // account's classes, and an edit of its notes would be saved under the new one.
    // While the demo runs its notes stay on screen, and the notes it put aside to
    // bring back when it ends become the new account's. The old account's grades go,
    // whether on screen or put aside by the demo: the new account shows as not synced
    // yet, the made-up student unlabelled, until its own first sync, even when that
    // sync fails (a mistyped password).
    const auto followTheNewAccount = qScopeGuard([this] {
        // A sync still running for the old account drops its result.
        ++m_accountGeneration;
        m_schedule->forgetAccount();
        // The old account's classes must not remind anyone, nor its grades be announced
        // still; the new account's first sync plans its own.
        if (m_notifications)
            m_notifications->forgetAccount();
        const bool gradesShown = isLive();
        setHasLiveData(false);
        // The portal-down banner speaks of the old account's last synced grades.
        setGenesisDown(std::nullopt);
        if (!m_isDemo) {
            m_homework->reload();
            if (gradesShown)
                useSampleData();
        } else {
            if (m_homeworkBeforeDemo)
                m_homeworkBeforeDemo = m_homework->files().load();
            m_liveDataBeforeDemo.reset();
        }
        Q_EMIT anotherAccountSaved();
    });
    Credentials::saveAccount(m_profile.settings(), m_keyring, name, password);
}

void BrevantStore::signOut()
{
    if (m_autoSyncRunning) {
        m_autoSyncRunning = false;
        ++m_autoSyncGeneration;
    }
    // A sync still running drops its result when it sees the new generation.
    ++m_accountGeneration;
    useSampleData();
    setIsDemo(false);
    setHasLiveData(false);
    // Nor do any synced grades stay for the portal-down banner to speak of.
    setGenesisDown(std::nullopt);
    m_homework->setEntries({});
    m_liveDataBeforeDemo.reset();
    // The account's notes a demo put aside are no one's now: a later demo must not bring them back.
    m_homeworkBeforeDemo.reset();
    setNeedsSignIn(true);
    // One account's browsed classes must never show for the next one, nor remind anyone
    // of a block; nor may a sync's alerts still waiting announce its grades.
    m_schedule->forgetAccount();
    if (m_notifications)
        m_notifications->forgetAccount();
}

bool BrevantStore::updateStudentName(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed == m_data.studentName)
        return false;
    AppData changed = m_data;
    changed.studentName = trimmed;
    setData(changed);
    return true;
}

CVRGrading::Overrides BrevantStore::courseOverrides() const
{
    return CourseOverrides::all(m_profile.settings());
}

AppData BrevantStore::withCurrentGPA(AppData data) const
{
    const CVRGrading::Overrides overrides = courseOverrides();
    data.estimatedGPA = CVRGrading::gpa(data.courses, overrides);
    data.weightedGPA = CVRGrading::weightedGPA(data.courses, overrides);
    return data;
}

void BrevantStore::recomputeGPA()
{
    // Both figures change in one write, so nobody sees one updated and the other not.
    setData(withCurrentGPA(m_data));
}

QList<Assignment> BrevantStore::items(const Course &course) const
{
    if (!m_assignmentIndex)
        m_assignmentIndex.emplace(m_data.assignments);
    return GradeMath::items(course, *m_assignmentIndex, m_data.currentPeriod, now());
}

std::unique_ptr<GradeSandbox> BrevantStore::sandbox(const Course &course) const
{
    return std::make_unique<GradeSandbox>(course, items(course), true);
}
