/*
 * Shows the real WelcomeView.qml in a window of its own, backed by a store whose portal services
 * are stubs, and checks that view and WelcomeModel agree. Tests act through the model, by key
 * presses or by a button's signal, then look up visible items by object name. Two kinds of time
 * are in play: transitions run in real time, while the model's clock moves only through pass().
 * Each test calls show() first and ends by checking that no warnings were collected.
 */
#include "views/welcome/WelcomeModel.h"
#include "support/AppRun.h"

#include "fakes/FakeDesktop.h"
#include "design/Motion.h"
#include "data/Credentials.h"
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "store/BrevantStore.h"
#include "support/WarningCollector.h"
#include "support/TestProfile.h"
#include "views/AppSingletons.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using AppRun::shown;

using namespace std::chrono_literals;

class WelcomeViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The view draws in the colours of the program's settings.
        AppSingletons::install(engine, {.settings = &appSettings, .colorScheme = &colorScheme});
        engine.addImportPath(QStringLiteral("qrc:/"));
        BrevantStore::Services services;
        // The stubs finish at once with empty data, so no test here depends on a portal.
        services.fetchAppData = [](QString, QString, QString) -> QCoro::Task<AppData> { co_return AppData{}; };
        services.fetchSchedule = [](QString, QString, QString, QList<QDateTime>) -> QCoro::Task<QList<DaySchedule>> {
            co_return QList<DaySchedule>{};
        };
        services.sleepContinuous = [](qint64) -> QCoro::Task<> { co_return; };
        store = std::make_unique<BrevantStore>(profile.profile(), keyring, clock, services);
    }

    // Runs before the fixture's members are destroyed, so the settings and colour scheme are still
    // alive while they are being replaced.
    void TearDown() override
    {
        AppSingletons::install(engine, {});
    }

    // The welcome view in a 1000 × 680 window, the window's smallest size.
    void show()
    {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Brevant/welcome/WelcomeView.qml")));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        // The store is handed over as an initial property, so it is already set when the view's
        // bindings are first evaluated.
        auto *root = qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{QStringLiteral("store"), QVariant::fromValue(store.get())}}));
        ASSERT_TRUE(root) << component.errorString().toStdString();
        window = std::make_unique<QQuickWindow>();
        window->resize(1000, 680);
        // The visual parent makes the item appear in the window; the QObject parent on the next
        // line makes the window own and delete it. Neither implies the other.
        root->setParentItem(window->contentItem());
        root->setParent(window.get());
        root->setSize(QSizeF(1000, 680));
        view = root;
        model = view->property("model").value<WelcomeModel *>();
        ASSERT_TRUE(model);
        // From here the model's waits follow the manual clock. A failed assertion above only
        // leaves show(), which is why each test checks HasFatalFailure() afterwards.
        model->setClock(&clock);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void shoot(const QString &name)
    {
        // The step transition settles first.
        EXPECT_TRUE(AppRun::shoot(window.get(), name, Motion::standardDuration() + 200)) << name.toStdString();
    }

    // QTest types text into widgets only; a window gets one key at a time.
    void type(const QString &text)
    {
        // toLatin1() turns a character outside Latin-1 into 0, so the tests type plain text only.
        for (QChar c : text)
            QTest::keyClick(window.get(), c.toLatin1());
    }

    // Moves the manual clock in 1 ms steps, so pass(200ms) makes 200 of them. Events are handled
    // after each step, which lets a wait that begins when another ends start at its proper time
    // instead of after one big jump.
    void pass(std::chrono::milliseconds total)
    {
        for (auto elapsed = 0ms; elapsed < total; elapsed += 1ms) {
            clock.advance(1ms);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        }
    }

    WarningCollector warnings;
    TestProfile profile;
    Settings appSettings{profile.profile().settings()};
    // Light: the colours never depend on the desktop running the tests.
    FakeColorSchemePreference colorScheme;
    ManualClock clock;
    MemorySecretStore keyring;
    std::unique_ptr<BrevantStore> store;
    QQmlEngine engine;
    // Declared after the store and the engine and therefore destroyed before them, taking the view
    // along while both still exist.
    std::unique_ptr<QQuickWindow> window;
    QQuickItem *view = nullptr;
    WelcomeModel *model = nullptr;
};

} // namespace

