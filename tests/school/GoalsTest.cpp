/*
 * Checks how goal letters per course are stored as one JSON object in a single setting, and how a
 * letter maps to the percent it needs. The fixture tests go through a settings store on disk and
 * compare the raw stored text as well as the values read back. The codec tests call encode, decode
 * and cutoff directly, without a store.
 */
#include "data/Goals.h"
#include "settings/AppSettings.h"
#include "support/TestEnvironment.h"

#include <memory>

#include <gtest/gtest.h>

namespace {
// Gives each test a store in a fresh folder, since the tests expect to begin with no goals stored.
class GoalsTest : public ::testing::Test
{
protected:
    QString stored()
    {
        return AppSettings::stringValue(*settings, QStringLiteral("brevant.goals"), QStringLiteral("<none>"));
    }
    // Reads the same file into a new store, as a new process would.
    void reopen()
    {
        // The new store is built before the assignment destroys the old one, so the goal must
        // already be in the file by then.
        const QString path = settings->path();
        settings = std::make_unique<AppSettingsStore>(path);
    }

    std::unique_ptr<AppSettingsStore> settings = std::make_unique<AppSettingsStore>(
        TestEnvironment::freshFolder(QStringLiteral("settings")) + QStringLiteral("/settings.json"));
};
} // namespace

TEST_F(GoalsTest, NothingStoredMeansNoGoals)
{
    EXPECT_TRUE(Goals::all(*settings).isEmpty());
    EXPECT_FALSE(Goals::goal(*settings, QStringLiteral("Biology")).has_value());
    EXPECT_FALSE(Goals::cutoffFor(*settings, QStringLiteral("Biology")).has_value());
    // Reading goals must not create the setting.
    EXPECT_EQ(stored(), QStringLiteral("<none>"));
}

TEST_F(GoalsTest, SetAndClearRoundTripThroughTheSetting)
{
    // The letter comes before the course name; both are texts, so swapped arguments would still
    // compile.
    Goals::set(*settings, QStringLiteral("B"), QStringLiteral("Biology"));
    Goals::set(*settings, QStringLiteral("A"), QStringLiteral("Algebra II"));
    // Biology was set first, but the keys are stored in sorted order.
    EXPECT_EQ(stored(), QStringLiteral(R"({"Algebra II":"A","Biology":"B"})"));
    EXPECT_EQ(Goals::cutoffFor(*settings, QStringLiteral("Algebra II")), 90);

    reopen();
    EXPECT_EQ(Goals::goal(*settings, QStringLiteral("Biology")), QStringLiteral("B"));

    // An absent letter removes the course's goal. Doing so for a course without one changes
    // nothing, and removing the last goal leaves "{}" rather than no setting.
    Goals::set(*settings, std::nullopt, QStringLiteral("Biology"));
    EXPECT_EQ(stored(), QStringLiteral(R"({"Algebra II":"A"})"));
    Goals::set(*settings, std::nullopt, QStringLiteral("Chemistry"));
    EXPECT_EQ(stored(), QStringLiteral(R"({"Algebra II":"A"})"));
    Goals::set(*settings, std::nullopt, QStringLiteral("Algebra II"));
    EXPECT_EQ(stored(), QStringLiteral("{}"));
}

TEST_F(GoalsTest, LettersAreStoredUnchecked)
{
    Goals::set(*settings, QStringLiteral("A+"), QStringLiteral("Art"));
    EXPECT_EQ(Goals::goal(*settings, QStringLiteral("Art")), QStringLiteral("A+"));
    // Storing accepts a letter such as A+ that has no cutoff, so callers must handle a goal
    // without a percent.
    EXPECT_FALSE(Goals::cutoffFor(*settings, QStringLiteral("Art")).has_value());
}

TEST_F(GoalsTest, UnreadableTextIsOverwrittenByTheNextGoal)
{
    // This text is not JSON, so it reads as no goals. The next set starts from that empty map and
    // replaces the text.
    AppSettings::setString(*settings, QStringLiteral("brevant.goals"), QStringLiteral("Biology"));
    EXPECT_TRUE(Goals::all(*settings).isEmpty());
    Goals::set(*settings, QStringLiteral("C"), QStringLiteral("Spanish 2"));
    EXPECT_EQ(stored(), QStringLiteral(R"({"Spanish 2":"C"})"));
}

TEST(GoalsCodec, DecodeAcceptsAnyFormOfAnObjectOfTexts)
{
    const QMap<QString, QString> biology{{"Biology", "B"}};
    // Whitespace and escapes do not matter, but decoding is all or nothing: a single value that is
    // not text, like the 1 for Art, yields an empty map instead of keeping Biology.
    const std::pair<const char *, QMap<QString, QString>> cases[] = {
        {R"({"Biology":"B"})", biology},
        {"{ \"Bio\\u006cogy\" :\n \"B\" }", biology},
        {R"({"Biology":"B","Art":"A"})", {{"Art", "A"}, {"Biology", "B"}}},
        {"{}", {}},
        {"", {}},
        {"Biology", {}},
        {R"(["Biology","B"])", {}},
        {R"({"Biology":"B","Art":1})", {}},
        {R"({"Biology":"B")", {}},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(Goals::decode(QString::fromUtf8(text)), expected) << text;
}

TEST(GoalsCodec, EncodeIsCompactWithSortedKeys)
{
    EXPECT_EQ(Goals::encode({}), QStringLiteral("{}"));
    // Keys sort by character code, not by language rules, so É comes after Z. It is also written
    // as itself, while quotes are escaped.
    EXPECT_EQ(Goals::encode({{"Zoology", "D"}, {"Art \"2\"", "A"}, {"Économie", "B"}}),
              QString::fromUtf8(R"({"Art \"2\"":"A","Zoology":"D","Économie":"B"})"));
    const QMap<QString, QString> goals{{"Chemistry", "A"}, {"Biology", "B"}};
    EXPECT_EQ(Goals::decode(Goals::encode(goals)), goals);
}

TEST(GoalsCodec, CutoffOfALetter)
{
    // Only the exact capital letters A to D have a cutoff; a lower-case letter, a minus sign or an
    // F gives none.
    const std::pair<std::optional<QString>, std::optional<double>> cases[] = {
        {QStringLiteral("A"), 90}, {QStringLiteral("B"), 80}, {QStringLiteral("C"), 70}, {QStringLiteral("D"), 60},
        {QStringLiteral("a"), std::nullopt}, {QStringLiteral("A-"), std::nullopt}, {QStringLiteral("F"), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto &[letter, expected] : cases)
        EXPECT_EQ(Goals::cutoff(letter), expected) << letter.value_or("<absent>").toStdString();
    // Stops the test here on a wrong size, so that at(3) cannot read past the end.
    ASSERT_EQ(Goals::letters().size(), 4);
    EXPECT_EQ(Goals::letters().at(3).letter, QStringLiteral("D"));
}
