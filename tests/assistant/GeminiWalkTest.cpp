/*
 * Runs the client against a fake service whose replies are scripted per model, and checks how a
 * call moves from one try to the next. A busy server or a lost connection earns the first model a
 * second try after a pause, and then the fallback model gets its turn; a rate limit goes straight
 * to the fallback, and errors that a repeat cannot mend end the call. Replies have to be scripted
 * before the ask that uses them, in the order they are to be served. The received requests and the
 * log lines keep growing over several calls in one test.
 */
#include "GeminiFixture.h"

#include <QTimer>

using Event = GeminiClient::StreamEvent;
using Reply = FakeGemini::Reply;
using namespace std::chrono_literals;

// TEST_F takes the suite name from the fixture class, so this empty subclass gives these tests a
// suite of their own while the fake service, the client and the log come from GeminiFixture.
class GeminiWalkTest : public GeminiFixture
{
};

TEST_F(GeminiWalkTest, BusyPrimaryIsTriedAgainThenTheFallbackAnswers)
{
    fake.script(primary, Reply::refusal(503, "The model is overloaded."));
    fake.script(primary, Reply::refusal(503, "The model is overloaded."));
    fake.script(lite, Reply::answer({"Hel", "lo"}, 20ms));
    const Run run = ask(client());

    ASSERT_TRUE(run.answer) << run.errorText().toStdString();
    EXPECT_EQ(run.answer->text, QStringLiteral("Hello"));
    EXPECT_EQ(run.answer->model, QStringLiteral("gemini-3.5-flash-lite"));
    ASSERT_EQ(fake.requests().size(), 3u);
    // One pause for three requests: trying the same model again waits 1.5 seconds, while the
    // change to the fallback goes out at once.
    EXPECT_EQ(pauses, QList<std::chrono::milliseconds>{1500ms});
    EXPECT_EQ(requestsAtPause, QList<std::size_t>{1}); // only before the second request
    EXPECT_EQ(run.progress, QStringList({QStringLiteral("Connecting to Gemini…"),
                                         QStringLiteral("Google is busy, trying gemini-3.8-flash…"),
                                         QStringLiteral("Google is busy, trying gemini-3.5-flash-lite…")}));
    // The flag is false only for the first connection; the second try of the same model already
    // carries true, and the "Google is busy" progress lines go with it. An answer event holds the
    // whole text so far, so the second one is "Hello" and not "lo".
    const QList<Event> expected{
        Event::connecting(QStringLiteral("gemini-3.8-flash"), false),
        Event::connecting(QStringLiteral("gemini-3.8-flash"), true),
        Event::connecting(QStringLiteral("gemini-3.5-flash-lite"), true),
        Event::thinking(),
        Event::answerText(QStringLiteral("Hel")),
        Event::answerText(QStringLiteral("Hello")),
    };
    EXPECT_EQ(run.events, expected);
    // The words "all models tried" stand even in the log line of the very first try, because the
    // text comes with the error and not from the place in the walk where it arose.
    const QString busy = QStringLiteral(
        "HTTP 503 Google's Gemini servers are busy right now (all models tried). Try again in a minute. after 0s");
    // The try number starts again at 1 when the model changes.
    EXPECT_EQ(logLines(), QStringList({
                              QStringLiteral("2025-10-15T16:00:00Z gemini-3.8-flash try 1: ") + busy,
                              QStringLiteral("2025-10-15T16:00:00Z gemini-3.8-flash try 2: ") + busy,
                              QStringLiteral("2025-10-15T16:00:00Z gemini-3.5-flash-lite try 1: 200 in 0s"),
                          }));
}

TEST_F(GeminiWalkTest, RateLimitMovesOnWithoutAPause)
{
    // One refusal per model is enough: a rate-limited model gets no second try, so the call ends
    // after two requests.
    fake.script(primary, Reply::refusal(429, "Quota exceeded"));
    fake.script(lite, Reply::refusal(429, "Quota exceeded"));
    const Run run = ask(client());
    EXPECT_EQ(run.errorText(),
              QStringLiteral("Gemini's free-tier limit was hit on every model. Wait a minute and try again."));
    EXPECT_EQ(fake.requests().size(), 2u);
    EXPECT_TRUE(pauses.isEmpty());
    EXPECT_EQ(run.progress.last(), QStringLiteral("Google is busy, trying gemini-3.5-flash-lite…"));

    // A rate limit met in the stream moves on too, and text before it is dropped.
    fake.script(primary, Reply::raw({{FakeGemini::event({"partial "}), 0ms},
                                     {FakeGemini::errorEvent(R"({"code":429})"), 0ms}}));
    fake.script(lite, Reply::answer({"from the fallback"}));
    const Run streamed = ask(client());
    ASSERT_TRUE(streamed.answer) << streamed.errorText().toStdString();
    EXPECT_EQ(streamed.answer->text, QStringLiteral("from the fallback"));
    EXPECT_TRUE(logLines()[2].endsWith(QStringLiteral(
        "gemini-3.8-flash try 1: HTTP 429 Gemini's free-tier limit was hit on every model. Wait a minute and try "
        "again. after 0s")));
    EXPECT_TRUE(pauses.isEmpty());
}

