/*
 * Follows a call from the address and body it sends to the text, events, error and log line it
 * leaves. A test that expects traffic scripts its replies on the fake first, in the order they are
 * to be used, then calls ask() for the full outcome or generate() for the text alone. The request
 * count grows over a whole test, so loops over cases keep their own running total to show that
 * each case sent exactly one request. A script the client never asks for fails the test in
 * TearDown(), which makes every scripted reply an expectation too.
 */
#include "GeminiFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <thread>

using Event = GeminiClient::StreamEvent;
using Piece = FakeGemini::Piece;
using Reply = FakeGemini::Reply;
using namespace std::chrono_literals;

class GeminiRequestTest : public GeminiFixture
{
};

namespace {

// Bytes that aren't a JSON object give an empty object, so a lookup in it finds nothing instead of
// failing.
QJsonObject json(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

} // namespace

TEST_F(GeminiRequestTest, KeyTravelsOnlyInItsHeader)
{
    fake.script(primary, Reply::answer({"Hi"}));
    const Run run = ask(client(), GeminiClient::Reasoning::careful);

    ASSERT_TRUE(run.answer) << run.errorText().toStdString();
    EXPECT_EQ(run.answer->text, QStringLiteral("Hi"));
    ASSERT_EQ(fake.requests().size(), 1u);
    const FakeGemini::Request request = fake.requests().front();
    EXPECT_EQ(request.method, "POST");
    // The target is compared whole, so a key added to the query would fail here as well as in
    // TearDown().
    EXPECT_EQ(request.target, "/v1beta/models/gemini-3.8-flash:streamGenerateContent?alt=sse");
    EXPECT_EQ(request.header("x-goog-api-key"), key.toStdString());
    EXPECT_EQ(request.header("content-type"), "application/json");
    // With identity the service is asked not to compress the stream.
    EXPECT_EQ(request.header("accept-encoding"), "identity");
    const QJsonObject body = json(QByteArray::fromStdString(request.body));
    // This shows that what requestBody() builds is what goes out. The two lookups after it pin the
    // content itself, which the comparison can't do because both sides would change together.
    EXPECT_EQ(body, GeminiClient::requestBody(QStringLiteral("Be brief."), question(), true,
                                              GeminiClient::Reasoning::careful));
    EXPECT_EQ(body[QStringLiteral("generationConfig")][QStringLiteral("thinkingConfig")][QStringLiteral("thinkingLevel")],
              QStringLiteral("medium"));
    EXPECT_EQ(body[QStringLiteral("contents")][0][QStringLiteral("parts")][0][QStringLiteral("text")],
              QStringLiteral("How am I doing?"));
}

TEST_F(GeminiRequestTest, ModelNameIsPercentEncodedInThePath)
{
    // The reply is scripted under the plain name, and the answer carries the plain name too; only
    // the target holds the encoded form.
    fake.script("my model", Reply::answer({"ok"}));
    const Run run = ask(client("my model"));
    ASSERT_TRUE(run.answer) << run.errorText().toStdString();
    EXPECT_EQ(run.answer->model, QStringLiteral("my model"));
    EXPECT_EQ(fake.requests().front().target, "/v1beta/models/my%20model:streamGenerateContent?alt=sse");

    // The base ends in a slash, yet the expected addresses have a single slash before v1beta.
    const QUrl base(QStringLiteral("https://api.example.org/"));
    // A raw ? or # would end the path early and a raw % would read as the start of an escape, so
    // "a?b#c%d" becomes a%3Fb%23c%25d. Slash and colon stay as they are, which keeps "tuned/x:y"
    // as two path segments. Other letters are encoded by their UTF-8 bytes, so the one accented
    // letter gives %C3%A8.
    const struct {
        const char *model;
        const char *path;
    } cases[] = {
        {"gemini-3.8-flash", "/v1beta/models/gemini-3.8-flash:streamGenerateContent"},
        {"my model", "/v1beta/models/my%20model:streamGenerateContent"},
        {"a?b#c%d", "/v1beta/models/a%3Fb%23c%25d:streamGenerateContent"},
        {"tuned/x:y", "/v1beta/models/tuned/x:y:streamGenerateContent"},
        {"mod\u00e8le", "/v1beta/models/mod%C3%A8le:streamGenerateContent"},
    };
    for (const auto &c : cases) {
        const std::optional<QUrl> url = GeminiClient::streamUrl(base, QString::fromUtf8(c.model));
        ASSERT_TRUE(url) << c.model;
        EXPECT_EQ(url->toString(QUrl::FullyEncoded).toStdString(),
                  std::string("https://api.example.org") + c.path + "?alt=sse")
            << c.model;
    }
}

TEST_F(GeminiRequestTest, RequestBodyShapes)
{
    // The explicit length keeps the first image at five bytes: ff, d8 and the three letters.
    const ChatTurn withImages{QUuid::createUuid(), ChatTurn::Role::user, QStringLiteral("What is this?"),
                              {QByteArray("\xff\xd8one", 5), QByteArray("two")}};
    const ChatTurn answer{QUuid::createUuid(), ChatTurn::Role::model, QString(), {}};

    const QJsonObject body = GeminiClient::requestBody(QString(), {withImages, answer}, true,
                                                       GeminiClient::Reasoning::quick);
    const QJsonArray contents = body[QStringLiteral("contents")].toArray();
    ASSERT_EQ(contents.size(), 2);
    const QJsonArray parts = contents[0][QStringLiteral("parts")].toArray();
    // Two images and one text make three parts, with the images in their given order and the text
    // last.
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0][QStringLiteral("inlineData")][QStringLiteral("mimeType")], QStringLiteral("image/jpeg"));
    // The bytes ff d8 6f encode to "/9hv" and 6e 65 to "bmU=". The slash shows the standard Base64
    // alphabet rather than the URL one, and the padding is kept.
    EXPECT_EQ(parts[0][QStringLiteral("inlineData")][QStringLiteral("data")], QStringLiteral("/9hvbmU="));
    EXPECT_EQ(parts[1][QStringLiteral("inlineData")][QStringLiteral("data")], QStringLiteral("dHdv"));
    EXPECT_EQ(parts[2], QJsonObject({{QStringLiteral("text"), QStringLiteral("What is this?")}}));
    EXPECT_EQ(contents[0][QStringLiteral("role")], QStringLiteral("user"));
    EXPECT_EQ(contents[1][QStringLiteral("role")], QStringLiteral("model"));
    // A turn without text or images still gets one part with an empty text, so its parts array
    // isn't empty.
    EXPECT_EQ(contents[1][QStringLiteral("parts")].toArray(),
              QJsonArray({QJsonObject{{QStringLiteral("text"), QString()}}}));
    // The system instruction stands even when empty.
    EXPECT_EQ(body[QStringLiteral("systemInstruction")][QStringLiteral("parts")].toArray(),
              QJsonArray({QJsonObject{{QStringLiteral("text"), QString()}}}));
    // Compared as a whole object, so an extra setting in it would fail the test. Quick reasoning
    // maps to low, where careful maps to medium.
    EXPECT_EQ(body[QStringLiteral("generationConfig")].toObject(),
              QJsonObject({{QStringLiteral("thinkingConfig"),
                            QJsonObject{{QStringLiteral("thinkingLevel"), QStringLiteral("low")},
                                        {QStringLiteral("includeThoughts"), true}}}}));

    // With thinking off the whole generationConfig is left out, not sent empty, and the reasoning
    // level has no effect. This is the shape sent after a refusal of thinking.
    const QJsonObject plain = GeminiClient::requestBody(QStringLiteral("s"), {answer}, false,
                                                        GeminiClient::Reasoning::careful);
    EXPECT_FALSE(plain.contains(QStringLiteral("generationConfig")));
}

