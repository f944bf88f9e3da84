#include "AppObjects.h"
#include "support/AppRun.h"
#include "support/ScopedSettings.h"
#include "support/WarningCollector.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

TEST(SettingsRunTest, WindowAndPageShowEveryPane)
{
    WarningCollector warnings;
    ScopedSettings settings;
    AppObjects objects(AppRun::fakePlatform(AppRun::noPortal()));
    ASSERT_TRUE(objects.openDemoWithoutAccount());
    QQmlApplicationEngine engine;
    ASSERT_TRUE(objects.load(engine));
    QQuickWindow *main = AppRun::window(engine, QStringLiteral("mainWindow"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));

    objects.commands().trigger(QStringLiteral("settings"));
    QQuickWindow *window = AppRun::window(engine, QStringLiteral("settingsWindow"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->size(), QSize(780, 580));
    QQuickItem *shell = AppRun::shown(window->contentItem(), QStringLiteral("settingsShell"));
    ASSERT_NE(shell, nullptr);
    for (const char *pane : {"account", "sync", "notifications", "today", "grades", "ai", "chats", "privacy",
                             "appearance", "about"}) {
        shell->setProperty("pane", QString::fromUtf8(pane));
        EXPECT_TRUE(AppRun::shoot(window, QStringLiteral("settings-") + QString::fromUtf8(pane))) << pane;
    }
    EXPECT_NE(AppRun::shown(window->contentItem(), QStringLiteral("settingsShell")), nullptr);

    objects.navigator().setScreen(Navigator::Screen::settings);
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(main->contentItem(), QStringLiteral("settingsPage")); }, 3000));
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("settings-embedded")));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
