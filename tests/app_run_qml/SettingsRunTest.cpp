#include "AppObjects.h"
#include "support/AppRun.h"
#include "support/ScopedSettings.h"
#include "support/WarningCollector.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The app in the demo with its main window shown.
class SettingsRun
{
public:
    SettingsRun()
        : objects(AppRun::fakePlatform(AppRun::noPortal()))
    {
    }

    bool start()
    {
        if (!objects.openDemoWithoutAccount() || !objects.load(engine))
            return false;
        main = AppRun::window(engine, QStringLiteral("mainWindow"));
        return main && QTest::qWaitForWindowExposed(main);
    }

    // Opens the separate settings window on `pane`; its shell, or null.
    QQuickItem *openWindow(const QString &pane)
    {
        objects.commands().trigger(QStringLiteral("settings"));
        window = AppRun::window(engine, QStringLiteral("settingsWindow"));
        if (!window || !QTest::qWaitForWindowExposed(window))
            return nullptr;
        QQuickItem *shell = AppRun::shown(window->contentItem(), QStringLiteral("settingsShell"));
        if (shell)
            shell->setProperty("pane", pane);
        return shell;
    }

    // Presses the button of that name in `item`'s tree.
    static bool press(QQuickItem *item, const QString &name)
    {
        QQuickItem *button = AppRun::shown(item, name);
        return button && QMetaObject::invokeMethod(button, "clicked");
    }

    ScopedSettings settings;
    AppObjects objects;
    QQmlApplicationEngine engine;
    QQuickWindow *main = nullptr;
    QQuickWindow *window = nullptr;
};

// Opens the confirmation of that name in `root`'s pane, shoots it, and cancels it.
bool shootDialog(QQuickWindow *window, QQuickItem *root, const QString &name, const QString &shot)
{
    QObject *dialog = root->findChild<QObject *>(name);
    if (!dialog || !QMetaObject::invokeMethod(dialog, "open"))
        return false;
    if (!QTest::qWaitFor([&] { return dialog->property("opened").toBool(); }, 3000))
        return false;
    const bool shotTaken = AppRun::shoot(window, shot);
    QMetaObject::invokeMethod(dialog, "close");
    return shotTaken && QTest::qWaitFor([&] { return !dialog->property("visible").toBool(); }, 3000);
}

} // namespace

TEST(SettingsRunTest, WindowAndPageShowEveryPane)
{
    WarningCollector warnings;
    SettingsRun run;
    ASSERT_TRUE(run.start());
    QQuickItem *shell = run.openWindow(QStringLiteral("account"));
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(run.window->size(), QSize(780, 580));
    for (const char *pane : {"account", "sync", "notifications", "today", "grades", "ai", "chats", "privacy",
                             "appearance", "about"}) {
        shell->setProperty("pane", QString::fromUtf8(pane));
        EXPECT_TRUE(AppRun::shoot(run.window, QStringLiteral("settings-") + QString::fromUtf8(pane))) << pane;
    }
    EXPECT_NE(AppRun::shown(run.window->contentItem(), QStringLiteral("settingsShell")), nullptr);

    run.objects.navigator().setScreen(Navigator::Screen::settings);
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(run.main->contentItem(), QStringLiteral("settingsPage")); }, 3000));
    EXPECT_TRUE(AppRun::shoot(run.main, QStringLiteral("settings-embedded")));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST(SettingsRunTest, ConfirmationsOfTheAccountGradesAndAboutPanes)
{
    WarningCollector warnings;
    SettingsRun run;
    ASSERT_TRUE(run.start());
    QQuickItem *shell = run.openWindow(QStringLiteral("account"));
    ASSERT_NE(shell, nullptr);
    const struct {
        const char *pane, *pageName, *dialog;
    } dialogs[] = {
        {"account", "accountPane", "disconnectDialog"},
        {"grades", "gradesPane", "clearHistoryDialog"},
        {"about", "aboutPane", "resetDialog"},
    };
    for (const auto &d : dialogs) {
        shell->setProperty("pane", QString::fromUtf8(d.pane));
        QQuickItem *page = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (page = AppRun::shown(shell, QString::fromUtf8(d.pageName))); }, 3000))
            << d.pane;
        EXPECT_TRUE(shootDialog(run.window, page, QString::fromUtf8(d.dialog),
                                QStringLiteral("settings-") + QString::fromUtf8(d.dialog)))
            << d.dialog;
    }

    // Reset answers with its status line.
    shell->setProperty("pane", QStringLiteral("about"));
    QQuickItem *about = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (about = AppRun::shown(shell, QStringLiteral("aboutPane"))); }, 3000));
    QObject *reset = about->findChild<QObject *>(QStringLiteral("resetDialog"));
    ASSERT_NE(reset, nullptr);
    QMetaObject::invokeMethod(reset, "discarded");
    EXPECT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(about, QStringLiteral("resetMessage")); }, 3000));
    EXPECT_TRUE(AppRun::shoot(run.window, QStringLiteral("settings-about-reset")));

    // The grades pane's picker changes the GPA line at once.
    shell->setProperty("pane", QStringLiteral("grades"));
    QQuickItem *gpa = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (gpa = AppRun::shown(shell, QStringLiteral("gpaRightNow"))); }, 3000));
    const QString before = gpa->property("text").toString();
    QQuickItem *level = AppRun::shown(shell, QStringLiteral("level-Honors Geometry"));
    ASSERT_NE(level, nullptr);
    QMetaObject::invokeMethod(level, "activated", Q_ARG(int, 1));
    EXPECT_NE(gpa->property("text").toString(), before);
    EXPECT_TRUE(AppRun::shoot(run.window, QStringLiteral("settings-grades-standard")));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST(SettingsRunTest, AboutButtonsBringTheMainWindowForward)
{
    WarningCollector warnings;
    SettingsRun run;
    ASSERT_TRUE(run.start());
    QQuickItem *shell = run.openWindow(QStringLiteral("about"));
    ASSERT_NE(shell, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(shell, QStringLiteral("whatsNewButton")); }, 3000));

    // In the separate window: it closes and the main window shows the sheet.
    ASSERT_TRUE(SettingsRun::press(shell, QStringLiteral("whatsNewButton")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !run.window->isVisible(); }, 3000));
    EXPECT_TRUE(run.objects.navigator().showingWhatsNew());
    EXPECT_TRUE(AppRun::shoot(run.main, QStringLiteral("settings-about-whatsnew"), 600));
    run.objects.navigator().setShowingWhatsNew(false);

    // Embedded: the page stays and only the flag goes up; Send Feedback opens its page.
    run.objects.navigator().setScreen(Navigator::Screen::settings);
    QQuickItem *page = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (page = AppRun::shown(run.main->contentItem(), QStringLiteral("settingsPage"))); }, 3000));
    page->setProperty("pane", QStringLiteral("about"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(page, QStringLiteral("reportButton")); }, 3000));
    ASSERT_TRUE(SettingsRun::press(page, QStringLiteral("reportButton")));
    EXPECT_TRUE(run.objects.navigator().showingReport());
    EXPECT_EQ(run.objects.navigator().screen(), Navigator::Screen::settings);
    run.objects.navigator().setShowingReport(false);
    ASSERT_TRUE(SettingsRun::press(page, QStringLiteral("feedbackButton")));
    EXPECT_EQ(run.objects.navigator().screen(), Navigator::Screen::feedback);
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
