/*
 * Runs AskSession against scripted replies and checks three things: the signals it raises, the
 * requests that reach the fake server and the chat files left on disk. A test scripts its replies
 * first, then calls listen() if it needs outcomes, then ask(), and then runs the event loop
 * through settle() until the session stops thinking. Replies must be scripted before the question
 * that consumes them, because TearDown fails on a scripted reply nobody asked for. Loops over
 * cases share one session, one fake and one set of chat folders, so they clear or disconnect
 * whatever the last pass left behind.
 */
#include "AskFixture.h"

#include "ai/GradeContext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using Reply = FakeGemini::Reply;
using namespace std::chrono_literals;

namespace {

// Malformed JSON parses to a null document and so to an empty object. The lookups built on this
// then end in empty strings, and the comparison in the test fails instead of the helper.
QJsonObject body(const FakeGemini::Request &request)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
}

// The text of the last turn a request carried.
QString lastText(const FakeGemini::Request &request)
{
    // Turns are sent oldest first, so the newest question is the last entry.
    const QJsonArray contents = body(request).value(QStringLiteral("contents")).toArray();
    const QJsonArray parts = contents.last().toObject().value(QStringLiteral("parts")).toArray();
    return parts.first().toObject().value(QStringLiteral("text")).toString();
}

// Gives an empty string when any level of the nesting is missing, which matches no expected level.
QString thinkingLevel(const FakeGemini::Request &request)
{
    return body(request)
        .value(QStringLiteral("generationConfig")).toObject()
        .value(QStringLiteral("thinkingConfig")).toObject()
        .value(QStringLiteral("thinkingLevel")).toString();
}

} // namespace

class AskSessionTest : public AskFixture
{
protected:
    // Builds a question whose new user turn comes after the earlier ones, with sample data made
    // for the fixture's fixed time. The chat id, mode and reasoning keep their defaults, so a test
    // sets just what it is about, and without an id the question starts a new chat.
    AskSession::Question question(const QString &text, QList<ChatTurn> earlier = {})
    {
        earlier.append(userTurn(text));
        AskSession::Question q;
        q.turns = earlier;
        q.key = key;
        q.data = SampleData::make(now(), {});
        return q;
    }

    // Every outcome the session reported.
    QList<AskSession::Outcome> outcomes;
    // Adds a further connection at each call, so calling it twice would record one answer twice.
    // Tests that call it in a loop disconnect the signal at the end of each pass.
    void listen()
    {
        QObject::connect(session.get(), &AskSession::answered,
                         [this](const AskSession::Outcome &outcome) { outcomes.append(outcome); });
    }
};

TEST_F(AskSessionTest, DrippingAnswerMovesThroughItsPhasesAndIsSavedAfterTheQuestion)
{
    // The pause keeps the two pieces apart, so that each shows up as a partial of its own.
    fake.script(primary, Reply::answer({"You're ", "doing **well**."}, 150ms));
    listen();
    QStringList statuses;
    QStringList partials;
    QObject::connect(session.get(), &AskSession::statusChanged, [&] { statuses.append(session->status()); });
    QObject::connect(session.get(), &AskSession::partialChanged, [&] { partials.append(session->partial()); });
    // What the file holds each time the session writes it.
    QList<int> turnsOnDisk;
    // The file is read back inside the signal handler, and stored() waits for pending writes
    // first. The list therefore records what was on disk at that moment, with -1 for a chat that
    // can't be read.
    QObject::connect(session.get(), &AskSession::saved,
                     [&](const SavedChat &chat) { turnsOnDisk.append(stored(chat.id) ? stored(chat.id)->turns.size() : -1); });

    AskSession::Question q = question(QStringLiteral("How am I doing?"));
    const std::optional<QUuid> id = session->ask(q);
    ASSERT_TRUE(id);
    EXPECT_TRUE(session->thinking());
    EXPECT_EQ(session->status(), QStringLiteral("Connecting to Gemini…"));
    EXPECT_FALSE(session->ask(question(QStringLiteral("Another?")))) << "one question at a time";
    ASSERT_TRUE(settle());

    EXPECT_EQ(statuses, QStringList({QStringLiteral("Connecting to Gemini…"), QStringLiteral("Thinking…"),
                                     QStringLiteral("Writing…"), QString()}));
    // A partial is the whole text so far, not the newest piece, and it goes back to empty when the
    // answer ends.
    EXPECT_EQ(partials, QStringList({QStringLiteral("You're "), QStringLiteral("You're doing **well**."), QString()}));
    // The first write holds the question alone and the second adds the answer, so a question is on
    // disk before its answer exists.
    EXPECT_EQ(turnsOnDisk, QList<int>({1, 2}));
    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_EQ(outcomes[0].chatId, id);
    EXPECT_EQ(outcomes[0].usedModel, QStringLiteral("gemini-3.8-flash"));
    EXPECT_EQ(outcomes[0].errorText, QString());

    const std::optional<SavedChat> chat = stored(*id);
    ASSERT_TRUE(chat);
    ASSERT_EQ(chat->turns.size(), 2);
    EXPECT_EQ(chat->turns[0], q.turns[0]) << "the question is saved as asked, without the summary";
    EXPECT_EQ(chat->turns[1].role, ChatTurn::Role::model);
    EXPECT_EQ(chat->turns[1].text, QStringLiteral("You're doing **well**."));
    EXPECT_EQ(chat->mode, QStringLiteral("grades"));
    EXPECT_EQ(chat->title, QStringLiteral("How am I doing?"));

    ASSERT_EQ(fake.requests().size(), 1u);
    // The summary can be rebuilt here and compared exactly because the question's data and the
    // profile's clock are both fixed at now().
    EXPECT_EQ(lastText(fake.requests()[0]),
              GradeContext::build(q.data, now(), {}) + QStringLiteral("\n\nSTUDENT'S QUESTION:\nHow am I doing?"));
    EXPECT_EQ(thinkingLevel(fake.requests()[0]), QStringLiteral("medium"));
}