TEST_F(GeminiRequestTest, ThinkingRefusalIsSentOnceMoreWithoutThinking)
{
    // A 400 whose message speaks of thinking leads to a second request. The capital spelling
    // further down has the same effect, so letter case doesn't matter.
    fake.script(primary, Reply::refusal(400, "Thinking level is not supported for this model."));
    fake.script(primary, Reply::answer({"fine"}));
    const Run run = ask(client());
    ASSERT_TRUE(run.answer) << run.errorText().toStdString();
    EXPECT_EQ(run.answer->text, QStringLiteral("fine"));
    ASSERT_EQ(bodies().size(), 2);
    EXPECT_TRUE(json(bodies()[0]).contains(QStringLiteral("generationConfig")));
    EXPECT_FALSE(json(bodies()[1]).contains(QStringLiteral("generationConfig")));
    // Two requests went out, but the log has one line for both: the repeat counts as part of the
    // same try.
    EXPECT_EQ(logLines().size(), 1); // still one try

    // Refused again without thinking: that refusal stands, and nothing more is sent.
    fake.script(primary, Reply::refusal(400, "THINKING is off"));
    fake.script(primary, Reply::refusal(400, "Thinking still off"));
    const Run again = ask(client());
    // The second refusal's message is the one reported, not the first's. With the two requests
    // from above, the total of four leaves no room for a third attempt.
    EXPECT_EQ(again.errorText(), QStringLiteral("Gemini error 400: Thinking still off"));
    EXPECT_EQ(fake.requests().size(), 4u);
}

