/*
 * Checks what DBusNotificationCenter sends over the bus, and what it holds back. Requests without
 * a fire date should reach the fake server at once, where the recorded calls show their texts,
 * hints and replaced ids. Requests with a fire date wait in a pending file that a later centre on
 * the same folder picks up. The last fixture-free case needs a bus with no notification server on
 * it, so it starts a daemon of its own.
 */
#include "fakes/FakeNotificationServer.h"
#include "notifications/DBusNotificationCenter.h"
#include "support/TestEnvironment.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

// These run the real D-Bus backend against a fake server on the private
// session bus that scripts/test starts; without a session bus they skip.
namespace {

using TestEnvironment::local;

class DBusNotificationCenterTest : public ::testing::Test
{
protected:
    // A skip in SetUp also keeps the test body from running, so the tests can use `server` without
    // checking it.
    void SetUp() override
    {
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "no D-Bus session bus";
        server = std::make_unique<FakeNotificationServer>();
        if (!server->start())
            GTEST_SKIP() << "could not claim org.freedesktop.Notifications";
    }

    // Each centre made within one test shares the same pending file, so making a second after the
    // first is gone stands for a restart of the program.
    std::unique_ptr<DBusNotificationCenter> makeCenter(const QString &identity = "brevant")
    {
        // The system clock, unless a test runs its own.
        return std::make_unique<DBusNotificationCenter>(
            identity, QDBusConnection::sessionBus(), folder + "/pending.json",
            [this] { return running ? running() : QDateTime::currentDateTime(); });
    }

    Profile::NowSource running;
    std::unique_ptr<FakeNotificationServer> server;
    const QString folder = TestEnvironment::freshFolder("dbus");
};

} // namespace

TEST_F(DBusNotificationCenterTest, PostsWithUrgencyAndSoundHints)
{
    auto center = makeCenter();
    ASSERT_TRUE(center->available());
    EXPECT_EQ(QCoro::waitFor(center->authorizationStatus()), NotificationCenter::Authorization::authorized);

    // The passive level without sound must arrive as urgency 0 plus a suppress-sound hint.
    NotificationRequest quiet{"brevant.grade.X", "New grade in Chemistry", "Lab 4: 18 / 20 (90%)",
                              false, NotificationRequest::Level::passive, std::nullopt};
    NotificationRequest loud{"brevant.test", "Notifications are on", "Body", true,
                             NotificationRequest::Level::timeSensitive, std::nullopt};
    EXPECT_TRUE(QCoro::waitFor(center->add(quiet)));
    EXPECT_TRUE(QCoro::waitFor(center->add(loud)));

    ASSERT_EQ(server->calls().size(), 2);
    const auto &first = server->calls().at(0);
    EXPECT_EQ(first.appName, "Brevant");
    EXPECT_EQ(first.summary, "New grade in Chemistry");
    EXPECT_EQ(first.body, "Lab 4: 18 / 20 (90%)");
    EXPECT_EQ(first.hints.value("urgency").toInt(), 0);
    EXPECT_TRUE(first.hints.value("suppress-sound").toBool());
    EXPECT_EQ(first.hints.value("desktop-entry").toString(), "brevant");
    EXPECT_EQ(first.appIcon, "brevant");
    const auto &second = server->calls().at(1);
    // Even a time-sensitive request goes out as urgency 1, normal in the notification
    // specification, and not as 2, critical.
    EXPECT_EQ(second.hints.value("urgency").toInt(), 1);
    // With sound on, the hint is left out altogether, not sent as false.
    EXPECT_FALSE(second.hints.contains("suppress-sound"));
}

