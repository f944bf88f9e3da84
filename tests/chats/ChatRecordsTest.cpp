/*
 * Checks the JSON form of a saved chat and the rule that makes a title from its first line. The
 * tests start from one fixed sample: they write it, read it back, or change its JSON in one place
 * and expect the reader to accept or refuse it. Bytes that cannot be read give an empty result
 * from SavedChat::fromFileBytes, while SavedChat::fromJson throws for the same object.
 */
#include "ChatFixture.h"

#include "util/JsonCodingError.h"

#include <QJsonArray>

namespace {

// Ids and times are fixed so that expected texts can be written out. The times are whole seconds,
// because fractions would be lost on writing and the round trip would no longer compare equal.
SavedChat sample()
{
    SavedChat c;
    c.id = QUuid::fromString(QStringLiteral("1b4e28ba-2fa1-11d2-883f-0016d3cca427"));
    c.mode = QStringLiteral("grades");
    c.title = QStringLiteral("Math test");
    c.created = QDateTime::fromString(QStringLiteral("2025-09-08T14:03:22Z"), Qt::ISODate);
    c.updated = QDateTime::fromString(QStringLiteral("2025-09-08T14:05:00Z"), Qt::ISODate);
    c.turns = {
        ChatTurn{QUuid::fromString(QStringLiteral("00000000-0000-0000-0000-0000000000a1")),
                 ChatTurn::Role::user, QStringLiteral("Look"), {QByteArray("\x01\x02\xff", 3)}},
        ChatTurn{QUuid::fromString(QStringLiteral("00000000-0000-0000-0000-0000000000a2")),
                 ChatTurn::Role::model, QStringLiteral("Nice"), {}},
    };
    return c;
}

} // namespace

TEST(ChatRecords, FileFormHoldsTheKeysAndValueForms)
{
    const SavedChat c = sample();
    const QJsonObject object = QJsonDocument::fromJson(c.toFileBytes()).object();
    // The id is written in upper case and without braces, although sample() gives it in lower
    // case.
    EXPECT_EQ(object.value("id").toString(), "1B4E28BA-2FA1-11D2-883F-0016D3CCA427");
    EXPECT_EQ(object.value("created").toString(), "2025-09-08T14:03:22Z");
    // A live chat has no such key at all, rather than a null value.
    EXPECT_FALSE(object.contains("deletedAt"));
    const QJsonObject turn = object.value("turns").toArray().at(0).toObject();
    EXPECT_EQ(turn.value("role").toString(), "user");
    // The bytes 01 02 ff make the 6-bit groups 0, 16, 11 and 63, which are A, Q, L and / in the
    // standard Base64 alphabet. The URL form would end in an underscore.
    EXPECT_EQ(turn.value("images").toArray().at(0).toString(), "AQL/");
    EXPECT_FALSE(c.toFileBytes().contains('\n'));

    EXPECT_EQ(SavedChat::fromFileBytes(c.toFileBytes()), c);
    // The round trip must also keep the optional deletion time.
    SavedChat deleted = c;
    deleted.deletedAt = c.updated;
    EXPECT_EQ(SavedChat::fromFileBytes(deleted.toFileBytes()), deleted);
}

// The reader is more lenient than the writer: it takes an id in either case and passes over keys
// it does not know.
TEST(ChatRecords, LowerCaseIdAndUnknownKeysRead)
{
    QJsonObject object = sample().toJson();
    object.insert("id", "1b4e28ba-2fa1-11d2-883f-0016d3cca427");
    object.insert("somethingNew", 3);
    // toJson() gives indented text here, so reading does not depend on the one-line form that the
    // store writes.
    const auto read = SavedChat::fromFileBytes(QJsonDocument(object).toJson());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->id, sample().id);
}

// 12:00:00.700 comes back as 12:00:00, cut and not rounded. The writer has to do this because the
// reader refuses a date with a fraction, as the FractionalDate case below shows.
TEST(ChatRecords, FractionsAreDroppedOnWriting)
{
    SavedChat c = sample();
    c.updated = ChatFixture::utc("2026-01-05T12:00:00Z").addMSecs(700);
    const auto read = SavedChat::fromFileBytes(c.toFileBytes());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->updated, ChatFixture::utc("2026-01-05T12:00:00Z"));
}

// `breakIt` gets the chat and its first turn as separate objects, so a case can damage either one.
struct BrokenChat {
    const char *name;
    std::function<void(QJsonObject &chat, QJsonObject &turn)> breakIt;
};

class ChatRecordsRefuse : public ::testing::TestWithParam<BrokenChat> {};

