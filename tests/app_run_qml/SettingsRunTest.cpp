#include "AppObjects.h"
#include "AppStartup.h"
#include "ai/GeminiSettings.h"
#include "data/Credentials.h"
#include "fakes/MemorySecretStore.h"
#include "fakes/RecordingNotificationCenter.h"
#include "fakes/ScriptedAuthenticator.h"
#include "services/Settings.h"
#include "settings/AppSettings.h"
#include "support/AppRun.h"
#include "support/GradeBuilders.h"
#include "support/WarningCollector.h"
#include "util/FileIO.h"
#include "views/settings/AboutPaneModel.h"
#include "views/settings/AccountPaneModel.h"
#include "views/settings/AiPaneModel.h"
#include "views/settings/GradesPaneModel.h"
#include "views/welcome/WelcomeModel.h"

#include <QCoro/QCoroSignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Opens the separate settings window of the program `objects` runs in `engine`
// on `pane`, leaving `window` pointing at it; its shell, or null.
QQuickItem *openSettingsWindow(AppObjects &objects, QQmlApplicationEngine &engine, const QString &pane,
                               QQuickWindow **window)
{
    objects.commands().trigger(QStringLiteral("settings"));
    *window = AppRun::window(engine, QStringLiteral("settingsWindow"));
    if (!*window || !QTest::qWaitForWindowExposed(*window))
        return nullptr;
    QQuickItem *shell = AppRun::shown((*window)->contentItem(), QStringLiteral("settingsShell"));
    if (shell)
        shell->setProperty("pane", pane);
    return shell;
}

// The app in the demo with its main window shown.
class SettingsRun
{
public:
    SettingsRun()
        : objects(platform(&owner, &center), AppRun::freshProfile())
    {
    }

    // The fake desktop services; `owner` is left pointing at their password check,
    // `center` at their notification service.
    static AppObjects::Platform platform(ScriptedAuthenticator **owner, RecordingNotificationCenter **center)
    {
        AppObjects::Platform services = AppRun::fakePlatform(AppRun::noPortal());
        *owner = static_cast<ScriptedAuthenticator *>(services.authenticator.get());
        *center = static_cast<RecordingNotificationCenter *>(services.center.get());
        return services;
    }

    bool start()
    {
        if (!objects.openDemoWithoutAccount() || !objects.load(engine))
            return false;
        main = AppRun::window(engine, QStringLiteral("mainWindow"));
        return main && QTest::qWaitForWindowExposed(main);
    }

    // Opens the separate settings window on `pane`; its shell, or null.
    QQuickItem *openWindow(const QString &pane) { return openSettingsWindow(objects, engine, pane, &window); }
    // The same, once the item `name` shows on the pane.
    QQuickItem *openWindowShowing(const QString &pane, const QString &name)
    {
        QQuickItem *shell = openWindow(pane);
        if (!shell || !QTest::qWaitFor([&] { return AppRun::shown(shell, name); }, 3000))
            return nullptr;
        return shell;
    }

    // Presses the button of that name in `item`'s tree.
    static bool press(QQuickItem *item, const QString &name)
    {
        QQuickItem *button = AppRun::shown(item, name);
        return button && QMetaObject::invokeMethod(button, "clicked");
    }

    ScriptedAuthenticator *owner = nullptr;
    RecordingNotificationCenter *center = nullptr;
    AppObjects objects;
    QQmlApplicationEngine engine;
    QQuickWindow *main = nullptr;
    QQuickWindow *window = nullptr;
};

// Leo signed in with his saved password; every sync brings what `portal.fetched` holds.
class SignedInRun
{
public:
    SignedInRun()
    {
        portal.fetched.studentName = QStringLiteral("Leo");
        portal.fetched.courses = {TestData::course(QStringLiteral("Chemistry")).average(91)};
        AppObjects::Platform platform = AppRun::fakePlatform(portal.services());
        std::unique_ptr<Profile> profile = AppRun::freshProfile();
        AppRun::skipFirstRun(profile->settings());
        Credentials::saveAccount(profile->settings(), *platform.keyring, QStringLiteral("leo@example.org"),
                                 QStringLiteral("secret"));
        objects = std::make_unique<AppObjects>(std::move(platform), std::move(profile));
    }

    // Shows the main window at 1280x860; whether it opened and the first sync brought Leo's grades.
    bool start()
    {
        main = AppRun::openMainWindow(*objects, engine, QSize(1280, 860));
        return main
            && QTest::qWaitFor([&] { return objects->store().isLive() && !objects->store().isSyncing(); }, 3000);
    }

