#include "AppObjects.h"
#include "fakes/ManualClock.h"
#include "fakes/RecordingNotificationCenter.h"
#include "fakes/ScriptedAuthenticator.h"
#include "settings/AppSettings.h"
#include "support/ScopedSettings.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QStringList g_problems;
QtMessageHandler g_previous = nullptr;

// Any warning that QML or its JavaScript raises fails the run.
void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QByteArray category(context.category ? context.category : "");
    const bool fromQml = category == "qml" || category == "js" || message.contains(QLatin1String("qrc:/"))
                         || message.contains(QLatin1String("QML")) || message.contains(QLatin1String("QQml"));
    if (type != QtDebugMsg && type != QtInfoMsg && fromQml)
        g_problems << message;
    if (g_previous)
        g_previous(type, context, message);
}

QString shotFolder()
{
    // Beside the test program, in the build folder.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    return folder;
}

class AppRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_problems.clear();
        g_previous = qInstallMessageHandler(collect);
    }
    void TearDown() override { qInstallMessageHandler(g_previous); }

    static AppObjects::Platform fakes()
    {
        AppObjects::Platform platform;
        platform.center = std::make_unique<RecordingNotificationCenter>();
        platform.clock = std::make_unique<ManualClock>();
        platform.authenticator = std::make_unique<ScriptedAuthenticator>();
        platform.activation = std::make_unique<ActivationMonitor>();
        return platform;
    }

    QQuickWindow *window(QQmlApplicationEngine &engine, const char *name)
    {
        for (QObject *root : engine.rootObjects()) {
            if (root->objectName() == QLatin1String(name))
                return qobject_cast<QQuickWindow *>(root);
            if (auto *child = root->findChild<QQuickWindow *>(QLatin1String(name)))
                return child;
        }
        return nullptr;
    }

    // Items loaded by a Loader are not QObject children of the window: walk the item tree.
    static bool hasItem(QQuickItem *item, const QString &name)
    {
        if (item->objectName() == name)
            return true;
        const auto children = item->childItems();
        return std::any_of(children.begin(), children.end(), [&](QQuickItem *c) { return hasItem(c, name); });
    }

    void shoot(QQuickWindow *w, const QString &name)
    {
        QTest::qWait(300); // page transitions settle
        const QImage image = w->grabWindow();
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        EXPECT_TRUE(image.save(shotFolder() + QLatin1Char('/') + name + QStringLiteral(".png"))) << name.toStdString();
    }

    ScopedSettings settings;
};

} // namespace

TEST_F(AppRunTest, EveryScreenLoadsWithoutQmlWarnings)
{
    AppSettings::setBool(QStringLiteral("brevant.onboarding.completed"), true);
    AppSettings::setBool(AppSettings::Key::hideGrades, true);
    AppObjects objects(fakes());
    QQmlApplicationEngine engine;
    ASSERT_TRUE(objects.load(engine));
    QQuickWindow *main = window(engine, "mainWindow");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->width(), 1280);
    EXPECT_EQ(main->height(), 860);
    EXPECT_EQ(main->minimumSize(), QSize(1000, 680));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));

    for (Navigator::Screen screen : Navigator::allScreens()) {
        objects.navigator().setScreen(screen);
        shoot(main, QStringLiteral("screen-") + Navigator::toString(screen));
    }
    objects.navigator().setOpenCourse(QStringLiteral("Biology"));
    shoot(main, QStringLiteral("course-page"));

    QQuickWindow *settingsWindow = window(engine, "settingsWindow");
    ASSERT_NE(settingsWindow, nullptr);
    QMetaObject::invokeMethod(&objects.commands(), "trigger", Q_ARG(QString, QStringLiteral("settings")));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settingsWindow));
    shoot(settingsWindow, QStringLiteral("settings-window"));

    // The whole app locked: both windows show the lock screen.
    AppSettings::setString(AppSettings::Key::lockScope, QStringLiteral("app"));
    objects.lock().scopeChanged();
    objects.lock().lockNow();
    shoot(main, QStringLiteral("lock-screen"));
    shoot(settingsWindow, QStringLiteral("settings-window-locked"));
    EXPECT_TRUE(hasItem(settingsWindow->contentItem(), QStringLiteral("lockedView")));
    EXPECT_TRUE(hasItem(main->contentItem(), QStringLiteral("lockedView")));

    EXPECT_TRUE(g_problems.isEmpty()) << g_problems.join(QLatin1Char('\n')).toStdString();
}