TEST_F(AskSessionTest, OnlyTheNewestQuestionCarriesTheSummaryAndPhotosStayHome)
{
    fake.script(primary, Reply::answer({"Sure."}));
    ChatTurn photo = userTurn(QStringLiteral("What about this?"));
    // The image is in an earlier turn, so it would show up in the first entry of the request if it
    // were sent.
    photo.images = {QByteArray("jpeg")};
    const ChatTurn answer{QUuid::createUuid(), ChatTurn::Role::model, QStringLiteral("A photo."), {}};
    AskSession::Question q = question(QStringLiteral("Plan my week"), {photo, answer});
    q.reasoning = GeminiClient::Reasoning::quick;
    ASSERT_TRUE(session->ask(q));
    ASSERT_TRUE(settle());

    ASSERT_EQ(fake.requests().size(), 1u);
    const QJsonArray contents = body(fake.requests()[0]).value(QStringLiteral("contents")).toArray();
    ASSERT_EQ(contents.size(), 3);
    // QJsonObject keeps its keys sorted, so the compact text is stable. Comparing the whole entry
    // shows that it carries neither the image nor a summary.
    EXPECT_EQ(QJsonDocument(contents[0].toObject()).toJson(QJsonDocument::Compact),
              R"({"parts":[{"text":"What about this?"}],"role":"user"})");
    EXPECT_TRUE(lastText(fake.requests()[0]).endsWith(QStringLiteral("\n\nSTUDENT'S QUESTION:\nPlan my week")));
    // Quick reasoning maps to "low", where the question left at its default in the test above
    // gives "medium".
    EXPECT_EQ(thinkingLevel(fake.requests()[0]), QStringLiteral("low"));
}

TEST_F(AskSessionTest, TitlesComeFromTheQuickQuestionOrTheFirstLineAndLaterSavesKeepThem)
{
    const QString weekly = GradeContext::quickPrompts().first().prompt;
    struct Case {
        QString question;
        QString title;
    };
    // The last two cases sit on either side of the length limit: 42 characters stay whole, while
    // 43 are cut to the first 40 plus an ellipsis. The second line of the last question must not
    // reach the title.
    const QList<Case> cases{
        {weekly, QStringLiteral("Weekly recap")},
        {QString(42, QLatin1Char('x')), QString(42, QLatin1Char('x'))},
        {QString(43, QLatin1Char('y')) + QStringLiteral("\nsecond line"), QString(40, QLatin1Char('y')) + QStringLiteral("…")},
    };
    for (const Case &c : cases) {
        fake.script(primary, Reply::answer({"First."}));
        const std::optional<QUuid> id = session->ask(question(c.question));
        ASSERT_TRUE(id && settle());
        const SavedChat first = *stored(*id);
        EXPECT_EQ(first.title, c.title);

        // A later question, an hour on, in the same chat.
        profile.clock().set(now().addSecs(3600));
        fake.script(primary, Reply::answer({"Second."}));
        // The two saved turns plus this question make three, and the answer brings the chat to the
        // four expected below.
        AskSession::Question next = question(QStringLiteral("And then?"), first.turns);
        // Passing the id is what continues the chat; without it the session would start another
        // one.
        next.chatId = id;
        EXPECT_EQ(session->ask(next), id);
        ASSERT_TRUE(settle());
        const SavedChat second = *stored(*id);
        EXPECT_EQ(second.title, c.title);
        EXPECT_EQ(second.created, first.created);
        EXPECT_EQ(second.updated, now().addSecs(3600));
        EXPECT_EQ(second.turns.size(), 4);
        // The clock goes back so that the next case again starts an hour before its later
        // question.
        profile.clock().set(now());
    }
}

