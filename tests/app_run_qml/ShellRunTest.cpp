#include "AppObjects.h"
#include "data/Onboarding.h"
#include "fakes/ManualClock.h"
#include "fakes/ScriptedAuthenticator.h"
#include "services/IdleCollector.h"
#include "settings/AppSettings.h"
#include "support/AppRun.h"
#include "support/SteppedAnimations.h"
#include "support/TestEnvironment.h"
#include "support/TestProfile.h"
#include "support/WarningCollector.h"
#include "views/menu/MenuCommands.h"
#include "views/welcome/WelcomeModel.h"
#include "views/whatsnew/WhatsNew.h"
#include "views/window/WindowModel.h"

#include <QPointer>
#include <QUrl>
#include <QQmlApplicationEngine>
#include <QMap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QStyleHints>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <memory>

namespace {

using AppRun::find;
using AppRun::menuItems;
using AppRun::shown;

// The whole program on fakes; no test here reaches a portal.
class ShellRunTest : public ::testing::Test
{
protected:
    void launch(bool demo = true)
    {
        AppObjects::Platform platform = AppRun::fakePlatform(AppRun::noPortal());
        platform.version = QStringLiteral("9.8");
        authenticator = static_cast<ScriptedAuthenticator *>(platform.authenticator.get());
        objects = std::make_unique<AppObjects>(std::move(platform), std::move(profile));
        if (demo)
            ASSERT_TRUE(objects->openDemoWithoutAccount());
        ASSERT_TRUE(objects->load(engine));
        window = AppRun::window(engine, QStringLiteral("mainWindow"));
        ASSERT_TRUE(window);
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    QQuickItem *item(const QString &name) { return find(window->contentItem(), name); }

    // Runs the menu command that opens the sheet of that name; the sheet once
    // it is open, or null when it did not open.
    QObject *openSheet(const char *command, const char *name)
    {
        if (!objects->commands().trigger(QLatin1String(command)))
            return nullptr;
        QObject *sheet = nullptr;
        const bool opened = QTest::qWaitFor([&] {
            sheet = window->findChild<QObject *>(QLatin1String(name));
            return sheet && sheet->property("opened").toBool();
        }, 3000);
        return opened ? sheet : nullptr;
    }

    // A menu's items live in its popup, outside the window's item tree while it is closed.
    QQuickItem *menuEntry(const QString &id)
    {
        for (QObject *menu : window->findChildren<QObject *>()) {
            if (!menu->objectName().startsWith(QLatin1String("menu-")))
                continue;
            for (QQuickItem *entry : menuItems(menu)) {
                if (entry && entry->objectName() == QStringLiteral("menuItem-") + id)
                    return entry;
            }
        }
        return nullptr;
    }

    // Waits until every menu holds all its entries: they are built just after
    // the window's first frame.
    bool entriesBuilt()
    {
        return QTest::qWaitFor([&] {
            const QList<MenuCommand> items = objects->commands().items();
            return std::all_of(items.begin(), items.end(),
                               [&](const MenuCommand &command) { return command.id.isEmpty() || menuEntry(command.id); });
        }, 5000);
    }

    // The offscreen platform turns hover off; the returned guard turns it back.
    [[nodiscard]] static auto hoverOn()
    {
        const bool was = QGuiApplication::styleHints()->useHoverEffects();
        QGuiApplication::styleHints()->setUseHoverEffects(true);
        return qScopeGuard([was] { QGuiApplication::styleHints()->setUseHoverEffects(was); });
    }

    // An item's page frame, mid-way through its fade.
    static bool fading(QQuickItem *page)
    {
        const qreal opacity = page->parentItem()->opacity();
        return opacity > 0.02 && opacity < 0.98;
    }

    QPointF centre(QQuickItem *target)
    {
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    }

    void click(QQuickItem *target) { AppRun::click(window, target); }

    void shoot(const QString &name, int settleMs = 400)
    {
        EXPECT_TRUE(AppRun::shoot(window, QStringLiteral("shell-") + name, settleMs)) << name.toStdString();
    }

    // The student's profile until launch() hands it to the objects; its
    // settings store stays theirs.
    std::unique_ptr<Profile> profile = AppRun::freshProfile();
    AppSettingsStore &settings = profile->settings();
    WarningCollector warnings;
    std::unique_ptr<AppObjects> objects;
    // The objects' password checker, which answers when told to.
    ScriptedAuthenticator *authenticator = nullptr;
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
    EXPECT_EQ(model->step(), WelcomeModel::Step::SignIn);
    for (int i = 0; i < model->dots()->rowCount(); ++i)
        EXPECT_TRUE(model->dots()->index(i).data(WelcomeDotsModel::ReachedRole).toBool()) << "every dot in the accent colour";
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(window->contentItem(), QStringLiteral("welcomeSignInStep")); }, 2000));
    shoot(QStringLiteral("demo-left-for-sign-in"), 800);
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST_F(ShellRunTest, TheWholeAppLockFocusesItsPasswordAndEscapeCancels)
{
    AppSettings::setString(settings, AppSettings::Key::lockScope, QStringLiteral("app"));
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

namespace {

// The strongest ink `item` lays on `window`: of the pixels it covers, the one
// farthest in lightness from `background`, the page colour behind it.
QColor inkOf(QQuickWindow *window, QQuickItem *item, const QColor &background)
{
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const qreal scale = window->effectiveDevicePixelRatio();
    const QImage picture = window->grabWindow().copy(QRectF(area.topLeft() * scale, area.size() * scale).toRect());
    QColor ink = background;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (std::abs(pixel.lightness() - background.lightness()) > std::abs(ink.lightness() - background.lightness()))
                ink = pixel;
        }
    }
    return ink;
}

