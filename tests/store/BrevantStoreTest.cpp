/*
 * Runs a real store against fakes for the portal, the day fetch, the sleep between syncs, the
 * password store and the notification center, so that no test needs a network or real waiting. A
 * sync takes its answer from a queue of outcomes, and a gate can hold that answer back while the
 * test signs out, starts the demo or saves another account. The tests then check what the store
 * shows, which signals it sent and what it left on disk. State sits in one fixture whose set-up
 * also runs again inside looping tests, so whatever a round changes has to be reset there.
 */
#include "store/BrevantStore.h"

#include "data/Credentials.h"
#include "data/GenesisError.h"
#include "data/History.h"
#include "data/ScheduleCache.h"
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "fakes/RecordingNotificationCenter.h"
#include "school/CVRGrading.h"
#include "services/NotificationManager.h"
#include "settings/AppSettings.h"
#include "settings/CourseOverrides.h"
#include "settings/Storage.h"
#include "support/TestEnvironment.h"
#include "support/GradeBuilders.h"
#include "support/QtPrinting.h"
#include "support/TestProfile.h"
#include "util/DayText.h"
#include "util/FileIO.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>

namespace {

// Holds a portal fetch open until the test releases it, so the test can act
// while the store waits for the portal.
class Gate : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    // Wakes only a coroutine that is already waiting on it. A release sent before the fetch
    // reaches its wait is lost, and the fetch would then hang.
    void released();
};

// The portal's default answer: one course at 91 and one lab graded 18 of 20. The name differs from
// the sample student's, so a test can tell by it whether portal data or sample data is on screen.
AppData portalData(const QString &name = QStringLiteral("Jordan Lee"))
{
    AppData data;
    data.studentName = name;
    data.lastSync = QStringLiteral("Today at 3:00 PM");
    data.courses = {TestData::course(QStringLiteral("Chemistry")).average(91)};
    data.assignments = {TestData::assignment(QStringLiteral("Lab 4")).course(QStringLiteral("Chemistry")).graded(18, 20)};
    return data;
}

// Stands in for the portal client. An outcome serves one fetch and is then used up; with none
// queued, a fetch succeeds with portalData(), so a test queues only the answers that differ.
struct FakePortal {
    // What the next fetches do, in order: return data or throw.
    std::deque<std::function<AppData()>> outcomes;
    // Counts fetches that were started, so one that is still held at the gate or that later throws
    // is included.
    int fetches = 0;
    Gate *gate = nullptr; // when set, each fetch waits for gate->released()

    // The arguments are ignored: what comes back depends on the queue alone, not on the host or
    // the account that asks.
    QCoro::Task<AppData> fetch(QString, QString, QString)
    {
        ++fetches;
        // The wait comes before the outcome is picked, so a test may still queue an outcome while
        // the fetch is held.
        if (gate)
            co_await qCoro(gate, &Gate::released);
        // Copies the function out of the queue, because pop_front destroys the queued one before
        // it is called below.
        auto outcome = outcomes.empty() ? [] { return portalData(); } : outcomes.front();
        if (!outcomes.empty())
            outcomes.pop_front();
        // An outcome that throws does so inside the coroutine, so the error reaches the store at
        // its co_await, as a failure of the fetch.
        co_return outcome();
    }
};

class StoreTest : public ::testing::Test
{
protected:
    // Called by the framework before each test, and again by tests that go through several cases.
    // It therefore has to undo what the last round left in the settings, on disk and in the fakes,
    // as well as build a new store.
    void SetUp() override
    {
        keyring = std::make_unique<MemorySecretStore>();
        // The profile outlives a repeated set-up, so its saved account and settings have to be
        // removed by hand.
        AppSettings::removeAllBrevantKeys(profile.profile().settings());
        // Also drops the pointer to a gate that was local to the last round and no longer exists.
        portal = FakePortal{};
        scheduleFetches = 0;
        scheduleFailure.reset();
        scheduleGate = nullptr;
        waits.clear();
        center.posted.clear();
        // Removes the files of earlier rounds before the new store is built, so that no old notes,
        // cached days or history can be read back.
        QDir(Storage::appSupport()).removeRecursively();
        // A fixed Wednesday afternoon. The day names, the sample student's school days and the
        // last-sync texts that tests expect are reckoned from it.
        profile.clock().set(TestEnvironment::local(2026, 10, 14, 15, 0));
        BrevantStore::Services services;
        services.fetchAppData = [this](QString h, QString u, QString p) { return portal.fetch(h, u, p); };
        // Answers with one day per requested date, lettered B and without classes. Tests give
        // cached and synced days other letters, so the letter shows where a day came from.
        services.fetchSchedule = [this](QString, QString, QString, QList<QDateTime> dates) -> QCoro::Task<QList<DaySchedule>> {
            ++scheduleFetches;
            if (scheduleGate)
                co_await qCoro(scheduleGate, &Gate::released);
            // Looked at after the gate, so a failure can still be set or taken back while the
            // fetch is held.
            if (scheduleFailure)
                throw GenesisError::network(*scheduleFailure);
            QList<DaySchedule> days;
            for (const QDateTime &d : dates)
                days.append(DaySchedule(d, QStringLiteral("B"), {}));
            co_return days;
        };
        // Notes how long the store wants to sleep, then waits for a release instead of the time.
        // One release ends the current wait, so a test steps the auto-sync loop by hand.
        services.sleepContinuous = [this](qint64 seconds) -> QCoro::Task<> {
            waits.append(seconds);
            co_await qCoro(&sleepGate, &Gate::released);
        };
        // The store is replaced before the manager: assigning here destroys the old store while
        // the manager it was given still exists.
        store = std::make_unique<BrevantStore>(profile.profile(), *keyring, clock, services);
        manager = std::make_unique<NotificationManager>(appSettings, &center, profile.profile().nowSource());
        store->setNotificationManager(manager.get());
        store->setSettings(&appSettings);
    }

    void TearDown() override {}

    // Writes the account straight to the settings and the keyring. This goes round
    // store->saveAccount, so the store takes none of the steps that belong to a change of account;
    // tests of such a change call the store's method instead.
    void saveAccount(const QString &password = QStringLiteral("secret"))
    {
        Credentials::saveAccount(profile.profile().settings(), *keyring,
                                 QStringLiteral("student@example.org"), password);
    }

    // Starts a sync and runs the event loop until it ends. The result is true when the sync's data
    // was taken, and false when it could not start, failed or was dropped.
    bool syncOnce() { return QCoro::waitFor(store->syncGenesis()); }

    // Lets queued work run where there is no task to wait for. One handled event may queue
    // another, hence several passes; it does not wait for time to pass, so it suits only work that
    // is already due.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    FakePortal portal;
    int scheduleFetches = 0;
    // Stays in force until it is reset, unlike the portal's outcomes, which are used up one by
    // one.
    std::optional<QString> scheduleFailure;
    Gate *scheduleGate = nullptr; // when set, each day fetch waits for scheduleGate->released()
    // The seconds of each sleep asked for, in order. Its size tells how many times the auto-sync
    // loop has come round to waiting.
    QList<qint64> waits;
    Gate sleepGate;
    RecordingNotificationCenter center;
    // Held by pointer so that a repeated set-up can swap in an empty one.
    std::unique_ptr<MemorySecretStore> keyring;
    // Handed to the store's constructor. It is separate from profile.clock(), which is the one the
    // tests move to change the day.
    ManualClock clock;
    TestProfile profile;
    // Built from the profile's settings, so it has to be declared after the profile. Both work on
    // the same stored values.
    Settings appSettings{profile.profile().settings()};
    std::unique_ptr<NotificationManager> manager;
    // Declared last so that it is destroyed first: the manager, the profile, the clock and the
    // keyring it was given still exist while it goes.
    std::unique_ptr<BrevantStore> store;
};

// Goes through the two checks made before any request: no username, then a username without a
// password. Neither may reach the portal or leave the store marked as syncing.
TEST_F(StoreTest, SyncThatCannotStartSaysWhy)
{
    EXPECT_FALSE(syncOnce());
    EXPECT_EQ(store->syncError(), QStringLiteral("No Genesis account is connected yet. Add one in Settings."));

    // Sets the username alone. The keyring is still empty, which leads to the second message
    // instead of the first.
    Credentials::setUsername(profile.profile().settings(), QStringLiteral("nobody"));
    EXPECT_FALSE(syncOnce());
    EXPECT_EQ(store->syncError(),
              QStringLiteral("No password is stored for that account. Re-enter it in Settings to reconnect."));
    EXPECT_EQ(portal.fetches, 0);
    EXPECT_FALSE(store->isSyncing());
}

