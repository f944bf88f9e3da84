/*
 * Drives AppLock through unlocking, relocking after an absence and changes of its scope setting,
 * with a hand-moved clock and a scripted authenticator in place of real ones. Unlocking takes
 * three steps: unlock() opens the prompt, submitPassword() passes the text on, and auth.answer()
 * delivers the verdict. Absences are played through the monitor's two signals. Settings go through
 * the test profile's store, which the typed settings given to the lock read from.
 */
#include "fakes/ManualClock.h"
#include "fakes/ScriptedAuthenticator.h"
#include "services/AppLock.h"
#include "settings/AppSettings.h"
#include "support/TestProfile.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Scope = AppLock::Scope;

namespace {

class AppLockTest : public ::testing::Test
{
protected:
    void setScope(const QString &scope) { AppSettings::setString(settings(), AppSettings::Key::lockScope, scope); }

    // Leaves for `away` and comes back.
    void absence(std::chrono::milliseconds away)
    {
        Q_EMIT monitor.resignedActive();
        // Time has to pass between the two signals: moved before or after them, the clock would
        // show the lock an absence of zero.
        clock.advance(away);
        Q_EMIT monitor.becameActive();
    }

    AppSettingsStore &settings() { return profile.profile().settings(); }

    // Must stay declared before appSettings, whose initializer calls settings() and so needs a
    // finished profile.
    TestProfile profile;
    Settings appSettings{settings()};
    ScriptedAuthenticator auth;
    ManualClock clock;
    ActivationMonitor monitor;
};

} // namespace

TEST_F(AppLockTest, ScopeSettingAndStartState)
{
    EXPECT_EQ(appSettings.lockScope(), Scope::Off);
    AppLock unset(appSettings, &auth, &clock, &monitor);
    EXPECT_FALSE(unset.locked());
    unset.lockNow();
    EXPECT_FALSE(unset.locked());

    const struct {
        const char *text;
        Scope scope;
    } cases[] = {{"app", Scope::App}, {"assistant", Scope::Assistant}, {"off", Scope::Off},
                 {"App", Scope::Off}, {"", Scope::Off}};
    for (const auto &c : cases) {
        setScope(c.text);
        EXPECT_EQ(appSettings.lockScope(), c.scope) << c.text;
        // A new lock for each case, since this checks the state a lock starts in. The match is
        // exact: App with a capital counts as off.
        EXPECT_EQ(AppLock(appSettings, &auth, &clock, &monitor).locked(), c.scope != Scope::Off) << c.text;
    }
    // A stored value of the wrong type, here a bool, also reads as off.
    settings().setValue(AppSettings::Key::lockScope, true);
    EXPECT_EQ(appSettings.lockScope(), Scope::Off);
}

TEST_F(AppLockTest, RelocksAfterTheDelayCountedWithSuspend)
{
    setScope("app");
    AppLock lock(appSettings, &auth, &clock, &monitor);
    lock.unlock();
    lock.submitPassword("hunter2");
    auth.answer();
    ASSERT_FALSE(lock.locked());

    absence(299s);
    EXPECT_FALSE(lock.locked());
    // With no minutes stored the delay is five minutes, and an absence of exactly 300 s already
    // locks.
    absence(300s);
    EXPECT_TRUE(lock.locked());

    // The first activation after launch finds no departure and changes nothing.
    AppLock fresh(appSettings, &auth, &clock, &monitor);
    fresh.scopeChanged();
    setScope("off");
    fresh.scopeChanged();
    EXPECT_FALSE(fresh.locked());
}

TEST_F(AppLockTest, RelockDelayFromTheMinutesSetting)
{
    setScope("assistant");
    AppLock lock(appSettings, &auth, &clock, &monitor);
    // Without available authentication unlock() opens at once, so this test can reopen the lock
    // with one call.
    auth.available = false;
    lock.unlock();
    ASSERT_FALSE(lock.locked());

    AppSettings::setInt(settings(), AppSettings::Key::lockAfterMinutes, 0);
    absence(1ms);
    EXPECT_TRUE(lock.locked());

    lock.unlock();
    // Stored as text, not a number. Were it read as one minute, the 299 s absence below would
    // lock.
    settings().setValue(AppSettings::Key::lockAfterMinutes, QStringLiteral("1"));
    absence(299s);
    EXPECT_FALSE(lock.locked()) << "text falls back to five minutes";
    settings().setValue(AppSettings::Key::lockAfterMinutes, 2);
    absence(120s);
    EXPECT_TRUE(lock.locked());

    // Minutes near the integer limit become seconds without overflowing.
    lock.unlock();
    AppSettings::setInt(settings(), AppSettings::Key::lockAfterMinutes, std::numeric_limits<int>::max());
    // The product is 128,849,018,820 s. In 32 bits it would wrap to -60, and the year-long absence
    // below would lock.
    EXPECT_EQ(lock.relockDelay().count(), qint64(std::numeric_limits<int>::max()) * 60);
    absence(std::chrono::hours(24 * 365));
    EXPECT_FALSE(lock.locked());

    // Scope off: an absence never locks.
    AppSettings::setInt(settings(), AppSettings::Key::lockAfterMinutes, 0);
    setScope("off");
    absence(10min);
    EXPECT_FALSE(lock.locked());
}