TEST_F(AskSessionTest, CancelKeepsTheQuestionLastAndSavesNoAnswer)
{
    // After its pieces the reply stalls instead of ending, so it is the cancel that finishes the
    // question.
    fake.script(primary, Reply::answer({"Part", " of it"}, 400ms).then(Reply::End::stall));
    listen();
    const std::optional<QUuid> id = session->ask(question(QStringLiteral("Long one?")));
    // Waiting for the first piece makes the cancel land in the middle of an answer, which proves
    // that text already received is dropped and not saved.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !session->partial().isEmpty(); }, 5000));
    session->cancel();
    ASSERT_TRUE(settle());

    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_EQ(outcomes[0].errorText, QStringLiteral("Cancelled."));
    EXPECT_EQ(outcomes[0].usedModel, QString());
    EXPECT_EQ(session->partial(), QString());
    EXPECT_EQ(session->status(), QString());
    const SavedChat chat = *stored(*id);
    ASSERT_EQ(chat.turns.size(), 1);
    EXPECT_EQ(chat.turns[0].text, QStringLiteral("Long one?"));
}

// Whether an answer is saved depends on whether text arrived, not on whether the call succeeded. A
// cut answer ends with both an error text and two saved turns, while a refusal or a blocked
// question leaves the question alone.
TEST_F(AskSessionTest, FailuresAndCutAnswersEndWithTheirText)
{
    struct Case {
        const char *name;
        std::vector<std::pair<std::string, Reply>> replies;
        QString usedModel;
        int turns; // in the saved chat
        QString answer;
        QString errorStart;
    };
    // The replies are queued per model. The first case needs both busy replies used up before the
    // lite model answers, and the fixture's check for unused replies confirms that the primary was
    // tried twice.
    const std::vector<Case> cases{
        {"busy then fallback",
         {{primary, Reply::refusal(503, "busy")}, {primary, Reply::refusal(503, "busy")},
          {lite, Reply::answer({"From lite."})}},
         QStringLiteral("gemini-3.5-flash-lite"), 2, QStringLiteral("From lite."), QString()},
        {"refused", {{primary, Reply::refusal(400, "Bad request")}}, QString(), 1, QString(), QStringLiteral("Gemini error 400")},
        {"cut off", {{primary, Reply::answer({"Half an"}).then(Reply::End::drop)}},
         QStringLiteral("gemini-3.8-flash"), 2, QStringLiteral("Half an"), QStringLiteral("Couldn't reach Gemini: ")},
        // Gemini's own stop: what came is kept as the answer, the line says it stops short.
        {"stopped by the safety filter",
         {{primary, Reply::raw({{FakeGemini::event({"Half an"}), 0ms}, {FakeGemini::finishEvent("SAFETY"), 0ms}})}},
         QStringLiteral("gemini-3.8-flash"), 2, QStringLiteral("Half an"),
         QStringLiteral("Gemini stopped the answer before it was finished: its safety filter cut it off.")},
        {"question blocked", {{primary, Reply::raw({{FakeGemini::blockedEvent("SAFETY"), 0ms}})}}, QString(), 1,
         QString(), QStringLiteral("Gemini's safety filter blocked the question.")},
    };
    for (const Case &c : cases) {
        for (const auto &[model, reply] : c.replies)
            fake.script(model, reply);
        outcomes.clear();
        listen();
        const std::optional<QUuid> id = session->ask(question(QStringLiteral("Hi?")));
        ASSERT_TRUE(settle()) << c.name;
        ASSERT_FALSE(outcomes.isEmpty()) << c.name;
        const AskSession::Outcome outcome = outcomes.last();
        EXPECT_EQ(outcome.usedModel, c.usedModel) << c.name;
        // An empty prefix needs its own branch, since startsWith() is true for an empty string and
        // would let any error pass.
        if (c.errorStart.isEmpty())
            EXPECT_EQ(outcome.errorText, QString()) << c.name;
        else
            EXPECT_TRUE(outcome.errorText.startsWith(c.errorStart)) << c.name << ": " << outcome.errorText.toStdString();
        const SavedChat chat = *stored(*id);
        ASSERT_EQ(chat.turns.size(), c.turns) << c.name;
        if (c.turns == 2)
            EXPECT_EQ(chat.turns[1].text, c.answer) << c.name;
        // With null for receiver and slot, this drops all connections to the signal, so the next
        // listen() is again the sole one.
        QObject::disconnect(session.get(), &AskSession::answered, nullptr, nullptr);
    }
}

