/*
 * Drives WelcomeModel through its steps, the real sign-in and the demo walk-through, using a real
 * BrevantStore on fake services. A sign-in saves the account and then has the store sync, which
 * ends in the fixture's fetch function; tests script its answers and can hold it open. Time passes
 * only when a test moves the manual clock, so pauses can be checked to the millisecond. Several
 * tests destroy the model midway, because sign-ins and walk-throughs have to cope with losing
 * their view.
 */
#include "views/welcome/WelcomeModel.h"

#include "data/Credentials.h"
#include "data/GenesisError.h"
#include "data/SampleData.h"
#include "data/Onboarding.h"
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "settings/AppSettings.h"
#include "store/BrevantStore.h"
#include "support/AppRun.h"
#include "support/TestProfile.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QSignalSpy>


#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

namespace {

using namespace std::chrono_literals;

// Holds portal fetches open until the test lets them through.
class Gate : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    // Wakes the fetches waiting at that moment. The signal leaves no trace, so a fetch that starts
    // waiting later needs another one.
    void released();
};

// The answer of a fetch for which no outcome was scripted. The student name lets a test recognise
// that this data reached the store.
AppData portalData()
{
    AppData data;
    data.studentName = QStringLiteral("Jordan Lee");
    data.lastSync = QStringLiteral("Today at 3:00 PM");
    return data;
}

class WelcomeModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        keyring = std::make_unique<MemorySecretStore>();
        BrevantStore::Services services;
        // The strings are taken by value, so the coroutine keeps its own copies while it is
        // suspended at the gate.
        services.fetchAppData = [this](QString host, QString username, QString password) -> QCoro::Task<AppData> {
            // Recorded before the gate, so a fetch that is still held already counts as a request.
            requests.append({host, username, password});
            if (holdFetches)
                co_await qCoro(&gate, &Gate::released);
            // Looked up after the gate, so an outcome queued while a fetch is held still applies
            // to it.
            if (!outcomes.empty()) {
                auto outcome = outcomes.front();
                // The outcome leaves the queue before it runs, because it may throw; left in
                // place, a failing one would answer the next fetch as well.
                outcomes.pop_front();
                co_return outcome();
            }
            co_return portalData();
        };
        services.fetchSchedule = [](QString, QString, QString, QList<QDateTime>) -> QCoro::Task<QList<DaySchedule>> {
            co_return QList<DaySchedule>{};
        };
        // Auto-sync waits for ever: only the syncs a test starts run.
        services.sleepContinuous = AppRun::sleepForever;
        store = std::make_unique<BrevantStore>(profile.profile(), *keyring, clock, services);
    }

    // A model on the manual clock; every typing delay is the lowest allowed.
    std::unique_ptr<WelcomeModel> makeModel()
    {
        auto model = std::make_unique<WelcomeModel>();
        model->setClock(&clock);
        // Always drawing the lower bound makes the typing time predictable, and the recorded
        // bounds show which range was asked for.
        model->setRandomDraw([this](int low, int high) {
            draws.append({low, high});
            return low;
        });
        model->setReduceMotion(false);
        model->setStore(store.get());
        return model;
    }

    // Moves the clock millisecond by millisecond, letting woken tasks run.
    void pass(std::chrono::milliseconds total)
    {
        // Single-millisecond steps matter for chained pauses. A task woken at 250 ms starts its
        // next pause from 250 ms; with one large jump it would start from the end of the jump and
        // everything after it would come late.
        for (auto elapsed = 0ms; elapsed < total; elapsed += 1ms) {
            clock.advance(1ms);
            settle();
        }
    }

    static void settle()
    {
        // Work resumed in one round can post events for the next, so several rounds are run. No
        // manual-clock time passes here.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    void releaseFetches()
    {
        // Cleared before the signal, since a fetch started by code that the signal wakes would
        // otherwise wait at a gate nobody opens again.
        holdFetches = false;
        Q_EMIT gate.released();
        settle();
    }

    // Signs in with the fields as they stand and lets the sync finish.
    void signIn(WelcomeModel &model)
    {
        model.signIn();
        settle();
    }

    struct Request {
        QString host, username, password;
    };

    std::unique_ptr<MemorySecretStore> keyring;
    ManualClock clock;
    Gate gate;
    bool holdFetches = false;
    // Taken from the front, one per fetch. An outcome either returns data or throws; when the
    // queue is empty the fetch succeeds with portalData().
    std::deque<std::function<AppData()>> outcomes;
    QList<Request> requests;
    // The bounds of each random draw, in the order they were asked for.
    QList<QPair<int, int>> draws;
    TestProfile profile;
    // Members are destroyed in reverse order, so being last makes the store go first, while the
    // keyring, clock and profile it was given, and the gate its fetches use, still exist.
    std::unique_ptr<BrevantStore> store;
};