// No portal data has come in yet, so every kind of failure, a network one included, has to end up
// in syncError and not in the banner. The cases share one store, so each message also has to
// replace the one before it.
TEST_F(StoreTest, FailureWordingFollowsTheErrorKind)
{
    saveAccount();
    const struct {
        std::function<AppData()> outcome;
        QString expected;
    } cases[] = {
        {[]() -> AppData { throw GenesisError::auth(QStringLiteral("Wrong password.")); },
         QStringLiteral("Wrong password.\nCheck the saved username and password in Settings.")},
        {[]() -> AppData { throw GenesisError::parse(QStringLiteral("No grading table.")); },
         QStringLiteral("Signed in, but the gradebook page did not look the way Brevant expects.\n\nNo grading table.")},
        {[]() -> AppData { throw GenesisError::network(QStringLiteral("Timed out.")); },
         QStringLiteral("Genesis isn't answering right now. It may be down for maintenance (this often happens late "
                        "at night), or this computer may be offline. Try again in a little while.\n\nTimed out.")},
        // A request the client refused to send is no outage: the text stands alone.
        {[]() -> AppData { throw GenesisError::refusal(QStringLiteral("The Genesis host must be an https:// address.")); },
         QStringLiteral("The Genesis host must be an https:// address.")},
        {[]() -> AppData { throw std::runtime_error("disk full"); },
         QStringLiteral("Unexpected problem during sync: disk full")},
    };
    for (const auto &c : cases) {
        // Queues exactly one outcome for the one sync that follows, so the queue is empty again
        // for the next case.
        portal.outcomes.push_back(c.outcome);
        EXPECT_FALSE(syncOnce());
        EXPECT_EQ(store->syncError(), c.expected);
        EXPECT_FALSE(store->genesisDown().has_value());
        EXPECT_EQ(store->source(), BrevantStore::Source::sample) << "a failed sync keeps the data it had";
    }
}

// The counterpart to the test above: once portal data is on screen, the same network error sets
// genesisDown with its bare text, leaves syncError empty and keeps the grades.
TEST_F(StoreTest, NetworkFailureAfterSuccessOnlyRaisesTheBanner)
{
    saveAccount();
    store->useGenesis();
    ASSERT_TRUE(syncOnce());
    EXPECT_EQ(store->data().studentName, QStringLiteral("Jordan Lee"));
    EXPECT_EQ(store->lastSyncMessage(), QStringLiteral("Today at 3:00 PM"));

    portal.outcomes.push_back([]() -> AppData { throw GenesisError::network(QStringLiteral("Timed out.")); });
    EXPECT_FALSE(syncOnce());
    EXPECT_EQ(store->genesisDown(), QStringLiteral("Timed out."));
    EXPECT_FALSE(store->syncError().has_value());
    EXPECT_EQ(store->data().studentName, QStringLiteral("Jordan Lee"));

    // The queue is empty again, so this sync gets the default answer, and its success has to take
    // the banner down.
    ASSERT_TRUE(syncOnce());
    EXPECT_FALSE(store->genesisDown().has_value());
}

// The app stays open for days while the laptop sleeps and the syncs fail offline:
// Friday's sync is "Yesterday" on Saturday and dated on Monday, in the sidebar and
// the settings alike, while the message keeps the sync's own text. The store says
// when the day turns, once.
TEST_F(StoreTest, TheLastSyncIsNamedAgainstTheDayItIsReadOn)
{
    using TestEnvironment::local;
    saveAccount();
    store->useGenesis();
    // Reads the clock when the fetch runs, not when it is queued, so the same function can serve
    // syncs on different days.
    const auto syncedNow = [this] {
        AppData data = portalData();
        data.lastSyncAt = profile.clock().now();
        data.lastSync = QStringLiteral("Today, ") + DayText::timeOfDay(data.lastSyncAt);
        return data;
    };
    profile.clock().set(local(2026, 10, 16, 15, 5));
    portal.outcomes.push_back(syncedNow);
    ASSERT_TRUE(syncOnce());
    EXPECT_EQ(store->lastSyncMessage(), QStringLiteral("Today, 3:05 PM"));
    EXPECT_EQ(store->lastSyncText(), QStringLiteral("Today, 3:05 PM"));
    // The store began two days before; its first check finds Friday.
    store->checkDay();

    // Created after the check above, so the turn from Wednesday to Friday is not among those
    // counted below.
    QSignalSpy turned(store.get(), &BrevantStore::dayTurned);
    const struct {
        QDateTime now;
        // The total since the spy was made, not the turns of this step. It goes 0, 1, 1, 2: going
        // from Saturday to Monday skips a day and still counts as one turn.
        int turns;
        const char *named;
    } steps[] = {
        {local(2026, 10, 16, 23, 59, 59), 0, "Today, 3:05 PM"},
        {local(2026, 10, 17, 0, 0, 1), 1, "Yesterday, 3:05 PM"},
        {local(2026, 10, 17, 9, 0), 1, "Yesterday, 3:05 PM"},
        {local(2026, 10, 19, 8, 0), 2, "Oct 16, 3:05 PM"},
    };
    for (const auto &step : steps) {
        profile.clock().set(step.now);
        // Asked twice on purpose. The second check falls on the same day and must not send the
        // signal again.
        store->checkDay();
        store->checkDay();
        EXPECT_EQ(turned.count(), step.turns) << step.named;
        EXPECT_EQ(store->lastSyncText(), QString::fromUtf8(step.named));
    }
    portal.outcomes.push_back([]() -> AppData { throw GenesisError::network(QStringLiteral("Offline.")); });
    EXPECT_FALSE(syncOnce());
    EXPECT_EQ(store->lastSyncText(), QStringLiteral("Oct 16, 3:05 PM"));
    EXPECT_EQ(store->lastSyncMessage(), QStringLiteral("Today, 3:05 PM"));

    // Monday's sync at Friday's time of day brings the same grades and the same
    // text: a new sync all the same, which every screen hears of; a second one
    // within that minute is no news.
    QSignalSpy data(store.get(), &BrevantStore::dataChanged);
    QSignalSpy message(store.get(), &BrevantStore::lastSyncMessageChanged);
    profile.clock().set(local(2026, 10, 19, 15, 5));
    portal.outcomes.push_back(syncedNow);
    ASSERT_TRUE(syncOnce());
    // The clock stood at 3:05 PM on both Friday and Monday, so neither the grades nor the message
    // text differ. Only the new time of the sync can have caused these signals.
    EXPECT_EQ(data.count(), 1);
    EXPECT_EQ(message.count(), 1);
    EXPECT_EQ(store->lastSyncText(), QStringLiteral("Today, 3:05 PM"));
    // Forty seconds later the sync's time has changed, but it is still 3:05 PM, so nothing a
    // screen shows would differ.
    profile.clock().set(local(2026, 10, 19, 15, 5, 40));
    portal.outcomes.push_back(syncedNow);
    ASSERT_TRUE(syncOnce());
    EXPECT_EQ(data.count(), 1);

    // With no message (the sample data) the data's own sync is named, four minutes before it was made.
    store->useSampleData();
    EXPECT_FALSE(store->lastSyncMessage().has_value());
    EXPECT_EQ(store->lastSyncText(), QStringLiteral("Today, 3:01 PM"));
    profile.clock().set(local(2026, 10, 20, 7, 0));
    EXPECT_EQ(store->lastSyncText(), QStringLiteral("Yesterday, 3:01 PM"));
}

// A second call has to give up at once, without a fetch and without touching the error shown for
// the first.
TEST_F(StoreTest, SecondSyncWhileOneRunsChangesNothing)
{
    saveAccount();
    Gate gate;
    portal.gate = &gate;
    // The task runs right away up to its first wait, so the store is already syncing when the call
    // returns, with its fetch held at the gate.
    auto first = store->syncGenesis();
    ASSERT_TRUE(store->isSyncing());
    QSignalSpy errors(store.get(), &BrevantStore::syncErrorChanged);
    // The gate is still closed here. If this call waited for the running sync or fetched for
    // itself, the wait would never end.
    EXPECT_FALSE(QCoro::waitFor(store->syncGenesis()));
    EXPECT_EQ(portal.fetches, 1);
    EXPECT_EQ(errors.count(), 0);
    // Fires from the event loop that waitFor runs on the next line, by which time the fetch is
    // waiting for it.
    QTimer::singleShot(0, &gate, &Gate::released);
    EXPECT_TRUE(QCoro::waitFor(std::move(first)));
}