TEST_F(GeminiRequestTest, RefusalsReadAsTheirTexts)
{
    // A body that isn't JSON is quoted in the message, but only its first 300 of these 10000
    // characters.
    const std::string longBody(10000, 'x');
    Reply redirect = Reply::refusalBody(307, "moved");
    // If the client followed the redirect, the error would come from this other address and not
    // read as the 307 expected below.
    redirect.headers.emplace("Location", "http://127.0.0.2:1/elsewhere");
    Reply bareRedirect = Reply::refusalBody(307, "");
    bareRedirect.headers.emplace("Location", "http://127.0.0.2:1/elsewhere");
    // The text depends on the status first: 401 and 403 blame the key whatever the message says,
    // while a 400 does so only when its message names the API key. Without a message in the JSON
    // the raw body is quoted, and a body of white space counts as no reason at all.
    const struct {
        const char *name;
        Reply reply;
        QString text;
    } cases[] = {
        {"401", Reply::refusal(401, "no"), QStringLiteral("Gemini rejected the API key. Check it in AI settings. (no)")},
        {"403", Reply::refusal(403, "denied"),
         QStringLiteral("Gemini rejected the API key. Check it in AI settings. (denied)")},
        {"400 about the key", Reply::refusal(400, "Bad API Key given"),
         QStringLiteral("Gemini rejected the API key. Check it in AI settings. (Bad API Key given)")},
        {"404", Reply::refusal(404, "models/x is not found"),
         QStringLiteral("That Gemini model isn't available to this key. (models/x is not found)")},
        {"400", Reply::refusal(400, "Invalid JSON payload"), QStringLiteral("Gemini error 400: Invalid JSON payload")},
        {"501", Reply::refusal(501, "nope"), QStringLiteral("Gemini error 501: nope")},
        {"not JSON", Reply::refusalBody(418, longBody), QStringLiteral("Gemini error 418: ") + QString(300, u'x')},
        {"error without message", Reply::refusalBody(400, "{\"error\":{\"code\":400}}"),
         QStringLiteral("Gemini error 400: {\"error\":{\"code\":400}}")},
        {"redirect is not followed", redirect, QStringLiteral("Gemini error 307: moved")},
        {"redirect without a body", bareRedirect,
         QStringLiteral("Gemini error 307: Gemini sent the request to another address, which Brevant doesn't "
                        "follow. Check the Gemini address and try again.")},
        {"no reason given", Reply::refusalBody(501, " "),
         QStringLiteral("Gemini error 501: Gemini gave no reason. Try again in a minute.")},
    };
    std::size_t sent = 0;
    for (const auto &c : cases) {
        fake.script(primary, c.reply);
        const Run run = ask(client());
        EXPECT_EQ(run.errorText(), c.text) << c.name;
        // One request for each case shows that these refusals, even the 501, end the call at once.
        EXPECT_EQ(fake.requests().size(), ++sent) << c.name << ": no other try";
    }
}