// The student deletes (or then erases) the chat while its answer is on its way:
// the answer that lands is not written anywhere, so the chat neither comes back
// live nor sits in both lists; a chat restored before the answer lands takes it.
TEST_F(AskSessionTest, AnswerForAChatDeletedMeanwhileLeavesItWhereTheStudentPutIt)
{
    enum class Then { deleted, erased, restored };
    struct Case {
        const char *name;
        Then then;
        int live;    // live chats afterwards
        int deleted; // chats in Recently Deleted afterwards
    };
    const Case cases[] = {
        {"deleted", Then::deleted, 0, 1},
        {"deleted, then erased", Then::erased, 0, 0},
        {"deleted, then restored", Then::restored, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears out the last case's chats so that the counts start from zero. Live chats are
        // moved to Recently Deleted first, and the second loop then erases them from there.
        for (const SavedChat &chat : chats.loadAll())
            chats.deleteChat(chat.id, now());
        for (const SavedChat &chat : chats.loadDeleted(now()))
            chats.eraseForever(chat.id);
        fake.script(primary, Reply::answer({"Late ", "answer."}, 300ms));
        outcomes.clear();
        listen();
        int writes = 0;
        QObject::connect(session.get(), &AskSession::saved, [&] { ++writes; });
        const std::optional<QUuid> id = session->ask(question(QStringLiteral("Still there?")));
        ASSERT_TRUE(id);
        // The chat is moved right after ask(), before settle() runs the event loop, so the answer
        // is still on its way. All three cases start with this deletion; erasing and restoring
        // both build on it.
        chats.deleteChat(*id, now());
        if (c.then == Then::erased)
            chats.eraseForever(*id);
        if (c.then == Then::restored)
            chats.restore(*id);
        ASSERT_TRUE(settle());

        ASSERT_EQ(outcomes.size(), 1);
        const QList<SavedChat> live = chats.loadAll();
        const QList<SavedChat> deleted = chats.loadDeleted(now());
        EXPECT_EQ(live.size(), c.live);
        EXPECT_EQ(deleted.size(), c.deleted);
        if (c.then == Then::restored) {
            // One write for the question and one for the answer.
            EXPECT_EQ(writes, 2);
            EXPECT_EQ(outcomes[0].chatId, id);
            ASSERT_EQ(live.size(), 1);
            EXPECT_EQ(live[0].id, *id);
            EXPECT_EQ(live[0].turns.size(), 2) << "the restored chat takes its answer";
        } else {
            EXPECT_EQ(writes, 1) << "only the question was written";
            EXPECT_FALSE(outcomes[0].chatId);
            EXPECT_TRUE(outcomes[0].turns.isEmpty()) << "the page is not handed the deleted chat back";
        }
        if (c.then == Then::deleted) {
            ASSERT_EQ(deleted.size(), 1);
            EXPECT_EQ(deleted[0].id, *id);
            EXPECT_EQ(deleted[0].turns.size(), 1) << "the deleted copy is left as it was";
        }
        QObject::disconnect(session.get(), &AskSession::answered, nullptr, nullptr);
        // The handler for saved holds a reference to this pass's writes counter, so it must be
        // gone before the counter goes out of scope.
        QObject::disconnect(session.get(), &AskSession::saved, nullptr, nullptr);
    }
}

TEST_F(AskSessionTest, TemporaryChatIsNeverWritten)
{
    fake.script(primary, Reply::answer({"Temp."}));
    listen();
    AskSession::Question q = question(QStringLiteral("Secret?"));
    q.temporary = true;
    // An id is given on purpose: being temporary wins over it, and the outcome comes back without
    // one.
    q.chatId = QUuid::createUuid();
    // No id comes back although the question was accepted, so thinking() is what tells this apart
    // from a refused question.
    EXPECT_FALSE(session->ask(q).has_value());
    EXPECT_TRUE(session->thinking());
    ASSERT_TRUE(settle());
    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_EQ(outcomes[0].turns.size(), 2);
    EXPECT_FALSE(outcomes[0].chatId);
    EXPECT_TRUE(chats.loadAll().isEmpty());
    // Listing the folder itself also catches files that would not load as chats.
    EXPECT_TRUE(QDir(chats.chatsFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(AskSessionTest, SessionGoneMidAnswerLeavesTheQuestionSaved)
{
    fake.script(primary, Reply::answer({"Never", " read"}, 300ms).then(Reply::End::stall));
    const std::optional<QUuid> id = session->ask(question(QStringLiteral("Quit now?")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !session->partial().isEmpty(); }, 5000));
    // The session is destroyed while its call is still open. The question survives because it was
    // saved when it was asked.
    session.reset();
    QTest::qWait(200); // the call winds down without touching the session
    ASSERT_TRUE(stored(*id));
    EXPECT_EQ(stored(*id)->turns.size(), 1);
}

// A sign-out or another account saved while an answer arrives: the answer is
// the account's it was asked under, so it goes into no other account's chats
// and reaches the page as an outcome with nothing in it. Told at once, the
// session stops the call and takes the next account's question straight away,
// untouched by what is left of the old call.
TEST_F(AskSessionTest, AnAnswerArrivingAfterTheAccountChangedIsWrittenNowhere)
{
    struct Case {
        const char *name;
        bool told;
    };
    for (const Case c : {Case{"told at once", true}, Case{"never told", false}}) {
        SCOPED_TRACE(c.name);
        // The previous pass ended signed in as "mia", so each pass signs in as "abc" again.
        settings().setValue(Credentials::usernameKey, QStringLiteral("abc"));
        // The folder follows the signed-in username, so its path has to be taken before the
        // account changes.
        const QString abcFolder = chats.chatsFolder();
        fake.script(primary, Reply::answer({"Abc, your ", "Algebra grade ", "is 91%."}, 250ms));
        outcomes.clear();
        listen();
        const std::optional<QUuid> id = session->ask(question(QStringLiteral("How is Algebra going?")));
        ASSERT_TRUE(id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !session->partial().isEmpty(); }, 5000));

        settings().setValue(Credentials::usernameKey, QStringLiteral("mia"));
        // Both halves of an account change are needed: the username moves the chats folder, and
        // the generation is what the session reads to notice the change.
        ++accountGeneration;
        if (c.told) {
            // The checks that follow run without the event loop, so followAccount() must have
            // ended the question by the time it returns.
            session->followAccount();
            EXPECT_FALSE(session->thinking());
            EXPECT_EQ(session->partial(), QString());
            EXPECT_EQ(session->status(), QString());
            EXPECT_TRUE(session->turns().isEmpty());
        }
        // Returns at once when the session was told; otherwise it waits for the old answer to run
        // to its end.
        ASSERT_TRUE(settle());
        QTest::qWait(800); // the rest of the old answer would be in by now
        FileIO::waitForWrites(); // the chats are written on the writer's thread
        ASSERT_EQ(outcomes.size(), 1);
        EXPECT_FALSE(outcomes[0].chatId);
        EXPECT_TRUE(outcomes[0].turns.isEmpty()) << "the old account's conversation reaches the page";
        EXPECT_TRUE(QDir(chats.chatsFolder()).entryList({QStringLiteral("*.json")}, QDir::Files).isEmpty())
            << "written into the next account's chats";
        // The file is opened by its old path because stored() would now look in the next account's
        // folder.
        QFile kept(abcFolder + QLatin1Char('/') + SavedChat::fileName(*id));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        const std::optional<SavedChat> asked = SavedChat::fromFileBytes(kept.readAll());
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->turns.size(), 1) << "the question stays with the account it was asked under";

        if (c.told) {
            fake.script(primary, Reply::answer({"Mia, all ", "fine."}, 100ms));
            const std::optional<QUuid> next = session->ask(question(QStringLiteral("And mine?")));
            ASSERT_TRUE(next) << "the session is still busy with the old question";
            ASSERT_TRUE(settle());
            // The first outcome still belongs to the abandoned question, so the new answer is the
            // second.
            ASSERT_EQ(outcomes.size(), 2);
            ASSERT_EQ(outcomes[1].turns.size(), 2);
            EXPECT_EQ(outcomes[1].turns[0].text, QStringLiteral("And mine?"));
            EXPECT_EQ(outcomes[1].turns[1].text, QStringLiteral("Mia, all fine."));
            const QList<SavedChat> mias = chats.loadAll();
            ASSERT_EQ(mias.size(), 1);
            EXPECT_TRUE(mias[0].turns == outcomes[1].turns);
            FileIO::waitForWrites(); // else Mia's chat lands after the folder went
            // The next pass expects this account's folder to hold no chats, so the one just saved
            // is removed.
            QDir(chats.chatsFolder()).removeRecursively();
        }
        QObject::disconnect(session.get(), &AskSession::answered, nullptr, nullptr);
    }
}
