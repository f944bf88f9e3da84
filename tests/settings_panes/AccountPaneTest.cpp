#include "portal/PortalTestSupport.h"

#include "data/Credentials.h"
#include "data/History.h"
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "store/BrevantStore.h"
#include "support/AppRun.h"
#include "support/TestProfile.h"
#include "util/FileIO.h"
#include "views/settings/AccountPaneModel.h"
#include "support/StatusLine.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

// A keyring that keeps every password it is asked to forget.
class StubbornKeyring : public MemorySecretStore
{
public:
    void remove(const QString &, const QString &) override {}
    void removeAll(const QString &) override {}
};

const QString genesis = QStringLiteral("Brevant Genesis");

class AccountPaneTest : public FakePortalTest
{
protected:
    void SetUp() override
    {
        FakePortalTest::SetUp();
        Credentials::setHost(profile.profile().settings(), portal.host());
        History::clear(profile.profile().dataFolder());
    }

    void makeStore(std::unique_ptr<MemorySecretStore> ring = std::make_unique<MemorySecretStore>())
    {
        keyring = std::move(ring);
        BrevantStore::Services services;
        // The real portal calls, against the fake; auto-sync never fires.
        services.sleepContinuous = AppRun::sleepForever;
        services.portalLimits = unpaced();
        store = std::make_unique<BrevantStore>(profile.profile(), *keyring, clock, services);
    }

    std::unique_ptr<AccountPaneModel> makePane()
    {
        auto pane = std::make_unique<AccountPaneModel>();
        pane->setStore(store.get());
        return pane;
    }

    // Presses "Connect and Sync" and waits for the outcome.
    void connect(AccountPaneModel &pane)
    {
        AwaitTask::run(pane.signIn());
        QCoreApplication::processEvents();
    }

    void writeHistory() { ASSERT_TRUE(FileIO::writeAtomically(History::snapshotsFile(profile.profile().dataFolder()), "[]", true)); }

    ManualClock clock;
    std::unique_ptr<MemorySecretStore> keyring;
    TestProfile profile;
    std::unique_ptr<BrevantStore> store;
};

TEST_F(AccountPaneTest, SignInSavesTheTrimmedNameSyncsAndKeepsTheGreetingOfTheNewData)
{
    makeStore();
    auto pane = makePane();
    EXPECT_EQ(pane->statusText(), QStringLiteral("Not signed in"));
    EXPECT_EQ(pane->connectLabel(), QStringLiteral("Connect and Sync"));
    const QString sampleName = store->data().studentName;
    EXPECT_EQ(pane->displayName(), sampleName);

    pane->setUsername(QStringLiteral("  ") + username() + QStringLiteral(" \n"));
    pane->setPassword(password());
    connect(*pane);

    EXPECT_EQ(statusLine(*pane), AccountPaneModel::signedInText());
    EXPECT_FALSE(statusIsError(*pane));
    EXPECT_EQ(Credentials::username(profile.profile().settings()), username());
    EXPECT_EQ(keyring->items().value({genesis, username()}), password().toUtf8());
    EXPECT_EQ(pane->password(), QString());
    EXPECT_EQ(pane->username(), QStringLiteral("  ") + username() + QStringLiteral(" \n"));
    EXPECT_TRUE(store->isLive());
    EXPECT_EQ(pane->statusText(), QStringLiteral("Signed in"));
    EXPECT_EQ(pane->statusSymbol(), QStringLiteral("checkmark.circle.fill"));
    const QString portalName = store->data().studentName;
    EXPECT_NE(portalName, sampleName);
    EXPECT_EQ(pane->displayName(), portalName);

    // Leaving the pane without touching the name keeps the portal's name.
    pane.reset();
    EXPECT_EQ(store->data().studentName, portalName);
}

