#include "fakes/FakeNotificationServer.h"
#include "notifications/DBusNotificationCenter.h"
#include "support/TestEnvironment.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

// These run the real D-Bus backend against a fake server on the private
// session bus that scripts/test starts; without a session bus they skip.
namespace {

using TestEnvironment::local;

class DBusNotificationCenterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "no D-Bus session bus";
        server = std::make_unique<FakeNotificationServer>();
        if (!server->start())
            GTEST_SKIP() << "could not claim org.freedesktop.Notifications";
    }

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
    EXPECT_EQ(second.hints.value("urgency").toInt(), 1);
    EXPECT_FALSE(second.hints.contains("suppress-sound"));
}

TEST_F(DBusNotificationCenterTest, TimedRequestsWaitSurviveARestartAndFire)
{
    const QDateTime base = local(2026, 9, 16, 8, 47, 59).addMSecs(500);
    QElapsedTimer elapsed;
    elapsed.start();
    running = [=] { return base.addMSecs(elapsed.elapsed()); };

    NotificationRequest reminder{"brevant.block.Period 2-1789390200.0", "AP Chemistry in 2 minutes",
                                 "Period 2", true, NotificationRequest::Level::timeSensitive,
                                 local(2026, 9, 16, 8, 48)};
    NotificationRequest foreign = reminder;
    foreign.identifier = "other";
    foreign.fireDate = local(2026, 9, 17, 8, 0);
    {
        auto center = makeCenter();
        EXPECT_TRUE(QCoro::waitFor(center->add(reminder)));
        EXPECT_TRUE(QCoro::waitFor(center->add(foreign)));
        EXPECT_TRUE(server->calls().isEmpty());
    }
    auto center = makeCenter();
    EXPECT_EQ(QCoro::waitFor(center->pendingIdentifiers()),
              (QStringList{reminder.identifier, "other"}));
    QSignalSpy notified(server.get(), &FakeNotificationServer::notified);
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
    request.fireDate = local(2030, 1, 1);
    EXPECT_FALSE(QCoro::waitFor(center->add(request)));
    EXPECT_TRUE(QCoro::waitFor(center->pendingIdentifiers()).isEmpty());
    EXPECT_EQ(QCoro::waitFor(center->authorizationStatus()),
              NotificationCenter::Authorization::notDetermined);
    EXPECT_TRUE(server->calls().isEmpty());
}

TEST(DBusNotificationCenterNoServer, UnknownPermissionWhenNobodyAnswers)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no D-Bus session bus";
    if (QDBusConnection::sessionBus().interface()->isServiceRegistered("org.freedesktop.Notifications"))
        GTEST_SKIP() << "a notification server is running";
    DBusNotificationCenter center("brevant", QDBusConnection::sessionBus(),
                                  TestEnvironment::freshFolder("dbus") + "/pending.json",
                                  [] { return QDateTime::currentDateTime(); });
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
    const QList<Case> cases{
        {{"body", "body-markup"}, "Q&amp;A &lt;draft&gt;: 9 / 10"},
        {{"body"}, "Q&A <draft>: 9 / 10"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.capabilities.join(' ').toStdString());
        server->setCapabilities(c.capabilities);
        auto center = makeCenter();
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
    EXPECT_EQ(server->calls()[0].replacesId, 0u);
    EXPECT_EQ(server->calls()[1].replacesId, 0u);
    EXPECT_EQ(server->calls()[2].replacesId, server->ids()[0]);
    EXPECT_EQ(server->calls()[3].replacesId, server->ids()[0]);
    EXPECT_NE(server->ids()[0], server->ids()[1]);
}
