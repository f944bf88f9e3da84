/*
 * Checks how the username in the settings and the password in the keyring are saved, replaced,
 * loaded and forgotten together. MemorySecretStore takes the place of the system keyring: items()
 * shows what it holds, and failWith makes its operations fail until it is given nullopt. The
 * settings belong to a temporary test profile, and some tests go back to their file to see what
 * was really written. Item counts matter as much as values, since they reveal entries that should
 * have gone.
 */
#include "fakes/MemorySecretStore.h"
#include "support/TestProfile.h"

#include "data/Credentials.h"
#include "data/Onboarding.h"
#include "settings/AppSettings.h"
#include "util/FileIO.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {
// Items are filed by service and account. Portal passwords use the first service; the second shows
// that account changes leave other secrets alone.
const QString genesis = QStringLiteral("Brevant Genesis");
const QString gemini = QStringLiteral("Brevant Gemini");
} // namespace

class CredentialsTest : public ::testing::Test
{
protected:
    // A missing item reads as an empty array, so comparing with a password also proves that the
    // item exists.
    QByteArray item(const QString &account) const { return keyring->items().value({genesis, account}); }

    AppSettingsStore &settings() { return profile.profile().settings(); }

    TestProfile profile;
    std::unique_ptr<MemorySecretStore> keyring = std::make_unique<MemorySecretStore>();
};

TEST_F(CredentialsTest, FirstSaveForgetsEveryPortalPassword)
{
    // Belongs to an account the settings know nothing about, so it can be found only through the
    // keyring.
    keyring->store(genesis, QStringLiteral("left-over"), "old");
    keyring->store(gemini, QStringLiteral("key"), "gemini-key");
    EXPECT_FALSE(Credentials::isSavedAccount(settings(), QStringLiteral("Student42")));

    Credentials::saveAccount(settings(), *keyring, QStringLiteral("Student42"), QStringLiteral("pw"));

    EXPECT_EQ(Credentials::username(settings()), QStringLiteral("Student42"));
    // The new password and the Gemini key remain; "left-over" is gone.
    EXPECT_EQ(keyring->items().size(), 2);
    EXPECT_EQ(item(QStringLiteral("Student42")), QByteArray("pw"));
    EXPECT_EQ(keyring->items().value({gemini, QStringLiteral("key")}), QByteArray("gemini-key"));
    EXPECT_TRUE(Credentials::hasSavedCredentials(settings(), *keyring));
}

TEST_F(CredentialsTest, SameUsernameInOtherCaseIsTheSameAccountAndMovesThePassword)
{
    Credentials::saveAccount(settings(), *keyring, QStringLiteral("Student42"), QStringLiteral("pw"));
    // Letter case is ignored when accounts are compared, but the username is stored as typed and
    // the keyring item is filed under that exact spelling. A change of case therefore has to move
    // the password.
    EXPECT_TRUE(Credentials::isSavedAccount(settings(), QStringLiteral("student42")));
    Credentials::saveAccount(settings(), *keyring, QStringLiteral("student42"), QStringLiteral("pw2"));

    EXPECT_EQ(Credentials::username(settings()), QStringLiteral("student42"));
    // The item under the old spelling goes once the new one is saved.
    EXPECT_EQ(keyring->items().size(), 1);
    EXPECT_EQ(item(QStringLiteral("student42")), QByteArray("pw2"));
}

TEST_F(CredentialsTest, SameUsernameUpdatesThePassword)
{
    Credentials::saveAccount(settings(), *keyring, QStringLiteral("student42"), QStringLiteral("pw"));
    EXPECT_TRUE(Credentials::isSavedAccount(settings(), QStringLiteral("student42")));
    Credentials::saveAccount(settings(), *keyring, QStringLiteral("student42"), QStringLiteral("new"));
    // Old and new spelling are the same here, so clearing the old item after the save would delete
    // the new password.
    EXPECT_EQ(keyring->items().size(), 1);
    EXPECT_EQ(Credentials::loadPassword(*keyring, QStringLiteral("student42")), QStringLiteral("new"));
}

