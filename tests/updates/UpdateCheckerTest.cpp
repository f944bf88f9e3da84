/*
 * Drives UpdateChecker against a fake feed server and checks what the user would see: the result,
 * the message and whether it is presented. A checker takes a feed address, the installed version
 * and, optionally, two delays for automatic checks. User-started checks present whatever they end
 * in, while automatic ones present an available update once per version and keep failures quiet.
 * Most tests start a check and run the event loop until checkFinished arrives; a missing or
 * refused feed address has to be answered at once.
 */
#include "fakes/FakeUpdateFeed.h"
#include "updater/UpdateChecker.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Result = UpdateChecker::Result;

namespace {

// Runs a user-initiated check to its end.
void checkAndWait(UpdateChecker &checker)
{
    // The spy has to exist before the check starts, because a check may end inside
    // checkForUpdates(). QSignalSpy::wait() notices new signals only, so the count is tested
    // first; otherwise an early finish would wait out the 10 seconds and fail.
    QSignalSpy finished(&checker, &UpdateChecker::checkFinished);
    checker.checkForUpdates();
    ASSERT_TRUE(finished.count() > 0 || finished.wait(10000));
    EXPECT_FALSE(checker.checking());
}

class UpdateCheckerTest : public ::testing::Test
{
protected:
    // gtest builds a new fixture for each test, so requests() counts from zero in each of them.
    FakeUpdateFeed server;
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
        {"/newer", Result::UpdateAvailable, "Brevant 2.2 is available. You have version 2.1."},
        {"/moved-here", Result::UpdateAvailable, "Brevant 2.2 is available. You have version 2.1."},
        {"/same", Result::UpToDate, "Brevant 2.1 is the newest version."},
        {"/older", Result::UpToDate, "Brevant 2.1 is the newest version."},
        {"/malformed", Result::Failed, "The update feed is not valid JSON."},
        {"/array", Result::Failed, "The update feed is not a JSON object."},
        {"/no-version", Result::Failed, "The update feed names no version."},
        {"/numeric-version", Result::Failed, "The update feed names no version."},
        {"/bad-version", Result::Failed, "The update feed's version \"2.2-beta\" is not a version number."},
        {"/no-address", Result::Failed, "The update feed names no download address."},
        {"/http-address", Result::Failed, "The update feed's download address is not an https:// address."},
        {"/script-address", Result::Failed, "The update feed's download address is not an https:// address."},
        {"/huge", Result::Failed, "The update feed is larger than 64 KB."},
        {"/huge-chunked", Result::Failed, "The update feed is larger than 64 KB."},
        {"/missing", Result::Failed, "The update feed answered with HTTP status 404."},
        {"/moved-away", Result::Failed, "The update feed redirected to an address that is not https://."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        // A new checker per path keeps one case's version, notes and message from showing up in
        // the next. The installed version is 2.1, so a feed naming 2.2 is newer and one naming 2.1
        // is not.
        UpdateChecker checker(server.address(c.path), QStringLiteral("2.1"));
        checkAndWait(checker);
        EXPECT_EQ(checker.result(), c.result);
        EXPECT_EQ(checker.message(), QString::fromUtf8(c.message));
        // Failures are presented too, since the user asked for this check.
        EXPECT_TRUE(checker.presented());
        // Only an available update carries a version, notes and somewhere to get it.
        const bool available = c.result == Result::UpdateAvailable;
        EXPECT_EQ(checker.latestVersion(), available ? QStringLiteral("2.2") : QString());
        EXPECT_EQ(checker.notes(), available ? QString::fromUtf8(FakeUpdateFeed::newerNotes) : QString());
        EXPECT_EQ(checker.downloadAddress(), available ? QString::fromUtf8(FakeUpdateFeed::newerAddress) : QString());
    }
}

TEST_F(UpdateCheckerTest, UnreachableFeedFailsWithTheReason)
{
    // Listening without a port number makes the system pick a free one. Once the server is closed
    // nothing listens there, so the connection fails without any outside host being involved.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 port = closed.serverPort();
    closed.close();
    UpdateChecker checker(QStringLiteral("http://127.0.0.1:%1/feed.json").arg(port), QStringLiteral("2.1"));
    checkAndWait(checker);
    EXPECT_EQ(checker.result(), Result::Failed);
    EXPECT_TRUE(checker.message().startsWith(QLatin1String("Couldn't reach the update feed: ")))
        << checker.message().toStdString();
    // The fixed prefix is 32 characters long, so a size above 33 proves that a reason follows it.
    EXPECT_GT(checker.message().size(), 33);
}

TEST_F(UpdateCheckerTest, WithoutAFeedNothingIsRequestedAndTheUserIsTold)
{
    // A feed set in the environment of whoever runs the tests would otherwise be picked up by
    // feedFromEnvironment().
    qunsetenv("BREVANT_UPDATE_FEED");
    UpdateChecker checker(UpdateChecker::feedFromEnvironment(), QStringLiteral("2.1"), {1ms, 1ms});
    QSignalSpy changed(&checker, &UpdateChecker::stateChanged);
    checker.startAutomaticChecks();
    // With both delays at 1 ms, 30 ms would be time enough for automatic checks to show a state
    // change if the missing feed did not stop them.
    QTest::qWait(30);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(checker.presented());

    // Answered at once, before any event loop could send anything.
    checker.checkForUpdates();
    EXPECT_EQ(checker.result(), Result::NotConfigured);
    EXPECT_EQ(checker.message().section(QLatin1Char('.'), 0, 0), QStringLiteral("No update feed is configured"));
    EXPECT_TRUE(checker.presented());
    EXPECT_FALSE(checker.checking());
}

TEST_F(UpdateCheckerTest, FeedThatIsNotHttpsIsRefusedBeforeAnyRequest)
{
    const QString port = QString::number(server.port());
    for (const QString &feed : {QStringLiteral("http://brevant.example.org/feed.json"),
                                QStringLiteral("http://10.0.0.1:%1/newer").arg(port),
                                QStringLiteral("ftp://127.0.0.1:%1/newer").arg(port),
                                QStringLiteral("file:///etc/passwd"), QStringLiteral("127.0.0.1:%1/newer").arg(port)}) {
        SCOPED_TRACE(feed.toStdString());
        UpdateChecker checker(feed, QStringLiteral("2.1"));
        checker.checkForUpdates();
        EXPECT_EQ(checker.result(), Result::Failed);
        EXPECT_EQ(checker.message(), QStringLiteral("The update feed must be an https:// address."));
        EXPECT_FALSE(checker.checking());
    }
    // Runs the event loop for a moment, since a request that was wrongly queued would not have
    // reached the server yet.
    QTest::qWait(20);
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(UpdateCheckerTest, AutomaticChecksRepeatAndAnnounceEachVersionOnce)
{
    // The repeat is long enough that no third check starts before the second is read.
    UpdateChecker checker(server.address("/newer"), QStringLiteral("2.1"), {10ms, 500ms});
    QSignalSpy finished(&checker, &UpdateChecker::checkFinished);
    QSignalSpy presented(&checker, &UpdateChecker::presentedChanged);
    checker.startAutomaticChecks();
    checker.startAutomaticChecks(); // a second start adds no second schedule
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(checker.result(), Result::UpdateAvailable);
    EXPECT_TRUE(checker.presented());
    checker.setPresented(false);

    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(checker.result(), Result::UpdateAvailable);
    EXPECT_FALSE(checker.presented()) << "the same version came up twice";
    // One change for the first announcement and one for setPresented(false); a third would mean
    // the second check had announced 2.2 again.
    EXPECT_EQ(presented.count(), 2);
    EXPECT_EQ(server.requests(), finished.count());
}

TEST_F(UpdateCheckerTest, AutomaticCheckFailsQuietly)
{
    // The 24-hour repeat leaves room for a single check during the test.
    UpdateChecker checker(server.address("/missing"), QStringLiteral("2.1"), {1ms, 24h});
    QSignalSpy finished(&checker, &UpdateChecker::checkFinished);
    checker.startAutomaticChecks();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(checker.result(), Result::Failed);
    EXPECT_FALSE(checker.presented());
}
