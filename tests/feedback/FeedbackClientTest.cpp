/*
 * Checks how feedback is encoded, validated and posted. The early tests call the text and
 * validation functions directly, with no network. The later ones run a whole send against
 * endpoints that accept, refuse, redirect or break off, then compare the error sentence, the
 * requests received and the date kept in the settings. That date drives the one-minute cooldown,
 * so a test that sends twice depends on the order of its sends.
 */
#include "ScriptedFormServer.h"
#include "fakes/FakeFeedbackForm.h"
#include "feedback/FeedbackClient.h"
#include "support/AwaitTask.h"
#include "support/TestProfile.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using FeedbackClient::Kind;

namespace {

const QDateTime noon(QDate(2025, 10, 15), QTime(12, 0), QTimeZone("America/New_York"));

// Returns the sentence of a FeedbackError, or a marker when the call went through, so one
// comparison covers both outcomes. Another exception type is not caught here and fails the test
// through GoogleTest.
QString errorText(const std::function<void()> &call)
{
    try {
        call();
    } catch (const FeedbackError &error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

// The error of a send at `now` (the system's time when none is given) that
// records itself in `settings`.
QString sendError(AppSettingsStore &settings, Kind kind, const QString &message, const QString &endpoint,
                  QDateTime now = {})
{
    if (!now.isValid())
        now = QDateTime::currentDateTime();
    // The clock handed to the send returns the same instant on every call, so the cooldown and the
    // recorded date can be compared exactly.
    return errorText([&] {
        AwaitTask::run(
            FeedbackClient::send(settings, kind, message, QString(), QStringLiteral("9.8"), [now] { return now; },
                                 QUrl(endpoint)));
    });
}

} // namespace

TEST(FeedbackClientTest, BodyEncodesEveryFieldInOrder)
{
    // The contact is empty, yet its key is still expected with nothing after the equals sign. The
    // middle dot is two bytes in UTF-8 and becomes %C2%B7.
    const QByteArray example = FeedbackClient::body(Kind::bug, QStringLiteral("Crash on save & quit"), QString(),
                                                    QStringLiteral("Brevant 2.1 \u00B7 macOS 15.3.1"));
    EXPECT_EQ(example, QByteArray("entry.2083376389=Bug&entry.522392607=Crash%20on%20save%20%26%20quit"
                                  "&entry.479450373=&entry.462053074=Brevant%202.1%20%C2%B7%20macOS%2015.3.1"));
    EXPECT_EQ(example.size(), 140);

    // A literal plus must become %2B, since form decoding reads a bare plus as a space. The
    // accented and Cyrillic letters are expected as raw UTF-8 bytes, while the emoji is escaped as
    // one %XX for each of its four bytes.
    const std::pair<QString, QByteArray> values[] = {
        {QStringLiteral("Brevant 2.1 \u00B7 Debian GNU/Linux 12"), "Brevant%202.1%20%C2%B7%20Debian%20GNU%2FLinux%2012"},
        {QStringLiteral("a+b=c\n"), "a%2Bb%3Dc%0A"},
        {QStringLiteral("Caf\u00E9 \u041F\u0440\u0438\u0432\u0435\u0442"), "Caf\xC3\xA9%20\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
        {QStringLiteral("\U0001F600"), "%F0%9F%98%80"},
        {QStringLiteral("a-b._~"), "a-b._~"},
    };
    for (const auto &[value, encoded] : values) {
        const QByteArray b = FeedbackClient::body(Kind::other, value, QString(), QString());
        EXPECT_EQ(b, "entry.2083376389=Other&entry.522392607=" + encoded + "&entry.479450373=&entry.462053074=")
            << value.toStdString();
    }
}

TEST(FeedbackClientTest, KindsAndVersionLine)
{
    EXPECT_EQ(FeedbackClient::kindFromString(QStringLiteral("Feature idea")), Kind::feature);
    EXPECT_EQ(FeedbackClient::kindFromString(QStringLiteral("bug")), std::nullopt);
    const QString osRelease = QStringLiteral("PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n"
                                             "VERSION_ID=\"12\"\n");
    EXPECT_EQ(FeedbackClient::appVersion(QStringLiteral("2.1"), osRelease),
              QStringLiteral("Brevant 2.1 \u00B7 Debian GNU/Linux 12"));
    EXPECT_EQ(FeedbackClient::appVersion(QString(), osRelease), QStringLiteral("Brevant dev \u00B7 Debian GNU/Linux 12"));
}

TEST(FeedbackClientTest, LengthCountsGraphemesOfTheTrimmedMessage)
{
    const QDateTime now = noon;
    const QString decomposedE = QStringLiteral("e\u0301");
    // An e with a combining accent is two UTF-16 units but one grapheme. 2000 of them are 4000
    // units and still pass, so QString::size() would be the wrong measure.
    EXPECT_NO_THROW(FeedbackClient::validate(decomposedE.repeated(2000), now, std::nullopt));
    EXPECT_EQ(errorText([&] { FeedbackClient::validate(decomposedE.repeated(2001), now, std::nullopt); }),
              QStringLiteral("That's over 2000 characters. Try trimming it down."));
    // Several code points make one character here: a thumb with a skin tone (two), a family held
    // together by zero-width joiners (five) and a flag of two regional indicators.
    for (const QString &one : {QStringLiteral("\U0001F44D\U0001F3FD"),
                               QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"),
                               QStringLiteral("\U0001F1E9\U0001F1EA")})
        EXPECT_EQ(FeedbackClient::characterCount(one), 1) << one.toStdString();

    // The raw text is eight units long, but just the two letters count after trimming, which is
    // under the minimum. Five letters between spaces are enough.
    EXPECT_EQ(errorText([&] { FeedbackClient::validate(QStringLiteral(" \n ab \r\n"), now, std::nullopt); }),
              QStringLiteral("Write a little more so the request makes sense."));
    EXPECT_NO_THROW(FeedbackClient::validate(QStringLiteral("  abcde  "), now, std::nullopt));
    // U+0085, U+2028/9 and the no-break space are trimmed; a zero-width space is not.
    EXPECT_EQ(FeedbackClient::trimmed(QStringLiteral("\u0085\u2028\u00A0ab\u2029\t")), QStringLiteral("ab"));
    EXPECT_EQ(FeedbackClient::trimmed(QStringLiteral("\u200Bab")), QStringLiteral("\u200Bab"));
}

TEST(FeedbackClientTest, CooldownRoundsUpAndComesAfterLength)
{
    const QString message = QStringLiteral("Works well");
    // The wait is what is left of 60 seconds, rounded up: 300 ms after the last send leaves 59.7 s
    // and reads 60, and 59500 ms leaves half a second and reads 1. At exactly 60000 ms the send is
    // allowed.
    const struct {
        qint64 msSinceLast;
        const char *expected;
    } cases[] = {
        {300, "You just sent one. You can send another in 60s."},
        {59500, "You just sent one. You can send another in 1s."},
        {60000, "(no error)"},
        {-5000, "You just sent one. You can send another in 65s."}, // the clock was set back
    };
    for (const auto &c : cases) {
        // A negative distance puts the last send after `noon`: with -5000 it is 5 s in the future,
        // so 60 + 5 gives 65.
        const QDateTime last = noon.addMSecs(-c.msSinceLast);
        EXPECT_EQ(errorText([&] { FeedbackClient::validate(message, noon, last); }), QString::fromUtf8(c.expected))
            << c.msSinceLast;
    }
    // This message is too short and also inside the cooldown; the length complaint has to win.
    EXPECT_EQ(errorText([&] { FeedbackClient::validate(QStringLiteral("ab"), noon, noon); }),
              QStringLiteral("Write a little more so the request makes sense."));
}

TEST(FeedbackClientTest, SendPostsTheFormAndRecordsOnlySuccess)
{
    TestProfile profile;
    AppSettingsStore &settings = profile.profile().settings();
    FakeFeedbackForm form;

    // The refused send goes first. Were it recorded, the next one at the same instant would run
    // into the cooldown instead of reaching the form.
    form.setStatus(404);
    EXPECT_EQ(sendError(settings, Kind::bug, QStringLiteral("It broke today"), form.endpoint(), noon),
              QStringLiteral("The request form didn't accept it (error 404). Try again later."));
    EXPECT_EQ(FeedbackClient::lastSentDate(settings), std::nullopt);

    // An unusual status in the 2xx range still counts as accepted, so the check can't be for 200
    // alone.
    form.setStatus(299);
    EXPECT_EQ(sendError(settings, Kind::bug, QStringLiteral("  It broke today\n"), form.endpoint(), noon),
              QStringLiteral("(no error)"));
    // The refused request was received too, hence two. The assertion also keeps back() from being
    // called on an empty list.
    ASSERT_EQ(form.requests().size(), 2u);
    const FakeFeedbackForm::Request sent = form.requests().back();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.contentType, "application/x-www-form-urlencoded");
    // rfind() with position 0 tests for a prefix. It stops before the version field, whose text
    // depends on the system running the test.
    EXPECT_EQ(sent.body.rfind("entry.2083376389=Bug&entry.522392607=It%20broke%20today&entry.479450373=&", 0), 0u)
        << sent.body;
    // The version line names the version the send was given.
    EXPECT_NE(sent.body.find("&entry.462053074=Brevant%209.8%20%C2%B7%20"), std::string::npos) << sent.body;
    EXPECT_EQ(FeedbackClient::lastSentDate(settings), noon);

    // The next one within the minute is refused before anything is sent.
    EXPECT_EQ(sendError(settings, Kind::bug, QStringLiteral("Another report"), form.endpoint(), noon.addMSecs(300)),
              QStringLiteral("You just sent one. You can send another in 60s."));
    EXPECT_EQ(form.requests().size(), 2u);
    EXPECT_EQ(form.unexpectedRequests(), 0);
    // The client's connection closes with its manager, so the fake stops at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(FeedbackClientTest, TransferFailuresAreNetworkErrors)
{
    TestProfile profile;
    AppSettingsStore &settings = profile.profile().settings();
    // Listening and closing again yields a port number that was just free and now has no listener,
    // so a connection to it is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    const QString text = sendError(settings, Kind::other, QStringLiteral("Hello there"),
                                   QStringLiteral("http://127.0.0.1:%1/forms/d/e/x/formResponse").arg(port));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Couldn't send: "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(". Check your internet and try again."))) << text.toStdString();
    // A send that failed on the way starts no cooldown, so the user can try again at once.
    EXPECT_EQ(FeedbackClient::lastSentDate(settings), std::nullopt);

    // Credentials-free, but still never plain http to another machine.
    EXPECT_NE(sendError(settings, Kind::other, QStringLiteral("Hello there"), QStringLiteral("http://example.com/forms/d/e/x/formResponse")),
              QStringLiteral("(no error)"));
}

TEST(FeedbackClientTest, DroppedConnectionIsOneErrorNeverASecondPost)
{
    TestProfile profile;
    AppSettingsStore &settings = profile.profile().settings();
    // The server reads the whole request before it closes, so the message may well have arrived.
    // Posting it again unasked could deliver it twice.
    ScriptedFormServer form([](const ScriptedFormServer::Request &) {
        return ScriptedFormServer::Script{ScriptedFormServer::Behaviour::drop};
    });
    EXPECT_EQ(sendError(settings, Kind::bug, QStringLiteral("It broke today"), form.url()),
              QStringLiteral("Couldn't send: The connection closed before the form answered. Check your internet and "
                             "try again."));
    EXPECT_EQ(form.requests().size(), 1u) << "the form got the message more than once";
    EXPECT_EQ(FeedbackClient::lastSentDate(settings), std::nullopt);
}

TEST(FeedbackClientTest, RedirectCarriesTheBodyOnce)
{
    TestProfile profile;
    AppSettingsStore &settings = profile.profile().settings();
    // The first path answers 307, which tells a client to repeat the same method and body at the
    // new address; /moved then accepts it.
    ScriptedFormServer form([](const ScriptedFormServer::Request &request) {
        if (request.path == "/moved")
            return ScriptedFormServer::Script{ScriptedFormServer::Behaviour::answer, 200, "ok"};
        return ScriptedFormServer::Script{ScriptedFormServer::Behaviour::redirect, 307, {}, "/moved"};
    });
    EXPECT_EQ(sendError(settings, Kind::bug, QStringLiteral("It broke today"), form.url()), QStringLiteral("(no error)"));
    const auto requests = form.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].path, "/moved");
    EXPECT_EQ(requests[1].body, requests[0].body);
    EXPECT_NE(FeedbackClient::lastSentDate(settings), std::nullopt);
}

