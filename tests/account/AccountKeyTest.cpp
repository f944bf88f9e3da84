/*
 * Checks how an account key follows from the username in a profile's settings: blanks around the
 * name and its letter case do not count, and no usable name gives "no-account". The tests write
 * the setting, then ask for the key again. GoogleTest builds a new fixture for each test, so no
 * username carries over.
 */
#include "support/TestProfile.h"

#include "ai/AccountKey.h"
#include "settings/AppSettings.h"

#include <gtest/gtest.h>

namespace {
// Must be the settings key that AccountKey reads, or the saved names here would have no effect.
const QString usernameKey = QStringLiteral("brevant.genesis.username");
}

class AccountKeyTest : public ::testing::Test
{
protected:
    // The key of the profile on the settings the test writes.
    QString key() { return AccountKey::current(profile.profile()); }

    AppSettingsStore &settings() { return profile.profile().settings(); }

    TestProfile profile;
};

TEST_F(AccountKeyTest, KeyFollowsTheSavedUsername)
{
    struct Case {
        const char *name;
        std::optional<QString> saved;
        QString expected;
    };
    // The last two cases expect the same key: " ABC\n" has to be trimmed and lower-cased before
    // the key is formed.
    const Case cases[] = {
        {"nothing saved", std::nullopt, QStringLiteral("no-account")},
        {"only blanks", QStringLiteral("  \n\t "), QStringLiteral("no-account")},
        {"abc", QStringLiteral("abc"), QStringLiteral("account-ba7816bf8f01cfea")},
        {"untrimmed upper case", QStringLiteral(" ABC\n"), QStringLiteral("account-ba7816bf8f01cfea")},
    };
    // A capital sigma ending a word lower-cases to the final form: one account, one key.
    AppSettings::setString(settings(), usernameKey, QStringLiteral(u"Νικος"));
    const QString mixed = key();
    AppSettings::setString(settings(), usernameKey, QStringLiteral(u"ΝΙΚΟΣ"));
    EXPECT_EQ(key(), mixed);
    // Here a sigma also ends a word in the middle of the text, so handling just the last letter
    // would give a different key.
    AppSettings::setString(settings(), usernameKey, QStringLiteral(u"ΣΑΣ ΣΑΣ"));
    const QString spaced = key();
    AppSettings::setString(settings(), usernameKey, QStringLiteral(u"σας σας"));
    EXPECT_EQ(key(), spaced);
    // A username from the checks above is still saved, so the first case has to remove it.
    for (const Case &c : cases) {
        if (c.saved)
            AppSettings::setString(settings(), usernameKey, *c.saved);
        else
            settings().remove(usernameKey);
        EXPECT_EQ(key(), c.expected) << c.name;
    }
}

TEST_F(AccountKeyTest, GivenUsernameAndOtherProfilesIgnoreTheSavedOne)
{
    AppSettings::setString(settings(), usernameKey, QStringLiteral("student42"));
    EXPECT_EQ(AccountKey::of(QString()), QStringLiteral("no-account"));
    EXPECT_EQ(AccountKey::of(QStringLiteral("abc")), QStringLiteral("account-ba7816bf8f01cfea"));
    // A second profile has its own settings and does not see "student42".
    TestProfile other;
    EXPECT_EQ(AccountKey::current(other.profile()), QStringLiteral("no-account"));
    EXPECT_NE(key(), QStringLiteral("no-account"));
}

// Both keys come from the same open profile, so a key cached at the first call would fail here.
TEST_F(AccountKeyTest, NewUsernameTakesEffectAtOnce)
{
    AppSettings::setString(settings(), usernameKey, QStringLiteral("student42"));
    const QString before = key();
    AppSettings::setString(settings(), usernameKey, QStringLiteral("abc"));
    EXPECT_EQ(key(), QStringLiteral("account-ba7816bf8f01cfea"));
    EXPECT_NE(before, key());
}

TEST_F(AccountKeyTest, UsernameOfAnotherTypeReadsAsNone)
{
    // The number must not be turned into the text "42", which would give an account key.
    settings().setValue(usernameKey, 42);
    EXPECT_EQ(key(), QStringLiteral("no-account"));
}
