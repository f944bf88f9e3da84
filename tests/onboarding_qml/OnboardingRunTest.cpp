#include "AppObjects.h"
#include "data/Credentials.h"
#include "data/GenesisSession.h"
#include "fakes/FakeGenesis.h"
#include "fakes/MemorySecretStore.h"
#include "settings/AppSettings.h"
#include "support/AppRun.h"
#include "support/TestEnvironment.h"
#include "support/WarningCollector.h"
#include "support/ManualWallClock.h"
#include "views/welcome/WelcomeModel.h"

#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using AppRun::shown;

// A first launch of the whole program against the fake portal on 127.0.0.1.
class OnboardingRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(portal.start());
        // A school afternoon the portal's pages were written for.
        wallClock.set(TestEnvironment::local(2025, 12, 17, 15, 5));
    }

    void TearDown() override
    {
        portal.stop();
        EXPECT_TRUE(portal.unexpected().empty()) << portal.unexpected().front();
    }

    // The real portal pipeline against the fake portal; auto-sync never fires.
    static AppObjects::Platform fakes()
    {
        BrevantStore::Services services;
        services.sleepContinuous = AppRun::sleepForever;
        services.portalLimits.requestDelay = std::chrono::milliseconds(0);
        return AppRun::fakePlatform(services);
    }

    // Loads the main window and finds the welcome flow in it.
    void launch()
    {
        objects = std::make_unique<AppObjects>(fakes(), AppRun::profileOn(wallClock));
        ASSERT_TRUE(objects->load(engine));
        window = AppRun::window(engine, QStringLiteral("mainWindow"));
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
        EXPECT_TRUE(AppRun::shoot(window, name, 600)) << name.toStdString(); // the step transition settles
    }

    WarningCollector warnings;
    // The profile's clock, which every "now" of the program reads.
    ManualWallClock wallClock;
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
    EXPECT_EQ(Credentials::host(objects->profile().settings()), portal.host());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window->contentItem(), QStringLiteral("rootView")) != nullptr; },
                                30000));

    BrevantStore &store = objects->store();
    EXPECT_EQ(store.studentName(), QStringLiteral("Leo"));
    EXPECT_TRUE(store.isLive());
    EXPECT_FALSE(store.needsSignIn());
    EXPECT_TRUE(store.didAttemptSessionRestore());
    EXPECT_TRUE(store.isAutoSyncRunning());
    EXPECT_TRUE(AppSettings::boolValue(objects->profile().settings(), QStringLiteral("brevant.onboarding.completed"),
                                       false));
    EXPECT_EQ(Credentials::username(objects->profile().settings()), QString::fromStdString(portal.username()));
    EXPECT_EQ(shown(window->contentItem(), QStringLiteral("welcomeView")), nullptr);
    shoot(QStringLiteral("onboarding-signed-in"));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->loading(); }, 30000));

    ASSERT_EQ(storeTexts.size(), 1);
    EXPECT_EQ(model->errorMessage(), storeTexts.first());
    EXPECT_EQ(objects->store().syncError(), std::nullopt);
    EXPECT_EQ(model->password(), QStringLiteral("not the password"));
    EXPECT_FALSE(AppSettings::boolValue(objects->profile().settings(), QStringLiteral("brevant.onboarding.completed"),
                                        false));
    shoot(QStringLiteral("onboarding-sign-in-failed"));
    EXPECT_TRUE(shown(window->contentItem(), QStringLiteral("welcomeError")));
    EXPECT_TRUE(shown(window->contentItem(), QStringLiteral("welcomeView")));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

namespace {

// At the window's smallest size, signs in to a portal address where nothing
// listens: the longest of the sign-in texts.
void failAtTheSmallestWindow(QQuickWindow *window, WelcomeModel *model, const FakeGenesis &portal)
{
    window->resize(window->minimumSize());
    ASSERT_EQ(window->size(), QSize(1000, 680));
    FakeGenesis down;
    ASSERT_TRUE(down.start());
    const QString downHost = down.host();
    down.stop();
    model->getStarted();
    model->setDistrict(downHost);
    model->goToSignIn();
    model->setUsername(QString::fromStdString(portal.username()));
    model->setPassword(QString::fromStdString(portal.password()));
    model->signIn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->loading(); }, 30000));
    ASSERT_FALSE(model->errorMessage().isEmpty());
}