    AppRun::HeldPortal portal;
    // The window goes before the objects it shows.
    std::unique_ptr<AppObjects> objects;
    QQmlApplicationEngine engine;
    QQuickWindow *main = nullptr;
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

// A larger font chosen in the desktop's settings, for as long as it lives: the
// desktop hands it to the program as the application font, whose size the
// program's own interface font takes at start (AppStartup::chooseFont()).
class DesktopFont
{
public:
    explicit DesktopFont(qreal points)
        : m_before(QGuiApplication::font())
    {
        QFont desktops = m_before;
        desktops.setPointSizeF(points);
        QGuiApplication::setFont(desktops);
        AppStartup::chooseFont();
    }
    ~DesktopFont() { QGuiApplication::setFont(m_before); }
    DesktopFont(const DesktopFont &) = delete;
    DesktopFont &operator=(const DesktopFont &) = delete;

private:
    QFont m_before;
};

// The shown one-line texts under `item` whose words do not fit them, neither
// elided nor wrapped, so they run under what follows, or that reach past the
// right edge of `window`.
QStringList cutTexts(const QQuickWindow *window, QQuickItem *item)
{
    QStringList cut;
    if (!item->isVisible())
        return cut;
    if (item->inherits("QQuickText") && item->property("elide").toInt() == Qt::ElideNone
        && item->property("wrapMode").toInt() == 0) {
        const QString text = item->property("text").toString();
        if (item->width() + 0.5 < item->implicitWidth())
            cut << text + QStringLiteral(" (cut)");
        if (item->mapToScene(QPointF(item->width(), 0)).x() > window->width() + 0.5)
            cut << text + QStringLiteral(" (past the edge)");
    }
    for (QQuickItem *child : item->childItems())
        cut << cutTexts(window, child);
    return cut;
}

} // namespace

TEST(SettingsRunTest, PanesKeepEveryWordWithALargerDesktopFont)
{
    WarningCollector warnings;
    const DesktopFont larger(16);
    SettingsRun run;
    ASSERT_TRUE(run.start());
    QQuickItem *shell = run.openWindow(QStringLiteral("account"));
    ASSERT_NE(shell, nullptr);
    for (const char *pane : {"account", "sync", "notifications", "today", "grades", "ai", "chats", "privacy",
                             "appearance", "about"}) {
        shell->setProperty("pane", QString::fromUtf8(pane));
        QQuickItem *form = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (form = AppRun::shown(shell, QString::fromUtf8(pane) + QStringLiteral("Pane"))); }, 3000))
            << pane;
        EXPECT_TRUE(AppRun::shoot(run.window, QStringLiteral("settings-larger-font-") + QString::fromUtf8(pane)))
            << pane;
        const QStringList cut = cutTexts(run.window, form);
        EXPECT_TRUE(cut.isEmpty()) << pane << ": " << cut.join(QStringLiteral(", ")).toStdString();
    }
    // The sidebar's pane names shorten with "…" only where the window has no room.
    QQuickItem *sidebar = AppRun::shown(shell, QStringLiteral("settingsSidebar"));
    ASSERT_NE(sidebar, nullptr);
    int names = 0;
    const std::function<void(QQuickItem *)> look = [&](QQuickItem *item) {
        if (item->inherits("QQuickText") && item->isVisible()) {
            ++names;
            EXPECT_FALSE(item->property("truncated").toBool()) << item->property("text").toString().toStdString();
        }
        for (QQuickItem *child : item->childItems())
            look(child);
    };
    look(sidebar);
    EXPECT_GE(names, 10) << "the pane names were not found";
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST(SettingsRunTest, WindowAndPageShowEveryPane)
{
    WarningCollector warnings;
    SettingsRun run;
    ASSERT_TRUE(run.start());
    QQuickItem *shell = run.openWindow(QStringLiteral("account"));
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(run.window->size(), QSize(780, 580));
    const QQuickItem *server = AppRun::shown(shell, QStringLiteral("accountServer"));
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->property("text").toString(), QStringLiteral("genesis.example.org"));
    for (const char *pane : {"account", "sync", "notifications", "today", "grades", "ai", "chats", "privacy",
                             "appearance", "about"}) {
        shell->setProperty("pane", QString::fromUtf8(pane));
        EXPECT_TRUE(AppRun::shoot(run.window, QStringLiteral("settings-") + QString::fromUtf8(pane))) << pane;
        // The pane scrolls far enough to show its last footnote whole, with
        // the same margin below its sections as above them.
        QQuickItem *form = AppRun::shown(shell, QString::fromUtf8(pane) + QStringLiteral("Pane"));
        ASSERT_NE(form, nullptr) << pane;
        // A pane behind the lock holds its form inside the guard.
        for (QQuickItem *inner : form->findChildren<QQuickItem *>()) {
            if (!form->inherits("QQuickScrollView") && inner->inherits("QQuickScrollView") && inner->isVisible())
                form = inner;
        }
        auto *flickable = form->property("contentItem").value<QQuickItem *>();
        ASSERT_NE(flickable, nullptr) << pane;
        auto *content = flickable->property("contentItem").value<QQuickItem *>();
        ASSERT_TRUE(content && content->childItems().size() == 1) << pane;
        const QQuickItem *sections = content->childItems().constFirst();
        EXPECT_GE(flickable->property("contentHeight").toReal() + 0.5,
                  sections->y() + sections->height() + sections->y())
            << pane;
    }
    EXPECT_NE(AppRun::shown(run.window->contentItem(), QStringLiteral("settingsShell")), nullptr);

    run.objects.navigator().setScreen(Navigator::Screen::Settings);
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