TEST_F(AppLockTest, TwoQuickUnlocksGiveOnePrompt)
{
    setScope("app");
    AppLock lock(appSettings, &auth, &clock, &monitor);
    QSignalSpy prompting(&lock, &AppLock::authenticatingChanged);
    lock.unlock();
    // Ignored while the first prompt is open: availability is checked once and the signal fires
    // once.
    lock.unlock();
    EXPECT_EQ(auth.availabilityChecks, 1);
    EXPECT_EQ(prompting.count(), 1);
    EXPECT_TRUE(lock.authenticating());

    lock.submitPassword("hunter2");
    lock.submitPassword("hunter2");
    // The second password is dropped while the first still awaits its answer.
    EXPECT_EQ(auth.received.size(), 1);
    EXPECT_EQ(auth.answer(), 1);
    EXPECT_FALSE(lock.locked());
    EXPECT_FALSE(lock.authenticating());
}

TEST_F(AppLockTest, WrongPasswordOrCancelNeverUnlocks)
{
    setScope("app");
    AppLock lock(appSettings, &auth, &clock, &monitor);
    lock.unlock();
    lock.submitPassword("wrong");
    auth.answer();
    EXPECT_TRUE(lock.locked());
    EXPECT_FALSE(lock.authenticating());
    EXPECT_EQ(lock.error(), QStringLiteral("Authentication failure"));
    // The same text must also be readable by name through Qt's property system.
    EXPECT_EQ(lock.property("error").toString(), "Authentication failure");

    // Leaving and returning while locked keeps the error and the lock.
    absence(10min);
    EXPECT_TRUE(lock.locked());
    EXPECT_EQ(lock.error(), QStringLiteral("Authentication failure"));

    // The next prompt clears the old text; cancelling it leaves its own.
    lock.unlock();
    EXPECT_EQ(lock.error(), std::nullopt);
    lock.cancelPrompt();
    EXPECT_TRUE(lock.locked());
    EXPECT_EQ(lock.error(), AppLock::cancelledText());

    // A password without an open prompt is ignored.
    lock.submitPassword("hunter2");
    EXPECT_EQ(auth.answer(), 0);
    EXPECT_TRUE(lock.locked());
}

TEST_F(AppLockTest, ScopeChangesAndManualLock)
{
    setScope("app");
    AppLock lock(appSettings, &auth, &clock, &monitor);
    QSignalSpy lockedChanged(&lock, &AppLock::lockedChanged);
    lock.lockNow();
    EXPECT_EQ(lockedChanged.count(), 0);

    setScope("off");
    lock.scopeChanged();
    EXPECT_FALSE(lock.locked());

    // Choosing a scope does not lock at once; the next lockNow does.
    setScope("assistant");
    lock.scopeChanged();
    EXPECT_FALSE(lock.locked());
    lock.lockNow();
    EXPECT_TRUE(lock.locked());
    // One signal for opening when the scope went off, one for the last lockNow(). Locking an
    // already locked lock and choosing a scope add none.
    EXPECT_EQ(lockedChanged.count(), 2);
}

TEST_F(AppLockTest, UnavailableAuthenticationOpensWithoutMessage)
{
    setScope("app");
    auth.available = false;
    AppLock lock(appSettings, &auth, &clock, &monitor);
    lock.unlock();
    EXPECT_FALSE(lock.locked());
    EXPECT_FALSE(lock.authenticating());
    EXPECT_EQ(lock.error(), std::nullopt);
}

TEST_F(AppLockTest, FollowsTheScopeSettingByItself)
{
    setScope("app");
    AppLock lock(appSettings, &auth, &clock, &monitor);
    ASSERT_TRUE(lock.locked());

    // Written through the typed settings or straight into the store (the other
    // window, a reset): nobody needs to tell the lock.
    appSettings.setLockScope(Scope::Assistant);
    EXPECT_TRUE(lock.locked());
    appSettings.setLockScope(Scope::Off);
    EXPECT_FALSE(lock.locked());

    setScope("assistant");
    // Choosing a scope does not lock by itself, so without this call the final check would pass on
    // a lock that was already open.
    lock.lockNow();
    ASSERT_TRUE(lock.locked());
    setScope("off");
    EXPECT_FALSE(lock.locked());
}