// How far apart two colours are: the largest difference of one channel.
int channelDistance(const QColor &a, const QColor &b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

} // namespace

// The line under "Brevant is locked" is written in the secondary colour, as
// the lock symbol above it is, in both themes: the pale placeholder colour
// left it at about 2.3:1 against the page, hard to read.
TEST_F(ShellRunTest, TheLockScreensLineIsDrawnInTheSecondaryColourInBothThemes)
{
    AppSettings::setString(settings, AppSettings::Key::lockScope, QStringLiteral("app"));
    launch(false);
    ASSERT_FALSE(HasFatalFailure());
    for (const Settings::Theme theme : {Settings::Theme::Light, Settings::Theme::Dark}) {
        const bool dark = theme == Settings::Theme::Dark;
        SCOPED_TRACE(dark ? "dark" : "light");
        objects->settings().setTheme(theme);
        QQuickItem *view = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (view = shown(window->contentItem(), QStringLiteral("lockedView"))); }, 3000));
        QQuickItem *symbol = shown(view, QStringLiteral("lockSymbol"));
        QQuickItem *line = shown(view, QStringLiteral("lockLine"));
        ASSERT_TRUE(symbol && line);
        QTest::qWait(300);
        // The page as drawn, at the lock screen's corner, clear of its column.
        const QColor page = window->grabWindow().pixelColor(view->mapToScene(QPointF(4, 4)).toPoint()
                                                            * window->effectiveDevicePixelRatio());
        ASSERT_EQ(page.lightness() < 128, dark) << "the theme did not reach the lock screen";
        const QColor symbolInk = inkOf(window, symbol, page);
        const QColor lineInk = inkOf(window, line, page);
        EXPECT_LE(channelDistance(lineInk, symbolInk), 16)
            << "line " << lineInk.name().toStdString() << ", symbol " << symbolInk.name().toStdString();
        shoot(QStringLiteral("app-lock-") + QLatin1String(dark ? "dark" : "light"));
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST_F(ShellRunTest, MenusOpenInTheDemoShowEveryShortcutAndUpdateInPlace)
{
    launch();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(entriesBuilt()) << "the menus' entries were not built";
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
    // Each menu lists its entries in the commands' order, separators included,
    // however the entries' building finished.
    QMap<QString, QStringList> expected;
    for (const MenuCommand &command : objects->commands().items())
        expected[command.menu].append(command.id.isEmpty() ? QString() : QStringLiteral("menuItem-") + command.id);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QObject *menu = window->findChild<QObject *>(QStringLiteral("menu-") + it.key());
        ASSERT_TRUE(menu) << it.key().toStdString();
        QStringList shown;
        for (QQuickItem *entry : menuItems(menu))
            shown.append(entry ? entry->objectName() : QStringLiteral("?"));
        EXPECT_EQ(shown.join(u','), it.value().join(u',')) << it.key().toStdString();
    }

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
    // The application menu and Go as the student sees them.
    for (const auto &[menu, first] : {std::pair{"Brevant", "about"}, std::pair{"Go", "go:today"}}) {
        click(item(QStringLiteral("menuBarItem-") + QLatin1String(menu)));
        QQuickItem *entry = menuEntry(QLatin1String(first));
        ASSERT_TRUE(entry);
        EXPECT_TRUE(QTest::qWaitFor([&] { return entry->isVisible(); }, 3000)) << menu;
        shoot(QStringLiteral("menu-") + QLatin1String(menu));
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !entry->isVisible(); }, 3000)) << menu;
    }

    // Leaving the demo enables the same item: nothing is rebuilt.
    objects->store().exitDemo();
    objects->commands().setDemo(false);
    EXPECT_EQ(menuEntry(QStringLiteral("sync")), sync);
    EXPECT_TRUE(sync->isEnabled());

    // "About Brevant" opens the about box.
    EXPECT_TRUE(objects->commands().trigger(QStringLiteral("about")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(window->contentItem(), QStringLiteral("aboutVersion")); }, 3000));
    EXPECT_EQ(item(QStringLiteral("aboutVersion"))->property("text").toString(),
              QStringLiteral("Version 9.8"));
    shoot(QStringLiteral("about"));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Every menu of the bar is as wide as its widest entry: each title ends a