// The portal gives no lasting identity, so the store has to match new assignments to old ones by
// what they say. Title and due day count towards a match here, while the score does not, and an
// old assignment can be matched once at most.
TEST_F(StoreTest, AnAssignmentThatComesAgainKeepsItsIdentity)
{
    // Each fetch makes every assignment anew, as the portal client does.
    const auto fetched = [](const QList<std::pair<QString, std::optional<QString>>> &titles) {
        AppData data = portalData();
        data.assignments.clear();
        for (const auto &[title, due] : titles)
            data.assignments.append(
                TestData::assignment(title).course(QStringLiteral("Chemistry")).due(due).graded(18, 20));
        return data;
    };
    const QString quiz = QStringLiteral("Quiz");
    // Two equal quizzes, then the labs. The second answer has one quiz fewer, so Lab 4 moves from
    // index 2 to index 1 and a match by position would give it the wrong identity.
    portal.outcomes.push_back([&] {
        return fetched({{quiz, "10/1"}, {quiz, "10/1"}, {"Lab 4", "10/2"}, {"Lab 5", "10/3"}});
    });
    portal.outcomes.push_back([&] {
        AppData data = fetched({{quiz, "10/1"}, {"Lab 4", "10/2"}, {"Lab 5", "10/9"}, {"Lab 6", "10/4"}});
        data.assignments[1].pointsEarned = 20; // a new score for the same lab
        return data;
    });
    saveAccount();
    store->useGenesis();
    ASSERT_TRUE(syncOnce());
    // A copy, because the next sync replaces the store's list.
    const QList<Assignment> before = store->data().assignments;
    ASSERT_TRUE(syncOnce());
    const QList<Assignment> after = store->data().assignments;
    ASSERT_EQ(after.size(), 4);
    EXPECT_EQ(after[0].id, before[0].id) << "the first of two twins takes the first one's identity";
    EXPECT_EQ(after[1].id, before[2].id) << "a new score leaves it the same assignment";
    EXPECT_EQ(after[1].pointsEarned, std::optional<double>(20));
    // Compares with all the old ids, the second quiz's included: the identity of an assignment
    // that went away must not pass to another one.
    for (const Assignment &assignment : before) {
        EXPECT_NE(after[2].id, assignment.id) << "moved to another day, it is another assignment";
        EXPECT_NE(after[3].id, assignment.id) << "a new assignment has an identity of its own";
    }
}

// Unlike syncGenesis, which refuses while a sync runs, this call waits its turn and then fetches
// again. That matters after a sign-in, as the running fetch may have begun with the old details.
TEST_F(StoreTest, SignInSyncWaitsForTheRunningOneAndRunsItsOwn)
{
    saveAccount();
    Gate gate;
    portal.gate = &gate;
    auto first = store->syncGenesis();
    auto signIn = store->syncAfterRunning();
    QTimer::singleShot(0, &gate, &Gate::released);
    // Each fetch needs a release of its own. The first timer ends the running fetch, and this
    // later one comes once the second fetch has had time to start and wait.
    QTimer::singleShot(50, &gate, &Gate::released);
    EXPECT_TRUE(QCoro::waitFor(std::move(signIn)));
    EXPECT_EQ(portal.fetches, 2);
    // Lets the first task finish before the gate, which is local to this test, goes away.
    QCoro::waitFor(std::move(first));
}

// The chosen source and the data on screen are two different things: useGenesis changes the source
// at once, but the store may call itself live only when portal data has replaced the sample.
TEST_F(StoreTest, FirstSyncKeepsTheSampleLabelUntilLiveDataArrives)
{
    saveAccount();
    Gate gate;
    portal.gate = &gate;
    const QString sample = store->data().studentName;
    QSignalSpy live(store.get(), &BrevantStore::isLiveChanged);
    // Optional, so that a signal that never came can be told from one that came while the store
    // was not yet live.
    std::optional<bool> liveWhenTheDataCame;
    QObject::connect(store.get(), &BrevantStore::dataChanged, store.get(),
                     [&] { liveWhenTheDataCame = store->isLive(); });

    store->useGenesis(); // as the sign-in and the restore do
    auto syncing = store->syncGenesis();
    EXPECT_TRUE(store->isSyncing());
    EXPECT_EQ(store->source(), BrevantStore::Source::genesis);
    EXPECT_EQ(store->data().studentName, sample);
    EXPECT_FALSE(store->isLive()) << "the made-up student is on screen: it must not be labelled live";
    EXPECT_EQ(live.count(), 0);

    QTimer::singleShot(0, &gate, &Gate::released);
    EXPECT_TRUE(QCoro::waitFor(std::move(syncing)));
    EXPECT_EQ(store->data().studentName, QStringLiteral("Jordan Lee"));
    EXPECT_TRUE(store->isLive());
    EXPECT_EQ(live.count(), 1);
    EXPECT_EQ(liveWhenTheDataCame, true) << "whoever hears of the portal's data finds it labelled live";
}

