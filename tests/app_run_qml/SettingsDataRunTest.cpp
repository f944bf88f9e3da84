#include "AppObjects.h"
#include "ai/ChatStore.h"
#include "support/AppRun.h"
#include "support/WarningCollector.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

SavedChat sampleChat(int daysAgo, const QString &text, QList<QByteArray> images = {})
{
    SavedChat chat;
    chat.id = QUuid::createUuid();
    chat.mode = QStringLiteral("grades");
    chat.title = ChatStore::title(text);
    chat.updated = QDateTime::currentDateTime().addDays(-daysAgo);
    chat.created = chat.updated.addSecs(-60);
    chat.turns = {ChatTurn{QUuid::createUuid(), ChatTurn::Role::user, text, std::move(images)}};
    return chat;
}

// Everything under the window, the popups' layer included.
QQuickItem *root(QQuickWindow *window)
{
    QQuickItem *item = window->contentItem();
    while (item->parentItem())
        item = item->parentItem();
    return item;
}

bool press(QQuickWindow *window, const QString &name)
{
    QQuickItem *button = AppRun::shown(root(window), name);
    return button && QMetaObject::invokeMethod(button, "clicked");
}

} // namespace

TEST(SettingsDataRunTest, AssistantChatsPrivacyAndAppearancePanes)
{
    WarningCollector warnings;
    AppObjects objects(AppRun::fakePlatform(AppRun::noPortal()), AppRun::freshProfile());
    for (int i = 0; i < 7; ++i)
        objects.store().chats().save(
            sampleChat(40 + 30 * i, QStringLiteral("How is my chemistry grade trending? (%1)").arg(i),
                       i == 2 ? QList<QByteArray>{QByteArray(2048, 'x')} : QList<QByteArray>{}));
    ASSERT_TRUE(objects.openDemoWithoutAccount());
    QQmlApplicationEngine engine;
    ASSERT_TRUE(objects.load(engine));
    QQuickWindow *main = AppRun::window(engine, QStringLiteral("mainWindow"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    objects.commands().trigger(QStringLiteral("settings"));
    QQuickWindow *window = AppRun::window(engine, QStringLiteral("settingsWindow"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QQuickItem *shell = AppRun::shown(window->contentItem(), QStringLiteral("settingsShell"));
    ASSERT_NE(shell, nullptr);
    const auto show = [&](const char *pane, const char *shownName) {
        shell->setProperty("pane", QString::fromUtf8(pane));
        return QTest::qWaitFor([&] { return AppRun::shown(window->contentItem(), QString::fromUtf8(shownName)); }, 3000);
    };

    ASSERT_TRUE(show("ai", "keyField"));
    EXPECT_TRUE(AppRun::shoot(window, QStringLiteral("settings-data-ai")));

    ASSERT_TRUE(show("chats", "exportButton"));
    EXPECT_TRUE(AppRun::shoot(window, QStringLiteral("settings-data-chats")));
    ASSERT_TRUE(press(window, QStringLiteral("moveOldestButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(root(window), QStringLiteral("chatsConfirmButton")); }, 3000));
    EXPECT_TRUE(AppRun::shoot(window, QStringLiteral("settings-data-chats-confirm")));
    // The confirmed clean-up tells an open Ask page, once.
    QSignalSpy chatsNotices(&objects.assistantNotices(), &AssistantNotices::chatsChanged);
    ASSERT_TRUE(press(window, QStringLiteral("chatsConfirmButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects.store().chats().stats(objects.profile().now()).chats == 0; }, 3000));
    EXPECT_EQ(chatsNotices.count(), 1);

    ASSERT_TRUE(show("privacy", "lockScopePicker"));
    EXPECT_TRUE(AppRun::shoot(window, QStringLiteral("settings-data-privacy")));
    ASSERT_TRUE(press(window, QStringLiteral("deleteEverything")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(root(window), QStringLiteral("eraseConfirm")); }, 3000));
    EXPECT_TRUE(AppRun::shoot(window, QStringLiteral("settings-data-erase")));
    ASSERT_TRUE(press(window, QStringLiteral("eraseCancel")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !AppRun::shown(root(window), QStringLiteral("eraseConfirm")); }, 3000));

    ASSERT_TRUE(show("appearance", "compactSwitch"));
    EXPECT_TRUE(AppRun::shoot(window, QStringLiteral("settings-data-appearance")));
    ASSERT_TRUE(press(window, QStringLiteral("preset-workshop")));
    EXPECT_EQ(AppSettings::stringValue(objects.profile().settings(), AppSettings::Key::backgroundHex),
                                       QStringLiteral("#121110"));
    EXPECT_TRUE(AppRun::shoot(window, QStringLiteral("settings-data-appearance-workshop")));
    ASSERT_TRUE(press(window, QStringLiteral("customize-dashboard")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(root(window), QStringLiteral("sectionEditorDone")); }, 3000));
    EXPECT_TRUE(AppRun::shoot(window, QStringLiteral("settings-data-sections")));
    ASSERT_TRUE(press(window, QStringLiteral("sectionEditorDone")));
    ASSERT_TRUE(press(window, QStringLiteral("preset-default")));

    // With the lock closed, the panes it guards show the unlock prompt instead.
    AppSettings::setString(objects.profile().settings(), AppSettings::Key::lockScope, QStringLiteral("assistant"));
    objects.lock().lockNow();
    ASSERT_TRUE(objects.lock().locked());
    for (const char *pane : {"ai", "chats", "privacy"}) {
        ASSERT_TRUE(show(pane, "lockedView")) << pane;
        EXPECT_FALSE(AppRun::shown(window->contentItem(), QStringLiteral("lockScopePicker"))) << pane;
    }
    EXPECT_TRUE(AppRun::shoot(window, QStringLiteral("settings-data-locked")));
    ASSERT_TRUE(show("appearance", "compactSwitch"));

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