TEST_F(DBusNotificationCenterTest, TimedRequestsWaitSurviveARestartAndFire)
{
    // Starts 500 ms before the reminder's 8:48:00, which leaves that long to add the requests,
    // restart and begin listening.
    const QDateTime base = local(2026, 9, 16, 8, 47, 59).addMSecs(500);
    QElapsedTimer elapsed;
    elapsed.start();
    running = [=] { return base.addMSecs(elapsed.elapsed()); };

    NotificationRequest reminder{"brevant.block.Period 2-1789390200.0", "AP Chemistry in 2 minutes",
                                 "Period 2", true, NotificationRequest::Level::timeSensitive,
                                 local(2026, 9, 16, 8, 48)};
    NotificationRequest foreign = reminder;
    foreign.identifier = "other";
    // A day later than the running clock, so it cannot come due during the test and must still be
    // pending at the end.
    foreign.fireDate = local(2026, 9, 17, 8, 0);
    {
        auto center = makeCenter();
        EXPECT_TRUE(QCoro::waitFor(center->add(reminder)));
        EXPECT_TRUE(QCoro::waitFor(center->add(foreign)));
        // Adding a timed request succeeds without any call to the server; only its fire time
        // brings one.
        EXPECT_TRUE(server->calls().isEmpty());
    }
    auto center = makeCenter();
    EXPECT_EQ(QCoro::waitFor(center->pendingIdentifiers()),
              (QStringList{reminder.identifier, "other"}));
    QSignalSpy notified(server.get(), &FakeNotificationServer::notified);
    // Nothing calls the new centre to make it fire: waiting here runs the event loop, and the
    // reminder loaded from the file must go out by itself.
    ASSERT_TRUE(notified.wait(3000));
    ASSERT_EQ(server->calls().size(), 1);
    EXPECT_EQ(server->calls().first().summary, "AP Chemistry in 2 minutes");
    EXPECT_EQ(QCoro::waitFor(center->pendingIdentifiers()), QStringList{"other"});
    center->removePending({"other"});
    EXPECT_TRUE(QCoro::waitFor(center->pendingIdentifiers()).isEmpty());
}

TEST_F(DBusNotificationCenterTest, WithoutIdentityEverythingIsANoOp)
{
    auto center = makeCenter(QString());
    EXPECT_FALSE(center->available());
    NotificationRequest request{"brevant.test", "t", "b", true, NotificationRequest::Level::active,
                                std::nullopt};
    EXPECT_FALSE(QCoro::waitFor(center->add(request)));
    // The same request again, now timed, so that both the immediate and the scheduled way are seen
    // to refuse it.
    request.fireDate = local(2030, 1, 1);
    EXPECT_FALSE(QCoro::waitFor(center->add(request)));
    EXPECT_TRUE(QCoro::waitFor(center->pendingIdentifiers()).isEmpty());
    EXPECT_EQ(QCoro::waitFor(center->authorizationStatus()),
              NotificationCenter::Authorization::notDetermined);
    // The fake server is up and would have recorded a call, so the refusals come from the centre
    // and not from a missing server.
    EXPECT_TRUE(server->calls().isEmpty());
}

namespace {

// A bus of this test's own. On the shared test bus the fake servers of the tests running
// beside this one take the notification name at any moment, so "nobody there" cannot be
// seen there: checked free, the name was taken before the question reached it. Its
// configuration names no service folders, so that nothing is started on demand either.
class PrivateBus
{
public:
    // Every early return leaves m_connection empty, which is how connection() tells the caller
    // that the bus did not come up.
    PrivateBus()
    {
        const QString config = TestEnvironment::freshFolder("private-bus") + "/bus.conf";
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                   " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
                   "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                   "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                   "</busconfig>\n");
        file.close();
        // The configuration names only a folder for the socket, so the daemon has to print the
        // address it chose. Without --nofork it could move to the background, out of reach of the
        // kill in the destructor.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--config-file=") + config, QStringLiteral("--print-address"),
                        QStringLiteral("--nofork")});
        if (!m_daemon.waitForStarted(5000))
            return;
        // Output may arrive in pieces, so this waits for a whole line. It also ends when 10 s pass
        // without new output or the daemon exits; the address is then empty or unusable.
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(10000)) {
        }
        const QString address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        if (!address.isEmpty())
            m_connection = QDBusConnection::connectToBus(address, QStringLiteral("brevant-private-bus"));
    }
    // The connection is closed by its name while the daemon still runs; dropping the handle alone
    // would leave it registered with Qt. Waiting after the kill lets the process end before its
    // QProcess is destroyed.
    ~PrivateBus()
    {
        m_connection.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("brevant-private-bus"));
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
    std::optional<QDBusConnection> connection() const
    {
        // connectToBus() returns an object even when connecting failed, so having one is not
        // enough.
        if (m_connection && m_connection->isConnected())
            return m_connection;
        return std::nullopt;
    }