TEST_F(GeminiRequestTest, WrongKeyIsRefusedAndNeverEchoed)
{
    // The service words its refusal around the key it was given.
    fake.script(primary, Reply::refusal(400, "API key " + key.toStdString() + " not valid."));
    const Run run = ask(client());
    // The key inside the service's own message is replaced by three asterisks before the text
    // reaches the caller.
    EXPECT_EQ(run.errorText(), QStringLiteral("Gemini rejected the API key. Check it in AI settings. (API key *** not valid.)"));
    // TearDown() looks for the key in the log, and that check would prove nothing if the log were
    // empty.
    EXPECT_FALSE(logLines().isEmpty());
}

TEST_F(GeminiRequestTest, StreamIsReadLineByLineAsItArrives)
{
    // Cut after 20 bytes below, so neither piece is a complete line and the client has to hold the
    // first until the rest arrives.
    const std::string hel = FakeGemini::event({"Hel"});
    fake.script(primary, Reply::raw({
                             {": keep-alive\n\nevent: message\n", 0ms},
                             {FakeGemini::event({"Thinking about grades"}, true), 0ms},
                             // One event cut in the middle of its line, arriving in two pieces.
                             {hel.substr(0, 20), 30ms},
                             {hel.substr(20), 30ms},
                             {"data: not json\n", 0ms},
                             {"data:\t{\"candidates\":[{\"content\":{\"parts\":[{\"text\":\"lo\"},{\"text\":\"\"}]}}]}\n", 30ms},
                             // The last line has no line feed after it.
                             {"data: {\"candidates\":[{\"content\":{\"parts\":[{\"text\":\" there \"}]}}]}", 30ms},
                         }));
    const Run run = ask(client());
    ASSERT_TRUE(run.answer) << run.errorText().toStdString();
    // The final text is trimmed, while the last event still carries the space that the stream
    // ended with.
    EXPECT_EQ(run.answer->text, QStringLiteral("Hello there"));
    // The stream gave no finish reason but ended normally, which counts as a whole answer.
    EXPECT_FALSE(run.answer->cutOff);
    // Each text event carries all the text so far, not just the new piece. The line with "lo" and
    // an empty part gives one event, and the comment, the event line and the line that isn't JSON
    // give none. The thought shows up as a thinking event without its text.
    const QList<Event> expected{
        Event::connecting(QString::fromStdString(primary), false),
        Event::thinking(),
        Event::answerText(QStringLiteral("Hel")),
        Event::answerText(QStringLiteral("Hello")),
        Event::answerText(QStringLiteral("Hello there ")),
    };
    EXPECT_EQ(run.events, expected);
}

TEST_F(GeminiRequestTest, EmptyAnswers)
{
    // In all three the stream ends normally but leaves no text: white space trims to nothing, and
    // thoughts aren't part of the answer.
    const struct {
        const char *name;
        Reply reply;
    } cases[] = {
        {"white space only", Reply::answer({"  ", "\n\t"})},
        {"thoughts only", Reply::raw({{FakeGemini::event({"hmm"}, true), 0ms}})},
        {"nothing at all", Reply::raw({})},
    };
    std::size_t sent = 0;
    for (const auto &c : cases) {
        fake.script(primary, c.reply);
        const Run run = ask(client());
        EXPECT_EQ(run.errorText(), QStringLiteral("Gemini returned no answer. Try rephrasing.")) << c.name;
        // An empty answer isn't asked for again.
        EXPECT_EQ(fake.requests().size(), ++sent) << c.name;
    }
}