// clear gap before its shortcut, and both lie on the entry's highlight inside
// the menu. A menu whose entries fit keeps the least width it always had.
TEST_F(ShellRunTest, EveryMenuIsWideEnoughForItsTitlesAndShortcuts)
{
    launch();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(entriesBuilt()) << "the menus' entries were not built";
    QMap<QString, qreal> widths;
    for (const QString &title : MenuCommands::menuTitles()) {
        SCOPED_TRACE(title.toStdString());
        QObject *menu = window->findChild<QObject *>(QStringLiteral("menu-") + title);
        ASSERT_TRUE(menu);
        click(item(QStringLiteral("menuBarItem-") + title));
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }, 3000)) << "the menu did not open";
        QTest::qWait(50); // the entries' rows lay out
        auto *surface = menu->property("background").value<QQuickItem *>();
        ASSERT_TRUE(surface);
        const QRectF inside = surface->mapRectToScene(QRectF(0, 0, surface->width(), surface->height()));
        widths[title] = surface->width();
        for (QQuickItem *entry : menuItems(menu)) {
            ASSERT_TRUE(entry);
            QQuickItem *name = find(entry, QStringLiteral("title"));
            QQuickItem *shortcut = find(entry, QStringLiteral("shortcut"));
            if (entry->objectName().isEmpty() || !name || !shortcut)
                continue; // a separator
            SCOPED_TRACE(entry->property("text").toString().toStdString());
            auto *highlight = entry->property("background").value<QQuickItem *>();
            ASSERT_TRUE(highlight);
            const QRectF lit = highlight->mapRectToScene(QRectF(0, 0, highlight->width(), highlight->height()));
            // The text as drawn, which runs past a label squeezed narrower than it.
            const QRectF text = name->mapRectToScene(
                QRectF(0, 0, name->property("contentWidth").toReal(), name->height()));
            EXPECT_TRUE(lit.contains(text)) << "the title leaves its entry";
            EXPECT_TRUE(inside.contains(lit)) << "the entry leaves the menu";
            if (!shortcut->isVisible())
                continue;
            const QRectF keys = shortcut->mapRectToScene(
                QRectF(0, 0, shortcut->property("contentWidth").toReal(), shortcut->height()));
            EXPECT_TRUE(lit.contains(keys)) << "the shortcut leaves its entry";
            const qreal gap = entry->property("contentItem").value<QQuickItem *>()->property("spacing").toReal();
            EXPECT_GE(keys.left() - text.right(), gap) << "the title runs into its shortcut";
        }
        QTest::keyClick(window, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->property("visible").toBool(); }, 3000));
        QTest::qWait(100);
    }
    EXPECT_GT(widths.value(QStringLiteral("File")), widths.value(QStringLiteral("Help")))
        << "the File menu grew for its entry";
    EXPECT_EQ(widths.value(QStringLiteral("Help")), 200) << "a menu whose entries fit keeps its width";
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A menu closed with Escape while the pointer rests on its title, as it does
// after the click that opened it, leaves the bar at rest: passing over another
// title only highlights it, one click opens a menu, and the keyboard goes back
// where it was. Passing over titles still switches between open menus.
TEST_F(ShellRunTest, AMenuClosedWithEscapeLeavesTheBarAtRest)
{
    // The bar's switching follows the pointer.
    const auto hover = hoverOn();
    launch();
    ASSERT_FALSE(HasFatalFailure());
    const auto title = [&](const char *menu) { return item(QStringLiteral("menuBarItem-") + QLatin1String(menu)); };
    ASSERT_TRUE(title("View") && title("Go"));
    const auto open = [&](const char *menu) {
        QObject *popup = window->findChild<QObject *>(QStringLiteral("menu-") + QLatin1String(menu));
        return popup && popup->property("visible").toBool();
    };
    const auto pointTo = [&](const char *menu) {
        QTest::mouseMove(window, centre(title(menu)).toPoint());
        QTest::qWait(50);
    };
    const auto clickAt = [&](const char *menu) {
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(title(menu)).toPoint());
    };
    const auto escape = [&](const char *menu) {
        QTest::keyClick(window, Qt::Key_Escape);
        return QTest::qWaitFor([&] { return !open(menu); }, 3000);
    };
    QQuickItem *pageFocus = window->activeFocusItem();
    ASSERT_TRUE(pageFocus);

    // After Escape, one click on the same title or on another one opens its
    // menu, also for a menu first shut and opened again by its title.
    struct Case {
        const char *menu;
        bool reopened;
        const char *next;
    };
    for (const Case &c : {Case{"View", false, "View"}, Case{"View", false, "Go"}, Case{"View", true, "Go"}}) {
        SCOPED_TRACE(std::string(c.menu) + (c.reopened ? " reopened" : "") + " then " + c.next);
        pointTo(c.menu);
        clickAt(c.menu);
        ASSERT_TRUE(QTest::qWaitFor([&] { return open(c.menu); }, 3000)) << "the menu did not open";
        QQuickItem *focused = pageFocus;
        if (c.reopened) {
            clickAt(c.menu);
            QTest::qWait(100);
            ASSERT_FALSE(open(c.menu)) << "a click on its title did not shut it";
            focused = window->activeFocusItem(); // the bar keeps the keyboard after that click
            clickAt(c.menu);
            ASSERT_TRUE(QTest::qWaitFor([&] { return open(c.menu); }, 3000)) << "a click on its title did not reopen it";
        }
        ASSERT_TRUE(escape(c.menu));
        pointTo(c.next);
        QTest::qWait(300);
        EXPECT_EQ(window->activeFocusItem(), focused) << "the keyboard did not go back where it was";
        EXPECT_FALSE(open(c.next)) << "passing over a title opened its menu with none open";
        clickAt(c.next);
        EXPECT_TRUE(QTest::qWaitFor([&] { return open(c.next); }, 3000)) << "one click did not open the menu";
        ASSERT_TRUE(escape(c.next));
    }

    // With a menu open, the pointer still carries it from title to title.
    pointTo("Go");
    clickAt("Go");
    ASSERT_TRUE(QTest::qWaitFor([&] { return open("Go"); }, 3000));
    pointTo("View");
    EXPECT_TRUE(QTest::qWaitFor([&] { return open("View") && !open("Go"); }, 3000)) << "hovering switched no menu";
    shoot(QStringLiteral("menu-hover-switch"));
    ASSERT_TRUE(escape("View"));

    // The page's own keys and the menus' shortcuts work.
    QObject *today = window->findChild<QObject *>(QStringLiteral("todayModel"));
    ASSERT_TRUE(today);
    const QDateTime day = today->property("selected").toDateTime();
    QTest::keyClick(window, Qt::Key_Right);
    EXPECT_NE(today->property("selected").toDateTime(), day) << "the page's Right key did nothing";
    QTest::keyClick(window, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(objects->navigator().screen(), Navigator::Screen::Dashboard);
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A sheet or dialog covers the whole window: the menus' shortcuts wait until
// it closes, as the pages' own keys do, rather than change the page behind it
// or take the keyboard from it. Escape still closes it, and the keys work again.
// After a failed or cancelled attempt the prompt is closed; Return opens it
// again, and that Return must not also hand the still empty field in.
TEST_F(ShellRunTest, ReturnReopensTheLockPromptWithoutSendingAnEmptyPassword)
{
    AppSettings::setString(settings, AppSettings::Key::lockScope, QStringLiteral("app"));
    launch(false);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QQuickItem *focused = window->activeFocusItem();
        return focused && focused->objectName() == QStringLiteral("lockPassword");
    }, 3000));

    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_FALSE(objects->lock().authenticating());
    EXPECT_EQ(objects->lock().errorText(), AppLock::cancelledText());

    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        QTest::keyClick(window, Qt::Key_Return);
        QTest::qWait(50);
        EXPECT_TRUE(objects->lock().authenticating()) << "Return did not open the prompt again";
        EXPECT_TRUE(authenticator->received.isEmpty()) << "the empty field was handed in";
        authenticator->answer();
        EXPECT_TRUE(objects->lock().authenticating()) << "the prompt closed by itself";
        EXPECT_TRUE(objects->lock().errorText().isEmpty()) << objects->lock().errorText().toStdString();

        // Typed and wrong: the prompt closes with the failure; Return opens it again.
        for (char c : QByteArrayLiteral("wrong"))
            QTest::keyClick(window, c);
        QTest::keyClick(window, Qt::Key_Return);
        ASSERT_EQ(authenticator->received.size(), 1);
        authenticator->received.clear();
        authenticator->answer();
        EXPECT_FALSE(objects->lock().authenticating());
        EXPECT_EQ(objects->lock().errorText(), authenticator->failureText);
    }

    // Escape in the reopened prompt cancels it.
    QTest::keyClick(window, Qt::Key_Return);
    QTest::qWait(50);
    ASSERT_TRUE(objects->lock().authenticating());
    QTest::keyClick(window, Qt::Key_Escape);
    authenticator->answer();
    EXPECT_FALSE(objects->lock().authenticating());
    EXPECT_EQ(objects->lock().errorText(), AppLock::cancelledText());
    EXPECT_TRUE(authenticator->received.isEmpty());
    EXPECT_TRUE(objects->lock().locked());
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST_F(ShellRunTest, TheMenusShortcutsWaitWhileASheetCoversTheWindow)
{
    launch();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(entriesBuilt()) << "the menus' entries were not built";
    objects->navigator().setScreen(Navigator::Screen::Assignments);
    QQuickItem *search = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (search = item(QStringLiteral("searchField"))) != nullptr; }, 3000));

    struct Case {
        const char *command;
        const char *sheet;
    };
    for (const Case &c : {Case{"whatsNew", "whatsNewSheet"}, Case{"report", "reportSheet"},
                          Case{"about", "aboutDialog"}}) {
        SCOPED_TRACE(c.command);
        // A routed sheet is destroyed once it closes.
        const QPointer<QObject> sheet = openSheet(c.command, c.sheet);
        ASSERT_TRUE(sheet) << "the sheet did not open";

        QTest::keyClick(window, Qt::Key_2, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier);
        QTest::qWait(100);
        EXPECT_EQ(objects->navigator().screen(), Navigator::Screen::Assignments) << "the page behind changed";
        EXPECT_FALSE(search->hasActiveFocus()) << "the search behind took the keyboard";
        EXPECT_FALSE(objects->navigator().showingSearch()) << "a second sheet opened over the first";

        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet || !sheet->property("visible").toBool(); }, 3000))
            << "Escape did not close it";
    }

    // With the window clear again, the shortcuts work.
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return search->hasActiveFocus(); }, 2000)) << "Ctrl+F did not reach the search";
    QTest::keyClick(window, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(objects->navigator().screen(), Navigator::Screen::Dashboard);
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The sheets show grades too (the report lists every course), so the lock's
// shortcut is the one that does not wait for a sheet to close: it hides the
// window behind the lock screen, sheet and all.
TEST_F(ShellRunTest, LockBrevantWorksWhileASheetCoversTheWindow)
{
    launch();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(entriesBuilt()) << "the menus' entries were not built";
    objects->settings().setLockScope(Settings::LockScope::App);
    ASSERT_FALSE(objects->lock().locked()) << "choosing the scope does not lock at once";

    for (const char *command : {"report", "quickSearch"}) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(objects->commands().trigger(QLatin1String(command)));
        const QLatin1String sheetName(QLatin1String(command) == QLatin1String("report") ? "reportSheet"
                                                                                         : "quickSearchSheet");
        QPointer<QObject> sheet;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            sheet = window->findChild<QObject *>(sheetName);
            return sheet && sheet->property("opened").toBool();
        }, 3000)) << "the sheet did not open";

        QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(objects->lock().locked()) << "Ctrl+Shift+L did nothing behind the sheet";
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown(window->contentItem(), QStringLiteral("lockedView")); }, 3000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet || !sheet->property("visible").toBool(); }, 3000))
            << "the sheet still shows over the lock screen";

        // Open again for the next sheet, as a correct password would.
        objects->lock().cancelPrompt();
        objects->settings().setLockScope(Settings::LockScope::Off);
        objects->navigator().setShowingReport(false);
        objects->navigator().setShowingSearch(false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window->contentItem(), QStringLiteral("lockedView")); }, 3000));
        objects->settings().setLockScope(Settings::LockScope::App);
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Quit, like the lock, concerns the whole program: an open sheet does not
// hold Ctrl+Q back.
TEST_F(ShellRunTest, QuitWorksWhileASheetCoversTheWindow)
{
    launch();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(entriesBuilt()) << "the menus' entries were not built";
    ASSERT_TRUE(openSheet("report", "reportSheet"));
    EXPECT_TRUE(AppRun::quitsOn([this] { QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier); }))
        << "Ctrl+Q did nothing behind the sheet";
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// An open menu is worked from the keyboard as on any desktop: Down and Up move
// the highlight over the entries, past separators, and Return runs the lit
// one. The highlight also follows the pointer, and the keys go on from there.
TEST_F(ShellRunTest, MenusAreWorkedWithUpDownAndReturn)
{
    const auto hover = hoverOn();
    launch();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(entriesBuilt()) << "the menus' entries were not built";
    QObject *go = window->findChild<QObject *>(QStringLiteral("menu-Go"));
    ASSERT_TRUE(go);
    const auto lit = [&] {
        QStringList names;
        for (QQuickItem *entry : menuItems(go)) {
            if (entry->property("highlighted").toBool())
                names << entry->objectName().mid(QStringLiteral("menuItem-").size());
        }
        return names.join(u',').toStdString();
    };
    const auto press = [&](Qt::Key key, int times) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(window, key);
    };
    const auto pageId = [](Navigator::Screen screen) { return "go:" + Navigator::toString(screen).toStdString(); };
    const QList<Navigator::Screen> pages = Navigator::allScreens();
    const int last = int(pages.size()) - 1;

    const auto open = [&] {
        click(item(QStringLiteral("menuBarItem-Go")));
        return QTest::qWaitFor([&] { return go->property("opened").toBool(); }, 3000);
    };
    const auto runLit = [&] {
        QTest::keyClick(window, Qt::Key_Return);
        return QTest::qWaitFor([&] { return !go->property("visible").toBool(); }, 3000);
    };

    ASSERT_TRUE(open()) << "the Go menu did not open";
    EXPECT_EQ(lit(), "") << "nothing is lit before a key or the pointer";
    press(Qt::Key_Down, 1);
    EXPECT_EQ(lit(), pageId(pages.first()));
    // Down past the last page skips the separator; Up skips it back.
    press(Qt::Key_Down, last + 1);
    EXPECT_EQ(lit(), "quickSearch");
    press(Qt::Key_Up, 2);
    EXPECT_EQ(lit(), pageId(pages.at(last - 1)));
    shoot(QStringLiteral("menu-keyboard"));
    ASSERT_TRUE(runLit()) << "Return left the menu open";
    EXPECT_EQ(objects->navigator().screen(), pages.at(last - 1));

    // The pointer lights the entry it rests on, and Down goes on from there.
    ASSERT_TRUE(open()) << "the Go menu did not open again";
    EXPECT_EQ(lit(), "");
    QTest::mouseMove(window, centre(menuEntry(QStringLiteral("go:homework"))).toPoint());
    EXPECT_TRUE(QTest::qWaitFor([&] { return lit() == "go:homework"; }, 2000)) << lit();
    press(Qt::Key_Down, 1);
    EXPECT_EQ(lit(), "go:calendar");
    ASSERT_TRUE(runLit()) << "Return left the menu open";
    EXPECT_EQ(objects->navigator().screen(), Navigator::Screen::Calendar);
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The menu keys pressed while the welcome flow fills the window open no sheet
// there, nor once the demo the student then chose takes over: the search and
// the report do not come up over the first page, one on top of the other.
TEST_F(ShellRunTest, SheetKeysPressedDuringTheWelcomeFlowOpenNothingAfterIt)
{
    launch(false);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(entriesBuilt()) << "the menus' entries were not built";
    QQuickItem *demo = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (demo = shown(window->contentItem(), QStringLiteral("welcomeDemo"))); },
                                3000));
    QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::qWait(100);

    click(demo);
    // The walk-through types the sample sign-in on the store's clock.
    auto &clock = static_cast<ManualClock &>(objects->store().clock());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        clock.advance(std::chrono::milliseconds(500));
        return shown(window->contentItem(), QStringLiteral("todayPage")) != nullptr;
    }, 15000)) << "the demo did not open";
    QTest::qWait(500);
    EXPECT_EQ(window->findChild<QObject *>(QStringLiteral("quickSearchSheet")), nullptr);
    EXPECT_EQ(window->findChild<QObject *>(QStringLiteral("reportSheet")), nullptr);
    EXPECT_FALSE(objects->navigator().showingSearch());
    EXPECT_FALSE(objects->navigator().showingReport());

    // In the main window the same keys open their sheets as ever.
    QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return objects->navigator().showingSearch(); }, 2000));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST_F(ShellRunTest, WelcomeStepsAreCentredInTheWindow)
{
    launch(false);
    ASSERT_FALSE(HasFatalFailure());
    auto *model = shown(window->contentItem(), QStringLiteral("welcomeView"))->property("model").value<WelcomeModel *>();
    ASSERT_TRUE(model);
    const qreal middle = window->width() / 2.0;
    model->getStarted();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window->contentItem(), QStringLiteral("districtField")); }, 3000));
    QTest::qWait(600); // the step slides in
    EXPECT_NEAR(centre(item(QStringLiteral("districtField"))).x(), middle, 1.0);
    shoot(QStringLiteral("welcome-district"));
    model->setDistrict(QStringLiteral("https://genesis.school.org"));
    model->goToSignIn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window->contentItem(), QStringLiteral("usernameField")); }, 3000));
    QTest::qWait(600);
    EXPECT_NEAR(centre(item(QStringLiteral("usernameField"))).x(), middle, 1.0);
    EXPECT_NEAR(centre(item(QStringLiteral("passwordField"))).x(), middle, 1.0);
    shoot(QStringLiteral("welcome-sign-in"));
}