private:
    QProcess m_daemon;
    std::optional<QDBusConnection> m_connection;
};

} // namespace

TEST(DBusNotificationCenterNoServer, UnknownPermissionWhenNobodyAnswers)
{
    // Declared before the centre, so the centre is destroyed first, while its bus is still there.
    const PrivateBus bus;
    if (!bus.connection())
        GTEST_SKIP() << "could not start a bus of the test's own";
    DBusNotificationCenter center("brevant", *bus.connection(),
                                  TestEnvironment::freshFolder("dbus") + "/pending.json",
                                  [] { return QDateTime::currentDateTime(); });
    // With a server present the same question gives `authorized`; silence must not be taken for
    // permission.
    EXPECT_EQ(QCoro::waitFor(center.authorizationStatus()), NotificationCenter::Authorization::notDetermined);
}

TEST_F(DBusNotificationCenterTest, BodiesShowAsTypedWhateverTheServerReads)
{
    const NotificationRequest request{"brevant.grade.Q", "New grade in Q&A <draft>", "Q&A <draft>: 9 / 10",
                                      true, NotificationRequest::Level::active, std::nullopt};
    struct Case {
        QStringList capabilities;
        QString body;
    };
    // A server that reads markup needs & and < escaped to show them as typed, while one that does
    // not would show "&amp;amp;" literally and must get the raw text.
    const QList<Case> cases{
        {{"body", "body-markup"}, "Q&amp;A &lt;draft&gt;: 9 / 10"},
        {{"body"}, "Q&A <draft>: 9 / 10"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.capabilities.join(' ').toStdString());
        server->setCapabilities(c.capabilities);
        // A new centre for each case, made after the capabilities are set, so nothing one centre
        // learned about the server carries over to the next.
        auto center = makeCenter();
        // The server keeps its calls across the cases, so the count is compared with the one
        // before: 0 to 1, then 1 to 2.
        const qsizetype before = server->calls().size();
        EXPECT_TRUE(QCoro::waitFor(center->add(request)));
        ASSERT_EQ(server->calls().size(), before + 1);
        EXPECT_EQ(server->calls().last().body, c.body);
        // The summary is never markup.
        EXPECT_EQ(server->calls().last().summary, "New grade in Q&A <draft>");
    }
}

TEST_F(DBusNotificationCenterTest, RepeatedIdentifierReplacesTheShownNotification)
{
    auto center = makeCenter();
    const NotificationRequest test{"brevant.test", "Notifications are on", "Body", true,
                                   NotificationRequest::Level::active, std::nullopt};
    NotificationRequest other = test;
    other.identifier = "brevant.grade.X";
    EXPECT_TRUE(QCoro::waitFor(center->add(test)));
    EXPECT_TRUE(QCoro::waitFor(center->add(other)));
    EXPECT_TRUE(QCoro::waitFor(center->add(test)));
    EXPECT_TRUE(QCoro::waitFor(center->add(test)));

    ASSERT_EQ(server->calls().size(), 4);
    // Zero is the protocol's way of asking for a new notification, expected for the first use of
    // each identifier.
    EXPECT_EQ(server->calls()[0].replacesId, 0u);
    EXPECT_EQ(server->calls()[1].replacesId, 0u);
    EXPECT_EQ(server->calls()[2].replacesId, server->ids()[0]);
    // A replacement keeps its id, so the fourth call names the id of the first one again, even
    // though another identifier was posted in between.
    EXPECT_EQ(server->calls()[3].replacesId, server->ids()[0]);
    EXPECT_NE(server->ids()[0], server->ids()[1]);
}
