#include "fakes/MemorySecretStore.h"
#include "support/ScopedSettings.h"

#include "data/Credentials.h"
#include "data/Onboarding.h"
#include "settings/AppSettings.h"
#include "util/FileIO.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {
const QString genesis = QStringLiteral("Brevant Genesis");
const QString gemini = QStringLiteral("Brevant Gemini");
} // namespace

class CredentialsTest : public ::testing::Test
{
protected:
    QByteArray item(const QString &account) const { return keyring->items().value({genesis, account}); }

    ScopedSettings settings;
    std::unique_ptr<MemorySecretStore> keyring = std::make_unique<MemorySecretStore>();
};

TEST_F(CredentialsTest, FirstSaveForgetsEveryPortalPassword)
{
    keyring->store(genesis, QStringLiteral("left-over"), "old");
    keyring->store(gemini, QStringLiteral("key"), "gemini-key");
    EXPECT_FALSE(Credentials::isSavedAccount(settings.store(), QStringLiteral("Student42")));

    Credentials::saveAccount(settings.store(), *keyring, QStringLiteral("Student42"), QStringLiteral("pw"));

    EXPECT_EQ(Credentials::username(settings.store()), QStringLiteral("Student42"));
    EXPECT_EQ(keyring->items().size(), 2);
    EXPECT_EQ(item(QStringLiteral("Student42")), QByteArray("pw"));
    EXPECT_EQ(keyring->items().value({gemini, QStringLiteral("key")}), QByteArray("gemini-key"));
    EXPECT_TRUE(Credentials::hasSavedCredentials(settings.store(), *keyring));
}

TEST_F(CredentialsTest, SameUsernameInOtherCaseIsTheSameAccountAndMovesThePassword)
{
    Credentials::saveAccount(settings.store(), *keyring, QStringLiteral("Student42"), QStringLiteral("pw"));
    EXPECT_TRUE(Credentials::isSavedAccount(settings.store(), QStringLiteral("student42")));
    Credentials::saveAccount(settings.store(), *keyring, QStringLiteral("student42"), QStringLiteral("pw2"));

    EXPECT_EQ(Credentials::username(settings.store()), QStringLiteral("student42"));
    // The item under the old spelling goes once the new one is saved.
    EXPECT_EQ(keyring->items().size(), 1);
    EXPECT_EQ(item(QStringLiteral("student42")), QByteArray("pw2"));
}

TEST_F(CredentialsTest, SameUsernameUpdatesThePassword)
{
    Credentials::saveAccount(settings.store(), *keyring, QStringLiteral("student42"), QStringLiteral("pw"));
    EXPECT_TRUE(Credentials::isSavedAccount(settings.store(), QStringLiteral("student42")));
    Credentials::saveAccount(settings.store(), *keyring, QStringLiteral("student42"), QStringLiteral("new"));
    EXPECT_EQ(keyring->items().size(), 1);
    EXPECT_EQ(Credentials::loadPassword(*keyring, QStringLiteral("student42")), QStringLiteral("new"));
}

TEST_F(CredentialsTest, AnotherAccountForgetsThePreviousOne)
{
    Credentials::saveAccount(settings.store(), *keyring, QStringLiteral("student42"), QStringLiteral("pw"));
    EXPECT_FALSE(Credentials::isSavedAccount(settings.store(), QStringLiteral("sibling7")));
    Credentials::saveAccount(settings.store(), *keyring, QStringLiteral("sibling7"), QStringLiteral("pw7"));
    EXPECT_EQ(keyring->items().size(), 1);
    EXPECT_EQ(item(QStringLiteral("sibling7")), QByteArray("pw7"));
}

