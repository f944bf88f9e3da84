#include "support/ScopedSettings.h"

#include "ai/AccountKey.h"
#include "settings/AppSettings.h"

#include <gtest/gtest.h>

namespace {
const QString usernameKey = QStringLiteral("brevant.genesis.username");
}

class AccountKeyTest : public ::testing::Test
{
protected:
    void TearDown() override { ChatStore::accountOverride.reset(); }

    ScopedSettings settings;
};

TEST_F(AccountKeyTest, KeyFollowsTheSavedUsername)
{
    struct Case {
        const char *name;
        std::optional<QString> saved;
        QString expected;
    };
    const Case cases[] = {
        {"nothing saved", std::nullopt, QStringLiteral("no-account")},
        {"only blanks", QStringLiteral("  \n\t "), QStringLiteral("no-account")},
        {"abc", QStringLiteral("abc"), QStringLiteral("account-ba7816bf8f01cfea")},
        {"untrimmed upper case", QStringLiteral(" ABC\n"), QStringLiteral("account-ba7816bf8f01cfea")},
    };
    // A capital sigma ending a word lower-cases to the final form: one account, one key.
    AppSettings::setString(usernameKey, QStringLiteral(u"Νικος"));
    const QString mixed = ChatStore::accountKey();
    AppSettings::setString(usernameKey, QStringLiteral(u"ΝΙΚΟΣ"));
    EXPECT_EQ(ChatStore::accountKey(), mixed);
    AppSettings::setString(usernameKey, QStringLiteral(u"ΣΑΣ ΣΑΣ"));
    const QString spaced = ChatStore::accountKey();
    AppSettings::setString(usernameKey, QStringLiteral(u"σας σας"));
    EXPECT_EQ(ChatStore::accountKey(), spaced);
    for (const Case &c : cases) {
        if (c.saved)
            AppSettings::setString(usernameKey, *c.saved);
        else
            AppSettings::remove(usernameKey);
        EXPECT_EQ(ChatStore::accountKey(), c.expected) << c.name;
    }
}

TEST_F(AccountKeyTest, OverrideWinsEvenWhenEmpty)
{
    AppSettings::setString(usernameKey, QStringLiteral("student42"));
    ChatStore::accountOverride = QString();
    EXPECT_EQ(ChatStore::accountKey(), QStringLiteral("no-account"));
    ChatStore::accountOverride = QStringLiteral("abc");
    EXPECT_EQ(ChatStore::accountKey(), QStringLiteral("account-ba7816bf8f01cfea"));
}

TEST_F(AccountKeyTest, NewUsernameTakesEffectAtOnce)
{
    AppSettings::setString(usernameKey, QStringLiteral("student42"));
    const QString before = ChatStore::accountKey();
    AppSettings::setString(usernameKey, QStringLiteral("abc"));
    EXPECT_EQ(ChatStore::accountKey(), QStringLiteral("account-ba7816bf8f01cfea"));
    EXPECT_NE(before, ChatStore::accountKey());
}

TEST_F(AccountKeyTest, UsernameOfAnotherTypeReadsAsNone)
{
    settings.store().setValue(usernameKey, 42);
    EXPECT_EQ(ChatStore::accountKey(), QStringLiteral("no-account"));
}