TEST_F(WelcomeViewTest, EveryStepDrawsWithoutWarnings)
{
    show();
    ASSERT_FALSE(HasFatalFailure());
    shoot(QStringLiteral("welcome-1-welcome"));
    EXPECT_TRUE(shown(view, QStringLiteral("welcomeFirstStep")));

    model->getStarted();
    shoot(QStringLiteral("welcome-2-district"));
    EXPECT_TRUE(shown(view, QStringLiteral("welcomeDistrictStep")));
    EXPECT_FALSE(shown(view, QStringLiteral("welcomeFirstStep")));

    model->setDistrict(QStringLiteral("genesis.school.org"));
    model->goToSignIn();
    model->setUsername(QStringLiteral("kid@school.org"));
    model->setPassword(QStringLiteral("pw"));
    shoot(QStringLiteral("welcome-3-sign-in"));
    QQuickItem *password = shown(view, QStringLiteral("passwordField"));
    ASSERT_TRUE(password);
    // The password was set on the model, so this shows that the model's value reaches the field.
    EXPECT_EQ(password->property("text").toString(), QStringLiteral("pw"));
    EXPECT_TRUE(shown(view, QStringLiteral("welcomeContinue"))->isEnabled());

    // The failed sign-in's red message under the fields.
    keyring.failWith(SecretStore::Failure{-2, QStringLiteral("The keyring is locked.")});
    // The locked keyring set up above is what makes this attempt fail; the stubbed fetches report
    // no error.
    model->signIn();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(view, QStringLiteral("welcomeError")) != nullptr; }, 5000));
    shoot(QStringLiteral("welcome-4-sign-in-failed"));

    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.text();
}

TEST_F(WelcomeViewTest, WalkThroughShowsInTheFieldsAndHandsOver)
{
    // Has to come before show(): the view must open at the sign-in step, without the two steps
    // before it.
    store->setNeedsSignIn(true);
    show();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(shown(view, QStringLiteral("welcomeSignInStep")));
    model->setReduceMotion(true);
    // The view is known here only as a QQuickItem, so its signal has to be named by text.
    QSignalSpy demo(view, SIGNAL(demoRequested()));

    // Emits the button's own signal, so the test needs no mouse position.
    QMetaObject::invokeMethod(shown(view, QStringLiteral("signInDemo")), "clicked");
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown(view, QStringLiteral("signInDemo"))->isEnabled());
    EXPECT_FALSE(shown(view, QStringLiteral("welcomeContinue"))->isEnabled());
    EXPECT_EQ(shown(view, QStringLiteral("usernameField"))->property("text").toString(), model->username());
    // The picture is taken halfway through the 400 ms this test lets pass. shoot() waits in real
    // time and leaves the manual clock alone, so the walk-through does not move on meanwhile.
    pass(200ms);
    shoot(QStringLiteral("welcome-5-demo-pressed"));
    pass(200ms);
    EXPECT_EQ(demo.count(), 1);
    // The sample account must be gone from the fields once the demo has been requested.
    EXPECT_EQ(shown(view, QStringLiteral("usernameField"))->property("text").toString(), QString());
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.text();
}

TEST_F(WelcomeViewTest, ReturnMovesThroughTheSteps)
{
    show();
    ASSERT_FALSE(HasFatalFailure());
    QTest::qWait(Motion::standardDuration());
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_EQ(model->step(), WelcomeModel::Step::District);

    // The next step takes the focus only as it comes in; keys sent earlier could miss the field.
    QTest::qWait(Motion::standardDuration() + 100);
    QQuickItem *address = shown(view, QStringLiteral("districtField"));
    ASSERT_TRUE(address);
    EXPECT_TRUE(address->hasActiveFocus());
    // Selects whatever the field already holds, so that the typed address replaces it.
    QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral(" genesis.school.org "));
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_EQ(model->step(), WelcomeModel::Step::SignIn);
    EXPECT_EQ(Credentials::host(profile.profile().settings()), QStringLiteral("https://genesis.school.org"));

    QTest::qWait(Motion::standardDuration() + 100);
    EXPECT_TRUE(shown(view, QStringLiteral("usernameField"))->hasActiveFocus());
    type(QStringLiteral("kid"));
    QTest::keyClick(window.get(), Qt::Key_Tab);
    type(QStringLiteral("pw"));
    QTest::keyClick(window.get(), Qt::Key_Return);
    // Gives the sign-in started by Return a moment to run before the stored username is read.
    QTest::qWait(50);
    EXPECT_EQ(Credentials::username(profile.profile().settings()), QStringLiteral("kid"));
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.text();
}