// Three ways to have the portal chosen or asked for while only sample data is there. In each the
// sample student has to stay on screen without the live label.
TEST_F(StoreTest, SampleDataIsNeverLabelledLive)
{
    const auto failed = []() -> AppData { throw GenesisError::network(QStringLiteral("Timed out.")); };
    struct Case {
        const char *name;
        std::function<void(BrevantStore &, FakePortal &, Gate &)> act;
    };
    const QList<Case> cases = {
        {"first sync failed",
         [&](BrevantStore &s, FakePortal &p, Gate &) {
             p.outcomes.push_back(failed);
             s.useGenesis();
             QCoro::waitFor(s.syncGenesis());
         }},
        {"Sync Now without a saved password",
         [](BrevantStore &s, FakePortal &, Gate &) {
             // A username without a password makes the sync fail before it fetches. This case goes
             // through sync(), not through syncGenesis() as the others do.
             Credentials::setUsername(s.profile().settings(), QStringLiteral("nobody"));
             QCoro::waitFor(s.sync());
         }},
        {"demo started during the first sync, ended after it",
         [](BrevantStore &s, FakePortal &p, Gate &gate) {
             p.gate = &gate;
             s.useGenesis();
             // The order matters: the fetch is held, the demo starts over it, the answer arrives
             // during the demo and is dropped, and only then does the demo end. What comes back
             // has to be the sample data, not the dropped answer.
             auto running = s.syncGenesis();
             s.startDemo();
             QTimer::singleShot(0, &gate, &Gate::released);
             QCoro::waitFor(std::move(running));
             s.exitDemo();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        saveAccount();
        const QString sample = store->data().studentName;
        Gate gate;
        c.act(*store, portal, gate);
        EXPECT_FALSE(store->isSyncing());
        EXPECT_EQ(store->data().studentName, sample);
        EXPECT_FALSE(store->isLive());
    }
}

// The portal answers with good data here, but too late. The sync then has to report false,
// announce no grades and leave the screen as the demo or the sign-out made it.
TEST_F(StoreTest, DemoOrSignOutDuringFetchDropsTheResult)
{
    for (const bool signOut : {false, true}) {
        SetUp();
        saveAccount();
        Gate gate;
        portal.gate = &gate;
        auto running = store->syncGenesis();
        if (signOut)
            store->signOut();
        else
            store->startDemo();
        // Read after the change and before the release, so it is what the late answer must not
        // replace.
        const QString shown = store->data().studentName;
        QTimer::singleShot(0, &gate, &Gate::released);
        EXPECT_FALSE(QCoro::waitFor(std::move(running)));
        EXPECT_FALSE(store->isSyncing());
        EXPECT_EQ(store->data().studentName, shown) << "signOut=" << signOut;
        EXPECT_TRUE(center.posted.isEmpty());
        EXPECT_FALSE(store->hasLiveData());
    }
}

// The two rounds cover both places where a network failure can land: syncError when there was no
// portal data, and genesisDown when there was. After a sign-out neither may be set.
TEST_F(StoreTest, FailureAfterSignOutIsDroppedLikeItsData)
{
    for (const bool hadLiveData : {false, true}) {
        SetUp();
        saveAccount();
        if (hadLiveData) {
            store->useGenesis();
            // Runs before the gate is put in place, so this first sync completes without a
            // release.
            ASSERT_TRUE(syncOnce());
        }
        Gate gate;
        portal.gate = &gate;
        portal.outcomes.push_back([]() -> AppData { throw GenesisError::network(QStringLiteral("Timed out.")); });
        auto running = store->syncGenesis();
        store->signOut();
        QTimer::singleShot(0, &gate, &Gate::released);
        EXPECT_FALSE(QCoro::waitFor(std::move(running)));
        EXPECT_FALSE(store->syncError().has_value()) << "hadLiveData=" << hadLiveData;
        EXPECT_FALSE(store->genesisDown().has_value()) << "hadLiveData=" << hadLiveData;
        EXPECT_FALSE(store->isSyncing());
    }
}

// The demo has to put the portal data, the notes and the source aside and give them back unchanged
// when it ends.
TEST_F(StoreTest, DemoRoundTripRestoresLiveDataAndHomework)
{
    saveAccount();
    store->useGenesis();
    ASSERT_TRUE(syncOnce());
    // Copies, because the demo replaces the data these are compared with.
    const AppData live = store->data();
    const auto homework = store->homeworkStore().entries();

    store->startDemo();
    store->startDemo(); // a second start must not overwrite what was put aside
    EXPECT_TRUE(store->isDemo());
    EXPECT_FALSE(store->isLive());
    EXPECT_FALSE(store->demoSnapshots().isEmpty());

    store->exitDemo();
    EXPECT_EQ(store->data().studentName, live.studentName);
    EXPECT_EQ(store->data().assignments, live.assignments);
    EXPECT_EQ(store->homeworkStore().entries(), homework);
    EXPECT_EQ(store->source(), BrevantStore::Source::genesis);
    EXPECT_FALSE(store->needsSignIn());
}

// With no account saved there is nothing to go back to, so ending the demo has to lead to the
// sign-in and leave no demo notes behind.
TEST_F(StoreTest, DemoFromSampleDataAsksForSignInWhenItEnds)
{
    store->startDemo();
    // The window picks its content as the demo ends: by then the sign-in must
    // already be asked for, or the welcome flow opens on its first step.
    std::optional<bool> askedWhenDemoEnded;
    QObject::connect(store.get(), &BrevantStore::isDemoChanged, store.get(),
                     [&] { askedWhenDemoEnded = store->needsSignIn(); });
    store->exitDemo();
    EXPECT_EQ(askedWhenDemoEnded, true);
    EXPECT_TRUE(store->needsSignIn());
    EXPECT_TRUE(store->homeworkStore().entries().isEmpty());
    EXPECT_EQ(store->source(), BrevantStore::Source::sample);
    EXPECT_FALSE(store->didAttemptSessionRestore());
}

// The notes put aside when the demo starts belong to an account that is disconnected before the
// demo ends. They must not be kept for a later demo to bring back.
TEST_F(StoreTest, ADisconnectDuringTheDemoLeavesNoNotesForTheNextDemoToBringBack)
{
    saveAccount();
    store->useGenesis();
    ASSERT_TRUE(syncOnce());
    const QDateTime day = TestEnvironment::local(2026, 12, 1);
    store->homeworkStore().save({HomeworkEntry{QUuid::createUuid(), QStringLiteral("Chemistry"), day, std::nullopt,
                                               QStringLiteral("Read chapter 4"), {}, false, day}});
    // Set to true so that the check at the end means something: only the steps in between can have
    // turned it back to false.
    store->setDidAttemptSessionRestore(true); // the launch's restore ran

    // The Sync pane's demo switch, then the Account pane's Disconnect while the demo runs.
    store->startDemo();
    Credentials::forgetAll(profile.profile().settings(), *keyring);
    store->signOut();
    // The welcome flow's demo and its end: no account's notes, and the sign-in is asked for.
    store->startDemo();
    // The change itself is empty, as only the answer counts: false says that no notes are put
    // aside.
    EXPECT_FALSE(store->changeHomeworkBeforeDemo([](QList<HomeworkEntry> &) {}));
    store->exitDemo();
    EXPECT_TRUE(store->homeworkStore().entries().isEmpty());
    EXPECT_TRUE(store->needsSignIn());
    EXPECT_FALSE(store->didAttemptSessionRestore());
}

// The GPAs put aside with the data were worked out with an override that is gone by the time the
// demo ends. Ending the demo therefore has to work them out again and not just restore them.
TEST_F(StoreTest, LiveGpaAfterTheDemoCountsTheOverridesOfNow)
{
    saveAccount();
    store->useGenesis();
    ASSERT_TRUE(syncOnce());
    CourseOverrides::setWeighted(profile.profile().settings(), true, QStringLiteral("Chemistry"));
    store->recomputeGPA();
    const QList<Course> courses = store->data().courses;
    // Makes sure that the override really moves the figure. If it did not, the comparison after
    // the demo would pass even with stale GPAs.
    ASSERT_NE(store->data().weightedGPA, CVRGrading::weightedGPA(courses, {}));

    store->startDemo();
    // Reset All Settings during the demo: the overrides go, and the GPAs on screen (the demo's) follow.
    appSettings.resetAll();
    // Acts on the demo's data, which is what the store holds at this point. The account's own
    // figures are still to be put right when the demo ends.
    store->recomputeGPA();
    store->exitDemo();
    EXPECT_EQ(store->data().courses, courses);
    EXPECT_EQ(store->data().weightedGPA, CVRGrading::weightedGPA(courses, {}));
    EXPECT_EQ(store->data().estimatedGPA, CVRGrading::gpa(courses, {}));
}

// The setting is in minutes and the wait in seconds. A stored 30 gives 1800; 0, 1 and 4 are raised
// to five minutes, so 300; with nothing stored, or with a text instead of a number, it is fifteen
// minutes, so 900.
TEST_F(StoreTest, AutoSyncWaitsTheSettingWithAFiveMinuteFloor)
{
    const struct {
        std::optional<QJsonValue> stored;
        qint64 seconds;
    } cases[] = {
        {std::nullopt, 900}, {QJsonValue(0), 300}, {QJsonValue(1), 300},  {QJsonValue(4), 300},
        {QJsonValue(30), 1800}, {QJsonValue(QStringLiteral("30")), 900},
    };
    for (const auto &c : cases) {
        SetUp();
        if (c.stored)
            profile.profile().settings().setValue(QStringLiteral("brevant.autoSyncIntervalMinutes"), *c.stored);
        store->startAutoSync();
        store->startAutoSync(); // only one loop ever runs
        // Two starts but one recorded sleep: the second start found the loop running and added
        // none.
        ASSERT_EQ(waits.size(), 1);
        EXPECT_EQ(waits.first(), c.seconds);
    }
}

// Steps the loop by hand: start, wait, release, one sync, wait again. After the sign-out a further
// release must lead to neither a fetch nor a new wait.
TEST_F(StoreTest, AutoSyncPassSyncsAndSignOutStopsTheLoop)
{
    saveAccount();
    store->startAutoSync();
    ASSERT_EQ(waits.size(), 1);
    EXPECT_EQ(portal.fetches, 0) << "the first pass comes one interval after start";
    Q_EMIT sleepGate.released();
    settle();
    EXPECT_EQ(portal.fetches, 1);
    // Nothing here called useGenesis, so the pass itself has to turn the store to the portal's
    // data.
    EXPECT_TRUE(store->isLive());
    ASSERT_EQ(waits.size(), 2);

    store->signOut();
    EXPECT_FALSE(store->isAutoSyncRunning());
    // Would wake a loop that was still waiting, so the unchanged counts below show that the
    // sign-out really ended it.
    Q_EMIT sleepGate.released();
    settle();
    EXPECT_EQ(portal.fetches, 1);
    EXPECT_EQ(waits.size(), 2);
}

// The letters show which source answered: C is the cached day, B a browsed one fetched on demand,
// and A one that came with a sync.
TEST_F(StoreTest, ScheduleLookupPrefersSyncedThenBrowsedThenCache)
{
    saveAccount();
    const QDateTime day = TestEnvironment::local(2026, 12, 1);
    store->scheduleCache().merge({DaySchedule(day, QStringLiteral("C"), {})});
    // The day was stored at midnight and is asked for at 3 PM: days are matched by calendar date,
    // not by exact time.
    EXPECT_EQ(store->scheduleBrowser().schedule(day.addSecs(15 * 3600))->letter, QStringLiteral("C"));

    store->useGenesis();
    QCoro::waitFor(store->scheduleBrowser().loadSchedule(day));
    EXPECT_EQ(scheduleFetches, 0) << "a cached day is already known";

    const QDateTime other = TestEnvironment::local(2026, 12, 2, 7, 30);
    QCoro::waitFor(store->scheduleBrowser().loadSchedule(other));
    EXPECT_EQ(scheduleFetches, 1);
    // The day was loaded at 7:30 AM and is looked up at 1:30 PM, so a browsed day too is found by
    // its date.
    EXPECT_EQ(store->scheduleBrowser().schedule(other.addSecs(6 * 3600))->letter, QStringLiteral("B"));

    // Gives December 1 a synced day while the cached C for it still exists, so the lookup has to
    // choose between them.
    AppData synced = portalData();
    synced.schedule = {DaySchedule(day, QStringLiteral("A"), {})};
    portal.outcomes.push_back([synced] { return synced; });
    ASSERT_TRUE(syncOnce());
    EXPECT_EQ(store->scheduleBrowser().schedule(day)->letter, QStringLiteral("A"));
    const QList<DaySchedule> known = store->scheduleBrowser().knownScheduleDays();
    // December 1 is in both the cache and the sync but is listed once, as the synced A. With the
    // browsed December 2 that makes two, the earlier day first.
    ASSERT_EQ(known.size(), 2);
    EXPECT_EQ(known[0].letter, QStringLiteral("A"));

    store->startDemo();
    EXPECT_FALSE(store->scheduleBrowser().schedule(other).has_value()) << "the demo never shows browsed or cached real days";
}

// Until the saved account's first sync of the run comes in (at launch, and for good
// when the portal is down then), the store's data is still the made-up student's:
// a day is looked up in the account's cache, not among the made-up days. Without a
// saved account the made-up student's days are the ones shown.
TEST_F(StoreTest, BeforeTheFirstSyncTheAccountsCachedDayIsShown)
{
    // A day the made-up student has as well, so a lookup has two candidates and the test shows
    // which one wins.
    const QDateTime today = TestEnvironment::local(2026, 10, 14);
    const QList<DaySchedule> &madeUp = store->data().schedule;
    const auto madeUpToday = std::find_if(madeUp.cbegin(), madeUp.cend(), [&](const DaySchedule &day) {
        return day.date.toLocalTime().date() == today.date();
    });
    ASSERT_NE(madeUpToday, madeUp.cend());
    EXPECT_EQ(store->scheduleBrowser().schedule(today), *madeUpToday) << "no account: the made-up student's day";

    saveAccount();
    store->scheduleCache().merge({DaySchedule(today, QStringLiteral("D"), {})});
    store->useGenesis();
    portal.outcomes.push_back([]() -> AppData { throw GenesisError::network(QStringLiteral("Connection refused")); });
    // The source is now the portal, but the failed sync leaves the made-up data in the store. That
    // is the state in which the cache has to be preferred.
    EXPECT_FALSE(syncOnce());
    ASSERT_TRUE(store->scheduleBrowser().schedule(today).has_value());
    EXPECT_EQ(store->scheduleBrowser().schedule(today)->letter, QStringLiteral("D"));
    // The made-up days still in the store's data must not pass as days that a sync brought.
    EXPECT_TRUE(store->scheduleBrowser().syncedDays().isEmpty());

    AppData synced = portalData();
    synced.schedule = {DaySchedule(today, QStringLiteral("A"), {})};
    portal.outcomes.push_back([synced] { return synced; });
    ASSERT_TRUE(syncOnce());
    EXPECT_EQ(store->scheduleBrowser().schedule(today)->letter, QStringLiteral("A"));
}

// The made-up student's school days (two weeks back to nine days ahead) pass through the
// store's data while the demo starts; none of them may join the account's cached days.
TEST_F(StoreTest, TheDemosDaysNeverJoinTheAccountsCachedDays)
{
    // With the clock at October 14, this is seven days back and the next one eight days ahead, so
    // the made-up student has school days around both and either could leak into the cache.
    const QDateTime lastWeek = TestEnvironment::local(2026, 10, 7);
    const QDateTime nextWeek = TestEnvironment::local(2026, 10, 22);
    // Carries a class block, so the comparisons below would notice a made-up day taking its place
    // even if the letter were the same.
    const DaySchedule cached(lastWeek, QStringLiteral("C"),
                             {BellBlock{QStringLiteral("Period 1"), lastWeek.addSecs(8 * 3600),
                                        lastWeek.addSecs(9 * 3600), QStringLiteral("Chemistry"),
                                        QStringLiteral("Ms. Ortiz"), QStringLiteral("214")}});
    saveAccount();
    store->scheduleCache().save({cached});
    store->useGenesis();
    // The default portal answer has no schedule, so the cached day is what the lookup finds
    // afterwards.
    ASSERT_TRUE(syncOnce());
    ASSERT_EQ(store->scheduleBrowser().schedule(lastWeek), cached);

    store->startDemo();
    store->exitDemo();
    // Browsing back a week shows the account's own classes, and no made-up day ahead
    // stands in for one still to be fetched or reminded of.
    EXPECT_EQ(store->scheduleBrowser().schedule(lastWeek), cached);
    EXPECT_FALSE(store->scheduleBrowser().schedule(nextWeek).has_value());
    EXPECT_EQ(store->scheduleBrowser().accountScheduleDays(), QList<DaySchedule>{cached});
}

// Each account has a schedule cache of its own: the days one account kept never
// read as another's once that one is saved (the Account pane's Connect and Sync).
TEST_F(StoreTest, AnotherAccountReadsItsOwnScheduleCache)
{
    const QDateTime day = TestEnvironment::local(2026, 12, 1);
    // As the Account pane saves them: through the store, without a sign-out.
    const auto student = [this] { store->saveAccount(QStringLiteral("student@example.org"), QStringLiteral("secret")); };
    // Both accounts get a day for the same date, D here and C for the other. With one shared cache
    // the later one would replace the earlier.
    store->saveAccount(QStringLiteral("sibling7"), QStringLiteral("pw7"));
    store->scheduleCache().merge({DaySchedule(day, QStringLiteral("D"), {})});
    student();
    store->useGenesis();
    store->scheduleCache().merge({DaySchedule(day, QStringLiteral("C"), {})});
    ASSERT_EQ(store->scheduleBrowser().schedule(day)->letter, QStringLiteral("C"));

    store->saveAccount(QStringLiteral("sibling7"), QStringLiteral("pw7"));
    EXPECT_EQ(store->scheduleBrowser().schedule(day)->letter, QStringLiteral("D")) << "the first account's cached day";
    student();
    EXPECT_EQ(store->scheduleBrowser().schedule(day)->letter, QStringLiteral("C"));
}

// A failed day must not be remembered as known or as still loading, or the second attempt would
// never reach the portal.
TEST_F(StoreTest, FailedDayFetchSetsItsMessageAndRetriesLater)
{
    saveAccount();
    store->useGenesis();
    scheduleFailure = QStringLiteral("Timed out.");
    const QDateTime day = TestEnvironment::local(2026, 12, 7);
    QCoro::waitFor(store->scheduleBrowser().loadSchedule(day));
    // The shown message is a fixed sentence followed by the error's own text.
    EXPECT_EQ(store->scheduleBrowser().scheduleError(), QStringLiteral("Couldn't load that day from Genesis. Timed out."));
    EXPECT_FALSE(store->scheduleBrowser().loadingScheduleDay().has_value());
    scheduleFailure.reset();
    QCoro::waitFor(store->scheduleBrowser().loadSchedule(day));
    EXPECT_FALSE(store->scheduleBrowser().scheduleError().has_value());
    EXPECT_EQ(scheduleFetches, 2);
}

// Browsed days live in memory and belong to the username: a new password keeps them, another
// username drops them.
TEST_F(StoreTest, AnotherAccountSavedWithoutASignOutShowsNoneOfTheOldAccountsBrowsedDays)
{
    saveAccount();
    store->useGenesis();
    const QDateTime browsed = TestEnvironment::local(2026, 12, 2);
    QCoro::waitFor(store->scheduleBrowser().loadSchedule(browsed));
    ASSERT_TRUE(store->scheduleBrowser().schedule(browsed).has_value());

    store->saveAccount(QStringLiteral("student@example.org"), QStringLiteral("new password"));
    EXPECT_TRUE(store->scheduleBrowser().schedule(browsed).has_value()) << "the same account keeps its days";
    store->saveAccount(QStringLiteral("sibling7"), QStringLiteral("pw7"));
    EXPECT_FALSE(store->scheduleBrowser().schedule(browsed).has_value());
    EXPECT_TRUE(store->scheduleBrowser().browsedSchedule().isEmpty());

    // A day still on its way for the account saved before is not kept once it arrives.
    Gate gate;
    scheduleGate = &gate;
    const QDateTime later = TestEnvironment::local(2026, 12, 3);
    // Starts for the second account and is held at the gate while the first account is saved
    // again, so its answer arrives for an account that is no longer the current one.
    auto loading = store->scheduleBrowser().loadSchedule(later);
    store->saveAccount(QStringLiteral("student@example.org"), QStringLiteral("secret"));
    QTimer::singleShot(0, &gate, &Gate::released);
    QCoro::waitFor(std::move(loading));
    // One fetch for the browsed day and one for the later day. The second did run to its end, so
    // the day is missing because its result was dropped, not because it was never asked for.
    EXPECT_EQ(scheduleFetches, 2);
    EXPECT_FALSE(store->scheduleBrowser().schedule(later).has_value());
    EXPECT_TRUE(store->scheduleBrowser().browsedSchedule().isEmpty());
}

TEST_F(StoreTest, SignOutClearsBrowsedDaysAndAsksForSignIn)
{
    saveAccount();
    store->useGenesis();
    QCoro::waitFor(store->scheduleBrowser().loadSchedule(TestEnvironment::local(2026, 12, 2)));
    ASSERT_FALSE(store->scheduleBrowser().browsedSchedule().isEmpty());
    ASSERT_TRUE(syncOnce());
    // Puts up the banner first, so that the sign-out has something to take down.
    portal.outcomes.push_back([]() -> AppData { throw GenesisError::network(QStringLiteral("Timed out.")); });
    EXPECT_FALSE(syncOnce());
    ASSERT_TRUE(store->genesisDown().has_value());
    store->signOut();
    EXPECT_TRUE(store->scheduleBrowser().browsedSchedule().isEmpty());
    EXPECT_TRUE(store->needsSignIn());
    EXPECT_EQ(store->source(), BrevantStore::Source::sample);
    // Its banner speaks of last synced grades, and none are shown any more.
    EXPECT_FALSE(store->genesisDown().has_value());
}

// A block reminder names the account's classes and times: once the account is
// signed out or replaced by another, none of them may fire. A new password for
// the same account keeps them.
TEST_F(StoreTest, BlockRemindersGoWithTheAccount)
{
    const struct {
        const char *name;
        std::function<void(BrevantStore &)> change;
        // Whether the block reminder has to survive the change. The recap reminder is expected to
        // survive in all three cases.
        bool kept;
    } cases[] = {
        {"sign-out", [](BrevantStore &s) { s.signOut(); }, false},
        {"another account", [](BrevantStore &s) { s.saveAccount(QStringLiteral("sibling7"), QStringLiteral("pw7")); },
         false},
        {"a new password", [](BrevantStore &s) {
             s.saveAccount(QStringLiteral("student@example.org"), QStringLiteral("new password"));
         }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The rounds share one store, so this puts the first account's details back after the
        // round before signed out or saved another one.
        saveAccount();
        store->useGenesis();
        ASSERT_TRUE(syncOnce());
        // Replaces whatever the sync scheduled with two known requests, a block reminder and a
        // recap, so the result depends only on the change that follows.
        center.pending.clear();
        for (const char *id : {"brevant.block.Block 3-1792000000.0", "brevant.recap.202642"}) {
            center.pending.append(NotificationRequest{});
            center.pending.last().identifier = QString::fromLatin1(id);
        }
        c.change(*store);
        // The change itself returns no task to wait for, so this lets removals still queued take
        // place before the list is read.
        settle();
        const QStringList expected = c.kept ? QStringList{"brevant.block.Block 3-1792000000.0", "brevant.recap.202642"}
                                            : QStringList{"brevant.recap.202642"};
        EXPECT_EQ(center.pendingIds(), expected);
    }
}

// A sync's grade alert waits for the permission answer (never asked yet) when the
// student signs out or saves another account: once the answer comes, the grade of
// the account that is gone is not announced.
TEST_F(StoreTest, GradeAlertsWaitingForPermissionGoWithTheAccount)
{
    const struct {
        const char *name;
        std::function<void(BrevantStore &)> change;
    } cases[] = {
        {"sign-out", [](BrevantStore &s) { s.signOut(); }},
        {"another account", [](BrevantStore &s) { s.saveAccount(QStringLiteral("sibling7"), QStringLiteral("pw7")); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        saveAccount();
        store->useGenesis();
        // The last sync saw Lab 4 not yet graded: this one brings its grade.
        AppData before = portalData();
        // The same lab as in the default answer but without a score, so the sync below finds it
        // newly graded.
        before.assignments = {TestData::assignment(QStringLiteral("Lab 4")).course(QStringLiteral("Chemistry"))};
        const QString folder = profile.profile().dataFolder();
        // Starts the history afresh in each round. The grades the last round recorded would
        // otherwise leave nothing new to announce.
        History::clear(folder);
        History::append(folder, Snapshot::build(91, before.courses, before.assignments, store->now()), store->now());
        // History is written in the background, and the sync compares with what is on file, so the
        // write has to be finished first.
        FileIO::waitForWrites();

        center.posted.clear();
        center.status = NotificationCenter::Authorization::notDetermined;
        // Permission will be granted once asked for. If no alert is posted in the end, the change
        // of account held it back, not a refusal.
        center.statusAfterRequest = NotificationCenter::Authorization::authorized;
        // A new manager for each round, so that nothing the last one remembered, such as having
        // asked already, affects this one.
        manager = std::make_unique<NotificationManager>(appSettings, &center, profile.profile().nowSource());
        store->setNotificationManager(manager.get());
        Gate answer;
        center.holdRequest = [&answer]() -> QCoro::Task<> { co_await qCoro(&answer, &Gate::released); };
        const int asked = center.authorizationRequests;

        QCoro::Task<bool> sync = store->syncGenesis();
        // Runs the event loop until the sync has asked for permission. The number of passes is
        // limited, so a sync that never asks fails at the check below instead of hanging the test.
        for (int i = 0; i < 1000 && center.authorizationRequests == asked; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_EQ(center.authorizationRequests, asked + 1) << "the sync asks for permission to announce Lab 4";
        c.change(*store);
        Q_EMIT answer.released();
        // The sync had taken its data before the account changed, so it still reports success;
        // only the announcement is dropped.
        EXPECT_TRUE(QCoro::waitFor(std::move(sync)));
        // The text after << is evaluated only when the check fails, and the list then has a first
        // entry to read.
        EXPECT_TRUE(center.posted.isEmpty()) << center.posted.first().title.toStdString();
        // The function refers to the gate of this round, which is about to go out of scope.
        center.holdRequest = nullptr;
    }
}

// Names are trimmed before they are compared. Blanks alone are refused, and a name equal to the
// current one after trimming is no change, so three calls send one signal.
TEST_F(StoreTest, SameValueWritesNotifyNobody)
{
    QSignalSpy data(store.get(), &BrevantStore::dataChanged);
    EXPECT_FALSE(store->updateStudentName(QStringLiteral("   ")));
    EXPECT_TRUE(store->updateStudentName(QStringLiteral("  Sam Park ")));
    EXPECT_EQ(store->data().studentName, QStringLiteral("Sam Park"));
    EXPECT_FALSE(store->updateStudentName(QStringLiteral("Sam Park")));
    EXPECT_EQ(data.count(), 1);
}

// QML has to tell no error from an error with an empty text: the first reads as null, the second
// as an empty string.
TEST_F(StoreTest, OptionalTextsReachQmlAsNullWhenAbsent)
{
    EXPECT_TRUE(store->property("syncError").isNull());
    store->setSyncError(QString());
    EXPECT_FALSE(store->property("syncError").isNull());
    EXPECT_EQ(store->property("syncError").toString(), QString());
}

} // namespace

#include "BrevantStoreTest.moc"

// One write may touch several parts of the data. It has to send a signal for each part that
// changed, one dataChanged for the whole, and raise the revision by one; a write that changes
// nothing does none of this.
TEST_F(StoreTest, DataWritesNotifyOnlyTheChangedPartsOnceEachAndMoveTheRevision)
{
    QSignalSpy data(store.get(), &BrevantStore::dataChanged);
    QSignalSpy name(store.get(), &BrevantStore::studentNameChanged);
    QSignalSpy averages(store.get(), &BrevantStore::averagesChanged);
    QSignalSpy courses(store.get(), &BrevantStore::coursesChanged);
    const quint64 start = store->dataRevision();

    ASSERT_TRUE(store->updateStudentName(QStringLiteral("Sam Park")));
    EXPECT_EQ(name.count(), 1);
    EXPECT_EQ(averages.count(), 0);
    EXPECT_EQ(courses.count(), 0);
    EXPECT_EQ(data.count(), 1);
    EXPECT_EQ(store->dataRevision(), start + 1);

    // Whoever hears of new GPAs sees both figures new, and hears once.
    saveAccount();
    // An answer whose GPAs are zero although its course has an average and credits. Working them
    // out then has to change both figures, which gives the test something to hear.
    AppData stale = portalData();
    stale.courses = {TestData::course(QStringLiteral("Chemistry")).average(91).credits(5)};
    stale.estimatedGPA = 0;
    stale.weightedGPA = 0;
    portal.outcomes.push_back([stale] { return stale; });
    ASSERT_TRUE(syncOnce());
    // Forgets the signals that the sync itself sent, so the counts below belong to recomputeGPA
    // alone.
    averages.clear();
    data.clear();
    std::optional<std::pair<double, double>> heard;
    // Reads both figures from inside the signal. Were one written and announced before the other,
    // the pair heard would hold a zero.
    QObject::connect(store.get(), &BrevantStore::averagesChanged, store.get(),
            [&] { heard = std::pair(store->data().estimatedGPA, store->data().weightedGPA); });
    store->recomputeGPA();
    ASSERT_EQ(averages.count(), 1);
    EXPECT_EQ(data.count(), 1);
    ASSERT_TRUE(heard.has_value());
    EXPECT_GT(heard->first, 0);
    EXPECT_GT(heard->second, 0);
    EXPECT_EQ(heard->first, store->data().estimatedGPA);
    EXPECT_EQ(heard->second, store->data().weightedGPA);
    const quint64 recomputed = store->dataRevision();
    store->recomputeGPA();
    EXPECT_EQ(store->dataRevision(), recomputed) << "the same figures again change nothing";
    EXPECT_EQ(data.count(), 1);
}

// The list is replaced when the demo starts and again when it ends. Comparing before notifying
// keeps a write of the same list silent.
TEST_F(StoreTest, HomeworkListFollowsTheDataSource)
{
    QSignalSpy entries(&store->homeworkStore(), &HomeworkStore::entriesChanged);
    store->startDemo();
    EXPECT_FALSE(store->homeworkStore().entries().isEmpty()) << "the demo student's notes";
    EXPECT_EQ(entries.count(), 1);
    store->homeworkStore().setEntries(store->homeworkStore().entries());
    EXPECT_EQ(entries.count(), 1) << "the same list again notifies nobody";
    store->exitDemo();
    EXPECT_TRUE(store->homeworkStore().entries().isEmpty());
}

// The notes' file cannot be written (a folder stands in its place): a note the student
// added stays on screen, marked unsaved, until a later change reaches the disk with it.
// A sync in between must not read the older file over it: the note would be gone
// at once, and the next change would save the notes without it.
TEST_F(StoreTest, ASyncKeepsNotesThatCouldNotBeSaved)
{
    const QDateTime day = TestEnvironment::local(2026, 12, 1);
    // Compares notes by their text alone, as each one is made with a random id.
    const auto texts = [](const QList<HomeworkEntry> &entries) {
        QStringList out;
        for (const HomeworkEntry &entry : entries)
            out << entry.raw;
        return out;
    };
    const auto note = [&day](const char *text) {
        return HomeworkEntry{QUuid::createUuid(), QStringLiteral("Chemistry"), day, std::nullopt,
                             QString::fromLatin1(text), {}, false, day};
    };
    saveAccount();
    store->useGenesis();
    HomeworkStore &homework = store->homeworkStore();
    const HomeworkEntry saved = note("Read chapter 4");
    homework.save({saved});
    FileIO::waitForWrites();
    ASSERT_TRUE(syncOnce());
    ASSERT_EQ(texts(homework.entries()), QStringList{"Read chapter 4"});

    const QString file = homework.files().file();
    ASSERT_TRUE(QFile::remove(file));
    // A folder at the file's path makes the write fail on the disk itself, with no need to change
    // permissions.
    ASSERT_TRUE(QDir().mkpath(file));
    const HomeworkEntry unsavedNote = note("Finish lab");
    homework.save({saved, unsavedNote});
    FileIO::waitForWrites();
    // The failed write is reported back through the event loop, so the mark may come a little
    // after the write has ended. The loop is limited, and the check after it fails if the mark
    // never comes.
    for (int i = 0; i < 100 && !homework.unsaved(); ++i)
        settle();
    ASSERT_TRUE(homework.unsaved());

    ASSERT_TRUE(syncOnce());
    EXPECT_EQ(texts(homework.entries()), (QStringList{"Read chapter 4", "Finish lab"})) << "the unsaved note stays on screen";
    EXPECT_TRUE(homework.unsaved()) << "and is still said to be unsaved";

    // Once the file can be written, the next change saves both notes.
    ASSERT_TRUE(QDir(file).removeRecursively());
    const HomeworkEntry later = note("Study for quiz");
    // Builds on the list on screen, which still holds the unsaved note. That is how the note gets
    // to the disk together with the new one.
    homework.save(homework.entries() + QList<HomeworkEntry>{later});
    FileIO::waitForWrites();
    // Read back from the file and not from the store, as the list on screen would hold all three
    // notes even if the write had failed again.
    EXPECT_EQ(texts(homework.files().load()), (QStringList{"Read chapter 4", "Finish lab", "Study for quiz"}));

    // With nothing unsaved, a sync shows the account's file as before.
    ASSERT_TRUE(syncOnce());
    EXPECT_EQ(texts(homework.entries()), (QStringList{"Read chapter 4", "Finish lab", "Study for quiz"}));
}

// Notes are kept in a file for each account. Saving another account has to switch both what is
// shown and where the next save goes, or one student's notes would end up in the other's file.
TEST_F(StoreTest, AnotherAccountSavedWithoutASignOutShowsAndKeepsItsOwnNotes)
{
    const auto note = [](const char *course) {
        const QDateTime day = TestEnvironment::local(2026, 12, 1);
        return HomeworkEntry{QUuid::createUuid(), QString::fromLatin1(course), day, std::nullopt,
                             QStringLiteral("Read chapter 4"), {}, false, day};
    };
    // A reference to the store's own file helper, so account() answers for whichever account is
    // current when it is asked.
    const Homework &files = store->homeworkStore().files();
    saveAccount();
    store->useGenesis();
    const QString first = files.account();
    store->homeworkStore().save({note("English 9")});

    store->saveAccount(QStringLiteral("sibling7"), QStringLiteral("pw7"));
    const QString second = files.account();
    ASSERT_NE(second, first);
    EXPECT_TRUE(store->homeworkStore().entries().isEmpty()) << "the other account's notes, none yet";
    store->homeworkStore().save({note("Biology")});
    ASSERT_EQ(files.load(first).size(), 1);
    EXPECT_EQ(files.load(first).first().course, QStringLiteral("English 9")) << "the first account's notes stay its own";
    ASSERT_EQ(files.load(second).size(), 1);
    EXPECT_EQ(files.load(second).first().course, QStringLiteral("Biology"));

    // Back to the first account: its note has to be read from its file again, as the list on
    // screen was the other account's.
    store->saveAccount(QStringLiteral("student@example.org"), QStringLiteral("secret"));
    ASSERT_EQ(store->homeworkStore().entries().size(), 1);
    EXPECT_EQ(store->homeworkStore().entries().first().course, QStringLiteral("English 9"));
}

TEST_F(StoreTest, AnotherAccountSavedDuringTheDemoHasItsOwnNotesWhenTheDemoEnds)
{
    const auto note = [](const char *course) {
        const QDateTime day = TestEnvironment::local(2026, 12, 1);
        return HomeworkEntry{QUuid::createUuid(), QString::fromLatin1(course), day, std::nullopt,
                             QStringLiteral("Read chapter 4"), {}, false, day};
    };
    // The demo puts the account's notes aside whether or not its grades came yet.
    for (const bool synced : {true, false}) {
        SetUp();
        // Taken after the set-up, which replaces the store that this reference belongs to.
        const Homework &files = store->homeworkStore().files();
        store->saveAccount(QStringLiteral("sibling7"), QStringLiteral("pw7"));
        const QString second = files.account();
        // Puts a note in the second account's file beforehand, so the end of the demo has
        // something of its own to show.
        files.save(second, {note("Biology")}, store->now());
        store->saveAccount(QStringLiteral("student@example.org"), QStringLiteral("secret"));
        const QString first = files.account();
        store->useGenesis();
        if (synced)
            ASSERT_TRUE(syncOnce());
        store->homeworkStore().save({note("English 9")});

        store->startDemo();
        // The notes put aside are now the first account's, while the current account is the
        // second. Ending the demo has to load the second one's file instead of giving those notes
        // back.
        store->saveAccount(QStringLiteral("sibling7"), QStringLiteral("pw7"));
        store->exitDemo();
        ASSERT_EQ(store->homeworkStore().entries().size(), 1) << "synced=" << synced;
        EXPECT_EQ(store->homeworkStore().entries().first().course, QStringLiteral("Biology")) << "synced=" << synced;

        // An edit now is the second account's, and leaves the first account's notes alone.
        QList<HomeworkEntry> edited = store->homeworkStore().entries();
        edited.append(note("Spanish II"));
        // A save writes the whole list. If the first account's notes were on screen, or the target
        // were still its file, one of the two files checked below would show it.
        store->homeworkStore().save(edited);
        ASSERT_EQ(files.load(second).size(), 2) << "synced=" << synced;
        EXPECT_EQ(files.load(second).first().course, QStringLiteral("Biology")) << "synced=" << synced;
        ASSERT_EQ(files.load(first).size(), 1) << "synced=" << synced;
        EXPECT_EQ(files.load(first).first().course, QStringLiteral("English 9")) << "synced=" << synced;
    }
}

// The Account pane's Connect and Sync while the demo runs: the grades the demo put
// aside are the old account's, and the new account's own come with its first sync.
TEST_F(StoreTest, AnotherAccountSavedDuringTheDemoNeverShowsTheOldAccountsGrades)
{
    // Starts with the first account live, so the demo has real grades to put aside.
    saveAccount();
    store->useGenesis();
    ASSERT_TRUE(syncOnce());
    ASSERT_EQ(store->data().studentName, QStringLiteral("Jordan Lee"));
    store->startDemo();

    store->saveAccount(QStringLiteral("sibling7"), QStringLiteral("pw7"));
    store->useGenesis();
    EXPECT_FALSE(syncOnce()) << "the sign-in's sync runs, and the demo drops what it brings";
    store->exitDemo();
    EXPECT_NE(store->data().studentName, QStringLiteral("Jordan Lee")) << "the old account's grades came back";
    EXPECT_FALSE(store->isLive()) << "nothing the new account synced is labelled live";
    EXPECT_EQ(store->source(), BrevantStore::Source::genesis) << "the new account syncs next";
    EXPECT_FALSE(store->needsSignIn()) << "an account is saved";

    // Nothing of the new account has come in yet: a portal that does not answer
    // is a failed sign-in, not a banner over grades already shown.
    portal.outcomes.push_back([]() -> AppData { throw GenesisError::network(QStringLiteral("Timed out.")); });
    // The network error is the same kind that raises the banner over live grades. It lands in
    // syncError here because the grades of the old account no longer count.
    EXPECT_FALSE(syncOnce());
    EXPECT_TRUE(store->syncError().has_value());
    EXPECT_FALSE(store->genesisDown().has_value());

    // Another name than the default one, so the new account's data cannot be mistaken for the old
    // account's.
    portal.outcomes.push_back([] { return portalData(QStringLiteral("Sam Lee")); });
    ASSERT_TRUE(syncOnce());
    EXPECT_EQ(store->data().studentName, QStringLiteral("Sam Lee"));
    EXPECT_TRUE(store->isLive());
}

// Connect and Sync with another account while the first one's grades show: until
// the new account's own come, none of the old ones are shown as its own, and a
// password mistyped for it keeps it that way.
TEST_F(StoreTest, AnotherAccountSavedShowsNoneOfTheOldAccountsGradesBeforeItsOwn)
{
    saveAccount();
    store->useGenesis();
    ASSERT_TRUE(syncOnce());
    ASSERT_EQ(store->data().studentName, QStringLiteral("Jordan Lee"));
    // The portal stopped answering while the old account's grades showed.
    portal.outcomes.push_back([]() -> AppData { throw GenesisError::network(QStringLiteral("Timed out.")); });
    EXPECT_FALSE(syncOnce());
    ASSERT_TRUE(store->genesisDown().has_value());

    // Saving the account must by itself clear the old grades, the last-sync message and the
    // banner. The checks right after it run before any sync.
    store->saveAccount(QStringLiteral("sibling7"), QStringLiteral("mistyped"));
    store->useGenesis();
    EXPECT_NE(store->data().studentName, QStringLiteral("Jordan Lee"));
    EXPECT_FALSE(store->isLive());
    EXPECT_FALSE(store->lastSyncMessage().has_value()) << "the old account's last sync";
    EXPECT_FALSE(store->genesisDown().has_value()) << "a banner about last synced grades no longer shown";
    portal.outcomes.push_back([]() -> AppData { throw GenesisError::auth(QStringLiteral("Wrong password.")); });
    EXPECT_FALSE(syncOnce());
    EXPECT_TRUE(store->syncError().has_value());
    EXPECT_NE(store->data().studentName, QStringLiteral("Jordan Lee")) << "the old account's grades as the new one's";
    EXPECT_FALSE(store->isLive());

    portal.outcomes.push_back([] { return portalData(QStringLiteral("Sam Lee")); });
    ASSERT_TRUE(syncOnce());
    EXPECT_EQ(store->data().studentName, QStringLiteral("Sam Lee"));
    EXPECT_TRUE(store->isLive());
}

// The grade history belongs to the profile, not to one account, so it has to go when another
// account is saved; otherwise the new grades would be compared with someone else's. Usernames are
// compared without regard to case.
TEST_F(StoreTest, SavingAnotherAccountClearsTheProfilesHistory)
{
    const QString folder = profile.profile().dataFolder();
    // ASSERT_TRUE returns from the function it stands in, so this helper has to return nothing. A
    // failure in it is reported but ends only the helper.
    const auto writeHistory = [&folder] {
        ASSERT_TRUE(FileIO::writeAtomically(History::snapshotsFile(folder), "[]", true));
        ASSERT_TRUE(FileIO::writeAtomically(History::eventsFile(folder), "[]", true));
    };
    // True if either file is there, so a false answer means that both are gone.
    const auto historyExists = [&folder] {
        return QFile::exists(History::snapshotsFile(folder)) || QFile::exists(History::eventsFile(folder));
    };

    writeHistory();
    // No account was saved before this one, and that too counts as a change: files left in the
    // folder are not this account's.
    store->saveAccount(QStringLiteral("Student42"), QStringLiteral("pw"));
    EXPECT_FALSE(historyExists()) << "the first account";

    writeHistory();
    store->saveAccount(QStringLiteral("student42"), QStringLiteral("pw2"));
    EXPECT_TRUE(historyExists()) << "the same account spelt in another case";
    store->saveAccount(QStringLiteral("student42"), QStringLiteral("pw3"));
    EXPECT_TRUE(historyExists()) << "the same account with a new password";

    store->saveAccount(QStringLiteral("sibling7"), QStringLiteral("pw7"));
    EXPECT_FALSE(historyExists()) << "another account";
    EXPECT_EQ(Credentials::username(profile.profile().settings()), QStringLiteral("sibling7"));
    // The password was saved under several spellings and for two accounts, yet one entry is left:
    // the details of an earlier account do not stay in the keyring.
    EXPECT_EQ(keyring->items().size(), 1);
}