TEST_F(GeminiWalkTest, ErrorsAnotherTryCannotMendEndTheCallAtOnce)
{
    // The 501 case matters because other 5xx replies are tried again. The blank answer is a
    // successful reply with nothing but a space in it, which counts as no answer.
    const struct {
        const char *name;
        Reply reply;
        QString text;
    } cases[] = {
        {"rejected key", Reply::refusal(401, "API key expired"),
         QStringLiteral("Gemini rejected the API key. Check it in AI settings. (API key expired)")},
        {"unknown model", Reply::refusal(404, "not found"),
         QStringLiteral("That Gemini model isn't available to this key. (not found)")},
        {"bad request", Reply::refusal(400, "Invalid value"), QStringLiteral("Gemini error 400: Invalid value")},
        {"not implemented", Reply::refusal(501, "no"), QStringLiteral("Gemini error 501: no")},
        {"stream error object", Reply::raw({{FakeGemini::errorEvent(R"({"code":400,"message":"Blocked"})"), 0ms}}),
         QStringLiteral("Gemini error 400: Blocked")},
        {"blank answer", Reply::answer({" "}), QStringLiteral("Gemini returned no answer. Try rephrasing.")},
        // It would be as large again.
        {"answer too large", oversized(), QStringLiteral("Couldn't reach Gemini: The answer was too large.")},
    };
    // The requests are not cleared between calls, so the expected count is a running total, 1
    // after the first case and 7 after the last. A second try or a move to the fallback would push
    // it one too high.
    std::size_t sent = 0;
    for (const auto &c : cases) {
        fake.script(primary, c.reply);
        const Run run = ask(client());
        EXPECT_EQ(run.errorText(), c.text) << c.name;
        EXPECT_EQ(fake.requests().size(), ++sent) << c.name;
    }
    // A stream error object without a usable code counts as a server error: tried again.
    fake.script(primary, Reply::raw({{FakeGemini::errorEvent(R"({"code":"x","message":"overloaded"})"), 0ms}}));
    fake.script(primary, Reply::answer({"ok"}));
    EXPECT_TRUE(ask(client()).answer);
    // This pause belongs to the retry just above; the seven cases before it added none.
    EXPECT_EQ(pauses.size(), 1);
}

TEST_F(GeminiWalkTest, NetworkFailureOnEveryTryEndsWithTheLastOne)
{
    // Two kinds of failure are scripted so that the final text shows which one is reported: the
    // first model's connections are dropped, the fallback's stalls until it times out.
    fake.script(primary, Reply::raw({}).then(Reply::End::drop));
    fake.script(primary, Reply::raw({}).then(Reply::End::drop));
    fake.script(lite, Reply::raw({}).then(Reply::End::stall));
    const Run run = ask(client());
    EXPECT_EQ(run.errorText(), QStringLiteral("Couldn't reach Gemini: The request timed out."));
    EXPECT_EQ(fake.requests().size(), 3u);
    EXPECT_EQ(pauses, QList<std::chrono::milliseconds>{1500ms});
    EXPECT_EQ(logLines().size(), 3);
}

TEST_F(GeminiWalkTest, FallbackAsPrimaryIsTheWholeChain)
{
    // The chain is the chosen model followed by the fallback, without a duplicate when the two are
    // the same.
    EXPECT_EQ(GeminiClient::modelChain(QStringLiteral("gemini-3.8-flash")),
              QStringList({QStringLiteral("gemini-3.8-flash"), QStringLiteral("gemini-3.5-flash-lite")}));
    EXPECT_EQ(GeminiClient::modelChain(QStringLiteral("gemini-3.5-flash-lite")),
              QStringList({QStringLiteral("gemini-3.5-flash-lite")}));

    // With a chain of one, the model still gets its second try after a pause, and then the call
    // ends. The codes 500 and 502 give the same busy message as 503.
    fake.script(lite, Reply::refusal(500, "internal"));
    fake.script(lite, Reply::refusal(502, "bad gateway"));
    const Run run = ask(client(lite));
    EXPECT_EQ(run.errorText(),
              QStringLiteral("Google's Gemini servers are busy right now (all models tried). Try again in a minute."));
    EXPECT_EQ(fake.requests().size(), 2u);
    EXPECT_EQ(pauses.size(), 1);
}

