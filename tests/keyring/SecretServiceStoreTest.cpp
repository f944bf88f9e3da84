#include "SecretServiceStore.h"

#include <QDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {
// Never the program's own service, so real portal items are not touched.
const QString service = QStringLiteral("Brevant Keyring Test");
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