TEST_F(AccountPaneTest, RefusalsAndFailuresShowInRed)
{
    makeStore();
    Credentials::setUsername(profile.profile().settings(), username());
    auto pane = makePane();
    EXPECT_EQ(pane->username(), username());

    struct Case {
        const char *name;
        QString username;
        QString expected;
    };
    const Case refusals[] = {
        {"blank", QStringLiteral(" \t\n"), QStringLiteral("Enter your Genesis username.")},
        {"other case, no password", username().toUpper(),
         QStringLiteral("That username has no saved password. Enter the password to connect.")},
    };
    for (const Case &c : refusals) {
        pane->setUsername(c.username);
        connect(*pane);
        EXPECT_EQ(statusLine(*pane), c.expected) << c.name;
        EXPECT_TRUE(statusIsError(*pane)) << c.name;
    }
    EXPECT_TRUE(portal.requests().empty());

    // The saved name with no password in the keyring: the store's own text.
    pane->setUsername(username());
    connect(*pane);
    EXPECT_EQ(statusLine(*pane),
              QStringLiteral("No password is stored for that account. Re-enter it in Settings to reconnect."));
    EXPECT_TRUE(statusIsError(*pane));
    EXPECT_EQ(store->syncError(), std::nullopt);

    // A wrong password is saved, then the portal refuses it; the field is empty all the same.
    pane->setPassword(QStringLiteral("wrong"));
    connect(*pane);
    EXPECT_TRUE(statusIsError(*pane));
    EXPECT_FALSE(statusLine(*pane).isEmpty());
    EXPECT_NE(statusLine(*pane), AccountPaneModel::signedInText());
    EXPECT_EQ(store->syncError(), std::nullopt);
    EXPECT_EQ(pane->password(), QString());

    // The keyring refuses the password.
    keyring->failWith(SecretStore::Failure{7, QStringLiteral("locked")});
    pane->setPassword(password());
    connect(*pane);
    EXPECT_TRUE(statusLine(*pane).startsWith(QStringLiteral("Could not save to the system keyring. "))) << statusLine(*pane).toStdString();
    EXPECT_TRUE(statusIsError(*pane));
    EXPECT_EQ(pane->password(), password());
}

TEST_F(AccountPaneTest, PortalDownAfterASignInIsNoSuccess)
{
    makeStore();
    auto pane = makePane();
    pane->setUsername(username());
    pane->setPassword(password());
    connect(*pane);
    ASSERT_EQ(statusLine(*pane), AccountPaneModel::signedInText());

    // Live grades on screen and the portal gone: the store only raises its banner.
    portal.stop();
    connect(*pane);
    ASSERT_TRUE(store->genesisDown());
    EXPECT_EQ(store->syncError(), std::nullopt);
    EXPECT_EQ(statusLine(*pane), *store->genesisDown());
    EXPECT_TRUE(statusIsError(*pane));
}

TEST_F(AccountPaneTest, DisconnectForgetsEverythingAndSaysSo)
{
    makeStore();
    auto pane = makePane();
    pane->setUsername(username());
    pane->setPassword(password());
    connect(*pane);
    writeHistory();

    pane->disconnectAccount();
    EXPECT_EQ(statusLine(*pane), AccountPaneModel::disconnectedText());
    EXPECT_FALSE(statusIsError(*pane));
    EXPECT_TRUE(keyring->items().isEmpty());
    EXPECT_EQ(Credentials::username(profile.profile().settings()), QString());
    EXPECT_FALSE(QFile::exists(History::snapshotsFile(profile.profile().dataFolder())));
    EXPECT_EQ(pane->username(), QString());
    EXPECT_TRUE(store->needsSignIn());
    EXPECT_FALSE(store->isLive());

    // With nothing saved it still signs out and says so.
    pane->disconnectAccount();
    EXPECT_EQ(statusLine(*pane), AccountPaneModel::disconnectedText());
}

TEST_F(AccountPaneTest, DisconnectReportsAPasswordTheKeyringStillReturns)
{
    makeStore(std::make_unique<StubbornKeyring>());
    auto pane = makePane();
    pane->setUsername(username());
    pane->setPassword(password());
    connect(*pane);

    pane->disconnectAccount();
    EXPECT_TRUE(statusIsError(*pane));
    EXPECT_TRUE(statusLine(*pane).contains(QStringLiteral("still holds the Genesis password"))) << statusLine(*pane).toStdString();
    EXPECT_TRUE(store->needsSignIn());
}