TEST_F(CredentialsTest, AnotherAccountForgetsThePreviousOne)
{
    Credentials::saveAccount(settings(), *keyring, QStringLiteral("student42"), QStringLiteral("pw"));
    EXPECT_FALSE(Credentials::isSavedAccount(settings(), QStringLiteral("sibling7")));
    Credentials::saveAccount(settings(), *keyring, QStringLiteral("sibling7"), QStringLiteral("pw7"));
    // One item left means that the password of "student42" went with the change of account.
    EXPECT_EQ(keyring->items().size(), 1);
    EXPECT_EQ(item(QStringLiteral("sibling7")), QByteArray("pw7"));
}

TEST_F(CredentialsTest, KeyringFailureKeepsUsernameAndNeverStoresThePassword)
{
    Credentials::saveAccount(settings(), *keyring, QStringLiteral("student42"), QStringLiteral("pw"));
    // Set after the first save, so a good password is already stored when the second save fails.
    keyring->failWith(SecretStore::Failure{2, QStringLiteral("Cannot create an item in a locked collection")});
    try {
        // Differs from the saved name in case alone, so it is the same account and its old item is
        // not cleared beforehand.
        Credentials::saveAccount(settings(), *keyring, QStringLiteral("Student42"), QStringLiteral("secret-123"));
        FAIL() << "no error";
    } catch (const Credentials::CredentialError &error) {
        EXPECT_EQ(error.kind(), Credentials::CredentialError::Kind::keychain);
        EXPECT_EQ(error.status(), 2);
        EXPECT_EQ(error.message(),
                  QStringLiteral("System keyring error 2: Cannot create an item in a locked collection"));
    }
    // The new username is kept although its password could not be stored.
    EXPECT_EQ(Credentials::username(settings()), QStringLiteral("Student42"));
    keyring->failWith(std::nullopt);
    // The old spelling's item stays when the new one could not be saved.
    EXPECT_EQ(item(QStringLiteral("student42")), QByteArray("pw"));

    // Queued writes must reach the disk first, or the file might predate the failed save and the
    // checks below would prove nothing.
    FileIO::waitForWrites();
    QFile file(settings().path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_FALSE(written.contains("secret-123"));
    // Searched with its quotes, as a JSON string would appear, because two bare letters could turn
    // up inside other text.
    EXPECT_FALSE(written.contains("\"pw\""));
}

TEST_F(CredentialsTest, LoadingAPassword)
{
    EXPECT_EQ(Credentials::loadPassword(*keyring, QStringLiteral("nobody")), std::nullopt);
    // These bytes are not valid UTF-8. Such an item reads as no password, just like a missing one,
    // and does not throw.
    keyring->store(genesis, QStringLiteral("binary"), QByteArray("\xff\xfe"));
    EXPECT_EQ(Credentials::loadPassword(*keyring, QStringLiteral("binary")), std::nullopt);
    keyring->store(genesis, QStringLiteral("accent"), QByteArray("caf\xc3\xa9"));
    EXPECT_EQ(Credentials::loadPassword(*keyring, QStringLiteral("accent")), QStringLiteral("café"));

    keyring->failWith(SecretStore::Failure{5, QString()});
    // A keyring that fails is kept apart from a missing password: the caller gets an exception,
    // not nullopt.
    EXPECT_THROW(Credentials::loadPassword(*keyring, QStringLiteral("accent")), Credentials::CredentialError);
}

TEST_F(CredentialsTest, SavedCredentialsNeedUsernameAndReadablePassword)
{
    // Neither username nor password, then a username alone, then both: only the last counts as
    // saved.
    EXPECT_FALSE(Credentials::hasSavedCredentials(settings(), *keyring));
    Credentials::setUsername(settings(), QStringLiteral("student42"));
    EXPECT_FALSE(Credentials::hasSavedCredentials(settings(), *keyring));
    Credentials::savePassword(*keyring, QStringLiteral("pw"), QStringLiteral("student42"));
    EXPECT_TRUE(Credentials::hasSavedCredentials(settings(), *keyring));
    // The failure that makes loadPassword throw comes out here as a plain false.
    keyring->failWith(SecretStore::Failure{5, QString()});
    EXPECT_FALSE(Credentials::hasSavedCredentials(settings(), *keyring));
}

TEST_F(CredentialsTest, ForgettingKeepsAddressAndOnboarding)
{
    Credentials::setHost(settings(), QStringLiteral("https://portal.test"));
    Onboarding::setHasCompleted(settings(), true);
    Credentials::saveAccount(settings(), *keyring, QStringLiteral("student42"), QStringLiteral("pw"));
    // A second portal item, which forgetting "student42" must leave in place.
    keyring->store(genesis, QStringLiteral("other"), "x");

    Credentials::forget(settings(), *keyring, QStringLiteral("student42"));
    EXPECT_EQ(Credentials::username(settings()), QString());
    EXPECT_EQ(keyring->items().size(), 1);

    // Gives forgetAll a username to clear as well as the remaining item.
    Credentials::setUsername(settings(), QStringLiteral("other"));
    Credentials::forgetAll(settings(), *keyring);
    EXPECT_TRUE(keyring->items().isEmpty());
    // The entry itself must be gone, not just set to an empty text.
    EXPECT_FALSE(settings().contains(Credentials::usernameKey));
    EXPECT_EQ(Credentials::host(settings()), QStringLiteral("https://portal.test"));
    EXPECT_TRUE(Onboarding::hasCompleted(settings()));
}

TEST_F(CredentialsTest, HostDefaultsOnlyWhenMissing)
{
    EXPECT_EQ(Credentials::host(settings()), QString(Credentials::defaultHost));
    // An empty address that was saved on purpose is returned as it is; the default stands in for a
    // missing entry only.
    Credentials::setHost(settings(), QString());
    EXPECT_EQ(Credentials::host(settings()), QString());
}

TEST_F(CredentialsTest, OnboardingFlagDefaultsToFalse)
{
    EXPECT_FALSE(Onboarding::hasCompleted(settings()));
    Onboarding::setHasCompleted(settings(), true);
    // A second store on the same path has to see the flag, though no waitForWrites comes between.
    const AppSettingsStore reopened(settings().path());
    EXPECT_TRUE(Onboarding::hasCompleted(reopened));
}

TEST(CredentialErrorTest, Texts)
{
    // Without a detail text the message ends after the number, with no colon.
    EXPECT_EQ(Credentials::CredentialError::keychain(-25300).message(), QStringLiteral("System keyring error -25300"));
    EXPECT_EQ(Credentials::CredentialError::keychain(4, QStringLiteral("Locked")).message(),
              QStringLiteral("System keyring error 4: Locked"));
    EXPECT_EQ(Credentials::CredentialError::encoding().message(), QStringLiteral("The password could not be encoded."));
}

TEST_F(CredentialsTest, PasswordWithoutUtf8FormIsRejected)
{
    // Half of a surrogate pair has no UTF-8 form. A plain conversion would put a substitute
    // character in its place, and the stored password would no longer be the one typed.
    const QString loneSurrogate(QChar(0xd800));
    try {
        Credentials::savePassword(*keyring, loneSurrogate, QStringLiteral("student42"));
        FAIL() << "no error";
    } catch (const Credentials::CredentialError &error) {
        EXPECT_EQ(error.kind(), Credentials::CredentialError::Kind::encoding);
    }
    // The password is refused before anything reaches the keyring.
    EXPECT_TRUE(keyring->items().isEmpty());
}