// The settings file cannot be written (a folder stands in its place): every change
// shows at once but is gone at the next start. The window's line under the pane
// says so, in the Grades pane's words for its course corrections; the About
// pane's reset says it beside its button instead. A write that lands takes it away.
// A screen switch, which the file cannot keep either, changed no setting: nothing says so.
TEST(SettingsRunTest, AChangeTheSettingsFileCannotKeepSaysSoInTheWindow)
{
    WarningCollector warnings;
    SettingsRun run;
    ASSERT_TRUE(run.start());
    QQuickItem *shell = run.openWindowShowing(QStringLiteral("grades"), QStringLiteral("gradesPane"));
    ASSERT_NE(shell, nullptr);
    // The line of that name as shown, empty while it is not.
    const auto says = [&](const char *name) {
        QQuickItem *line = AppRun::shown(shell, QString::fromUtf8(name));
        return line ? line->property("text").toString() : QString();
    };
    EXPECT_EQ(says("settingsUnsaved"), QString());

    FileIO::waitForWrites();
    const QString file = run.objects.profile().settings().path();
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(file));
    // The main window remembers its screen on every switch, in the file too; the
    // file lacking it is no change of the student's.
    run.objects.navigator().setScreen(Navigator::Screen::Courses);
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.objects.profile().settings().unsaved(); }, 3000));
    EXPECT_FALSE(run.objects.settings().unsaved());
    EXPECT_EQ(says("settingsUnsaved"), QString());

    QQuickItem *level = AppRun::shown(shell, QStringLiteral("level-Honors Geometry"));
    ASSERT_NE(level, nullptr);
    QMetaObject::invokeMethod(level, "activated", Q_ARG(int, 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return says("settingsUnsaved") == GradesPaneModel::notSavedMessage; }, 3000));
    EXPECT_TRUE(AppRun::shoot(run.window, QStringLiteral("settings-grades-unsaved")));

    shell->setProperty("pane", QStringLiteral("appearance"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return says("settingsUnsaved") == Settings::notSavedMessage; }, 3000));
    EXPECT_TRUE(AppRun::shoot(run.window, QStringLiteral("settings-appearance-unsaved")));

    // A reset the file cannot keep is said beside its button, once.
    shell->setProperty("pane", QStringLiteral("about"));
    QQuickItem *about = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (about = AppRun::shown(shell, QStringLiteral("aboutPane"))); }, 3000));
    QMetaObject::invokeMethod(about->findChild<QObject *>(QStringLiteral("resetDialog")), "discarded");
    EXPECT_TRUE(QTest::qWaitFor([&] { return says("resetMessage") == AboutPaneModel::notResetMessage; }, 3000));
    EXPECT_EQ(says("settingsUnsaved"), QString());

    // So is a Gemini model the file cannot keep, beside the model field.
    shell->setProperty("pane", QStringLiteral("ai"));
    AiPaneModel *ai = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(shell, QStringLiteral("aiPane")) && (ai = shell->findChild<AiPaneModel *>()); }, 3000));
    EXPECT_EQ(says("settingsUnsaved"), Settings::notSavedMessage);
    ai->setModelDraft(QStringLiteral("gemini-test-model"));
    ai->saveModel();
    EXPECT_TRUE(QTest::qWaitFor([&] { return says("aiStatus") == GeminiAccess::unsavedModelMessage; }, 3000));
    EXPECT_EQ(says("settingsUnsaved"), QString());

    ASSERT_TRUE(QDir(file).removeRecursively());
    run.objects.settings().setShowSeconds(!run.objects.settings().showSeconds());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !run.objects.settings().unsaved(); }, 3000));
    shell->setProperty("pane", QStringLiteral("grades"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(shell, QStringLiteral("level-Honors Geometry")); }, 3000));
    EXPECT_EQ(says("settingsUnsaved"), QString());
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST(SettingsRunTest, ALevelChosenInOneWindowShowsInTheOther)
{
    // PE's level leaves both GPAs as they were, so only the stored override
    // tells the other window's screens.
    WarningCollector warnings;
    SettingsRun run;
    ASSERT_TRUE(run.start());
    const QString pe = QStringLiteral("Physical Education 9");
    run.objects.navigator().setGradesRevealed(true);
    run.objects.navigator().setScreen(Navigator::Screen::Courses);
    QQuickItem *courses = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (courses = AppRun::shown(run.main->contentItem(), QStringLiteral("coursesPage"))); }, 3000));
    const auto peSubtitle = [&] {
        for (QQuickItem *card : AppRun::allShown(courses, QStringLiteral("courseCard"))) {
            if (card->property("name").toString() == pe)
                return card->property("subtitle").toString();
        }
        return QString();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !peSubtitle().isEmpty(); }, 3000));
    ASSERT_FALSE(peSubtitle().endsWith(QStringLiteral("Honors/AP")));

    QQuickItem *shell = run.openWindow(QStringLiteral("grades"));
    ASSERT_NE(shell, nullptr);
    QQuickItem *level = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (level = AppRun::shown(shell, QStringLiteral("level-") + pe)); }, 3000));
    QMetaObject::invokeMethod(level, "activated", Q_ARG(int, 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return peSubtitle().endsWith(QStringLiteral(" · Honors/AP")); }, 3000))
        << peSubtitle().toStdString();

    // Back to Auto on the main window's Settings page: the open settings window's picker follows.
    run.objects.navigator().setScreen(Navigator::Screen::Settings);
    QQuickItem *page = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (page = AppRun::shown(run.main->contentItem(), QStringLiteral("settingsPage"))); }, 3000));
    page->setProperty("pane", QStringLiteral("grades"));
    QQuickItem *embedded = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (embedded = AppRun::shown(page, QStringLiteral("level-") + pe)); }, 3000));
    EXPECT_EQ(embedded->property("currentIndex").toInt(), 2);
    QMetaObject::invokeMethod(embedded, "activated", Q_ARG(int, 0));
    EXPECT_EQ(level->property("currentIndex").toInt(), 0);
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST(SettingsRunTest, TheResetInOneWindowReachesTheModelShownInTheOther)
{
    // The reset removes the chosen Gemini model with every other setting; the
    // Ask Brevant pane open on the main window's Settings page shows the model
    // the next question asks, not the one it read when it was built.
    WarningCollector warnings;
    SettingsRun run;
    ASSERT_TRUE(run.start());
    run.objects.gemini().setModel(QStringLiteral("gemini-chosen"));
    run.objects.navigator().setScreen(Navigator::Screen::Settings);
    QQuickItem *page = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (page = AppRun::shown(run.main->contentItem(), QStringLiteral("settingsPage"))); }, 3000));
    page->setProperty("pane", QStringLiteral("ai"));
    QQuickItem *model = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (model = AppRun::shown(page, QStringLiteral("modelField"))); }, 3000));
    ASSERT_EQ(model->property("text").toString(), QStringLiteral("gemini-chosen"));

    QQuickItem *shell = run.openWindow(QStringLiteral("about"));
    ASSERT_NE(shell, nullptr);
    QObject *dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = shell->findChild<QObject *>(QStringLiteral("resetDialog"))); }, 3000));
    ASSERT_TRUE(QMetaObject::invokeMethod(dialog, "open"));
    QQuickItem *reset = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (reset = AppRun::shown(run.window->contentItem(), QStringLiteral("resetDialogAction"))); }, 3000));
    ASSERT_TRUE(QMetaObject::invokeMethod(reset, "clicked"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.objects.gemini().model() == QString(GeminiSettings::defaultModel); }, 3000));
    EXPECT_EQ(model->property("text").toString(), QString(GeminiSettings::defaultModel));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The Appearance buttons show the theme in force: pressing the chosen one