TEST_F(CredentialsTest, KeyringFailureKeepsUsernameAndNeverStoresThePassword)
{
    Credentials::saveAccount(settings.store(), *keyring, QStringLiteral("student42"), QStringLiteral("pw"));
    keyring->failWith(SecretStore::Failure{2, QStringLiteral("Cannot create an item in a locked collection")});
    try {
        Credentials::saveAccount(settings.store(), *keyring, QStringLiteral("Student42"), QStringLiteral("secret-123"));
        FAIL() << "no error";
    } catch (const Credentials::CredentialError &error) {
        EXPECT_EQ(error.kind(), Credentials::CredentialError::Kind::keychain);
        EXPECT_EQ(error.status(), 2);
        EXPECT_EQ(error.message(),
                  QStringLiteral("System keyring error 2: Cannot create an item in a locked collection"));
    }
    EXPECT_EQ(Credentials::username(settings.store()), QStringLiteral("Student42"));
    keyring->failWith(std::nullopt);
    // The old spelling's item stays when the new one could not be saved.
    EXPECT_EQ(item(QStringLiteral("student42")), QByteArray("pw"));

    QFile file(settings.store().path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_FALSE(written.contains("secret-123"));
    EXPECT_FALSE(written.contains("\"pw\""));
}

TEST_F(CredentialsTest, LoadingAPassword)
{
    EXPECT_EQ(Credentials::loadPassword(*keyring, QStringLiteral("nobody")), std::nullopt);
    keyring->store(genesis, QStringLiteral("binary"), QByteArray("\xff\xfe"));
    EXPECT_EQ(Credentials::loadPassword(*keyring, QStringLiteral("binary")), std::nullopt);
    keyring->store(genesis, QStringLiteral("accent"), QByteArray("caf\xc3\xa9"));
    EXPECT_EQ(Credentials::loadPassword(*keyring, QStringLiteral("accent")), QStringLiteral("café"));

    keyring->failWith(SecretStore::Failure{5, QString()});
    EXPECT_THROW(Credentials::loadPassword(*keyring, QStringLiteral("accent")), Credentials::CredentialError);
}

TEST_F(CredentialsTest, SavedCredentialsNeedUsernameAndReadablePassword)
{
    EXPECT_FALSE(Credentials::hasSavedCredentials(settings.store(), *keyring));
    Credentials::setUsername(settings.store(), QStringLiteral("student42"));
    EXPECT_FALSE(Credentials::hasSavedCredentials(settings.store(), *keyring));
    Credentials::savePassword(*keyring, QStringLiteral("pw"), QStringLiteral("student42"));
    EXPECT_TRUE(Credentials::hasSavedCredentials(settings.store(), *keyring));
    keyring->failWith(SecretStore::Failure{5, QString()});
    EXPECT_FALSE(Credentials::hasSavedCredentials(settings.store(), *keyring));
}

TEST_F(CredentialsTest, ForgettingKeepsAddressAndOnboarding)
{
    Credentials::setHost(settings.store(), QStringLiteral("https://portal.test"));
    Onboarding::setHasCompleted(settings.store(), true);
    Credentials::saveAccount(settings.store(), *keyring, QStringLiteral("student42"), QStringLiteral("pw"));
    keyring->store(genesis, QStringLiteral("other"), "x");

    Credentials::forget(settings.store(), *keyring, QStringLiteral("student42"));
    EXPECT_EQ(Credentials::username(settings.store()), QString());
    EXPECT_EQ(keyring->items().size(), 1);

    Credentials::setUsername(settings.store(), QStringLiteral("other"));
    Credentials::forgetAll(settings.store(), *keyring);
    EXPECT_TRUE(keyring->items().isEmpty());
    EXPECT_FALSE(settings.store().contains(Credentials::usernameKey));
    EXPECT_EQ(Credentials::host(settings.store()), QStringLiteral("https://portal.test"));
    EXPECT_TRUE(Onboarding::hasCompleted(settings.store()));
}

TEST_F(CredentialsTest, HostDefaultsOnlyWhenMissing)
{
    EXPECT_EQ(Credentials::host(settings.store()), QString(Credentials::defaultHost));
    Credentials::setHost(settings.store(), QString());
    EXPECT_EQ(Credentials::host(settings.store()), QString());
}

TEST_F(CredentialsTest, OnboardingFlagDefaultsToFalse)
{
    EXPECT_FALSE(Onboarding::hasCompleted(settings.store()));
    Onboarding::setHasCompleted(settings.store(), true);
    settings.reopen();
    EXPECT_TRUE(Onboarding::hasCompleted(settings.store()));
}

TEST(CredentialErrorTest, Texts)
{
    EXPECT_EQ(Credentials::CredentialError::keychain(-25300).message(), QStringLiteral("System keyring error -25300"));
    EXPECT_EQ(Credentials::CredentialError::keychain(4, QStringLiteral("Locked")).message(),
              QStringLiteral("System keyring error 4: Locked"));
    EXPECT_EQ(Credentials::CredentialError::encoding().message(), QStringLiteral("The password could not be encoded."));
}

TEST_F(CredentialsTest, PasswordWithoutUtf8FormIsRejected)
{
    const QString loneSurrogate(QChar(0xd800));
    try {
        Credentials::savePassword(*keyring, loneSurrogate, QStringLiteral("student42"));
        FAIL() << "no error";
    } catch (const Credentials::CredentialError &error) {
        EXPECT_EQ(error.kind(), Credentials::CredentialError::Kind::encoding);
    }
    EXPECT_TRUE(keyring->items().isEmpty());
}
