#include "AppObjects.h"
#include "SecretServiceStore.h"
#include "ai/GeminiSettings.h"
#include "data/Credentials.h"
#include "data/History.h"
#include "fakes/FakeGenesis.h"
#include "fakes/FakeNotificationServer.h"
#include "support/AppRun.h"
#include "support/TestEnvironment.h"
#include "views/welcome/WelcomeModel.h"

#include <QDBusConnection>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

using AppRun::shown;

// Set in the child run that has a session bus with no keyring on it.
constexpr char noKeyringChild[] = "BREVANT_TEST_NO_KEYRING_CHILD";

const QString genesisService = QStringLiteral("Brevant Genesis");
// Characters that a form body or an address encodes differently.
const std::string portalPassword = "p@ss w0rd&ü+%";

bool onPrivateBus()
{
    const QString bus = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    return !bus.isEmpty() && !bus.startsWith(QStringLiteral("unix:path=/run/user/"));
}

// The program as main() builds it: the desktop's keyring, notification center,
// clocks and password check. Only the portal address points at the fake portal,
// and it is typed into the welcome flow like a student would.
class ProductionPathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Never the keyring of the login session.
        if (!onPrivateBus())
            GTEST_SKIP() << "needs the private session bus that scripts/test starts";
        portal.setCredentials("maya.rivera@example.org", portalPassword);
        ASSERT_TRUE(portal.start());
    }

    void TearDown() override
    {
        quit();
        portal.stop();
    }

    void launch()
    {
        std::unique_ptr<Profile> profile = Profile::standard();
        AppObjects::Platform platform = AppObjects::systemPlatform(QStringLiteral("brevant"), *profile);
        objects = std::make_unique<AppObjects>(std::move(platform), std::move(profile));
        engine = std::make_unique<QQmlApplicationEngine>();
        ASSERT_TRUE(objects->load(*engine));
        window = AppRun::window(*engine, QStringLiteral("mainWindow"));
        ASSERT_TRUE(window);
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    void quit()
    {
        engine.reset();
        objects.reset();
        window = nullptr;
    }

    bool focused(const QString &name)
    {
        return QTest::qWaitFor([&] {
            QQuickItem *item = window->activeFocusItem();
            return item && item->objectName() == name;
        }, 5000);
    }

    // Types `text` into whatever has the keyboard focus, one key at a time.
    void type(const QString &text)
    {
        for (const QChar ch : text) {
            const auto key = ch.unicode() < 128 ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, window, key, QString(ch), Qt::NoModifier);
        }
    }

    // The welcome flow with the keyboard only: Return on the first page, the
    // address and Return, the username, Tab, the password and Return.
    void signInWithTheKeyboard()
    {
        ASSERT_TRUE(shown(window->contentItem(), QStringLiteral("welcomeFirstStep")));
        QTest::keyClick(window, Qt::Key_Return);
        ASSERT_TRUE(focused(QStringLiteral("districtField")));
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        type(portal.host());
        QTest::keyClick(window, Qt::Key_Return);
        ASSERT_TRUE(focused(QStringLiteral("usernameField")));
        type(QString::fromStdString(portal.username()));
        QTest::keyClick(window, Qt::Key_Tab);
        ASSERT_TRUE(focused(QStringLiteral("passwordField")));
        type(QString::fromStdString(portalPassword));
        QTest::keyClick(window, Qt::Key_Return);
    }

    // Files under the test's HOME that hold the password or its URL-encoded form.
    static QStringList filesHoldingThePassword()
    {
        const QByteArray plain = QByteArray::fromStdString(portalPassword);
        const QByteArray encoded = QUrl::toPercentEncoding(QString::fromStdString(portalPassword));
        QByteArray formEncoded = encoded;
        formEncoded.replace("%20", "+");
        QStringList found;
        QDirIterator files(TestEnvironment::home(), QDir::Files | QDir::Hidden | QDir::System,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = file.readAll();
            if (bytes.contains(plain) || bytes.contains(encoded) || bytes.contains(formEncoded))
                found.append(file.fileName());
        }
        return found;
    }

    FakeGenesis portal;
    std::unique_ptr<AppObjects> objects;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *window = nullptr;
};

} // namespace