// again leaves it chosen, and a theme chosen elsewhere (the other window, a
// reset) moves the mark with it.
TEST(SettingsRunTest, TheThemeButtonsShowTheThemeInForce)
{
    WarningCollector warnings;
    SettingsRun run;
    ASSERT_TRUE(run.start());
    QQuickItem *shell = run.openWindowShowing(QStringLiteral("appearance"), QStringLiteral("theme-system"));
    ASSERT_NE(shell, nullptr);
    // The names of the buttons drawn as chosen.
    const auto chosen = [&] {
        QStringList names;
        for (const char *name : {"theme-system", "theme-light", "theme-dark"})
            if (AppRun::shown(shell, QString::fromUtf8(name))->property("checked").toBool())
                names.append(QString::fromUtf8(name));
        return names;
    };
    const auto press = [&](const char *name) {
        QQuickItem *button = AppRun::shown(shell, QString::fromUtf8(name));
        button->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(run.window, Qt::Key_Space);
    };
    ASSERT_EQ(chosen(), QStringList{QStringLiteral("theme-system")});

    struct Step {
        const char *what;
        std::function<void()> act;
        Settings::Theme theme;
        const char *shown;
    };
    const Step steps[] = {
        {"the chosen one pressed again", [&] { press("theme-system"); }, Settings::Theme::System, "theme-system"},
        {"another one pressed", [&] { press("theme-dark"); }, Settings::Theme::Dark, "theme-dark"},
        {"that one pressed again", [&] { press("theme-dark"); }, Settings::Theme::Dark, "theme-dark"},
        {"a theme set elsewhere", [&] { run.objects.settings().setTheme(Settings::Theme::Light); },
         Settings::Theme::Light, "theme-light"},
    };
    for (const Step &step : steps) {
        step.act();
        QTest::qWait(50);
        EXPECT_EQ(run.objects.settings().theme(), step.theme) << step.what;
        EXPECT_EQ(chosen().join(QLatin1Char(',')).toStdString(), step.shown) << step.what;
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Each picker of a setting shows the option of the value stored, however it
// was stored, and choosing an option stores its value.
TEST(SettingsRunTest, ThePickersShowAndStoreTheirSettings)
{
    WarningCollector warnings;
    SettingsRun run;
    ASSERT_TRUE(run.start());
    struct Option {
        int value;
        const char *label;
    };
    struct Picker {
        const char *pane;
        const char *name;
        const char *setting; // the Settings property
        QList<Option> options;
    };
    const Picker pickers[] = {
        {"today", "startScreenPicker", "startScreen", {{0, "Today (schedule)"}, {1, "Dashboard (grades)"}}},
        {"grades", "gpaDisplayPicker", "gpaDisplay",
         {{0, "Weighted and unweighted GPA"}, {1, "Weighted GPA only"}, {2, "Unweighted GPA only"}}},
        {"sync", "syncIntervalPicker", "autoSyncMinutes", {{15, "15 minutes"}, {30, "30 minutes"}, {60, "Hour"}}},
        {"ai", "reasoningPicker", "aiReasoning",
         {{0, "Quick: answers fastest"}, {1, "Careful: thinks a little longer (recommended)"}}},
        {"privacy", "lockDelayPicker", "lockAfterMinutes",
         {{1, "1 minute"}, {5, "5 minutes"}, {15, "15 minutes"}, {60, "1 hour"}}},
        {"chats", "deletedKeepPicker", "recentlyDeletedDays",
         {{7, "7 days"}, {30, "30 days"}, {90, "90 days"}, {0, "Never (until I empty it)"}}},
        {"chats", "cleanupPicker", "autoCleanupMonths",
         {{0, "Off (recommended)"}, {6, "6 months"}, {12, "1 year"}, {24, "2 years"}}},
    };
    Settings &settings = run.objects.settings();
    for (const Picker &picker : pickers) {
        SCOPED_TRACE(picker.name);
        QQuickItem *shell = run.openWindowShowing(QString::fromUtf8(picker.pane), QString::fromUtf8(picker.name));
        ASSERT_NE(shell, nullptr);
        QQuickItem *box = AppRun::shown(shell, QString::fromUtf8(picker.name));
        EXPECT_EQ(box->property("count").toInt(), picker.options.size());
        // Opened, the list offers every option under its label.
        auto *popup = box->property("popup").value<QObject *>();
        ASSERT_NE(popup, nullptr);
        QMetaObject::invokeMethod(popup, "open");
        ASSERT_TRUE(QTest::qWaitFor([&] { return popup->property("opened").toBool(); }, 3000));
        auto *list = popup->property("contentItem").value<QQuickItem *>();
        ASSERT_NE(list, nullptr);
        QStringList listed;
        for (QQuickItem *row : list->childItems().value(0)->childItems()) {
            if (row->inherits("QQuickMenuItem"))
                listed << row->property("text").toString();
        }
        QStringList labels;
        for (const Option &option : picker.options)
            labels << QString::fromUtf8(option.label);
        EXPECT_EQ(listed.join(QLatin1Char('|')).toStdString(), labels.join(QLatin1Char('|')).toStdString());
        QMetaObject::invokeMethod(popup, "close");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !popup->property("visible").toBool(); }, 3000));
        for (const Option &option : picker.options) {
            ASSERT_TRUE(settings.setProperty(picker.setting, option.value));
            EXPECT_EQ(box->property("currentText").toString(), QString::fromUtf8(option.label)) << option.value;
        }
        // Chosen from the list, last to first.
        for (qsizetype i = picker.options.size() - 1; i >= 0; --i) {
            box->setProperty("currentIndex", int(i));
            QMetaObject::invokeMethod(box, "activated", Q_ARG(int, int(i)));
            EXPECT_EQ(settings.property(picker.setting).toInt(), picker.options[i].value) << picker.options[i].label;
        }
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST(SettingsRunTest, AboutButtonsBringTheMainWindowForward)
{
    WarningCollector warnings;
    SettingsRun run;
    ASSERT_TRUE(run.start());
    QQuickItem *shell = run.openWindowShowing(QStringLiteral("about"), QStringLiteral("whatsNewButton"));
    ASSERT_NE(shell, nullptr);

    // In the separate window: it closes and the main window shows the sheet.
    ASSERT_TRUE(SettingsRun::press(shell, QStringLiteral("whatsNewButton")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !run.window->isVisible(); }, 3000));
    EXPECT_TRUE(run.objects.navigator().showingWhatsNew());
    EXPECT_TRUE(AppRun::shoot(run.main, QStringLiteral("settings-about-whatsnew"), 600));
    run.objects.navigator().setShowingWhatsNew(false);

    // Embedded: the page stays and only the flag goes up; Send Feedback opens its page.
    run.objects.navigator().setScreen(Navigator::Screen::Settings);
    QQuickItem *page = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (page = AppRun::shown(run.main->contentItem(), QStringLiteral("settingsPage"))); }, 3000));
    page->setProperty("pane", QStringLiteral("about"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(page, QStringLiteral("reportButton")); }, 3000));
    EXPECT_TRUE(AppRun::shown(page, QStringLiteral("aboutPane"))->property("embedded").toBool());
    ASSERT_TRUE(SettingsRun::press(page, QStringLiteral("reportButton")));
    EXPECT_TRUE(run.objects.navigator().showingReport());
    EXPECT_EQ(run.objects.navigator().screen(), Navigator::Screen::Settings);
    run.objects.navigator().setShowingReport(false);
    ASSERT_TRUE(SettingsRun::press(page, QStringLiteral("feedbackButton")));
    EXPECT_EQ(run.objects.navigator().screen(), Navigator::Screen::Feedback);
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST(SettingsRunTest, AboutResetAsksForThePasswordWhileTheLockIsClosed)
{
    WarningCollector warnings;
    SettingsRun run;
    ASSERT_TRUE(run.start());
    // Only the Ask page is locked, so the settings stay open: the reset, which
    // would turn the lock off, must not.
    AppSettings::setString(run.objects.profile().settings(), AppSettings::Key::lockScope, QStringLiteral("assistant"));
    run.objects.lock().lockNow();
    ASSERT_TRUE(run.objects.lock().locked());
    QQuickItem *shell = run.openWindow(QStringLiteral("about"));
    ASSERT_NE(shell, nullptr);
    QQuickItem *guard = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (guard = AppRun::shown(shell, QStringLiteral("resetGuard"))); }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(guard, QStringLiteral("lockedView")); }, 3000));
    EXPECT_FALSE(AppRun::shown(shell, QStringLiteral("resetButton")));
    EXPECT_TRUE(AppRun::shown(shell, QStringLiteral("whatsNewButton"))) << "the rest of the pane stays";
    EXPECT_TRUE(run.objects.lock().authenticating());
    EXPECT_TRUE(AppRun::shoot(run.window, QStringLiteral("settings-about-locked")));

    QQuickItem *password = AppRun::shown(guard, QStringLiteral("lockPassword"));
    ASSERT_NE(password, nullptr);
    password->setProperty("text", QStringLiteral("hunter2"));
    ASSERT_TRUE(SettingsRun::press(guard, QStringLiteral("unlockButton")));
    EXPECT_EQ(run.owner->answer(), 1);
    EXPECT_FALSE(run.objects.lock().locked());
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(shell, QStringLiteral("resetButton")); }, 3000));

    // Locking again while the question is open takes it away unanswered.
    QQuickItem *about = AppRun::shown(shell, QStringLiteral("aboutPane"));
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(SettingsRun::press(shell, QStringLiteral("resetButton")));
    QObject *dialog = about->findChild<QObject *>(QStringLiteral("resetDialog"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->property("opened").toBool(); }, 3000));
    run.objects.lock().lockNow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->property("visible").toBool(); }, 3000));
    EXPECT_EQ(AppSettings::stringValue(run.objects.profile().settings(), AppSettings::Key::lockScope),
                                       QStringLiteral("assistant"));
    EXPECT_FALSE(AppRun::shown(shell, QStringLiteral("resetMessage")));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Disconnect in the settings window while the main window shows a course page