TEST_F(GeminiRequestTest, StreamCutAfterTextKeepsTheTextMarkedAsCut)
{
    // A drop ends the connection, a stall leaves it open until the one-second limit of options()
    // runs out. The dropped case has no reason, so the wording of its detail isn't compared.
    const struct {
        const char *name;
        Reply reply;
        QString reason;
    } cases[] = {
        {"dropped", Reply::answer({"Hel"}).then(Reply::End::drop), QString()},
        {"stalled", Reply::answer({"Hel"}).then(Reply::End::stall), QStringLiteral("The request timed out.")},
    };
    for (const auto &c : cases) {
        fake.script(primary, c.reply);
        const Run run = ask(client());
        ASSERT_TRUE(run.answer) << c.name << ": " << run.errorText().toStdString();
        EXPECT_EQ(run.answer->text, QStringLiteral("Hel")) << c.name;
        ASSERT_TRUE(run.answer->cutOff) << c.name;
        // Both cuts have the same kind, so a caller can treat them alike and read the detail for
        // the difference.
        EXPECT_EQ(run.answer->cutOff->kind(), GeminiError::Kind::network) << c.name;
        EXPECT_TRUE(run.answer->cutOff->message().startsWith(QStringLiteral("Couldn't reach Gemini: "))) << c.name;
        if (!c.reason.isEmpty())
            EXPECT_EQ(run.answer->cutOff->detail(), c.reason) << c.name;
        const QString line = logLines().last();
        // The status 200 is logged along with the cut, since the reply had begun before it broke
        // off.
        EXPECT_TRUE(line.contains(QStringLiteral(" gemini-3.8-flash try 1: 200 in ")) && line.contains(
                        QStringLiteral("s, cut off: Couldn't reach Gemini: ") + run.answer->cutOff->detail()))
            << line.toStdString();
    }
    // Two cases, two requests: once text has arrived, a broken stream isn't tried again.
    EXPECT_EQ(fake.requests().size(), 2u);

    // A caller that takes only the text is told the answer broke off.
    fake.script(primary, Reply::answer({"Hel"}).then(Reply::End::drop));
    // ask() gets a cut answer back with cutOff set, but generate() returns only a string and so
    // throws the cut instead. The failure line is reached only if nothing was thrown.
    try {
        AwaitTask::run(client().generate(QStringLiteral("s"), question()));
        ADD_FAILURE() << "a cut answer came back as whole";
    } catch (const GeminiError &error) {
        EXPECT_EQ(error.kind(), GeminiError::Kind::network);
    }
}

