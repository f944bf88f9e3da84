#include "AppObjects.h"
#include "data/Credentials.h"
#include "data/GenesisClient.h"
#include "data/GenesisSession.h"
#include "data/History.h"
#include "fakes/FakeGenesis.h"
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "fakes/RecordingNotificationCenter.h"
#include "fakes/ScriptedAuthenticator.h"
#include "settings/AppSettings.h"
#include "support/ScopedSettings.h"
#include "support/TestEnvironment.h"
#include "support/WarningCollector.h"
#include "util/Clock.h"
#include "views/WelcomeModel.h"
#include "ViewSearch.h"

#include <QCoro/QCoroTimer>
#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using ViewSearch::shotFolder;
using ViewSearch::shown;

// A first launch of the whole program against the fake portal on 127.0.0.1.
class OnboardingRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MemorySecretStore::installFresh();
        ASSERT_TRUE(portal.start());
        GenesisSession::setRequestDelayOverride(std::chrono::milliseconds(1));
        // A school afternoon the portal's pages were written for.
        Clock::setFixedNow(TestEnvironment::local(2025, 12, 17, 15, 5));
        History::clear();
    }

    void TearDown() override
    {
        Clock::setNowFunction({});
        GenesisSession::setRequestDelayOverride(std::nullopt);
        portal.stop();
        EXPECT_TRUE(portal.unexpected().empty()) << portal.unexpected().front();
    }

    static AppObjects::Platform fakes()
    {
        AppObjects::Platform platform;
        platform.center = std::make_unique<RecordingNotificationCenter>();
        platform.clock = std::make_unique<ManualClock>();
        platform.authenticator = std::make_unique<ScriptedAuthenticator>();
        platform.activation = std::make_unique<ActivationMonitor>();
        BrevantStore::Services services;
        services.fetchAppData = [](QString host, QString username, QString password) {
            return Genesis::fetchAppData(std::move(host), std::move(username), std::move(password));
        };
        services.fetchSchedule = [](QString host, QString username, QString password, QList<QDateTime> dates) {
            return Genesis::fetchSchedule(std::move(host), std::move(username), std::move(password), std::move(dates));
        };
        // Auto-sync waits for ever: only the sign-in syncs here.
        services.sleepContinuous = [](qint64) -> QCoro::Task<> {
            QTimer never;
            never.start(std::chrono::hours(1));
            co_await never;
        };
        platform.storeServices = services;
        return platform;
    }

    // Loads the main window and finds the welcome flow in it.
    void launch()
    {
        objects = std::make_unique<AppObjects>(fakes());
        ASSERT_TRUE(objects->load(engine));
        for (QObject *root : engine.rootObjects()) {
            if (root->objectName() == QLatin1String("mainWindow"))
                window = qobject_cast<QQuickWindow *>(root);
        }
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QQuickItem *view = shown(window->contentItem(), QStringLiteral("welcomeView"));
        ASSERT_TRUE(view);
        model = view->property("model").value<WelcomeModel *>();
        ASSERT_TRUE(model);
    }

    // Enters the fake portal's address and the account, then signs in.
    void signIn(const QString &password)
    {
        model->getStarted();
        model->setDistrict(portal.host());
        model->goToSignIn();
        model->setUsername(QString::fromStdString(portal.username()));
        model->setPassword(password);
        model->signIn();
    }

    void shoot(const QString &name)
    {
        QTest::qWait(600); // the step transition settles
        const QImage image = window->grabWindow();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(shotFolder() + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    // Warnings of QML and its JavaScript; the rest of the program may talk to the desktop.
    QStringList qmlWarnings() const
    {
        QStringList out;
        for (const QString &message : warnings.warnings()) {
            if (message.contains(QLatin1String("qrc:/")) || message.contains(QLatin1String("QML"))
                || message.contains(QLatin1String("QQml")))
                out.append(message);
        }
        return out;
    }

    WarningCollector warnings;
    ScopedSettings settings;
    FakeGenesis portal;
    std::unique_ptr<AppObjects> objects;
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
    WelcomeModel *model = nullptr;
};

} // namespace

TEST_F(OnboardingRunTest, FirstRunSignsInSyncsAndOpensTheMainWindow)
{
    launch();
    ASSERT_FALSE(HasFatalFailure());
    shoot(QStringLiteral("onboarding-welcome"));

    signIn(QString::fromStdString(portal.password()));
    EXPECT_EQ(Credentials::host(), portal.host());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window->contentItem(), QStringLiteral("rootView")) != nullptr; },
                                30000));

    BrevantStore &store = objects->store();
    EXPECT_EQ(store.studentName(), QStringLiteral("Leo"));
    EXPECT_TRUE(store.isLive());
    EXPECT_FALSE(store.needsSignIn());
    EXPECT_TRUE(store.didAttemptSessionRestore());
    EXPECT_TRUE(store.isAutoSyncRunning());
    EXPECT_TRUE(AppSettings::boolValue(QStringLiteral("brevant.onboarding.completed"), false));
    EXPECT_EQ(Credentials::username(), QString::fromStdString(portal.username()));
    EXPECT_EQ(shown(window->contentItem(), QStringLiteral("welcomeView")), nullptr);
    shoot(QStringLiteral("onboarding-signed-in"));
    EXPECT_TRUE(qmlWarnings().isEmpty()) << qmlWarnings().join(QLatin1Char('\n')).toStdString();
}

TEST_F(OnboardingRunTest, WrongPasswordKeepsThePasswordAndShowsTheStoresText)
{
    launch();
    ASSERT_FALSE(HasFatalFailure());
    QStringList storeTexts;
    QObject::connect(&objects->store(), &BrevantStore::syncErrorChanged, &objects->store(), [&] {
        if (objects->store().syncError())
            storeTexts.append(*objects->store().syncError());
    });

    signIn(QStringLiteral("not the password"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->isConnecting(); }, 30000));

    ASSERT_EQ(storeTexts.size(), 1);
    EXPECT_EQ(model->errorMessage(), storeTexts.first());
    EXPECT_EQ(objects->store().syncError(), std::nullopt);
    EXPECT_EQ(model->password(), QStringLiteral("not the password"));
    EXPECT_FALSE(AppSettings::boolValue(QStringLiteral("brevant.onboarding.completed"), false));
    shoot(QStringLiteral("onboarding-sign-in-failed"));
    EXPECT_TRUE(shown(window->contentItem(), QStringLiteral("welcomeError")));
    EXPECT_TRUE(shown(window->contentItem(), QStringLiteral("welcomeView")));
    EXPECT_TRUE(qmlWarnings().isEmpty()) << qmlWarnings().join(QLatin1Char('\n')).toStdString();
}