// with the report sheet over it: the next student to sign in opens on none of it.
TEST(SettingsRunTest, ASignOutLeavesNothingOpenForTheNextStudent)
{
    WarningCollector warnings;
    SignedInRun run;
    ASSERT_TRUE(run.start());
    AppRun::HeldPortal &portal = run.portal;
    AppObjects &objects = *run.objects;
    QQmlApplicationEngine &engine = run.engine;
    QQuickWindow *main = run.main;
    Navigator &nav = objects.navigator();
    nav.setOpenCourse(QStringLiteral("Chemistry"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(main->contentItem(), QStringLiteral("coursePage")); }, 3000));
    nav.setShowingReport(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->findChild<QObject *>(QStringLiteral("reportSheet")); }, 3000));
    nav.setHomeworkFocus(QUuid::createUuid()); // a note the page has not found yet
    nav.setSimulatorRequest(Navigator::SimulatorRequest{QStringLiteral("Chemistry"), std::nullopt,
                                                        QStringLiteral("Labs"), 20, 18});

    QQuickWindow *settings = nullptr;
    QQuickItem *shell = openSettingsWindow(objects, engine, QStringLiteral("account"), &settings);
    ASSERT_NE(shell, nullptr);
    QQuickItem *pane = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (pane = AppRun::shown(shell, QStringLiteral("accountPane"))); }, 3000));
    QObject *confirm = pane->findChild<QObject *>(QStringLiteral("disconnectDialog"));
    ASSERT_NE(confirm, nullptr);
    QMetaObject::invokeMethod(confirm, "discarded");
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(main->contentItem(), QStringLiteral("welcomeView")); }, 3000));
    EXPECT_FALSE(nav.openCourse().has_value());
    EXPECT_FALSE(nav.showingReport());
    EXPECT_FALSE(nav.homeworkFocus().has_value());
    EXPECT_FALSE(nav.simulatorRequest().has_value());

    // Another student signs in, with a course of the same name.
    portal.fetched.studentName = QStringLiteral("Mia");
    objects.store().saveAccount(QStringLiteral("mia@example.org"), QStringLiteral("other secret"));
    objects.store().useGenesis();
    objects.store().syncNow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects.store().isLive() && !objects.store().isSyncing(); }, 3000));
    QObject *chooser = main->findChild<QObject *>(QStringLiteral("contentChooser"));
    ASSERT_NE(chooser, nullptr);
    QMetaObject::invokeMethod(chooser, "completeOnboarding");
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(main->contentItem(), QStringLiteral("rootView")); }, 3000));
    QTest::qWait(300);
    EXPECT_EQ(AppRun::shown(main->contentItem(), QStringLiteral("coursePage")), nullptr);
    EXPECT_TRUE(main->title().startsWith(QStringLiteral("Today"))) << main->title().toStdString();
    EXPECT_EQ(main->findChild<QObject *>(QStringLiteral("reportSheet")), nullptr);
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("settings-signed-in-after-sign-out")));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}


