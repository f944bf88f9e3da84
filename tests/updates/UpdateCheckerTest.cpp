#include "updater/UpdateChecker.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace std::chrono_literals;
using Result = UpdateChecker::Result;

namespace {

const std::string newerFeed =
    R"({"version": "2.2", "address": "https://brevant.example.org/download/2.2", "notes": "Faster sync.\n<b>Bold</b>"})";

// A feed server on 127.0.0.1: a few fixed answers, and a count of every request.
class FeedServer
{
public:
    FeedServer()
    {
        const auto json = [](std::string body) {
            return [body](const httplib::Request &, httplib::Response &response) {
                response.set_content(body, "application/json");
            };
        };
        m_server.set_pre_routing_handler([this](const httplib::Request &, httplib::Response &) {
            ++m_requests;
            return httplib::Server::HandlerResponse::Unhandled;
        });
        m_server.Get("/newer", json(newerFeed));
        m_server.Get("/same", json(R"({"version": "2.1.0", "address": "https://brevant.example.org/download"})"));
        m_server.Get("/older", json(R"({"version": "2.0.9", "address": "https://brevant.example.org/download"})"));
        m_server.Get("/malformed", json(R"({"version": "2.2", "address": )"));
        m_server.Get("/array", json(R"(["2.2"])"));
        m_server.Get("/no-version", json(R"({"address": "https://brevant.example.org/download"})"));
        m_server.Get("/numeric-version", json(R"({"version": 2.2, "address": "https://brevant.example.org/d"})"));
        m_server.Get("/bad-version", json(R"({"version": "2.2-beta", "address": "https://brevant.example.org/d"})"));
        m_server.Get("/no-address", json(R"({"version": "2.2"})"));
        m_server.Get("/http-address", json(R"({"version": "2.2", "address": "http://brevant.example.org/d"})"));
        m_server.Get("/script-address", json(R"j({"version": "2.2", "address": "javascript:alert(1)"})j"));
        m_server.Get("/huge", json(R"({"version": "2.2", "address": "https://brevant.example.org/d", "notes": ")"
                                   + std::string(70 * 1024, 'x') + "\"}"));
        m_server.Get("/huge-chunked", [](const httplib::Request &, httplib::Response &response) {
            response.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink &sink) {
                const std::string chunk(8 * 1024, ' ');
                for (int i = 0; i < 10 && sink.is_writable(); ++i)
                    sink.write(chunk.data(), chunk.size());
                sink.done();
                return true;
            });
        });
        m_server.Get("/moved-here", [](const httplib::Request &, httplib::Response &response) {
            response.set_redirect("/newer");
        });
        m_server.Get("/moved-away", [](const httplib::Request &, httplib::Response &response) {
            response.set_redirect("http://brevant.example.org/feed.json");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(1ms);
    }
    ~FeedServer()
    {
        m_server.stop();
        m_thread.join();
    }

    QString address(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(QLatin1String(path));
    }
    int requests() const { return m_requests; }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::atomic<int> m_requests = 0;
};

// Runs a user-initiated check to its end.
void checkAndWait(UpdateChecker &checker)
{
    QSignalSpy finished(&checker, &UpdateChecker::checkFinished);
    checker.checkForUpdates();
    ASSERT_TRUE(finished.count() > 0 || finished.wait(10000));
    EXPECT_FALSE(checker.checking());
}

class UpdateCheckerTest : public ::testing::Test
{
protected:
    FeedServer server;
};

} // namespace

TEST_F(UpdateCheckerTest, FeedAnswers)
{
    struct Case {
        const char *path;
        Result result;
        const char *message;
    };
    const Case cases[] = {
        {"/newer", Result::updateAvailable, "Brevant 2.2 is available. You have version 2.1."},
        {"/moved-here", Result::updateAvailable, "Brevant 2.2 is available. You have version 2.1."},
        {"/same", Result::upToDate, "Brevant 2.1 is the newest version."},
        {"/older", Result::upToDate, "Brevant 2.1 is the newest version."},
        {"/malformed", Result::failed, "The update feed is not valid JSON."},
        {"/array", Result::failed, "The update feed is not a JSON object."},
        {"/no-version", Result::failed, "The update feed names no version."},
        {"/numeric-version", Result::failed, "The update feed names no version."},
        {"/bad-version", Result::failed, "The update feed's version \"2.2-beta\" is not a version number."},
        {"/no-address", Result::failed, "The update feed names no download address."},
        {"/http-address", Result::failed, "The update feed's download address is not an https:// address."},
        {"/script-address", Result::failed, "The update feed's download address is not an https:// address."},
        {"/huge", Result::failed, "The update feed is larger than 64 KB."},
        {"/huge-chunked", Result::failed, "The update feed is larger than 64 KB."},
        {"/missing", Result::failed, "The update feed answered with HTTP status 404."},
        {"/moved-away", Result::failed, "The update feed redirected to an address that is not https://."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        UpdateChecker checker(server.address(c.path), QStringLiteral("2.1"));
        checkAndWait(checker);
        EXPECT_EQ(checker.result(), c.result);
        EXPECT_EQ(checker.message(), QString::fromUtf8(c.message));
        EXPECT_TRUE(checker.presented());
        // Only an available update carries a version, notes and somewhere to get it.
        const bool available = c.result == Result::updateAvailable;
        EXPECT_EQ(checker.latestVersion(), available ? QStringLiteral("2.2") : QString());
        EXPECT_EQ(checker.notes(), available ? QStringLiteral("Faster sync.\n<b>Bold</b>") : QString());
        EXPECT_EQ(checker.downloadAddress(),
                  available ? QStringLiteral("https://brevant.example.org/download/2.2") : QString());
    }
}

TEST_F(UpdateCheckerTest, UnreachableFeedFailsWithTheReason)
{
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 port = closed.serverPort();
    closed.close();
    UpdateChecker checker(QStringLiteral("http://127.0.0.1:%1/feed.json").arg(port), QStringLiteral("2.1"));
    checkAndWait(checker);
    EXPECT_EQ(checker.result(), Result::failed);
    EXPECT_TRUE(checker.message().startsWith(QLatin1String("Couldn't reach the update feed: ")))
        << checker.message().toStdString();
    EXPECT_GT(checker.message().size(), 33);
}

TEST_F(UpdateCheckerTest, WithoutAFeedNothingIsRequestedAndTheUserIsTold)
{
    qunsetenv("BREVANT_UPDATE_FEED");
    UpdateChecker checker(UpdateChecker::feedFromEnvironment(), QStringLiteral("2.1"), {1ms, 1ms});
    QSignalSpy changed(&checker, &UpdateChecker::stateChanged);
    checker.startAutomaticChecks();
    QTest::qWait(30);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(checker.presented());

    // Answered at once, before any event loop could send anything.
    checker.checkForUpdates();
    EXPECT_EQ(checker.result(), Result::notConfigured);
    EXPECT_EQ(checker.message().section(QLatin1Char('.'), 0, 0), QStringLiteral("No update feed is configured"));
    EXPECT_TRUE(checker.presented());
    EXPECT_FALSE(checker.checking());
}

TEST_F(UpdateCheckerTest, FeedThatIsNotHttpsIsRefusedBeforeAnyRequest)
{
    const QString port = QString::number(server.address("").section(QLatin1Char(':'), 2).toInt());
    for (const QString &feed : {QStringLiteral("http://brevant.example.org/feed.json"),
                                QStringLiteral("http://10.0.0.1:%1/newer").arg(port),
                                QStringLiteral("ftp://127.0.0.1:%1/newer").arg(port),
                                QStringLiteral("file:///etc/passwd"), QStringLiteral("127.0.0.1:%1/newer").arg(port)}) {
        SCOPED_TRACE(feed.toStdString());
        UpdateChecker checker(feed, QStringLiteral("2.1"));
        checker.checkForUpdates();
        EXPECT_EQ(checker.result(), Result::failed);
        EXPECT_EQ(checker.message(), QStringLiteral("The update feed must be an https:// address."));
        EXPECT_FALSE(checker.checking());
    }
    QTest::qWait(20);
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(UpdateCheckerTest, AutomaticChecksRepeatAndAnnounceEachVersionOnce)
{
    UpdateChecker checker(server.address("/newer"), QStringLiteral("2.1"), {10ms, 50ms});
    QSignalSpy finished(&checker, &UpdateChecker::checkFinished);
    QSignalSpy presented(&checker, &UpdateChecker::presentedChanged);
    checker.startAutomaticChecks();
    checker.startAutomaticChecks(); // a second start adds no second schedule
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(checker.result(), Result::updateAvailable);
    EXPECT_TRUE(checker.presented());
    checker.setPresented(false);

    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(checker.result(), Result::updateAvailable);
    EXPECT_FALSE(checker.presented()) << "the same version came up twice";
    EXPECT_EQ(presented.count(), 2);
    EXPECT_EQ(server.requests(), finished.count());
}

TEST_F(UpdateCheckerTest, AutomaticCheckFailsQuietly)
{
    UpdateChecker checker(server.address("/missing"), QStringLiteral("2.1"), {1ms, 24h});
    QSignalSpy finished(&checker, &UpdateChecker::checkFinished);
    checker.startAutomaticChecks();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(checker.result(), Result::failed);
    EXPECT_FALSE(checker.presented());
}