TEST_F(GeminiRequestTest, AnAnswerGeminiEndsEarlyKeepsItsTextAndSaysWhy)
{
    // SAFETY and RECITATION share the first text, MAX_TOKENS gets the second, and OTHER gets the
    // third.
    const QString safety = QStringLiteral(
        "Gemini stopped the answer before it was finished: its safety filter cut it off. Try rephrasing.");
    const QString length = QStringLiteral(
        "Gemini stopped the answer before it was finished: it hit its length limit. Try asking for less at once.");
    const QString unexplained
        = QStringLiteral("Gemini stopped the answer before it was finished and didn't say why. Try again.");
    const std::string hel = FakeGemini::event({"Hel"});
    struct Case {
        const char *name;
        std::vector<Piece> pieces;
        QString text;    // the answer kept; empty when the call fails
        QString message; // the cut's or the failure's text; empty for a whole answer
        // Expected as the answer's cutOff when text was kept, and as the thrown error when none
        // was.
        std::optional<GeminiError> reason;
    };
    // STOP, a missing reason and the unspecified one all count as a whole answer. For any other
    // reason here, what matters is whether visible text came first: SAFETY after "Hel" keeps the
    // text, while after nothing but a thought it fails the call.
    const std::vector<Case> cases{
        {"STOP", {{hel, 0ms}, {FakeGemini::finishEvent("STOP"), 0ms}}, QStringLiteral("Hel"), {}, {}},
        {"no reason", {{hel, 0ms}}, QStringLiteral("Hel"), {}, {}},
        {"unset reason", {{hel, 0ms}, {FakeGemini::finishEvent("FINISH_REASON_UNSPECIFIED"), 0ms}},
         QStringLiteral("Hel"), {}, {}},
        {"SAFETY after some text", {{hel, 0ms}, {FakeGemini::finishEvent("SAFETY"), 0ms}}, QStringLiteral("Hel"),
         safety, GeminiError::stopped(QStringLiteral("SAFETY"))},
        {"SAFETY before any text",
         {{FakeGemini::event({"Planning"}, true), 0ms}, {FakeGemini::finishEvent("SAFETY"), 0ms}}, {}, safety,
         GeminiError::stopped(QStringLiteral("SAFETY"))},
        {"RECITATION", {{hel, 0ms}, {FakeGemini::finishEvent("RECITATION"), 0ms}}, QStringLiteral("Hel"), safety,
         GeminiError::stopped(QStringLiteral("RECITATION"))},
        // The length limit comes on the line with the last piece of text.
        {"MAX_TOKENS",
         {{hel, 0ms},
          {"data: {\"candidates\":[{\"content\":{\"parts\":[{\"text\":\"lo th\"}],\"role\":\"model\"},"
           "\"finishReason\":\"MAX_TOKENS\",\"index\":0}]}\r\n\r\n",
           0ms}},
         QStringLiteral("Hello th"), length, GeminiError::stopped(QStringLiteral("MAX_TOKENS"))},
        {"OTHER", {{hel, 0ms}, {FakeGemini::finishEvent("OTHER"), 0ms}}, QStringLiteral("Hel"), unexplained,
         GeminiError::stopped(QStringLiteral("OTHER"))},
        {"question blocked", {{FakeGemini::blockedEvent("SAFETY"), 0ms}}, {},
         QStringLiteral("Gemini's safety filter blocked the question. Try rephrasing."),
         GeminiError::blocked(QStringLiteral("SAFETY"))},
        {"question blocked without a reason", {{FakeGemini::blockedEvent("OTHER"), 0ms}}, {},
         QStringLiteral("Gemini blocked the question and didn't say why. Try rephrasing."),
         GeminiError::blocked(QStringLiteral("OTHER"))},
    };
    std::size_t sent = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fake.script(primary, Reply::raw(c.pieces));
        const Run run = ask(client());
        // No other try: the same question would meet the same filter or limit.
        EXPECT_EQ(fake.requests().size(), ++sent);
        const QString line = logLines().last();
        // A failed try is logged as its message followed by " after " and the time, not as a 200
        // with a cut.
        if (c.text.isEmpty()) {
            ASSERT_TRUE(run.error);
            EXPECT_EQ(run.error, c.reason);
            EXPECT_EQ(run.errorText(), c.message);
            EXPECT_TRUE(line.contains(QStringLiteral(" try 1: ") + c.message + QStringLiteral(" after ")))
                << line.toStdString();
            continue;
        }
        ASSERT_TRUE(run.answer) << run.errorText().toStdString();
        EXPECT_EQ(run.answer->text, c.text);
        // For a whole answer the expected reason is empty, so this also checks that cutOff is not
        // set.
        EXPECT_EQ(run.answer->cutOff, c.reason);
        if (c.reason) {
            // The check above doesn't stop the test when it fails, so an empty cutOff must not be
            // read here.
            EXPECT_EQ(run.answer->cutOff ? run.answer->cutOff->message() : QString(), c.message);
            EXPECT_TRUE(line.contains(QStringLiteral(" try 1: 200 in "))
                        && line.endsWith(QStringLiteral("s, cut off: ") + c.message))
                << line.toStdString();
        } else {
            // A whole answer's line ends with the seconds, so a closing "s" shows that no cut was
            // noted after them.
            EXPECT_TRUE(line.contains(QStringLiteral(" try 1: 200 in ")) && line.endsWith(QLatin1Char('s')))
                << line.toStdString();
        }
    }

    // A caller that takes only the text is told the answer stops short.
    fake.script(primary, Reply::raw({{hel, 0ms}, {FakeGemini::finishEvent("SAFETY"), 0ms}}));
    try {
        AwaitTask::run(client().generate(QStringLiteral("s"), question()));
        ADD_FAILURE() << "a stopped answer came back as whole";
    } catch (const GeminiError &error) {
        EXPECT_EQ(error, GeminiError::stopped(QStringLiteral("SAFETY")));
    }
}

TEST_F(GeminiRequestTest, OversizedAnswerIsCutOff)
{
    fake.script(primary, oversized("Hel"));
    GeminiClient::Options patient = options();
    // The stream runs past the size limit, and on a slow machine the usual one second could run
    // out first. The answer would then be cut for the wrong reason.
    patient.transferTimeout = std::chrono::seconds(30);
    const Run run = ask(GeminiClient(key, QString::fromStdString(primary), patient));
    ASSERT_TRUE(run.answer) << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(run.answer->text, QStringLiteral("Hel"));
    ASSERT_TRUE(run.answer->cutOff);
    EXPECT_EQ(run.answer->cutOff->message(), QStringLiteral("Couldn't reach Gemini: The answer was too large."));
}