// The Account pane shows the account saved now, whoever saved it. With the
// main window's Settings page and the settings window both on it: another
// student signed in from the window shows on the page, a Disconnect on the page
// empties the window's field, and the next student's district and sign-in on
// the welcome screen show in the window. A password typed and a status line
// shown for the account before go with it; a name typed with blanks around it
// stays in the field it was typed in.
TEST(SettingsRunTest, TheAccountPaneShowsTheAccountSavedInTheOtherView)
{
    WarningCollector warnings;
    SignedInRun run;
    ASSERT_TRUE(run.start());

    run.objects->navigator().setScreen(Navigator::Screen::Settings);
    QQuickItem *page = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (page = AppRun::shown(run.main->contentItem(), QStringLiteral("settingsPage"))); }, 3000));
    page->setProperty("pane", QStringLiteral("account"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(page, QStringLiteral("accountPane")); }, 3000));
    QQuickWindow *window = nullptr;
    QQuickItem *shell = openSettingsWindow(*run.objects, run.engine, QStringLiteral("account"), &window);
    ASSERT_NE(shell, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(shell, QStringLiteral("accountPane")); }, 3000));
    // The text of the item of that name in `view`, as shown.
    const auto shownText = [](QQuickItem *view, const char *name) {
        QQuickItem *item = AppRun::shown(view, QString::fromUtf8(name));
        return item ? item->property("text").toString() : QStringLiteral("(not shown)");
    };
    EXPECT_EQ(shownText(page, "usernameField"), QStringLiteral("leo@example.org"));
    EXPECT_EQ(shownText(shell, "usernameField"), QStringLiteral("leo@example.org"));

    // Mia signs in from the settings window, her name typed with a blank after
    // it, while Leo's password is half typed on the page: it goes with his name.
    auto *onPage = page->findChild<AccountPaneModel *>();
    ASSERT_NE(onPage, nullptr);
    onPage->setPassword(QStringLiteral("secr"));
    run.portal.fetched.studentName = QStringLiteral("Mia");
    auto *inWindow = shell->findChild<AccountPaneModel *>();
    ASSERT_NE(inWindow, nullptr);
    inWindow->setUsername(QStringLiteral("mia@example.org "));
    inWindow->setPassword(QStringLiteral("other secret"));
    inWindow->connectAndSync();
    ASSERT_TRUE(QTest::qWaitFor([&] { return inWindow->notice() == AccountPaneModel::signedInText(); }, 3000))
        << inWindow->errorMessage().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownText(page, "usernameField") == QStringLiteral("mia@example.org"); }, 3000))
        << shownText(page, "usernameField").toStdString();
    EXPECT_EQ(shownText(page, "passwordField"), QString());
    EXPECT_EQ(shownText(shell, "usernameField"), QStringLiteral("mia@example.org "));
    EXPECT_TRUE(AppRun::shoot(run.main, QStringLiteral("settings-account-other-student")));

    // She disconnects on the main window's page, which gives way to the welcome screen.
    QQuickItem *pagePane = AppRun::shown(page, QStringLiteral("accountPane"));
    ASSERT_NE(pagePane, nullptr);
    QMetaObject::invokeMethod(pagePane->findChild<QObject *>(QStringLiteral("disconnectDialog")), "discarded");
    QQuickItem *welcome = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (welcome = AppRun::shown(run.main->contentItem(), QStringLiteral("welcomeView"))); }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownText(shell, "usernameField").isEmpty(); }, 3000))
        << shownText(shell, "usernameField").toStdString();
    // Nor does the window still say its sign-in connected.
    EXPECT_EQ(shownText(shell, "accountMessage"), QStringLiteral("(not shown)"));
    EXPECT_TRUE(AppRun::shoot(window, QStringLiteral("settings-account-signed-out-elsewhere")));

    // The next student picks her district and signs in on the welcome screen.
    WelcomeModel *steps = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (steps = welcome->findChild<WelcomeModel *>()); }, 3000));
    run.portal.fetched.studentName = QStringLiteral("Noa");
    steps->getStarted();
    steps->setDistrict(QStringLiteral("parents.district.example"));
    steps->goToSignIn();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownText(shell, "accountServer") == QStringLiteral("parents.district.example"); }, 3000))
        << shownText(shell, "accountServer").toStdString();
    steps->setUsername(QStringLiteral("noa@example.org"));
    steps->setPassword(QStringLiteral("noa secret"));
    steps->signIn();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownText(shell, "usernameField") == QStringLiteral("noa@example.org"); }, 3000))
        << shownText(shell, "usernameField").toStdString();
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Delete Everything on the main window's Settings page: signing out takes that
// window to the welcome screen, and the page goes with the sheet and its model.
// The notification service answers only after that, as one on the session bus
// may; the erase still removes everything and quits.
TEST(SettingsRunTest, AnEraseStartedOnTheMainWindowsPageOutlivesThePage)
{
    WarningCollector warnings;
    SettingsRun run;
    ASSERT_TRUE(run.start());
    Profile &profile = run.objects.profile();
    const auto &keyring = static_cast<MemorySecretStore &>(run.objects.keyring());
    Credentials::saveAccount(profile.settings(), run.objects.keyring(), QStringLiteral("alice"), QStringLiteral("pw"));
    GeminiSettings::saveKey(run.objects.keyring(), QStringLiteral("AIza-key"));
    FileIO::writeAtomically(profile.dataFolder() + QStringLiteral("/history.json"), "[]", true);
    FileIO::waitForWrites();
    ASSERT_FALSE(keyring.items().isEmpty());

    run.objects.navigator().setScreen(Navigator::Screen::Settings);
    QQuickItem *page = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (page = AppRun::shown(run.main->contentItem(), QStringLiteral("settingsPage"))); }, 3000));
    page->setProperty("pane", QStringLiteral("privacy"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return SettingsRun::press(page, QStringLiteral("deleteEverything")); }, 3000));
    QQuickItem *erase = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (erase = AppRun::shown(run.main->contentItem(), QStringLiteral("eraseButton"))); }, 3000));
    AppRun::keys(run.main, QStringLiteral("DELETE"));
    ASSERT_TRUE(erase->isEnabled());

    QObject pageGone;
    QObject::connect(page, &QObject::destroyed, &pageGone,
                     [&pageGone] { pageGone.setObjectName(QStringLiteral("gone")); }, Qt::QueuedConnection);
    run.center->holdPending = [&pageGone]() -> QCoro::Task<> {
        if (pageGone.objectName().isEmpty())
            co_await qCoro(&pageGone, &QObject::objectNameChanged);
    };
    EXPECT_TRUE(AppRun::quitsOn([erase] { QMetaObject::invokeMethod(erase, "clicked"); }));
    EXPECT_EQ(pageGone.objectName(), QStringLiteral("gone")) << "the page went before the service answered";
    EXPECT_TRUE(AppRun::shown(run.main->contentItem(), QStringLiteral("settingsPage")) == nullptr);

    FileIO::waitForWrites();
    EXPECT_TRUE(keyring.items().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(profile.dataFolder()));
    EXPECT_TRUE(AppSettingsStore(profile.settings().path()).keys().filter(QStringLiteral("brevant.")).isEmpty());
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The GPA line keeps to one line when a correction changes its figures: the
// row laid it out at its new width rounded down to whole pixels, a fraction
// narrower than the text, which then broke before its last figure.
TEST(SettingsRunTest, TheGpaLineStaysOnOneLineWhenACorrectionChangesIt)
{
    WarningCollector warnings;
    // The program's own font, whose figures differ in width.
    const DesktopFont interfaceFont(QGuiApplication::font().pointSizeF());
    SettingsRun run;
    ASSERT_TRUE(run.start());
    QQuickItem *shell = run.openWindow(QStringLiteral("grades"));
    ASSERT_NE(shell, nullptr);
    QQuickItem *gpa = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (gpa = AppRun::shown(shell, QStringLiteral("gpaRightNow"))); }, 3000));
    const struct {
        const char *course;
        int level;
    } picks[] = {{"English 9", 2}, {"Spanish 2", 2}, {"Honors Geometry", 1}, {"English 9", 0}, {"Spanish 2", 0}};
    for (const auto &pick : picks) {
        const QString course = QString::fromUtf8(pick.course);
        SCOPED_TRACE(course.toStdString() + " " + std::to_string(pick.level));
        QQuickItem *level = AppRun::shown(shell, QStringLiteral("level-") + course);
        ASSERT_NE(level, nullptr);
        const QString before = gpa->property("text").toString();
        QMetaObject::invokeMethod(level, "activated", Q_ARG(int, pick.level));
        ASSERT_NE(gpa->property("text").toString(), before);
        QTest::qWait(100);
        EXPECT_EQ(gpa->property("lineCount").toInt(), 1)
            << gpa->property("text").toString().toStdString() << " laid out " << gpa->width() << " wide for "
            << gpa->implicitWidth();
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