// Where `name` lies within the visible part of the sign-in step, or why not.
::testing::AssertionResult inSight(QQuickItem *steps, const QString &name)
{
    QQuickItem *item = shown(steps, name);
    if (!item)
        return ::testing::AssertionFailure() << name.toStdString() << " is not shown";
    const QRectF viewport(0, 0, steps->width(), steps->height());
    const QRectF seen = item->mapRectToItem(steps, item->boundingRect());
    if (viewport.contains(seen))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name.toStdString() << " lies at y " << seen.top() << " to "
                                         << seen.bottom() << " of " << viewport.height();
}

} // namespace

// The failure's text pushes "Back" and the continue button below a small window,
// and the overlay scroll bar shows nothing until the step is scrolled: without
// the keyboard, the student must still see the text and both ways on.
TEST_F(OnboardingRunTest, AtTheSmallestWindowAFailureLeavesItsTextBackAndContinueInSight)
{
    launch();
    ASSERT_FALSE(HasFatalFailure());
    failAtTheSmallestWindow(window, model, portal);
    ASSERT_FALSE(HasFatalFailure());
    QTest::qWait(400); // the message's fade and the layout settle
    QQuickItem *steps = shown(window->contentItem(), QStringLiteral("welcomeSteps"));
    ASSERT_TRUE(steps);
    for (const QString name :
         {QStringLiteral("welcomeError"), QStringLiteral("welcomeBack"), QStringLiteral("welcomeContinue")})
        EXPECT_TRUE(inSight(steps, name));
    EXPECT_TRUE(inSight(steps, QStringLiteral("passwordField"))) << "the password to retype went out of sight";

    // A window grown tall enough shows the whole step from its top again.
    window->resize(1000, 900);
    QTest::qWait(200);
    for (const QString name : {QStringLiteral("usernameField"), QStringLiteral("welcomeContinue")})
        EXPECT_TRUE(inSight(steps, name));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// At the window's smallest size the reason a sign-in failed can take several
// lines; Tab must still reach "Back" and the continue button, bring each into
// view and show that it has the focus.
TEST_F(OnboardingRunTest, AtTheSmallestWindowTabReachesBackAndContinueAfterAFailure)
{
    launch();
    ASSERT_FALSE(HasFatalFailure());
    failAtTheSmallestWindow(window, model, portal);
    ASSERT_FALSE(HasFatalFailure());
    shoot(QStringLiteral("onboarding-smallest-window-failed"));

    QQuickItem *steps = shown(window->contentItem(), QStringLiteral("welcomeSteps"));
    ASSERT_TRUE(steps);
    const QRectF viewport(0, 0, steps->width(), steps->height());
    for (const QString name : {QStringLiteral("welcomeBack"), QStringLiteral("welcomeContinue")}) {
        QQuickItem *button = shown(steps, name);
        ASSERT_TRUE(button) << name.toStdString();
        for (int presses = 0; presses < 8 && !button->hasActiveFocus(); ++presses)
            QTest::keyClick(window, Qt::Key_Tab);
        ASSERT_TRUE(button->hasActiveFocus()) << name.toStdString();
        QTest::qWait(50);
        const QRectF seen = button->mapRectToItem(steps, button->boundingRect());
        EXPECT_TRUE(viewport.contains(seen)) << name.toStdString() << " lies at y " << seen.top() << " to "
                                             << seen.bottom() << " of " << viewport.height();
    }
    EXPECT_TRUE(shown(shown(steps, QStringLiteral("welcomeContinue")), QStringLiteral("focusRing")))
        << "the focused continue button shows no outline";
    shoot(QStringLiteral("onboarding-smallest-window-continue-focused"));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

namespace {

// How a button looks on screen: the strongest colour of its surface and the
// spread of lightness between its surface and its title.
struct ButtonLook {
    int saturation = 0;
    int contrast = 0;
};

ButtonLook lookOf(QQuickWindow *window, QQuickItem *button)
{
    // Inside the border and the focus ring, where only the fill and the title lie.
    const QRect inner = button->mapRectToScene(button->boundingRect()).toAlignedRect().adjusted(4, 4, -4, -4);
    const QImage image = window->grabWindow().copy(inner);
    ButtonLook look;
    int darkest = 255;
    int lightest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            look.saturation = std::max(look.saturation, pixel.hslSaturation());
            darkest = std::min(darkest, pixel.lightness());
            lightest = std::max(lightest, pixel.lightness());
        }
    }
    look.contrast = lightest - darkest;
    return look;
}

} // namespace