// The keyring is locked: the password stays, and whether it did cannot be read.
// The pane must not say that no account is saved: it says the password may still be
// there, with the keyring's error, however often Disconnect is pressed. Once the
// keyring is unlocked, Disconnect removes it and says so.
TEST_F(AccountPaneTest, DisconnectWithTheKeyringLockedSaysThePasswordMayStay)
{
    makeStore();
    auto pane = makePane();
    pane->setUsername(username());
    pane->setPassword(password());
    connect(*pane);
    ASSERT_EQ(statusLine(*pane), AccountPaneModel::signedInText());

    keyring->setLocked(true);
    const QString mayStay = AccountPaneModel::passwordMayStayText(
        username(), QStringLiteral("System keyring error 2: The system keyring is locked. Unlock it, then try again."));
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        pane->disconnectAccount();
        EXPECT_EQ(statusLine(*pane), mayStay);
        EXPECT_TRUE(statusIsError(*pane));
        EXPECT_TRUE(store->needsSignIn());
        EXPECT_EQ(Credentials::username(profile.profile().settings()), QString());
    }
    EXPECT_FALSE(keyring->items().isEmpty());

    keyring->setLocked(false);
    pane->disconnectAccount();
    EXPECT_EQ(statusLine(*pane), AccountPaneModel::disconnectedText());
    EXPECT_FALSE(statusIsError(*pane));
    EXPECT_TRUE(keyring->items().isEmpty());
}

TEST_F(AccountPaneTest, DisplayNameIsWrittenBackOnlyWhenEdited)
{
    makeStore();
    const QString sampleName = store->data().studentName;
    {
        auto pane = makePane();
        pane->setDisplayName(QStringLiteral("   "));
        pane->commitDisplayName();
        EXPECT_EQ(store->data().studentName, sampleName);
        pane->setDisplayName(QStringLiteral(" Sam "));
        pane->commitDisplayName();
        EXPECT_EQ(store->data().studentName, QStringLiteral("Sam"));
        pane->setDisplayName(QStringLiteral("Sammy"));
    }
    // Typed but not committed: leaving the pane applies it.
    EXPECT_EQ(store->data().studentName, QStringLiteral("Sammy"));

    // A disconnect brings the sample name back; an untouched field leaves it so.
    auto pane = makePane();
    pane->disconnectAccount();
    const QString afterSignOut = store->data().studentName;
    EXPECT_EQ(pane->displayName(), afterSignOut);
    pane.reset();
    EXPECT_EQ(store->data().studentName, afterSignOut);
}

TEST_F(AccountPaneTest, ServerShowsTheHostWithoutHttps)
{
    makeStore();
    struct Case {
        std::optional<QString> stored;
        QString shown;
    };
    const Case cases[] = {
        {std::nullopt, QStringLiteral("genesis.example.org")},
        {QStringLiteral("https://parents.district.org/genesis"), QStringLiteral("parents.district.org/genesis")},
        {QStringLiteral("http://127.0.0.1:8080"), QStringLiteral("http://127.0.0.1:8080")},
    };
    // A pane left open, as the settings window keeps it, follows a new
    // address once the store's data changes (a sign-in ends with a sync).
    auto open = makePane();
    QSignalSpy serverChanges(open.get(), &AccountPaneModel::serverChanged);
    for (const Case &c : cases) {
        if (c.stored)
            Credentials::setHost(profile.profile().settings(), *c.stored);
        else
            profile.profile().settings().remove(Credentials::hostKey);
        EXPECT_EQ(makePane()->server(), c.shown);
        store->startDemo();
        EXPECT_EQ(open->server(), c.shown);
    }
    EXPECT_EQ(serverChanges.count(), 3);
}

} // namespace
