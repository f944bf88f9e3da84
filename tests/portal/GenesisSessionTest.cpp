/*
 * Runs a GenesisSession against a fake portal on this machine and checks both ends: what the
 * session returns or throws, and which requests the fake recorded. A test usually sets credentials
 * or a scenario, builds a session, runs login and then get through AwaitTask, and compares the
 * outcome with errorOf or portal.requests(). The order matters, because get needs a login first
 * and a scenario stays in force until the next setScenario. The fixture starts a fresh portal for
 * each TEST_F and fails the test if the fake met a request it did not expect. The two address
 * tests at the end need no portal, since they only build or read strings.
 */
#include "PortalTestSupport.h"
#include "support/LiveObjects.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTcpServer>

namespace {

using Kind = GenesisError::Kind;

// Decodes the literal as UTF-8, so an expected text may hold characters beyond ASCII. Kind and
// text stand side by side in the tables below.
GenesisError error(Kind kind, const char *text)
{
    return GenesisError(kind, QString::fromUtf8(text));
}

// A port on 127.0.0.1 where nothing listens.
int closedPort()
{
    // With no port given, the system picks a free one. The server is destroyed on return, which
    // closes the port again, so a connection to the returned number is refused.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

class GenesisSessionTest : public FakePortalTest
{
};

TEST_F(GenesisSessionTest, SignInSendsFormFieldsHeadersAndCookie)
{
    portal.setCredentials("maya.rivera@example.org", "p@ss word+1&é");
    // The trailing slash is deliberate: the paths expected below have a single slash before
    // "genesis", so the session has to drop this one.
    GenesisSession session(portal.host() + QLatin1Char('/'), unpaced());
    AwaitTask::run(session.login(username(), password()));
    EXPECT_TRUE(session.isAuthenticated());

    // This is a copy of the log, so the references taken from it stay valid while the later get
    // adds another request.
    const auto requests = portal.requests();
    // Stops the test here on a wrong count, because the lines below index both entries.
    ASSERT_EQ(requests.size(), 2u);
    const FakeGenesis::Request &landing = requests[0];
    EXPECT_EQ(landing.method, "GET");
    EXPECT_EQ(landing.path, "/genesis/parents");
    EXPECT_EQ(landing.query, "gohome=true");
    const std::string userAgent = "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 "
                                  "(KHTML, like Gecko) Version/17.0 Safari/605.1.15";
    EXPECT_EQ(landing.header("user-agent"), userAgent);

    const FakeGenesis::Request &signIn = requests[1];
    EXPECT_EQ(signIn.method, "POST");
    EXPECT_EQ(signIn.path, "/genesis/j_security_check");
    EXPECT_EQ(signIn.query, "parents=Y");
    EXPECT_EQ(signIn.header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(signIn.header("referer"), session.homeURL().toStdString());
    EXPECT_EQ(signIn.header("user-agent"), userAgent);
    // The POST already carries the cookie, which the session can only have learned from the answer
    // to the landing GET. Sending the form without that GET would leave this header out.
    EXPECT_EQ(signIn.header("cookie"), "JSESSIONID=fake-session-1");
    // The fake accepted the password, so it decoded to the exact text; the log masks it.
    EXPECT_EQ(signIn.body, "j_password=***&j_username=maya.rivera%40example.org");

    const QString home = AwaitTask::run(session.get(session.homeURL()));
    EXPECT_EQ(GenesisSession::studentID(home), QStringLiteral("123456"));
    // The page request after the sign-in must carry the same cookie, as that is what ties it to
    // the signed-in session.
    EXPECT_EQ(portal.requests().back().header("cookie"), "JSESSIONID=fake-session-1");
}

TEST_F(GenesisSessionTest, FormBodyEncodesEverythingButLettersDigitsAndFourMarks)
{
    // Only the user name shows in the log, so it carries the characters under test.
    portal.setCredentials("a b+c&d=e/é~x.y_z-1%", "secret");
    GenesisSession session(portal.host(), unpaced());
    AwaitTask::run(session.login(username(), password()));
    // A space becomes %20 and not a plus sign, while a real plus becomes %2B, so the two cannot be
    // confused. The ampersand, equals sign, slash and percent sign become %26, %3D, %2F and %25.
    // The é counts as a letter and stays, as do the marks ~ . _ and -.
    EXPECT_EQ(portal.requests().back().body, "j_password=***&j_username=a%20b%2Bc%26d%3De%2Fé~x.y_z-1%25");
}

TEST_F(GenesisSessionTest, SignInFailuresGiveTheirExactTexts)
{
    // A null `arrange` leaves the fake in its default scenario. The host is part of the case
    // because two of the failures come from the address and not from what the portal answers.
    struct Case {
        const char *name;
        std::function<void(FakeGenesis &)> arrange;
        QString host;
        QString password;
        GenesisError expected;
    };
    const QString host = portal.host();
    const QString right = password();
    const QList<Case> cases = {
        {"wrong password", nullptr, host, QStringLiteral("wrong"),
         error(Kind::auth, "Genesis rejected the username or password.")},
        {"server error",
         [](FakeGenesis &fake) { fake.setScenario({.signInServerError = true}); }, host, right,
         error(Kind::network, "Genesis returned a server error (503). The portal may be down for maintenance.")},
        {"unreachable", nullptr, QStringLiteral("http://127.0.0.1:%1").arg(closedPort()), right,
         error(Kind::network, "Could not reach Genesis: Connection refused")},
        // A server that speaks plain HTTP behind an https:// address: the TLS
        // library's own report (an OpenSSL code) means nothing to a student.
        {"no secure connection", nullptr, QStringLiteral("https://127.0.0.1:%1").arg(portal.port()), right,
         error(Kind::network, "Could not reach Genesis: No secure (https) connection could be made to that "
                              "address. Check the portal address.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the defaults first, or the 503 of the server error case would carry over into
        // the cases after it.
        portal.setScenario({});
        // Calling an empty std::function throws, so the cases without a scenario must skip this.
        if (c.arrange)
            c.arrange(portal);
        // Each case gets its own session, so neither a cookie nor a sign-in state can pass from
        // one to the next.
        GenesisSession session(c.host, unpaced());
        EXPECT_EQ(errorOf(session.login(username(), c.password)), c.expected);
        EXPECT_FALSE(session.isAuthenticated());
    }
}

TEST_F(GenesisSessionTest, BadInputFailsBeforeAnyRequest)
{
    struct Case {
        QString host;
        QString username;
        QString password;
        GenesisError expected;
    };
    const QString host = portal.host();
    // Half of a surrogate pair is a legal QChar but stands for no character and has no UTF-8 form,
    // so it cannot be put into the form body unchanged.
    const QString loneSurrogate(QChar(0xD800));
    // The host rows differ in how they fail: "not a host" does not parse, while a bare name
    // without a scheme parses but is not https. The ftp row uses a loopback address to show that
    // the exception for this computer covers plain http and no other scheme.
    const QList<Case> cases = {
        {host, username(), QString(), error(Kind::auth, "Username and password are both required.")},
        {host, QString(), password(), error(Kind::auth, "Username and password are both required.")},
        {QStringLiteral("not a host"), username(), password(),
         error(Kind::network, "The Genesis host is not a valid URL.")},
        // Credentials never travel in the clear to anything but this computer.
        {QStringLiteral("http://genesis.example.org"), username(), password(),
         error(Kind::network, "The Genesis host must be an https:// address.")},
        {QStringLiteral("genesis.example.org"), username(), password(),
         error(Kind::network, "The Genesis host must be an https:// address.")},
        {QStringLiteral("ftp://127.0.0.1"), username(), password(),
         error(Kind::network, "The Genesis host must be an https:// address.")},
        {host, username(), QStringLiteral("pass") + loneSurrogate,
         error(Kind::auth, "The username or password contains a character that cannot be sent.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.host.toStdString() + " " + c.username.toStdString());
        GenesisSession session(c.host, unpaced());
        EXPECT_EQ(errorOf(session.login(c.username, c.password)), c.expected);
    }
    // Checked once after the loop, which is enough because nothing clears the log between the
    // cases.
    EXPECT_TRUE(portal.requests().empty());
}

TEST_F(GenesisSessionTest, PlainHttpIsAcceptedForLoopbackNames)
{
    // The upper-case spelling is there because host names ignore case, so the loopback check has
    // to as well.
    for (const QString &host : {QStringLiteral("http://localhost:%1"), QStringLiteral("http://LOCALHOST:%1"),
                                 QStringLiteral("http://127.0.0.1:%1")}) {
        GenesisSession session(host.arg(portal.port()), unpaced());
        AwaitTask::run(session.login(username(), password()));
        EXPECT_TRUE(session.isAuthenticated()) << host.toStdString();
    }
}

TEST_F(GenesisSessionTest, ExpiredSessionFailsThenStaysSignedOut)
{
    // Only the grading page meets the expired session, so the sign-in itself still succeeds.
    portal.setScenario({.expireSessionOn = "grading"});
    GenesisSession session(portal.host(), unpaced());
    AwaitTask::run(session.login(username(), password()));
    const QString grading = session.pageURL(FakeGenesis::studentID, {{QStringLiteral("tab2"), QStringLiteral("grading")}});
    // This first get does reach the portal. The session learns from the answer that it has
    // expired, throws, and drops its signed-in state.
    EXPECT_EQ(errorOf(session.get(grading)), error(Kind::auth, "The Genesis session expired."));
    EXPECT_FALSE(session.isAuthenticated());
    // Counted after the first failure, so an unchanged count below proves that the second get was
    // refused without asking the portal.
    const size_t before = portal.requests().size();
    EXPECT_EQ(errorOf(session.get(grading)), error(Kind::auth, "Not signed in."));
    EXPECT_EQ(portal.requests().size(), before);

    // Signing in again on the same session works and the page comes back.
    AwaitTask::run(session.login(username(), password()));
    // The scenario is still set, so this also relies on the fake not expiring the second sign-in.
    EXPECT_TRUE(AwaitTask::run(session.get(grading)).contains(QLatin1String("Algebra 2 Honors")));
}

// A page of megabytes (a whole year of assignments) comes back whole and in order,
// however it is decoded; one just under and one over a few hundred kilobytes alike.
TEST_F(GenesisSessionTest, LargePagesComeBackWhole)
{
    // The sizes are 204,800 and 3,145,728 bytes.
    for (const size_t bytes : {size_t(200 * 1024), size_t(3 * 1024 * 1024)}) {
        portal.setScenario({.hugeOn = "grading", .hugeBytes = bytes});
        // Built with the default limits, so the requests are spaced as in the program, and the
        // larger page has to fit under the default maxResponseBytes.
        GenesisSession session(portal.host());
        AwaitTask::run(session.login(username(), password()));
        const QString grading = session.pageURL(FakeGenesis::studentID, {{QStringLiteral("tab2"), QStringLiteral("grading")}});
        const QString page = AwaitTask::run(session.get(grading));
        // The page is plain ASCII, one character per byte, so the byte count is also the expected
        // length of the string.
        EXPECT_EQ(page, QString(qsizetype(bytes), QLatin1Char('x'))) << bytes;
        EXPECT_TRUE(session.isAuthenticated()) << bytes;
    }
}

// An answered request stops its clocks with it. The one for the whole transfer
// stayed until its three minutes were up, so each sync left a timer per page
// behind it, and Sync Now pressed again and again heaped them up meanwhile.
TEST_F(GenesisSessionTest, AnAnsweredRequestLeavesNoTimerBehind)
{
    // Counting starts before the session exists, so timers made during the sign-in are seen as
    // well.
    LiveObjects::start();
    // A guard and not a call at the end, because a failed request throws out of the test. It is
    // declared before the session, so it runs after the session is destroyed.
    const auto stopCounting = qScopeGuard([] { LiveObjects::stop(); });
    GenesisSession session(portal.host(), unpaced());
    AwaitTask::run(session.login(username(), password()));
    const QString grading = session.pageURL(FakeGenesis::studentID, {{QStringLiteral("tab2"), QStringLiteral("grading")}});
    // Several requests on one session, since a timer left per page would pile up here.
    for (int i = 0; i < 3; ++i)
        AwaitTask::run(session.get(grading));
    // Objects given to deleteLater live on until their deferred delete event is handled. Handling
    // those events now keeps objects that are already on their way out from being counted as left
    // behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Taken while the session is still alive, so a timer that would only go away with the session
    // counts as left behind.
    const std::map<QString, int> alive = LiveObjects::byClass();
    // Qt runs QTimer::singleShot through an internal class of its own, so both class names are
    // checked. The call to at() would throw for a missing class, but the message is only evaluated
    // when the expectation fails.
    EXPECT_FALSE(alive.contains(QStringLiteral("QSingleShotTimer"))) << alive.at(QStringLiteral("QSingleShotTimer"));
    EXPECT_FALSE(alive.contains(QStringLiteral("QTimer"))) << alive.at(QStringLiteral("QTimer"));
}

TEST_F(GenesisSessionTest, GetFailures)
{
    // Set before the sign-in without harm, because only the grading page is affected.
    portal.setScenario({.dropConnectionOn = "grading"});
    GenesisSession session(portal.host(), unpaced());
    EXPECT_EQ(errorOf(session.get(session.homeURL())), error(Kind::auth, "Not signed in."));
    // Being signed out is found before anything is sent.
    EXPECT_TRUE(portal.requests().empty());

    AwaitTask::run(session.login(username(), password()));
    // The space in "a b" is still there in the address that pageURL returns, so get refuses it and
    // quotes the whole address in its error.
    const QString spaced = session.pageURL(FakeGenesis::studentID, {{QStringLiteral("tab2"), QStringLiteral("a b")}});
    EXPECT_EQ(errorOf(session.get(spaced)), GenesisError::network(QStringLiteral("Invalid URL: ") + spaced));
    // get takes a full address, so it has to apply the same https rule as login. Otherwise a
    // signed-in session could be sent to a plain http host.
    EXPECT_EQ(errorOf(session.get(QStringLiteral("http://genesis.example.org/genesis/parents?gohome=true"))),
              error(Kind::network, "The Genesis host must be an https:// address."));

    const QString grading = session.pageURL(FakeGenesis::studentID, {{QStringLiteral("tab2"), QStringLiteral("grading")}});
    const std::optional<GenesisError> dropped = errorOf(session.get(grading));
    // The lines below dereference the optional, so the test must stop here when nothing was
    // thrown.
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->kind(), Kind::network);
    // Only the start of the text is fixed; what follows describes the dropped connection and is
    // not pinned down here.
    EXPECT_TRUE(dropped->message().startsWith(QLatin1String("Request failed: "))) << *dropped;
    // A dropped connection says nothing about the sign-in, so unlike an expired session it leaves
    // the state alone.
    EXPECT_TRUE(session.isAuthenticated());

    session.logout();
    EXPECT_EQ(errorOf(session.get(session.homeURL())), error(Kind::auth, "Not signed in."));
}

TEST_F(GenesisSessionTest, RedirectsMeetTheSameRulesAsTheAddress)
{
    // A second server on this machine stands for "another origin".
    FakeGenesis elsewhere;
    // It has the same host address but a different port, and that alone makes it another origin.
    // The fixture does not know this server, so the test starts and stops it itself.
    ASSERT_TRUE(elsewhere.start());
    // Both targets are complete paths with their query, so a redirect that is followed arrives at
    // a request the fake can answer.
    const std::string signInPath = "/genesis/j_security_check?parents=Y";
    const std::string gradingPath = "/genesis/parents?tab1=studentdata&studentid=123456&action=form&tab2=grading";
    struct Case {
        const char *name;
        std::string page;
        std::string target;
        std::optional<GenesisError> expected; // nothing: followed
    };
    const GenesisError insecure = error(Kind::network, "Genesis redirected to an address that is not https://; "
                                                       "nothing was sent there.");
    const QList<Case> cases = {
        {"sign-in to plain http elsewhere", "signin", "http://genesis.example.org" + signInPath, insecure},
        {"sign-in to another origin", "signin", elsewhere.host().toStdString() + signInPath,
         error(Kind::network, "Genesis redirected the sign-in to another address; the password was not sent there.")},
        {"sign-in to the same origin", "signin", portal.host().toStdString() + signInPath, std::nullopt},
        {"page to plain http elsewhere", "grading", "http://genesis.example.org" + gradingPath, insecure},
        // Pages carry no password and may move; the portal's cookie stays behind, so the
        // other server answers with its sign-in page.
        {"page to another loopback origin", "grading", elsewhere.host().toStdString() + gradingPath,
         error(Kind::auth, "The Genesis session expired.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the whole scenario, so one redirect is in force per case.
        portal.setScenario({.redirectOn = c.page, .redirectTo = c.target});
        // Cleared each time, so a POST found below belongs to the case named in the trace.
        elsewhere.clearRequests();
        GenesisSession session(portal.host(), unpaced());
        // One coroutine covers both steps, because the sign-in cases throw in login and the page
        // cases throw in get. It uses the lambda's captures after it first suspends, so the lambda
        // has to be a named variable that outlives the task. A temporary would be gone by then.
        auto run = [&]() -> QCoro::Task<QString> {
            co_await session.login(username(), password());
            const QString grading = session.pageURL(QString::fromLatin1(FakeGenesis::studentID),
                                                    {{QStringLiteral("tab2"), QStringLiteral("grading")}});
            co_return co_await session.get(grading);
        };
        if (c.expected)
            EXPECT_EQ(errorOf(run()), *c.expected);
        else
            EXPECT_NO_THROW(AwaitTask::run(run()));
        // A GET may arrive here, as in the case where a page moves to the other loopback origin.
        // Only a POST would carry the password.
        for (const FakeGenesis::Request &request : elsewhere.requests())
            EXPECT_NE(request.method, "POST") << "the password went to " << request.path;
    }
    elsewhere.stop();
}

TEST_F(GenesisSessionTest, PageAddressesKeepSortedParametersInOrder)
{
    GenesisSession session(portal.host(), unpaced());
    // Handed over out of order on purpose: tab3, tab2, fldDateRange must come out as fldDateRange,
    // tab2, tab3. The three fixed parameters stay in front and are not sorted in.
    const QString address = session.pageURL(FakeGenesis::studentID, {{QStringLiteral("tab3"), QStringLiteral("listassignments")},
                                                                     {QStringLiteral("tab2"), QStringLiteral("gradebook")},
                                                                     {QStringLiteral("fldDateRange"), QStringLiteral("allMP")}});
    EXPECT_EQ(address, portal.host() + QStringLiteral("/genesis/parents?tab1=studentdata&studentid=123456&action=form&"
                                                      "fldDateRange=allMP&tab2=gradebook&tab3=listassignments"));
    // The fixed part ends in an ampersand, which stays even when no parameters follow.
    EXPECT_EQ(session.pageURL(QStringLiteral("9"), {}), portal.host() + QStringLiteral("/genesis/parents?tab1=studentdata&studentid=9&action=form&"));

    AwaitTask::run(session.login(username(), password()));
    AwaitTask::run(session.get(address));
    const FakeGenesis::Request request = portal.requests().back();
    std::vector<std::string> names;
    // Compares the names as the portal received them, which shows that sending the address does
    // not reorder the query.
    for (const auto &[name, value] : request.queryItems)
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"tab1", "studentid", "action", "fldDateRange", "tab2", "tab3"}));
}

TEST(GenesisSessionAddress, HomeAddressDropsOneTrailingSlash)
{
    // One slash is dropped and "/genesis" is added. With two slashes at the end, one remains and
    // the address keeps a double slash, so the host is not cleaned up any further.
    EXPECT_EQ(GenesisSession(QStringLiteral("https://parents.example.org/")).homeURL(),
              QStringLiteral("https://parents.example.org/genesis/parents?gohome=true"));
    EXPECT_EQ(GenesisSession(QStringLiteral("https://parents.example.org//")).homeURL(),
              QStringLiteral("https://parents.example.org//genesis/parents?gohome=true"));
}

TEST(GenesisSessionAddress, StudentIdIsTheFirstIdInAnyCase)
{
    // The id is text and keeps its leading zeros. It ends at the ampersand, and the later id 77 is
    // ignored.
    EXPECT_EQ(GenesisSession::studentID(QStringLiteral("<a href=\"x?StudentID=0042&y\">a</a> studentid=77")),
              QStringLiteral("0042"));
    // A name with nothing after it, or with a letter after it, does not count as an id.
    EXPECT_EQ(GenesisSession::studentID(QStringLiteral("studentid=&studentid=x")), std::nullopt);
}

// The one test that waits the real spacing.
TEST_F(GenesisSessionTest, RequestsStartAtLeastSixTenthsOfASecondApart)
{
    // Built without unpaced(), so the default request delay applies.
    GenesisSession session(portal.host());
    QElapsedTimer clock;
    clock.start();
    AwaitTask::run(session.login(username(), password()));
    AwaitTask::run(session.get(session.homeURL()));
    // Seen from here, the three sends take at least two gaps.
    EXPECT_GE(clock.elapsed(), 1200);

    const auto requests = portal.requests();
    ASSERT_EQ(requests.size(), 3u);
    // The fake stamps a request when its worker thread gets to it, which a busy machine
    // may delay by up to a tenth of a second or so (one gap came out at 509 ms under
    // a load of 20); the session itself spaces the sends by 0.6 s.
    const auto jitter = std::chrono::milliseconds(150);
    for (size_t i = 1; i < requests.size(); ++i) {
        const auto gap = requests[i].arrival - requests[i - 1].arrival;
        // The smallest gap accepted is 600 - 150 = 450 ms.
        EXPECT_GE(gap, std::chrono::milliseconds(600) - jitter) << "between requests " << i - 1 << " and " << i;
    }
}

} // namespace