TEST_F(ShellRunTest, MainWindowMotionAndTheSidebarWidth)
{
    // Onboarded with nobody signed in: the main window on the sample data, no demo.
    AppSettings::setBool(settings, Onboarding::completedKey, true);
    AppSettings::setString(settings, AppSettings::Key::whatsNewSeen, WhatsNew::currentVersion());
    launch(false);
    ASSERT_FALSE(HasFatalFailure());
    // The first frame shows the content, not a fade from nothing.
    QQuickItem *root = shown(window->contentItem(), QStringLiteral("rootView"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->opacity(), 1.0);
    QQuickItem *stack = item(QStringLiteral("pageStack"));
    ASSERT_TRUE(stack);
    ASSERT_TRUE(stack->property("item").value<QQuickItem *>());
    EXPECT_EQ(stack->property("item").value<QQuickItem *>()->parentItem()->opacity(), 1.0);

    // A new screen is written to "brevant.screen". Its page fades in while the
    // old one fades out, still whole, and is gone once its fade ends.
    QPointer<QQuickItem> before = stack->property("item").value<QQuickItem *>();
    ASSERT_TRUE(before);
    const QUrl beforeSource = before->property("source").toUrl();
    // The fades move one frame per tick however loaded the machine, so the
    // mid-fade state is there to be seen.
    auto stepped = std::make_unique<SteppedAnimations>();
    objects->navigator().setScreen(Navigator::Screen::History);
    EXPECT_EQ(AppSettings::stringValue(settings, Settings::lastScreenKey), QStringLiteral("history"));
    QQuickItem *after = stack->property("item").value<QQuickItem *>();
    ASSERT_TRUE(before && after);
    ASSERT_NE(before.data(), after);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return before && before->isVisible() && fading(before) && fading(after);
    }, 2000)) << "both pages were seen mid-fade";
    EXPECT_EQ(before->property("source").toUrl(), beforeSource) << "the leaving page keeps what it showed";
    EXPECT_NE(after->property("source").toUrl(), beforeSource);
    shoot(QStringLiteral("page-cross-fade"), 0);
    EXPECT_FALSE(before->isEnabled()) << "a leaving page takes no input";
    EXPECT_TRUE(QTest::qWaitFor([&] { return before.isNull(); }, 3000)) << "the old page outlived its fade";
    stepped.reset();
    EXPECT_EQ(after->parentItem()->opacity(), 1.0);
    EXPECT_EQ(after->parentItem()->y(), 0.0);

    // The sidebar is as wide as the student drags it, from 200 to 280.
    QQuickItem *sidebar = item(QStringLiteral("sidebar"));
    QQuickItem *divider = item(QStringLiteral("sidebarDivider"));
    ASSERT_TRUE(sidebar && divider);
    auto drag = [&](int by) {
        const QPoint from = centre(divider).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window, from + QPoint(by * step / 10, 0));
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(by, 0));
        QTest::qWait(50);
    };
    drag(30);
    EXPECT_NEAR(sidebar->width(), 254, 1.0);
    drag(200);
    EXPECT_EQ(sidebar->width(), 280);
    drag(-300);
    EXPECT_EQ(sidebar->width(), 200);
    drag(50);

    // A click on a row selects its screen, and only that row is highlighted.
    for (const auto &[name, screen] : {std::pair{QStringLiteral("courses"), Navigator::Screen::Courses},
                                       std::pair{QStringLiteral("settings"), Navigator::Screen::Settings},
                                       std::pair{QStringLiteral("homework"), Navigator::Screen::Homework}}) {
        QQuickItem *row = item(QStringLiteral("sidebarRow_") + name);
        ASSERT_TRUE(row) << name.toStdString();
        click(row);
        EXPECT_EQ(objects->navigator().screen(), screen) << name.toStdString();
        EXPECT_TRUE(row->property("highlighted").toBool()) << name.toStdString();
        EXPECT_FALSE(item(QStringLiteral("sidebarRow_today"))->property("highlighted").toBool());
    }
    shoot(QStringLiteral("sidebar-250"));

    // A new badge or a hidden screen changes the sidebar in place: the other rows stay as they are.
    const QPointer<QQuickItem> homeworkRow = item(QStringLiteral("sidebarRow_homework"));
    const QPointer<QQuickItem> todayRow = item(QStringLiteral("sidebarRow_today"));
    ASSERT_TRUE(homeworkRow && todayRow);
    QQuickItem *badge = item(QStringLiteral("badge_homework"));
    ASSERT_TRUE(badge);
    const int due = badge->isVisible() ? badge->property("text").toInt() : 0;
    HomeworkEntry homework;
    homework.id = QUuid::createUuid();
    homework.course = QStringLiteral("Chemistry");
    homework.date = homework.created = objects->profile().now();
    homework.due = objects->profile().now();
    QList<HomeworkEntry> entries = objects->store().homeworkStore().entries();
    entries.append(homework);
    objects->store().homeworkStore().setEntries(entries);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->property("text").toInt(), due + 1);
    EXPECT_EQ(item(QStringLiteral("sidebarRow_homework")), homeworkRow.data()) << "the row was rebuilt for its badge";
    AppSettings::setString(settings, AppSettings::Key::hiddenScreens, QStringLiteral("calendar"));
    EXPECT_FALSE(item(QStringLiteral("sidebarRow_calendar")));
    AppSettings::setString(settings, AppSettings::Key::hiddenScreens, QString());
    EXPECT_TRUE(item(QStringLiteral("sidebarRow_calendar")));
    EXPECT_TRUE(homeworkRow && todayRow) << "showing or hiding a screen rebuilt the other rows";

    // A banner comes in from the top edge rather than appearing whole.
    objects->store().setGenesisDown(QStringLiteral("Genesis could not be reached."));
    QQuickItem *banner = item(QStringLiteral("portalDownBanner"));
    ASSERT_TRUE(banner);
    // Its full height is known once its message has wrapped.
    EXPECT_TRUE(QTest::qWaitFor([&] { return banner->height() > 0 && banner->height() < banner->implicitHeight(); }, 1000))
        << "no partly open banner was seen";
    EXPECT_TRUE(QTest::qWaitFor([&] { return banner->height() == banner->implicitHeight(); }, 2000));
    shoot(QStringLiteral("portal-down-banner"));

    // A covered page leaves at once: nothing it hid shows while it would fade.
    AppSettings::setBool(settings, AppSettings::Key::hideGrades, true);
    objects->navigator().setScreen(Navigator::Screen::Dashboard);
    ASSERT_TRUE(item(QStringLiteral("rootView"))->property("model").value<WindowModel *>()->covered());
    QPointer<QQuickItem> covered = stack->property("item").value<QQuickItem *>();
    objects->navigator().setScreen(Navigator::Screen::Today);
    EXPECT_TRUE(covered.isNull() || !covered->isVisible());
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The about box and the "Sync failed" alert in the design's look, in both
// themes: a title, the sheet padding, a prominent default button that Return
// presses, and the window behind dimmed.
TEST_F(ShellRunTest, DialogsDrawInTheDesignLookAndDimTheWindowInBothThemes)
{
    // Both runs on one profile, the second on what the first left.
    const QString folder = TestEnvironment::freshFolder(QStringLiteral("profile"));
    for (const QString theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
        SCOPED_TRACE(theme.toStdString());
        std::unique_ptr<Profile> appProfile = TestProfile::make(folder, Profile::NowSource());
        AppSettings::setString(appProfile->settings(), AppSettings::Key::theme, theme);
        AppObjects app(AppRun::fakePlatform(AppRun::noPortal()), std::move(appProfile));
        ASSERT_TRUE(app.openDemoWithoutAccount());
        QQmlApplicationEngine appEngine;
        ASSERT_TRUE(app.load(appEngine));
        window = AppRun::window(appEngine, QStringLiteral("mainWindow"));
        ASSERT_TRUE(window);
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // A point of the page, well away from any centred dialog.
        const QPoint corner(window->width() - 30, window->height() - 30);
        QTest::qWait(300);
        const int undimmed = window->grabWindow().pixelColor(corner).lightness();
        const auto dimmed = [&] { return window->grabWindow().pixelColor(corner).lightness() < undimmed * 0.8; };

        ASSERT_TRUE(app.commands().trigger(QStringLiteral("about")));
        QObject *about = window->findChild<QObject *>(QStringLiteral("aboutDialog"));
        ASSERT_TRUE(about);
        ASSERT_TRUE(QTest::qWaitFor([&] { return about->property("opened").toBool(); }, 3000));
        EXPECT_EQ(about->property("padding").toInt(), 20);
        EXPECT_EQ(item(QStringLiteral("aboutTitle"))->property("text").toString(), QStringLiteral("About Brevant"));
        EXPECT_TRUE(item(QStringLiteral("aboutOk"))->property("highlighted").toBool());
        EXPECT_TRUE(QTest::qWaitFor(dimmed, 2000)) << "the window behind the about box is dimmed";
        shoot(QStringLiteral("about-") + theme);
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !about->property("visible").toBool(); }, 2000)) << "Return is OK";

        app.store().setSyncError(QStringLiteral("Genesis rejected the username or password."));
        QObject *alert = window->findChild<QObject *>(QStringLiteral("syncFailedAlert"));
        ASSERT_TRUE(alert);
        ASSERT_TRUE(QTest::qWaitFor([&] { return alert->property("opened").toBool(); }, 3000));
        EXPECT_TRUE(QTest::qWaitFor(dimmed, 2000)) << "the window behind the alert is dimmed";
        shoot(QStringLiteral("sync-failed-") + theme);
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !app.store().syncError().has_value(); }, 2000)) << "Return is OK";
        window = nullptr;
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

