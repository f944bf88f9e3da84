#include "AppObjects.h"
#include "settings/AppSettings.h"
#include "support/AppRun.h"
#include "support/ScopedSettings.h"
#include "support/WarningCollector.h"
#include "views/WelcomeModel.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using AppRun::find;
using AppRun::shown;

// The whole program on fakes; no test here reaches a portal.
class ShellRunTest : public ::testing::Test
{
protected:
    void launch(bool demo = true)
    {
        objects = std::make_unique<AppObjects>(AppRun::fakePlatform(AppRun::noPortal()));
        if (demo)
            ASSERT_TRUE(objects->openDemoWithoutAccount());
        ASSERT_TRUE(objects->load(engine));
        window = AppRun::window(engine, QStringLiteral("mainWindow"));
        ASSERT_TRUE(window);
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    QQuickItem *item(const QString &name) { return find(window->contentItem(), name); }

    QPointF centre(QQuickItem *target)
    {
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    }

    void click(QQuickItem *target) { QTest::mouseClick(window, Qt::LeftButton, {}, centre(target).toPoint()); }

    void shoot(const QString &name, int settleMs = 400)
    {
        EXPECT_TRUE(AppRun::shoot(window, QStringLiteral("shell-") + name, settleMs)) << name.toStdString();
    }

    ScopedSettings settings;
    WarningCollector warnings;
    std::unique_ptr<AppObjects> objects;
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
};

} // namespace

TEST_F(ShellRunTest, LeavingTheDemoWithoutAnAccountOpensTheSignInStep)
{
    launch();
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem *button = shown(window->contentItem(), QStringLiteral("signInWithGenesisButton"));
    ASSERT_TRUE(button);
    click(button);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window->contentItem(), QStringLiteral("welcomeView")); }, 5000));

    auto *model = shown(window->contentItem(), QStringLiteral("welcomeView"))->property("model").value<WelcomeModel *>();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->step(), WelcomeModel::Step::signIn);
    for (const QVariant &dot : model->dots())
        EXPECT_TRUE(dot.toMap().value(QStringLiteral("reached")).toBool()) << "every dot in the accent colour";
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(window->contentItem(), QStringLiteral("welcomeSignInStep")); }, 2000));
    shoot(QStringLiteral("demo-left-for-sign-in"), 800);
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST_F(ShellRunTest, TheWholeAppLockFocusesItsPasswordAndEscapeCancels)
{
    AppSettings::setString(AppSettings::Key::lockScope, QStringLiteral("app"));
    launch(false);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(shown(window->contentItem(), QStringLiteral("lockedView")));
    EXPECT_TRUE(objects->lock().authenticating()) << "the prompt comes up without a click";
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QQuickItem *focused = window->activeFocusItem();
        return focused && focused->objectName() == QStringLiteral("lockPassword");
    }, 3000)) << "the password field has the keyboard";
    QQuickItem *symbol = shown(window->contentItem(), QStringLiteral("unlockSymbol"));
    ASSERT_TRUE(symbol) << "Unlock carries the key symbol";
    EXPECT_EQ(symbol->property("name").toString(), QStringLiteral("touchid"));
    shoot(QStringLiteral("app-lock"));

    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(objects->lock().authenticating());
    EXPECT_TRUE(objects->lock().locked());
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
