#include "AppObjects.h"
#include "settings/AppSettings.h"
#include "support/AppRun.h"
#include "util/AppVersion.h"
#include "support/ScopedSettings.h"
#include "support/WarningCollector.h"
#include "views/MenuCommands.h"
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

    // A menu's items live in its popup, outside the window's item tree while it is closed.
    QQuickItem *menuEntry(const QString &id)
    {
        for (QObject *menu : window->findChildren<QObject *>()) {
            if (!menu->objectName().startsWith(QLatin1String("menu-")))
                continue;
            for (int i = 0; i < menu->property("count").toInt(); ++i) {
                QQuickItem *entry = nullptr;
                QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, entry), Q_ARG(int, i));
                if (entry && entry->objectName() == QStringLiteral("menuItem-") + id)
                    return entry;
            }
        }
        return nullptr;
    }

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

TEST_F(ShellRunTest, MenusOpenInTheDemoShowEveryShortcutAndUpdateInPlace)
{
    launch();
    ASSERT_FALSE(HasFatalFailure());
    // Every item of every menu, with its shortcut text at the trailing edge.
    for (const MenuCommand &command : objects->commands().items()) {
        if (command.id.isEmpty())
            continue;
        QQuickItem *entry = menuEntry(command.id);
        ASSERT_TRUE(entry) << command.id.toStdString();
        EXPECT_EQ(entry->property("text").toString(), command.title);
        QQuickItem *shortcut = find(entry, QStringLiteral("shortcut"));
        ASSERT_TRUE(shortcut);
        EXPECT_EQ(shortcut->property("text").toString(), command.shortcut) << command.id.toStdString();
    }
    EXPECT_EQ(objects->commands().items().first().title, QStringLiteral("About Brevant"));

    // The View menu opens from the menu bar in the demo, with Sync Now greyed out.
    QQuickItem *viewTitle = item(QStringLiteral("menuBarItem-View"));
    ASSERT_TRUE(viewTitle);
    click(viewTitle);
    QQuickItem *sync = menuEntry(QStringLiteral("sync"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sync->isVisible(); }, 3000)) << "the View menu did not open";
    EXPECT_FALSE(sync->isEnabled());
    shoot(QStringLiteral("menu-view-demo"));
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sync->isVisible(); }, 3000));

    // Leaving the demo enables the same item: nothing is rebuilt.
    objects->store().exitDemo();
    objects->commands().setDemo(false);
    EXPECT_EQ(menuEntry(QStringLiteral("sync")), sync);
    EXPECT_TRUE(sync->isEnabled());

    // "About Brevant" opens the about box.
    EXPECT_TRUE(objects->commands().trigger(QStringLiteral("about")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(window->contentItem(), QStringLiteral("aboutVersion")); }, 3000));
    EXPECT_EQ(item(QStringLiteral("aboutVersion"))->property("text").toString(),
              QStringLiteral("Version ") + AppVersion::current());
    shoot(QStringLiteral("about"));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