TEST_F(GeminiWalkTest, EmptyKeySendsNothing)
{
    // The empty key is refused before the first connecting event, which is why there is no
    // progress text either.
    const Run run = ask(GeminiClient(QString(), QString::fromStdString(primary), options()));
    EXPECT_EQ(run.errorText(), QStringLiteral("Add a Gemini API key first."));
    EXPECT_TRUE(run.progress.isEmpty());
    EXPECT_TRUE(fake.requests().empty());
    // A key is not trimmed here: blanks are a key, for the service to judge.
    EXPECT_EQ(ask(GeminiClient(QStringLiteral(" "), QString::fromStdString(primary), options())).error->kind(),
              GeminiError::Kind::api);
}

TEST_F(GeminiWalkTest, CancelDuringThePauseEndsItAndSendsNothingMore)
{
    // Both calls below share this token. It stays cancelled after the first one, and the second
    // part of the test relies on that.
    GeminiCancelToken token;
    GeminiClient::Options waiting = options();
    // The real wait, far longer than the test may take: only the cancel ends it.
    waiting.pause = [&token](std::chrono::milliseconds, QPointer<GeminiCancelToken> cancel) {
        // The timer starts inside the pause, so the cancel arrives while the wait is running and
        // not during the request before it.
        QTimer::singleShot(10ms, &token, &GeminiCancelToken::cancel);
        return GeminiClient::wait(std::chrono::hours(1), cancel);
    };
    fake.script(primary, Reply::refusal(503, "busy"));
    const Run run = ask(GeminiClient(key, QString::fromStdString(primary), waiting), GeminiClient::Reasoning::quick,
                        &token);
    EXPECT_TRUE(run.cancelled);
    EXPECT_EQ(fake.requests().size(), 1u);
    // Two lines for a single request: the log holds one line more than the service saw requests.
    EXPECT_EQ(logLines().size(), 2);

    // A token cancelled before the call: no try at all.
    const Run early = ask(client(), GeminiClient::Reasoning::quick, &token);
    EXPECT_TRUE(early.cancelled);
    EXPECT_TRUE(early.events.isEmpty());
    EXPECT_EQ(fake.requests().size(), 1u);
}

TEST_F(GeminiWalkTest, WaitEndsWhenTheTokenGoesAway)
{
    // Nothing but the timer frees this token, so the pointer must not be used once the wait has
    // returned. With an hour on the clock, the wait coming back early is itself the check.
    auto *token = new GeminiCancelToken;
    QTimer::singleShot(10ms, token, &QObject::deleteLater);
    AwaitTask::run(GeminiClient::wait(std::chrono::hours(1), token));
    // And a wait without a token simply waits.
    AwaitTask::run(GeminiClient::wait(1ms, nullptr));
}

TEST_F(GeminiWalkTest, OnlyBusyAndNetworkErrorsAreTransient)
{
    for (const int status : {429, 500, 502, 503, 504})
        EXPECT_TRUE(GeminiClient::isTransient(GeminiError::api(status, {}))) << status;
    // The status 501 sits between codes that are transient, so a plain test for 500 and above
    // would be wrong. A status of 0 does not count as a network failure either.
    for (const int status : {0, 400, 401, 403, 404, 501})
        EXPECT_FALSE(GeminiClient::isTransient(GeminiError::api(status, {}))) << status;
    EXPECT_TRUE(GeminiClient::isTransient(GeminiError::network(QStringLiteral("x"))));
    // This error shares the "Couldn't reach Gemini" wording with network failures but must not be
    // classed with them, or the call would fetch the oversized answer again.
    EXPECT_FALSE(GeminiClient::isTransient(GeminiError::tooLarge()));
    EXPECT_FALSE(GeminiClient::isTransient(GeminiError::noKey()));
    EXPECT_FALSE(GeminiClient::isTransient(GeminiError::empty()));
}