// --- steps and what they show

TEST_F(WelcomeModelTest, FirstStepFollowsTheStoresSignInRequest)
{
    auto fresh = makeModel();
    EXPECT_EQ(fresh->step(), WelcomeModel::Step::Welcome);
    EXPECT_EQ(fresh->district(), Credentials::defaultHost);

    // Both the address and the sign-in request are in place before the second model is made,
    // because a model settles its first step when it is set up.
    Credentials::setHost(profile.profile().settings(), QStringLiteral("https://genesis.school.org"));
    store->setNeedsSignIn(true);
    auto again = makeModel();
    EXPECT_EQ(again->step(), WelcomeModel::Step::SignIn);
    EXPECT_EQ(again->district(), QStringLiteral("https://genesis.school.org"));

    // Decided once: a later request for a sign-in does not move the view.
    store->setNeedsSignIn(false);
    // Going from off to on again makes this a new request, not merely a repeated value.
    store->setNeedsSignIn(true);
    EXPECT_EQ(fresh->step(), WelcomeModel::Step::Welcome);
}

TEST_F(WelcomeModelTest, ProgressDotsMarkEveryStepReached)
{
    auto model = makeModel();
    // Fatal mode aborts the run as soon as the dots model breaks the item model rules, for
    // instance by announcing a change with wrong indexes.
    QAbstractItemModelTester tester{model->dots(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    QSignalSpy changed(model->dots(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(model->dots(), &QAbstractItemModel::modelReset);
    // One letter per dot: W for the current step, o for one already reached, a point for one still
    // ahead. Current is tested first so that it wins if a dot has both roles.
    auto states = [&] {
        QString text;
        const WelcomeDotsModel &dots = *model->dots();
        for (int i = 0; i < dots.rowCount(); ++i) {
            const QModelIndex dot = dots.index(i);
            text += dot.data(WelcomeDotsModel::CurrentRole).toBool()   ? QLatin1Char('W')
                    : dot.data(WelcomeDotsModel::ReachedRole).toBool() ? QLatin1Char('o')
                                                                       : QLatin1Char('.');
        }
        return text;
    };
    EXPECT_EQ(states(), QStringLiteral("W.."));
    model->getStarted();
    EXPECT_EQ(states(), QStringLiteral("oW."));
    model->setDistrict(QStringLiteral("genesis.school.org"));
    model->goToSignIn();
    EXPECT_EQ(states(), QStringLiteral("ooW"));
    model->goBack();
    EXPECT_EQ(model->step(), WelcomeModel::Step::District);
    model->goBack();
    // Already on the first step, so this call must change nothing.
    model->goBack();
    EXPECT_EQ(model->step(), WelcomeModel::Step::Welcome);
    EXPECT_EQ(states(), QStringLiteral("W.."));
    // Four of the five moves after the first reading change the step: two forward and two back.
    // The last goBack() finds no earlier step and must not announce anything.
    EXPECT_EQ(changed.size(), 4);
    EXPECT_EQ(reset.size(), 0) << "the dots change in place, so they can animate";
}

TEST_F(WelcomeModelTest, AddressIsTrimmedNormalisedAndSavedOnLeaving)
{
    const struct {
        QString typed;
        QString saved;
    } cases[] = {
        {QStringLiteral("  genesis.school.org \n"), QStringLiteral("https://genesis.school.org")},
        {QStringLiteral("HTTP://genesis.school.org/"), QStringLiteral("HTTP://genesis.school.org")},
        {QStringLiteral("https://genesis.school.org//"), QStringLiteral("https://genesis.school.org/")},
        {QStringLiteral("\thttps://parents.school.org/genesis/ "), QStringLiteral("https://parents.school.org/genesis")},
    };
    for (const auto &c : cases) {
        auto model = makeModel();
        model->getStarted();
        model->setDistrict(c.typed);
        EXPECT_FALSE(model->districtContinueDisabled());
        model->goToSignIn();
        EXPECT_EQ(Credentials::host(profile.profile().settings()), c.saved) << c.typed.toStdString();
        // The clean-up affects the saved value; the field still shows what was typed.
        EXPECT_EQ(model->district(), c.typed);
        EXPECT_EQ(model->step(), WelcomeModel::Step::SignIn);
        // Going back does not undo the saved address.
        model->goBack();
        EXPECT_EQ(Credentials::host(profile.profile().settings()), c.saved);
    }
}

TEST_F(WelcomeModelTest, BlankAddressGoesNowhere)
{
    auto model = makeModel();
    model->getStarted();
    for (const QString &blank : {QString(), QStringLiteral(" \n\t ")}) {
        model->setDistrict(blank);
        EXPECT_TRUE(model->districtContinueDisabled());
        model->goToSignIn();
        EXPECT_EQ(model->step(), WelcomeModel::Step::District);
        // The key itself must be missing. Saving a blank address would leave a stored value in
        // place of the default host.
        EXPECT_FALSE(profile.profile().settings().contains(Credentials::hostKey));
    }
}

TEST_F(WelcomeModelTest, ContinueNeedsBothFieldsAndNothingRunning)
{
    auto model = makeModel();
    // The username is judged after trimming, the password as it stands, so three spaces make a
    // valid password but not a valid username.
    const struct {
        QString username;
        QString password;
        bool disabled;
    } cases[] = {
        {QString(), QStringLiteral("pw"), true},
        {QStringLiteral(" \n"), QStringLiteral("pw"), true},
        {QStringLiteral("kid"), QString(), true},
        {QStringLiteral("kid"), QStringLiteral("   "), false},
        {QStringLiteral("kid"), QStringLiteral("pw"), false},
    };
    for (const auto &c : cases) {
        model->setUsername(c.username);
        model->setPassword(c.password);
        EXPECT_EQ(model->continueDisabled(), c.disabled) << c.username.toStdString() << "/" << c.password.toStdString();
        EXPECT_EQ(model->continueTitle(), QStringLiteral("Connect and Sync"));
        EXPECT_FALSE(model->showsSpinner());
        EXPECT_FALSE(model->demoDisabled());
    }
}

// --- signing in

TEST_F(WelcomeModelTest, SuccessfulSignInSavesTheAccountAndCompletes)
{
    Credentials::setHost(profile.profile().settings(), QStringLiteral("https://genesis.school.org"));
    auto model = makeModel();
    model->getStarted();
    model->goToSignIn();
    QSignalSpy completed(model.get(), &WelcomeModel::completed);
    // The padding shows the difference between the two fields: the username is saved trimmed, the
    // password is saved and sent with its spaces.
    model->setUsername(QStringLiteral("  kid@school.org \n"));
    model->setPassword(QStringLiteral(" pass word "));

    // Holding the fetch keeps the sign-in in its running state long enough to look at the button,
    // spinner and step.
    holdFetches = true;
    model->signIn();
    settle();
    EXPECT_TRUE(model->loading());
    EXPECT_EQ(model->continueTitle(), QStringLiteral("Signing in…"));
    EXPECT_TRUE(model->showsSpinner());
    EXPECT_TRUE(model->continueDisabled());
    EXPECT_TRUE(model->demoDisabled());
    // "Back" keeps working while the sign-in runs.
    model->goBack();
    EXPECT_EQ(model->step(), WelcomeModel::Step::District);
    EXPECT_EQ(completed.count(), 0);

    releaseFetches();
    EXPECT_EQ(Credentials::username(profile.profile().settings()), QStringLiteral("kid@school.org"));
    EXPECT_EQ(Credentials::loadPassword(*keyring, QStringLiteral("kid@school.org")), QStringLiteral(" pass word "));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].host, QStringLiteral("https://genesis.school.org"));
    EXPECT_EQ(requests[0].password, QStringLiteral(" pass word "));
    EXPECT_EQ(store->source(), BrevantStore::Source::genesis);
    EXPECT_EQ(store->studentName(), QStringLiteral("Jordan Lee"));
    EXPECT_FALSE(model->loading());
    // The password is dropped from the model after success; from here on the keyring holds it.
    EXPECT_EQ(model->password(), QString());
    EXPECT_EQ(model->errorMessage(), QString());
    EXPECT_EQ(completed.count(), 1);
}

TEST_F(WelcomeModelTest, FailedSyncShowsTheStoresTextAndKeepsTheFields)
{
    auto model = makeModel();
    QSignalSpy completed(model.get(), &WelcomeModel::completed);
    model->setUsername(QStringLiteral("kid@school.org"));
    model->setPassword(QStringLiteral("wrong"));
    // The return type has to be spelled out: a lambda that only throws would be deduced as void
    // and could not become a function returning AppData. The outcome is used up by the first
    // attempt, so the second one succeeds.
    outcomes.push_back([]() -> AppData { throw GenesisError::auth(QStringLiteral("Wrong password.")); });

    signIn(*model);
    const QString expected = BrevantStore::describe(GenesisError::auth(QStringLiteral("Wrong password.")));
    EXPECT_EQ(model->errorMessage(), expected);
    // The model takes the failure over and the store no longer reports it, so the same error is
    // not shown in two places.
    EXPECT_EQ(store->syncError(), std::nullopt);
    EXPECT_EQ(model->username(), QStringLiteral("kid@school.org"));
    EXPECT_EQ(model->password(), QStringLiteral("wrong"));
    EXPECT_FALSE(model->loading());
    EXPECT_EQ(completed.count(), 0);

    // Trying again clears the message and signs in.
    model->setPassword(QStringLiteral("right"));
    signIn(*model);
    EXPECT_EQ(model->errorMessage(), QString());
    EXPECT_EQ(completed.count(), 1);
}

TEST_F(WelcomeModelTest, KeyringFailureIsShownAndTheStoreIsLeftAlone)
{
    // Saving the password comes before the sync, so a keyring that refuses it ends the sign-in
    // early: no fetch is made and the store stays on its sample data.
    keyring->failWith(SecretStore::Failure{-2, QStringLiteral("The keyring is locked.")});
    auto model = makeModel();
    QSignalSpy completed(model.get(), &WelcomeModel::completed);
    model->setUsername(QStringLiteral("kid@school.org"));
    model->setPassword(QStringLiteral("pw"));

    signIn(*model);
    const QString expected = QStringLiteral("Could not save to the system keyring. ")
                             + Credentials::CredentialError::keychain(-2, QStringLiteral("The keyring is locked.")).message();
    EXPECT_EQ(model->errorMessage(), expected);
    EXPECT_FALSE(model->loading());
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_EQ(store->source(), BrevantStore::Source::sample);
    EXPECT_EQ(completed.count(), 0);
}

TEST_F(WelcomeModelTest, SignInDoesNothingWithoutBothFields)
{
    auto model = makeModel();
    const struct {
        QString username;
        QString password;
    } cases[] = {{QStringLiteral("  "), QStringLiteral("pw")}, {QStringLiteral("kid"), QString()}};
    for (const auto &c : cases) {
        model->setUsername(c.username);
        model->setPassword(c.password);
        // Called directly, past the disabled button, so signIn() must check the fields itself.
        signIn(*model);
        EXPECT_FALSE(model->loading());
    }
    EXPECT_TRUE(Credentials::username(profile.profile().settings()).isEmpty());
    EXPECT_TRUE(requests.isEmpty());
}

TEST_F(WelcomeModelTest, SecondReturnDuringASignInStartsNothing)
{
    auto model = makeModel();
    QSignalSpy completed(model.get(), &WelcomeModel::completed);
    model->setUsername(QStringLiteral("kid"));
    model->setPassword(QStringLiteral("pw"));
    holdFetches = true;
    model->signIn();
    // Comes before the event loop has run, so turning this call away cannot depend on the first
    // fetch having started.
    model->signIn();
    settle();
    releaseFetches();
    EXPECT_EQ(requests.size(), 1);
    EXPECT_EQ(completed.count(), 1);
}

TEST_F(WelcomeModelTest, SignInWaitsForASyncAlreadyRunningAndRunsItsOwn)
{
    // syncNow() needs a saved account; this older one also makes the two fetches easy to tell
    // apart.
    Credentials::saveAccount(profile.profile().settings(), *keyring, QStringLiteral("old"), QStringLiteral("old-pw"));
    holdFetches = true;
    store->syncNow();
    settle();
    ASSERT_TRUE(store->isSyncing());

    auto model = makeModel();
    QSignalSpy completed(model.get(), &WelcomeModel::completed);
    model->setUsername(QStringLiteral("kid"));
    model->setPassword(QStringLiteral("pw"));
    model->signIn();
    settle();
    // The older sync failing must not count against, nor for, this sign-in.
    outcomes.push_back([]() -> AppData { throw GenesisError::auth(QStringLiteral("Wrong password.")); });
    // The older sync is the one fetch at the gate, so it takes the queued failure. The sign-in's
    // own fetch starts afterwards, finds the gate open and the queue empty, and succeeds.
    releaseFetches();
    settle();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[1].username, QStringLiteral("kid"));
    EXPECT_EQ(requests[1].password, QStringLiteral("pw"));
    EXPECT_EQ(model->errorMessage(), QString());
    EXPECT_EQ(completed.count(), 1);
}

TEST_F(WelcomeModelTest, SignInOutlivesItsView)
{
    auto model = makeModel();
    model->setUsername(QStringLiteral("kid"));
    model->setPassword(QStringLiteral("pw"));
    outcomes.push_back([]() -> AppData { throw GenesisError::auth(QStringLiteral("Wrong password.")); });
    holdFetches = true;
    model->signIn();
    settle();
    // The sign-in is suspended in the fetch at this point and has to finish without touching the
    // destroyed model.
    model.reset();
    releaseFetches();
    EXPECT_FALSE(store->isSyncing());
    // The failure is cleared from the store although no view is left to show it. The account was
    // saved before the fetch, so it stays.
    EXPECT_EQ(store->syncError(), std::nullopt);
    EXPECT_EQ(Credentials::username(profile.profile().settings()), QStringLiteral("kid"));
}

// The whole-app lock can replace the view while a sign-in or the walk-through
// runs; what they end in must still reach the window.
TEST_F(WelcomeModelTest, OutcomeReachesTheWindowWhenTheViewIsGone)
{
    ContentChooser chooser;
    chooser.setStore(store.get());
    Navigator navigator;
    chooser.setNavigator(&navigator);

    auto model = makeModel();
    model->setContentChooser(&chooser);
    model->setUsername(QStringLiteral("kid"));
    model->setPassword(QStringLiteral("pw"));
    holdFetches = true;
    model->signIn();
    settle();
    model.reset();
    releaseFetches();
    EXPECT_TRUE(Onboarding::hasCompleted(profile.profile().settings()));
    EXPECT_EQ(chooser.content(), ContentChooser::Content::Main);

    for (const auto gone : {100ms, 600ms, 3000ms}) { // before typing, while typing, while "pressed"
        // Leaves the demo started by the previous round, so that isDemo() below speaks for this
        // round.
        store->exitDemo();
        model = makeModel();
        model->setContentChooser(&chooser);
        model->startDemoFromWelcome();
        pass(gone);
        ASSERT_FALSE(store->isDemo()) << gone.count();
        model.reset();
        // A full walk-through takes 250 + 220 + 300 + 900 = 1670 ms plus the typing. With the view
        // gone after 100 or 600 ms, the demo must be on by 1100 or 1600 ms, so the rest of the
        // walk is cut short, not played out unseen.
        pass(1000ms);
        EXPECT_TRUE(store->isDemo()) << gone.count();
    }
}

// --- the walk-through

TEST_F(WelcomeModelTest, WalkThroughTypesTheDemoSignInAndHandsOver)
{
    auto model = makeModel();
    QSignalSpy demo(model.get(), &WelcomeModel::demoRequested);
    // A failed sign-in first, so that startDemo() has a message and typed fields to clear.
    outcomes.push_back([]() -> AppData { throw GenesisError::auth(QStringLiteral("Wrong password.")); });
    model->setUsername(QStringLiteral("typed before"));
    model->setPassword(QStringLiteral("secret before"));
    signIn(*model);
    ASSERT_NE(model->errorMessage(), QString());
    // The sign-in above left a request, a password and a saved account behind. They are wiped here
    // so that the closing checks speak for the walk-through alone.
    requests.clear();
    *keyring = MemorySecretStore();
    AppSettings::removeAllBrevantKeys(profile.profile().settings());

    model->startDemo();
    settle();
    EXPECT_TRUE(model->demoRunning());
    EXPECT_EQ(model->errorMessage(), QString());
    EXPECT_EQ(model->username(), QString());
    EXPECT_EQ(model->password(), QString());
    EXPECT_TRUE(model->continueDisabled());
    EXPECT_TRUE(model->demoDisabled());
    EXPECT_EQ(model->continueTitle(), QStringLiteral("Connect and Sync"));

    // The first keystroke comes after the opening pause.
    pass(250ms);
    EXPECT_EQ(model->username(), SampleData::username.left(1));

    const qsizetype nameLength = SampleData::username.size();
    const qsizetype passwordLength = SampleData::password.size();
    // A pause follows each character, the last one included. With four characters they would
    // appear at 250, 280, 310 and 340 ms, and the name's typing would end at 370 ms.
    pass(std::chrono::milliseconds(30 * nameLength));
    EXPECT_EQ(model->username(), SampleData::username);
    EXPECT_EQ(model->password(), QString());
    pass(220ms);
    EXPECT_EQ(model->password(), SampleData::password.left(1));
    // Stops 1 ms before the pause after the last password character ends. The next step of 301 ms
    // is that millisecond plus the 300 ms before the button is pressed.
    pass(std::chrono::milliseconds(40 * passwordLength - 1));
    EXPECT_EQ(model->password(), SampleData::password);
    EXPECT_FALSE(model->demoPressed());

    pass(301ms);
    EXPECT_TRUE(model->demoPressed());
    EXPECT_EQ(model->continueTitle(), QStringLiteral("Signing in…"));
    EXPECT_TRUE(model->showsSpinner());
    EXPECT_EQ(demo.count(), 0);

    // 899 ms and then 1 ms pin the pressed state to exactly 900 ms.
    pass(899ms);
    EXPECT_EQ(demo.count(), 0);
    pass(1ms);
    EXPECT_EQ(demo.count(), 1);
    EXPECT_FALSE(model->demoRunning());
    EXPECT_FALSE(model->demoPressed());
    EXPECT_EQ(model->username(), QString());
    EXPECT_EQ(model->password(), QString());

    // One draw per character, from the two ranges.
    ASSERT_EQ(draws.size(), nameLength + passwordLength);
    EXPECT_EQ(draws.first(), qMakePair(30, 60));
    EXPECT_EQ(draws.last(), qMakePair(40, 75));

    // Nothing saved, nobody contacted.
    EXPECT_FALSE(profile.profile().settings().contains(Credentials::hostKey));
    EXPECT_FALSE(profile.profile().settings().contains(Credentials::usernameKey));
    EXPECT_TRUE(keyring->items().isEmpty());
    EXPECT_TRUE(requests.isEmpty());
    // The model has no ContentChooser in this test, so the hand-over ends at the signal and the
    // store does not enter the demo.
    EXPECT_FALSE(store->isDemo());
}

TEST_F(WelcomeModelTest, ReducedMotionFillsTheFieldsAtOnce)
{
    auto model = makeModel();
    model->setReduceMotion(true);
    QSignalSpy demo(model.get(), &WelcomeModel::demoRequested);
    model->setUsername(QStringLiteral("typed before"));

    model->startDemo();
    settle();
    EXPECT_EQ(model->username(), SampleData::username);
    EXPECT_EQ(model->password(), SampleData::password);
    EXPECT_FALSE(model->demoPressed());
    // With reduced motion the walk is two pauses of 200 ms: one before the press and one before
    // the hand-over. Nothing is typed, so no random delay is drawn.
    pass(200ms);
    EXPECT_TRUE(model->demoPressed());
    pass(200ms);
    EXPECT_EQ(demo.count(), 1);
    EXPECT_EQ(model->username(), QString());
    EXPECT_TRUE(draws.isEmpty());
}

TEST_F(WelcomeModelTest, WelcomePageDemoShowsTheSignInThenTypesAfterAPause)
{
    auto model = makeModel();
    model->setReduceMotion(true);
    QSignalSpy demo(model.get(), &WelcomeModel::demoRequested);
    model->startDemoFromWelcome();
    settle();
    EXPECT_EQ(model->step(), WelcomeModel::Step::SignIn);
    EXPECT_FALSE(model->demoRunning());
    // 449 ms and then 1 ms pin the pause before the demo to 450 ms, during which the sign-in step
    // is visible but still empty.
    pass(449ms);
    EXPECT_FALSE(model->demoRunning());
    pass(1ms);
    EXPECT_TRUE(model->demoRunning());
    EXPECT_EQ(model->username(), SampleData::username);
    pass(400ms);
    EXPECT_EQ(demo.count(), 1);
}

TEST_F(WelcomeModelTest, WalkThroughNeverOverlapsASignInOrItself)
{
    auto model = makeModel();
    model->setReduceMotion(true);
    QSignalSpy demo(model.get(), &WelcomeModel::demoRequested);

    model->startDemo();
    settle();
    // Must be ignored: a second walk-through would raise the signal count to two.
    model->startDemo();
    // Return in the password field while the demo types saves nothing.
    model->signIn();
    settle();
    pass(400ms);
    EXPECT_EQ(demo.count(), 1);
    EXPECT_TRUE(Credentials::username(profile.profile().settings()).isEmpty());
    EXPECT_TRUE(requests.isEmpty());

    model->setUsername(QStringLiteral("kid"));
    model->setPassword(QStringLiteral("pw"));
    holdFetches = true;
    model->signIn();
    settle();
    model->startDemo();
    settle();
    EXPECT_FALSE(model->demoRunning());
    EXPECT_EQ(model->username(), QStringLiteral("kid"));
    releaseFetches();
    pass(400ms);
    // Still the one hand-over from the first half; the demo asked for during the sign-in was
    // dropped, not postponed.
    EXPECT_EQ(demo.count(), 1);
}

TEST_F(WelcomeModelTest, WelcomePageDemoWaitsForASignInToEnd)
{
    // A portal that does not answer keeps the sign-in running; the student goes
    // back to the welcome page meanwhile. Its demo button must not lead to a
    // sign-in step where nothing plays.
    auto model = makeModel();
    model->setReduceMotion(true);
    QSignalSpy demo(model.get(), &WelcomeModel::demoRequested);
    model->setUsername(QStringLiteral("kid"));
    model->setPassword(QStringLiteral("pw"));
    outcomes.push_back([]() -> AppData {
        throw GenesisError::network(QStringLiteral("Could not reach Genesis: The request timed out."));
    });
    holdFetches = true;
    model->signIn();
    settle();
    model->goBack();
    model->goBack();
    ASSERT_EQ(model->step(), WelcomeModel::Step::Welcome);
    ASSERT_TRUE(model->loading());

    model->startDemoFromWelcome();
    // Well past the 450 ms pause, so a refused demo that had merely been delayed would show itself
    // here.
    pass(1000ms);
    EXPECT_EQ(model->step(), WelcomeModel::Step::Welcome);
    EXPECT_FALSE(model->demoRunning());

    releaseFetches();
    ASSERT_FALSE(model->loading());
    EXPECT_FALSE(model->errorMessage().isEmpty());
    model->startDemoFromWelcome();
    EXPECT_EQ(model->step(), WelcomeModel::Step::SignIn);
    // Covers the 450 ms pause and the 400 ms reduced-motion walk, 850 ms together.
    pass(1000ms);
    EXPECT_EQ(demo.count(), 1);
}

TEST_F(WelcomeModelTest, GoingBackDuringTheWalkThroughStillHandsOver)
{
    auto model = makeModel();
    QSignalSpy demo(model.get(), &WelcomeModel::demoRequested);
    model->startDemoFromWelcome();
    pass(1000ms);
    ASSERT_TRUE(model->demoRunning());
    // Leaving the sign-in step changes what is shown but does not cancel the walk-through, which
    // must still hand over once.
    model->goBack();
    EXPECT_EQ(model->step(), WelcomeModel::Step::District);
    pass(5000ms);
    EXPECT_EQ(demo.count(), 1);
    EXPECT_FALSE(model->demoRunning());
}

TEST_F(WelcomeModelTest, WalkThroughStopsQuietlyWhenItsViewIsGone)
{
    auto model = makeModel();
    model->startDemo();
    pass(300ms);
    model.reset();
    // Moves on past the pending pauses, so that a task still holding on to the destroyed model
    // would wake and fail here. Getting to the end without a crash is the result.
    pass(5000ms);
    SUCCEED();
}

} // namespace

#include "WelcomeModelTest.moc"