namespace {

// The nearest item at or above `item` that scrolls its content, or null.
QQuickItem *scrollingAncestor(QQuickItem *item)
{
    while (item && !item->inherits("QQuickFlickable"))
        item = item->parentItem();
    return item;
}

// Presses on the middle of `start` in `window`, moves the pointer 80 down in
// small steps and lets go; how far the content of `list` strayed from where
// it was while the button was held. A list at its top can only have been
// pulled past it.
qreal dragDown(QQuickWindow *window, QQuickItem *list, QQuickItem *start)
{
    const qreal before = list->property("contentY").toReal();
    QPoint at = start->mapToScene(QPointF(start->width() / 2, start->height() / 2)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    qreal strayed = 0;
    for (int step = 0; step < 8; ++step) {
        at.ry() += 10;
        QTest::mouseMove(window, at, 16);
        strayed = std::max(strayed, std::abs(list->property("contentY").toReal() - before));
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, at, 16);
    return strayed;
}

} // namespace

// The short lists (the screens, the settings panes, What's New, Quick
// Search) are not pulled past their top by a drag that starts there, as the
// pages are not; and a drag that starts on a row and ends off it chooses
// nothing.
TEST_F(ShellRunTest, AListIsNotPulledPastItsTopAndADragOffARowChoosesNothing)
{
    launch();
    ASSERT_FALSE(HasFatalFailure());
    QTest::qWait(400);

    const Navigator::Screen screen = objects->navigator().screen();
    QQuickItem *courses = item(QStringLiteral("sidebarRow_courses"));
    ASSERT_TRUE(courses);
    EXPECT_EQ(dragDown(window, scrollingAncestor(courses), courses), 0) << "the list of screens moved";
    QTest::qWait(200);
    EXPECT_EQ(objects->navigator().screen(), screen) << "the drag chose a screen";

    struct Case {
        const char *command, *sheet, *list;
    };
    for (const Case &c : {Case{"whatsNew", "whatsNewSheet", "whatsNewRows"},
                          Case{"quickSearch", "quickSearchSheet", "quickSearchList"}}) {
        SCOPED_TRACE(c.command);
        const QPointer<QObject> sheet = openSheet(c.command, c.sheet);
        ASSERT_TRUE(sheet) << "the sheet did not open";
        QQuickItem *list = item(QLatin1String(c.list));
        ASSERT_TRUE(list);
        EXPECT_EQ(dragDown(window, list, list), 0) << "the list moved";
        QTest::keyClick(window, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet || !sheet->property("visible").toBool(); }, 3000));
    }

    ASSERT_TRUE(objects->commands().trigger(QStringLiteral("settings")));
    QQuickWindow *settingsWindow = AppRun::window(engine, QStringLiteral("settingsWindow"));
    ASSERT_TRUE(settingsWindow && QTest::qWaitForWindowExposed(settingsWindow));
    QQuickItem *shell = shown(settingsWindow->contentItem(), QStringLiteral("settingsShell"));
    QQuickItem *sync = shell ? shown(shell, QStringLiteral("pane-sync")) : nullptr;
    ASSERT_TRUE(sync);
    const QString pane = shell->property("pane").toString();
    EXPECT_EQ(dragDown(settingsWindow, shown(shell, QStringLiteral("settingsSidebar")), sync), 0)
        << "the list of panes moved";
    QTest::qWait(200);
    EXPECT_EQ(shell->property("pane").toString(), pane) << "the drag chose a pane";
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}


// The program's engine collects script garbage when the student pauses.
TEST_F(ShellRunTest, TheWindowsEngineCollectsInThePauses)
{
    launch();
    EXPECT_EQ(engine.findChildren<IdleCollector *>().size(), 1);
}