TEST_P(ChatRecordsRefuse, UnreadableChat)
{
    QJsonObject chat = sample().toJson();
    QJsonArray turns = chat.value("turns").toArray();
    // Qt's JSON containers hand out copies, so the changed turn must be put back into the array,
    // and the array into the chat.
    QJsonObject turn = turns.at(0).toObject();
    GetParam().breakIt(chat, turn);
    turns[0] = turn;
    // Without this check the MissingTurns case would get its removed key back and become readable
    // again.
    if (chat.contains("turns"))
        chat.insert("turns", turns);
    EXPECT_FALSE(SavedChat::fromFileBytes(QJsonDocument(chat).toJson()));
    EXPECT_THROW(SavedChat::fromJson(chat), JsonCodingError);
}

// Each case does one kind of damage and leaves the rest valid, so a refusal points to that rule.
// Braces need a check of their own because QUuid::fromString accepts them, and a date without a
// zone would otherwise be read as local time. The id also names the chat's file, so text that is a
// path must not pass as one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChatRecordsRefuse,
    ::testing::Values(
        BrokenChat{"MissingTitle", [](QJsonObject &c, QJsonObject &) { c.remove("title"); }},
        BrokenChat{"MissingTurns", [](QJsonObject &c, QJsonObject &) { c.remove("turns"); }},
        BrokenChat{"AnswerModeAsNumber", [](QJsonObject &c, QJsonObject &) { c.insert("answerMode", 0); }},
        BrokenChat{"FractionalDate", [](QJsonObject &c, QJsonObject &) { c.insert("updated", "2025-09-08T14:05:00.5Z"); }},
        BrokenChat{"DateWithoutZone", [](QJsonObject &c, QJsonObject &) { c.insert("updated", "2025-09-08T14:05:00"); }},
        BrokenChat{"BadDeletedAt", [](QJsonObject &c, QJsonObject &) { c.insert("deletedAt", "yesterday"); }},
        BrokenChat{"IdWithBraces", [](QJsonObject &c, QJsonObject &) { c.insert("id", "{1b4e28ba-2fa1-11d2-883f-0016d3cca427}"); }},
        BrokenChat{"IdAsPath", [](QJsonObject &c, QJsonObject &) { c.insert("id", "../../../etc/passwd"); }},
        BrokenChat{"TurnRoleUnknown", [](QJsonObject &, QJsonObject &t) { t.insert("role", "system"); }},
        BrokenChat{"TurnWithoutImages", [](QJsonObject &, QJsonObject &t) { t.remove("images"); }},
        BrokenChat{"TurnImageNotBase64", [](QJsonObject &, QJsonObject &t) { t.insert("images", QJsonArray{"no base64!"}); }},
        BrokenChat{"TurnTextAsNull", [](QJsonObject &, QJsonObject &t) { t.insert("text", QJsonValue()); }}),
    [](const auto &info) { return std::string(info.param.name); });

// Role texts match by exact case: "user" is read and "User" gives no role.
TEST(ChatRecords, RoleTexts)
{
    EXPECT_EQ(ChatTurn::roleToString(ChatTurn::Role::model), "model");
    EXPECT_EQ(ChatTurn::roleFromString("user"), ChatTurn::Role::user);
    EXPECT_FALSE(ChatTurn::roleFromString("User"));
}

struct TitleCase {
    const char *name;
    QString text;
    QString title;
};

class ChatTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ChatTitle, FromFirstLine)
{
    EXPECT_EQ(ChatStore::title(GetParam().text), GetParam().title);
}

// Up to 42 characters stay whole; 43 are cut to 40 plus an ellipsis. Characters are counted as
// graphemes: each emoji takes two UTF-16 units, so 40 units would hold just 20 of them. Empty
// lines at the start are skipped, but a line of blanks counts as the first line and yields "New
// chat" even if text follows. U+0085, U+2028 and U+2029 end a line as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChatTitle,
    ::testing::Values(
        TitleCase{"Empty", "", "New chat"},
        TitleCase{"OnlyBlanks", " \t  ", "New chat"},
        TitleCase{"OnlyLineBreaks", "\n\r\n\u2029", "New chat"},
        TitleCase{"GreetingWithBlanks", "  Hi there \t\nsecond line", "Hi there"},
        TitleCase{"LeadingEmptyLines", "\r\n\r\nFirst real\u2028next", "First real"},
        TitleCase{"BlankFirstLineWins", "   \nLater text", "New chat"},
        TitleCase{"FortyTwo", QString(42, u'a'), QString(42, u'a')},
        TitleCase{"FortyThree", QString(43, u'b'), QString(40, u'b') + QChar(0x2026)},
        TitleCase{"GraphemesNotUnits", QString("\U0001F600").repeated(43),
                  QString("\U0001F600").repeated(40) + QChar(0x2026)},
        TitleCase{"NextLineSplits", "Alpha\u0085Beta", "Alpha"}),
    [](const auto &info) { return std::string(info.param.name); });