TEST_F(GeminiRequestTest, NetworkWaitsForASlowReader)
{
    // Far more than the answer limit, sent as fast as it is taken once the
    // first text is on screen.
    std::vector<Piece> pieces{{FakeGemini::event({"Hel"}), 0ms}};
    // Comment lines count towards the size limit but add no text, so the answer stays "Hel"
    // throughout.
    const std::string comment = ": " + std::string(64 * 1024, 'x') + "\n";
    // 1024 comments of 65539 bytes make about 64 MiB. The 300 ms before the first of them gives
    // the client time to report "Hel" before the flood begins.
    for (int i = 0; i < 1024; ++i)
        pieces.push_back({comment, i == 0 ? 300ms : 0ms});
    fake.script(primary, Reply::raw(std::move(pieces)));
    std::uint64_t takenWhileBusy = 0;
    GeminiClient::Options patient = options();
    patient.transferTimeout = std::chrono::seconds(30);
    const GeminiClient gemini(key, QString::fromStdString(primary), patient);
    const Run run = ask(gemini, GeminiClient::Reasoning::careful, {}, [&](const Event &event) {
        // Only the first text is of interest, and it is the only text event because comments yield
        // none.
        if (event.kind != Event::Kind::text)
            return;
        // The screen is busy with the first text; the network must not run ahead of it.
        std::this_thread::sleep_for(1s);
        // Read at the end of the sleep and still inside the callback, so it is what the fake could
        // hand over while the client was held up.
        takenWhileBusy = fake.streamedBytes();
    });
    // Buffers along the way may fill, so some bytes are expected, but 24 MiB is well below the 64
    // MiB on offer. A client that kept reading without bounds could pass it.
    EXPECT_LT(takenWhileBusy, 24u * 1024 * 1024);
    ASSERT_TRUE(run.answer);
    EXPECT_EQ(run.answer->text, QStringLiteral("Hel"));
    // Waiting for the reader doesn't lift the limit: once reading goes on, the answer is still cut
    // as too large.
    EXPECT_EQ(run.answer->cutOff, GeminiError::tooLarge());
}

TEST_F(GeminiRequestTest, StallWithoutTextTimesOutAsANetworkError)
{
    // No text had arrived, so there is nothing to keep and the client tries again. The second
    // reply is a plain 400, which ends the call and keeps the test short.
    fake.script(primary, Reply::raw({}).then(Reply::End::stall));
    fake.script(primary, Reply::refusal(400, "Invalid argument"));
    const Run run = ask(client());
    // The error reported is that of the last try; the timeout of the first is found only in the
    // log.
    EXPECT_EQ(run.errorText(), QStringLiteral("Gemini error 400: Invalid argument"));
    const QStringList lines = logLines();
    // Each try has its own line, unlike the repeat without thinking, which shares one.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains(
        QStringLiteral(" gemini-3.8-flash try 1: Couldn't reach Gemini: The request timed out. after ")))
        << lines[0].toStdString();
}

TEST_F(GeminiRequestTest, CancelStopsTheStreamAndSendsNothingAfter)
{
    // Lives on the stack and is passed by pointer, so it has to outlast the call; ask() returns
    // only when the call is over.
    GeminiCancelToken token;
    fake.script(primary, Reply::answer({"Hel", "lo"}, 2000ms));
    // The cancel comes from inside the client's own event callback, while the stream is still
    // open.
    const Run run = ask(client(), GeminiClient::Reasoning::careful, &token, [&token](const Event &event) {
        if (event.kind == Event::Kind::text)
            token.cancel();
    });
    EXPECT_TRUE(run.cancelled);
    // Text that had already arrived is dropped on a cancel, where a network failure would have
    // kept it as a cut answer.
    EXPECT_FALSE(run.answer);
    // No event follows the one that cancelled.
    EXPECT_EQ(run.events.last(), Event::answerText(QStringLiteral("Hel")));
    EXPECT_EQ(fake.requests().size(), 1u);
    ASSERT_EQ(logLines().size(), 1);
    // The clock is fixed, so the time spent is exactly 0s and the end of the line can be compared
    // in full.
    EXPECT_TRUE(logLines().first().endsWith(QStringLiteral("gemini-3.8-flash try 1: The request was cancelled. after 0s")));
}