TEST(FeedbackClientTest, AnswerIsJudgedByItsStatusAndTheSendEndsByItsDeadline)
{
    using Behaviour = ScriptedFormServer::Behaviour;
    // In the first three rows the head arrives complete, so its status decides. A status of 0
    // makes the server send a head that doesn't end, and the deadline has to end the send.
    const struct {
        const char *name;
        ScriptedFormServer::Script script;
        const char *expected;
    } cases[] = {
        // An endless answer: the status is read, the rest never is.
        {"flood after 200", {Behaviour::flood, 200, {}}, "(no error)"},
        {"flood after 503", {Behaviour::flood, 503, {}}, "The request form didn't accept it (error 503). Try again later."},
        // A body that trickles in forever.
        {"trickle after 200", {Behaviour::trickle, 200, {}}, "(no error)"},
        // A head that never ends: the deadline, in words a student can act on.
        {"trickled head", {Behaviour::trickle, 0, {}},
         "Couldn't send: The request timed out. Check your internet and try again."},
    };
    for (const auto &c : cases) {
        // A fresh profile for each case: an accepted send records its date, and the next case
        // would otherwise be refused by the cooldown.
        TestProfile profile;
        AppSettingsStore &settings = profile.profile().settings();
        ScriptedFormServer form([&c](const ScriptedFormServer::Request &) { return c.script; });
        // Called directly and not through sendError(), because this test shortens the deadline to
        // 1500 ms.
        const QString text = errorText([&] {
            AwaitTask::run(FeedbackClient::send(settings, Kind::other, QStringLiteral("Hello there"), QString(),
                                                QStringLiteral("9.8"), [] { return QDateTime::currentDateTime(); },
                                                QUrl(form.url()),
                                                nullptr, 1500ms));
        });
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.name;
        EXPECT_EQ(form.requests().size(), 1u) << c.name;
        // The client hung up instead of taking what the form kept sending.
        EXPECT_LT(form.bodyBytesSent(), 16u * 1024 * 1024) << c.name;
        // Runs the pending deleteLater() calls now, so that the client's connection goes away
        // before this case's server is destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
