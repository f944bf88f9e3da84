/*
 * Exercises saving, loading and removing an API key in a secret store, and reading and writing a
 * model name in the app settings. The key tests run against an in-memory store that the fixture
 * owns and hands to each call, so they can look at the raw bytes behind the interface and can
 * order the store to fail. The model test goes through the settings of a test profile instead.
 * Both live in the fixture, which gtest builds anew for each test.
 */
#include "fakes/MemorySecretStore.h"
#include "support/TestProfile.h"

#include "ai/GeminiError.h"
#include "ai/GeminiSettings.h"
#include "data/Credentials.h"
#include "settings/AppSettings.h"

#include <gtest/gtest.h>

class GeminiSettingsTest : public ::testing::Test
{
protected:
    // Looks the item up by service and account, going past loadKey, so a test sees the bytes as
    // they were stored. An absent item comes out as an empty array.
    QByteArray stored() const
    {
        return secrets.items().value({QStringLiteral("Brevant Gemini"), QStringLiteral("api-key")});
    }

    TestProfile profile;
    // The store handed in, as the app hands in its keyring; never the process-wide one.
    MemorySecretStore secrets;
};

TEST_F(GeminiSettingsTest, SavedKeyIsTrimmedAndReplacesTheOneItem)
{
    GeminiSettings::saveKey(secrets, QStringLiteral("  first\t"));
    GeminiSettings::saveKey(secrets, QStringLiteral(" key\n"));
    EXPECT_EQ(secrets.items().size(), 1);
    EXPECT_EQ(stored(), QByteArray("key"));
    EXPECT_EQ(GeminiSettings::loadKey(secrets), QStringLiteral("key"));
    EXPECT_TRUE(GeminiSettings::hasKey(secrets));
}

TEST_F(GeminiSettingsTest, BlankKeyIsRefusedAndTheOldKeyStays)
{
    GeminiSettings::saveKey(secrets, QStringLiteral("old"));
    // The last of these holds a no-break space, so blank means Unicode white space and not only
    // the ASCII kind.
    for (const QString &blank : {QStringLiteral("   "), QString(), QStringLiteral("\n\u00a0\t")}) {
        try {
            GeminiSettings::saveKey(secrets, blank);
            ADD_FAILURE() << "a blank key was saved";
        } catch (const GeminiError &error) {
            EXPECT_EQ(error.kind(), GeminiError::Kind::noKey);
            EXPECT_EQ(error.message(), QStringLiteral("Add a Gemini API key first."));
        }
    }
    EXPECT_EQ(GeminiSettings::loadKey(secrets), QStringLiteral("old"));
}

TEST_F(GeminiSettingsTest, KeyringFailures)
{
    GeminiSettings::saveKey(secrets, QStringLiteral("old"));
    // The failure stays in force until it is cleared with nullopt below, so it meets the save and
    // both reads.
    secrets.failWith(SecretStore::Failure{5, QStringLiteral("The keyring is locked")});
    try {
        GeminiSettings::saveKey(secrets, QStringLiteral("new"));
        ADD_FAILURE() << "a failed save passed";
    } catch (const Credentials::CredentialError &error) {
        EXPECT_EQ(error.kind(), Credentials::CredentialError::Kind::keychain);
        EXPECT_EQ(error.status(), 5);
        EXPECT_EQ(error.message(), QStringLiteral("System keyring error 5: The keyring is locked"));
    }
    // A failing keyring reads as no key; nothing throws.
    EXPECT_EQ(GeminiSettings::loadKey(secrets), std::nullopt);
    EXPECT_FALSE(GeminiSettings::hasKey(secrets));
    secrets.failWith(std::nullopt);
    // The failed save left the item alone: once the store works again the old key is back.
    EXPECT_EQ(GeminiSettings::loadKey(secrets), QStringLiteral("old"));
}

TEST_F(GeminiSettingsTest, StoredKeyThatIsNotTextReadsAsNone)
{
    // The bytes FF and FE occur in no valid UTF-8 text, so this item cannot be decoded.
    secrets.store(QStringLiteral("Brevant Gemini"), QStringLiteral("api-key"), QByteArray("\xff\xfe", 2));
    EXPECT_EQ(GeminiSettings::loadKey(secrets), std::nullopt);
    EXPECT_FALSE(GeminiSettings::hasKey(secrets));
    // An empty item is stored but is no key.
    secrets.store(QStringLiteral("Brevant Gemini"), QStringLiteral("api-key"), QByteArray());
    // Here loadKey gives an empty string and not nullopt, so a caller that only tests for a value
    // would take it for a key; hasKey covers both.
    EXPECT_EQ(GeminiSettings::loadKey(secrets), QString());
    EXPECT_FALSE(GeminiSettings::hasKey(secrets));
}

TEST_F(GeminiSettingsTest, RemovingTheKey)
{
    GeminiSettings::removeKey(secrets); // nothing stored: nothing happens
    GeminiSettings::saveKey(secrets, QStringLiteral("key"));
    secrets.store(QStringLiteral("Brevant Genesis"), QStringLiteral("kid"), QByteArray("pw"));
    GeminiSettings::removeKey(secrets);
    EXPECT_FALSE(GeminiSettings::hasKey(secrets));
    EXPECT_EQ(secrets.items().size(), 1) << "the portal password stays";
}

TEST_F(GeminiSettingsTest, ModelSetting)
{
    AppSettingsStore &store = profile.profile().settings();
    EXPECT_EQ(GeminiSettings::model(store), QStringLiteral("gemini-3.8-flash"));
    GeminiSettings::setModel(store, QString());
    EXPECT_EQ(GeminiSettings::model(store), QStringLiteral("gemini-3.8-flash"));
    // The empty name really is stored, or this lookup would give "none". The default model is
    // filled in on reading, not on saving.
    EXPECT_EQ(AppSettings::stringValue(store, QStringLiteral("brevant.gemini.model"), QStringLiteral("none")), QString());
    // Unlike the key, a model name keeps its outer blanks.
    GeminiSettings::setModel(store, QStringLiteral(" my model "));
    EXPECT_EQ(GeminiSettings::model(store), QStringLiteral(" my model "));
    // A number under this key is no model name, so reading falls back to the default.
    store.setValue(QStringLiteral("brevant.gemini.model"), 3);
    EXPECT_EQ(GeminiSettings::model(store), QStringLiteral("gemini-3.8-flash"));

    EXPECT_EQ(GeminiSettings::fallbackModels(), QStringList{QStringLiteral("gemini-3.5-flash-lite")});
    EXPECT_EQ(GeminiSettings::keyURL().scheme(), QStringLiteral("https"));
    EXPECT_EQ(GeminiSettings::keyURL().path(), QStringLiteral("/apikey"));
}