TEST_F(ProductionPathTest, FirstRunSignsInWithTheKeyboardAndTheNextStartRestoresTheSession)
{
    if (qEnvironmentVariableIsSet(noKeyringChild))
        GTEST_SKIP() << "runs on the bus with the keyring";
    ASSERT_TRUE(SecretServiceStore::isReachable()) << "scripts/test starts an unlocked keyring on this bus";
    // Items of an earlier run would make this a second start.
    SecretServiceStore().removeAll(genesisService);
    // Held only through the first start: other test programs wait for the name.
    auto notifications = std::make_unique<FakeNotificationServer>();
    ASSERT_TRUE(notifications->start());

    launch();
    ASSERT_FALSE(HasFatalFailure());
    signInWithTheKeyboard();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window->contentItem(), QStringLiteral("rootView")); }, 60000))
        << "the welcome flow did not hand over to the main window";

    EXPECT_EQ(objects->store().studentName(), QStringLiteral("Leo"));
    EXPECT_TRUE(objects->store().isLive());
    const SecretStore::Lookup saved =
        SecretServiceStore().lookup(genesisService, QString::fromStdString(portal.username()));
    EXPECT_EQ(saved.secret, QByteArray::fromStdString(portalPassword));
    EXPECT_FALSE(saved.failure);
    EXPECT_EQ(filesHoldingThePassword(), QStringList());

    // A second start: the session comes back from the keyring, no welcome flow.
    quit();
    notifications.reset();
    portal.clearRequests();
    launch();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(shown(window->contentItem(), QStringLiteral("welcomeView")));
    // The restore switches to the portal at once; the synced student follows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects->store().studentName() == QStringLiteral("Leo"); }, 60000))
        << "live: " << objects->store().isLive() << ", saved password found: "
        << Credentials::hasSavedCredentials(objects->profile().settings(), objects->keyring())
        << ", sync error: " << objects->store().syncError().value_or(QStringLiteral("none")).toStdString();
    EXPECT_TRUE(objects->store().isLive());
    EXPECT_TRUE(shown(window->contentItem(), QStringLiteral("rootView")));
    EXPECT_EQ(objects->store().syncError(), std::nullopt);
    EXPECT_FALSE(portal.requests().empty()) << "the restored session synced";
    EXPECT_EQ(filesHoldingThePassword(), QStringList());
    quit();
    SecretServiceStore().removeAll(genesisService);
}

// Runs the current test again in a child process on a session bus of its own
// that starts no services on demand, so no keyring daemon is activated; the
// child sees `noKeyringChild` set and does the checks.
namespace {
void runOnABusWithoutAKeyring()
{
    const QString folder = TestEnvironment::freshFolder(QStringLiteral("bus"));
    QFile config(folder + QStringLiteral("/session.conf"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                 " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                 "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>\n"
                 "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                 "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
    config.close();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(noKeyringChild), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("dbus-run-session"),
                {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--"),
                 QCoreApplication::applicationFilePath(),
                 QStringLiteral("--gtest_filter=ProductionPathTest.") +
                     QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name())});
    ASSERT_TRUE(child.waitForFinished(240000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}
} // namespace

// A session bus with nobody offering the Secret Service: the sign-in step says
// what the keyring reported and nothing of the account reaches a file or the portal.
TEST_F(ProductionPathTest, WithoutAKeyringTheSignInShowsTheKeyringsErrorAndSavesNoPassword)
{
    if (!qEnvironmentVariableIsSet(noKeyringChild)) {
        runOnABusWithoutAKeyring();
        return;
    }

    ASSERT_FALSE(SecretServiceStore::isReachable());
    launch();
    ASSERT_FALSE(HasFatalFailure());
    signInWithTheKeyboard();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window->contentItem(), QStringLiteral("welcomeError")); }, 20000));

    auto *model = shown(window->contentItem(), QStringLiteral("welcomeView"))->property("model").value<WelcomeModel *>();
    ASSERT_TRUE(model);
    const QString message = model->errorMessage();
    EXPECT_TRUE(message.startsWith(WelcomeModel::keyringFailurePrefix() + QStringLiteral("System keyring error ")))
        << message.toStdString();
    EXPECT_GT(message.size(), (WelcomeModel::keyringFailurePrefix() + QStringLiteral("System keyring error 0")).size())
        << "the keyring's own text follows the status";
    EXPECT_EQ(model->password(), QString::fromStdString(portalPassword)) << "the field keeps what was typed";
    EXPECT_FALSE(objects->store().isLive());
    EXPECT_TRUE(portal.requests().empty()) << "no sign-in without a saved password";
    EXPECT_FALSE(QFile::exists(History::snapshotsFile(objects->profile().dataFolder())));
    EXPECT_EQ(filesHoldingThePassword(), QStringList());
}

// Without any keyring there is nothing a removal could have left behind: Remove
// API Key and Erase All Data report the secret gone instead of "may still be there"
// (an erase that waited for that would never finish).
TEST_F(ProductionPathTest, WithoutAKeyringARemovedSecretCountsAsGone)
{
    if (!qEnvironmentVariableIsSet(noKeyringChild)) {
        runOnABusWithoutAKeyring();
        return;
    }

    ASSERT_FALSE(SecretServiceStore::isReachable());
    SecretServiceStore keyring;
    const SecretStore::Lookup found = keyring.lookup(genesisService, QStringLiteral("maya.rivera@example.org"));
    ASSERT_TRUE(found.failure) << "a lookup without a keyring still fails, as the sign-in reports it";
    EXPECT_TRUE(found.failure->noKeyring) << found.failure->message.toStdString();
    keyring.remove(GeminiSettings::service, GeminiSettings::account);
    EXPECT_TRUE(Credentials::checkRemoved(keyring, GeminiSettings::service, GeminiSettings::account).gone());
}