TEST_F(GeminiRequestTest, AddressMustBeHttpsOrThisComputer)
{
    // The refused cases show that both parts of the address count: ftp is refused even for a
    // loopback host, and a host that merely begins with "localhost" isn't taken for this computer.
    const struct {
        const char *base;
        bool allowed;
    } cases[] = {
        {"http://example.org", false},
        {"ftp://127.0.0.1:21", false},
        {"http://localhost.example.org", false},
        {"https://generativelanguage.example.org", true},
    };
    for (const auto &c : cases) {
        GeminiClient::Options refused = options();
        refused.baseUrl = QUrl(QString::fromUtf8(c.base));
        // A new token for each case, since a cancelled one would spoil the next.
        GeminiCancelToken token;
        if (c.allowed)
            token.cancel(); // would be sent; stop before anything leaves
        const Run run = ask(GeminiClient(key, QString::fromStdString(primary), refused),
                            GeminiClient::Reasoning::careful, &token);
        if (c.allowed) {
            // Ending as cancelled and not with the address error shows that the https address was
            // accepted.
            EXPECT_TRUE(run.cancelled) << c.base;
        } else {
            EXPECT_EQ(run.errorText(),
                      QStringLiteral("Couldn't reach Gemini: The Gemini address must be an https:// address."))
                << c.base;
            // A refusal of the address comes before the first progress text, and the checks after
            // the loop show that it causes neither a request nor a pause.
            EXPECT_TRUE(run.progress.isEmpty()) << c.base << ": refused before any try";
        }
    }
    EXPECT_TRUE(fake.requests().empty());
    EXPECT_TRUE(pauses.isEmpty());
}

TEST_F(GeminiRequestTest, CompleteResponseText)
{
    // The thought and the part without text are skipped. The other two join to " A B\n", and
    // trimming the ends gives "A B", with the inner space kept.
    const QJsonObject response = QJsonDocument::fromJson(R"({"candidates":[{"content":{"parts":[
        {"text":"plan","thought":true},{"text":" A "},{"inlineData":{}},{"text":"B\n"}]}}]})")
                                     .object();
    EXPECT_EQ(GeminiClient::text(response), QStringLiteral("A B"));
    EXPECT_EQ(GeminiClient::text(QJsonObject()), QString());
    // A candidate that isn't an object gives an empty text, like a response with no candidates.
    EXPECT_EQ(GeminiClient::text(QJsonDocument::fromJson(R"({"candidates":[1]})").object()), QString());
}

TEST_F(GeminiRequestTest, DefaultsReachTheServiceOnTheirOwn)
{
    // The whole-app run points the client at a local fake through the environment.
    qputenv("BREVANT_GEMINI_BASE_URL", fake.baseUrl().toUtf8() + " ");
    // The variable is read when the options are built, so these keep the fake's address after it
    // is unset. Options built later in this test get the public address.
    const GeminiClient::Options defaults;
    qunsetenv("BREVANT_GEMINI_BASE_URL");
    EXPECT_EQ(defaults.baseUrl, QUrl(fake.baseUrl()));
    EXPECT_EQ(defaults.transferTimeout, 30000ms);
    EXPECT_EQ(GeminiClient::Options().baseUrl, QUrl(QStringLiteral("https://generativelanguage.googleapis.com")));

    // No manager handed in: the request brings its own.
    fake.script(primary, Reply::answer({"Hi"}));
    const QString text = AwaitTask::run(GeminiClient(key, QString::fromStdString(primary), defaults)
                                            .generate(QStringLiteral("s"), question()));
    EXPECT_EQ(text, QStringLiteral("Hi"));
    const QJsonObject body = json(QByteArray::fromStdString(fake.requests().front().body));
    // generate() was given no reasoning level and sends low, whereas ask() asks for careful unless
    // told otherwise.
    EXPECT_EQ(body[QStringLiteral("generationConfig")][QStringLiteral("thinkingConfig")][QStringLiteral("thinkingLevel")],
              QStringLiteral("low"));
}
