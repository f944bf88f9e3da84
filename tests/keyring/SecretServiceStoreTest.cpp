#include "SecretServiceStore.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {
// Never the program's own service, so real portal items are not touched.
const QString service = QStringLiteral("Brevant Keyring Test");
// Set in the child that runs on a keyring of its own.
constexpr const char *ownKeyringChild = "BREVANT_TEST_OWN_KEYRING_CHILD";
} // namespace

// Runs on the private session bus that scripts/test starts with an unlocked
// keyring; skips itself elsewhere, and never on the login session's own bus.
TEST(SecretServiceStoreTest, StoresLooksUpReplacesAndRemoves)
{
    const QString bus = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (bus.isEmpty() || bus.startsWith(QStringLiteral("unix:path=/run/user/")))
        GTEST_SKIP() << "no private session bus";
    if (!SecretServiceStore::isReachable())
        GTEST_SKIP() << "no unlocked Secret Service on the session bus";

    SecretServiceStore keyring;
    keyring.removeAll(service);

    EXPECT_FALSE(keyring.store(service, QStringLiteral("student42"), QByteArray("pw\0x", 4)).has_value());
    EXPECT_FALSE(keyring.store(service, QStringLiteral("Student42"), "other").has_value());
    EXPECT_FALSE(keyring.store(service, QStringLiteral("student42"), "new").has_value());

    SecretStore::Lookup found = keyring.lookup(service, QStringLiteral("student42"));
    EXPECT_FALSE(found.failure.has_value());
    EXPECT_EQ(found.secret, QByteArray("new"));
    EXPECT_EQ(keyring.lookup(service, QStringLiteral("Student42")).secret, QByteArray("other"));

    const SecretStore::Lookup missing = keyring.lookup(service, QStringLiteral("nobody"));
    EXPECT_FALSE(missing.secret.has_value());
    EXPECT_FALSE(missing.failure.has_value());

    keyring.remove(service, QStringLiteral("Student42"));
    EXPECT_FALSE(keyring.lookup(service, QStringLiteral("Student42")).secret.has_value());
    EXPECT_EQ(keyring.lookup(service, QStringLiteral("student42")).secret, QByteArray("new"));

    keyring.store(service, QStringLiteral("binary"), QByteArray("a\0b", 3));
    EXPECT_EQ(keyring.lookup(service, QStringLiteral("binary")).secret, QByteArray("a\0b", 3));

    keyring.removeAll(service);
    EXPECT_FALSE(keyring.lookup(service, QStringLiteral("student42")).secret.has_value());
    EXPECT_FALSE(keyring.lookup(service, QStringLiteral("binary")).secret.has_value());
}

// A keyring that is locked, with its unlock prompt dismissed or impossible to show,
// answers a lookup as if nothing were stored. The password is there all the same:
// the lookup must say the keyring failed, not that no password was saved. Locking
// cannot be undone without a prompt, so the check runs in a child process with a
// bus and a keyring daemon of its own.
TEST(SecretServiceStoreTest, LockedKeyringIsAFailureNotAMissingPassword)
{
    if (!qEnvironmentVariableIsSet(ownKeyringChild)) {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        const QString bus = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
        if (daemon.isEmpty() || bus.isEmpty())
            GTEST_SKIP() << "needs gnome-keyring-daemon and dbus-run-session";
        const QString home = TestEnvironment::freshFolder(QStringLiteral("keyring-home"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(ownKeyringChild), QStringLiteral("1"));
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        // No unlock prompt may reach a screen: it is dismissed as if the student said no.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        const QString filter = QStringLiteral("--gtest_filter=SecretServiceStoreTest.")
            + QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        child.start(bus, {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                          QStringLiteral("printf 'brevant-test\\n' | \"$1\" --unlock --components=secrets >/dev/null"
                                         " && exec \"$2\" \"$3\""),
                          QStringLiteral("sh"), daemon, QCoreApplication::applicationFilePath(), filter});
        ASSERT_TRUE(child.waitForFinished(120000));
        const QByteArray output = child.readAll();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }

    ASSERT_TRUE(QTest::qWaitFor([] { return SecretServiceStore::isReachable(); }, 20000))
        << "the child's keyring daemon did not come up";
    SecretServiceStore keyring;
    ASSERT_FALSE(keyring.store(service, QStringLiteral("student42"), "pw").has_value());

    QDBusInterface secrets(QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
                           QStringLiteral("org.freedesktop.Secret.Service"));
    const QList<QDBusObjectPath> collections{QDBusObjectPath(QStringLiteral("/org/freedesktop/secrets/aliases/default"))};
    const QDBusMessage locked = secrets.call(QStringLiteral("Lock"), QVariant::fromValue(collections));
    ASSERT_NE(locked.type(), QDBusMessage::ErrorMessage) << locked.errorMessage().toStdString();
    ASSERT_FALSE(SecretServiceStore::isReachable()) << "the keyring should be locked now";

    const SecretStore::Lookup found = keyring.lookup(service, QStringLiteral("student42"));
    EXPECT_FALSE(found.secret.has_value());
    ASSERT_TRUE(found.failure.has_value()) << "a locked password read as no password at all";
    EXPECT_EQ(found.failure->message, QStringLiteral("The system keyring is locked. Unlock it, then try again."));

    // An account with nothing stored is still simply not found.
    const SecretStore::Lookup missing = keyring.lookup(service, QStringLiteral("nobody"));
    EXPECT_FALSE(missing.secret.has_value());
    EXPECT_FALSE(missing.failure.has_value());
}