// With a field still empty, "Connect and Sync" cannot work: in either theme it
// must lose its accent fill and its strong title, so it no longer reads as the
// button to press, and get both back once the fields are filled.
TEST_F(OnboardingRunTest, DisabledContinueLosesItsColourInBothThemes)
{
    launch();
    ASSERT_FALSE(HasFatalFailure());
    model->getStarted();
    model->setDistrict(portal.host());
    model->goToSignIn();
    for (const QString theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
        SCOPED_TRACE(theme.toStdString());
        AppSettings::setString(objects->profile().settings(), AppSettings::Key::theme, theme);
        model->setUsername(QString());
        model->setPassword(QString());
        QTest::qWait(600); // the step transition settles
        QQuickItem *button = shown(window->contentItem(), QStringLiteral("welcomeContinue"));
        ASSERT_TRUE(button);
        ASSERT_FALSE(button->isEnabled());
        const ButtonLook disabled = lookOf(window, button);
        shoot(QStringLiteral("onboarding-continue-disabled-") + theme);

        model->setUsername(QString::fromStdString(portal.username()));
        model->setPassword(QString::fromStdString(portal.password()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return button->isEnabled(); }, 2000));
        QTest::qWait(50);
        const ButtonLook enabled = lookOf(window, button);

        EXPECT_GT(enabled.saturation, 150) << "the enabled button is filled with the accent";
        EXPECT_LT(disabled.saturation, 40) << "the disabled button keeps the accent in its fill";
        EXPECT_LT(disabled.contrast * 3, enabled.contrast * 2)
            << "the disabled title stands out from its fill as strongly as the enabled one ("
            << disabled.contrast << " against " << enabled.contrast << ")";
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Leaving the demo for the sign-in, the student starts typing at once: the
// username must take the keys, so nothing typed is lost and the password typed
// after Tab lands in the masked field, not in the plain one.
TEST_F(OnboardingRunTest, LeavingTheDemoForTheSignInTypesIntoTheUsername)
{
    launch();
    ASSERT_FALSE(HasFatalFailure());
    // The walk-through's end: the view hands over to the demo.
    Q_EMIT model->demoRequested();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window->contentItem(), QStringLiteral("rootView")) != nullptr; },
                                10000));
    QQuickItem *leave = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (leave = shown(window->contentItem(), QStringLiteral("signInWithGenesisButton"))) != nullptr; },
        5000));
    QTest::qWait(400); // the banner settles
    AppRun::click(window, leave);

    QQuickItem *view = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (view = shown(window->contentItem(), QStringLiteral("welcomeView"))) != nullptr; }, 5000));
    model = view->property("model").value<WelcomeModel *>();
    ASSERT_TRUE(model);
    ASSERT_EQ(model->step(), WelcomeModel::Step::SignIn);
    QTest::qWait(400); // the view fades in

    AppRun::keys(window, QString::fromStdString(portal.username()));
    QTest::keyClick(window, Qt::Key_Tab);
    AppRun::keys(window, QStringLiteral("secret"));
    EXPECT_EQ(model->username(), QString::fromStdString(portal.username()));
    EXPECT_EQ(model->password(), QStringLiteral("secret"));
    shoot(QStringLiteral("onboarding-after-demo-typed"));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A portal address the program will not even send to is a mistyped address,
// not a portal that is down: the sign-in says so alone, without the advice to
// wait for Genesis or check the connection.
TEST_F(OnboardingRunTest, AnAddressNeverContactedIsNamedAsTheFault)
{
    launch();
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        const char *typed;
        const char *shown;
    } cases[] = {
        {"not a portal address", "The Genesis host is not a valid URL."},
        {"http://genesis.example.org", "The Genesis host must be an https:// address."},
    };
    model->getStarted();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        model->setDistrict(QString::fromUtf8(c.typed));
        model->goToSignIn();
        model->setUsername(QString::fromStdString(portal.username()));
        model->setPassword(QString::fromStdString(portal.password()));
        model->signIn();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model->loading(); }, 30000));
        EXPECT_EQ(model->errorMessage(), QString::fromUtf8(c.shown));
        model->goBack();
    }
    EXPECT_TRUE(portal.requests().empty());
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
