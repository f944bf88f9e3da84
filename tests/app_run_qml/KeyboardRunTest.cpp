#include "AppObjects.h"
#include "data/Homework.h"
#include "design/SectionLayoutModel.h"
#include "Navigator.h"
#include "support/AppRun.h"
#include "support/WarningCollector.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QDebug>
#include <QKeySequence>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <memory>

namespace {

using AppRun::find;
using AppRun::shown;

// The demo student's window worked from the keyboard alone.
class KeyboardRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        objects = std::make_unique<AppObjects>(AppRun::fakePlatform(AppRun::noPortal()), AppRun::freshProfile());
        window = AppRun::openDemoWindow(*objects, engine);
        ASSERT_TRUE(window);
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Shows `screen` and waits until its page has come in.
    void show(Navigator::Screen screen, const QString &pageItem)
    {
        objects->navigator().setScreen(screen);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window->contentItem(), pageItem) != nullptr; }, 3000))
            << pageItem.toStdString();
        QTest::qWait(500);
    }

    // Presses Tab in `in` (the main window unless given) until the focus
    // lands on an item named `name`; null when a round of `presses` never
    // reaches one.
    QQuickItem *tabTo(const QString &name, int presses = 80, QQuickWindow *in = nullptr)
    {
        QQuickWindow *target = in ? in : window;
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(target, Qt::Key_Tab);
            QQuickItem *focused = target->activeFocusItem();
            if (focused && focused->objectName() == name)
                return focused;
        }
        return nullptr;
    }

    // Opens the Settings window on `pane` and gives it the keyboard; its
    // shell, or null.
    QQuickItem *openSettings(const QString &pane)
    {
        objects->commands().trigger(QStringLiteral("settings"));
        settings = AppRun::window(engine, QStringLiteral("settingsWindow"));
        if (!settings || !QTest::qWaitForWindowExposed(settings))
            return nullptr;
        settings->requestActivate();
        if (!QTest::qWaitForWindowActive(settings))
            return nullptr;
        QQuickItem *shell = shown(settings->contentItem(), QStringLiteral("settingsShell"));
        if (shell)
            shell->setProperty("pane", pane);
        return shell;
    }

    // Whether `item` draws the accent outline of the keyboard's focus.
    static bool outlined(QQuickItem *item)
    {
        QQuickItem *ring = find(item, QStringLiteral("focusRing"));
        return ring && ring->isVisible();
    }

    // The part of the window where pages show.
    QRectF pageArea()
    {
        QQuickItem *stack = shown(window->contentItem(), QStringLiteral("pageStack"));
        return stack ? stack->mapRectToScene(QRectF(0, 0, stack->width(), stack->height())) : QRectF();
    }

    // The menu open under `item` (a context menu is built on first use), or null.
    static QObject *openMenuUnder(QObject *item)
    {
        for (QObject *child : item->children()) {
            if (child->inherits("QQuickMenu") && child->property("visible").toBool())
                return child;
            if (QObject *menu = openMenuUnder(child))
                return menu;
        }
        return nullptr;
    }

    // Whether the keyboard is on `item` or on a control inside it.
    bool focusWithin(QQuickItem *item)
    {
        for (QQuickItem *up = window->activeFocusItem(); up; up = up->parentItem()) {
            if (up == item)
                return true;
        }
        return false;
    }

    static QRectF sceneRect(QQuickItem *item)
    {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }

    WarningCollector warnings;
    std::unique_ptr<AppObjects> objects;
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
    QQuickWindow *settings = nullptr;
};

// The Settings window has no menu bar. Quit and Lock Brevant work from it as
// from the main window; the keys that act on the main window's screens stay
// there. Escape and Ctrl+W close it.
TEST_F(KeyboardRunTest, TheSettingsWindowTakesTheProgramsKeysAndClosesFromTheKeyboard)
{
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Press &close : {Press{Qt::Key_Escape, Qt::NoModifier}, Press{Qt::Key_W, Qt::ControlModifier}}) {
        SCOPED_TRACE(QKeySequence(close.key | close.modifiers).toString().toStdString());
        QQuickItem *shell = openSettings(QStringLiteral("account"));
        ASSERT_TRUE(shell);
        // In a field too: it takes neither key.
        QQuickItem *name = shown(shell, QStringLiteral("displayNameField"));
        ASSERT_TRUE(name);
        name->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(settings, close.key, close.modifiers);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !settings->isVisible(); }, 2000)) << "the window stayed open";
        EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << "the main window did not get the keyboard back";
    }

    // Ctrl+, brings it forward with the keyboard, also when it is open behind.
    ASSERT_TRUE(openSettings(QStringLiteral("account")));
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitForWindowActive(settings)) << "Ctrl+, left the keyboard with the main window";
    const Navigator::Screen screen = objects->navigator().screen();
    QTest::keyClick(settings, Qt::Key_2, Qt::ControlModifier);
    QTest::keyClick(settings, Qt::Key_K, Qt::ControlModifier);
    QTest::qWait(100);
    EXPECT_EQ(objects->navigator().screen(), screen) << "a page key acted from the Settings window";
    EXPECT_FALSE(objects->navigator().showingSearch());

    objects->settings().setLockScope(Settings::LockScope::App);
    QTest::keyClick(settings, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(objects->lock().locked()) << "Ctrl+Shift+L did nothing in the Settings window";
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(settings->contentItem(), QStringLiteral("lockedView")); }, 2000));

    // Quit works behind the lock too.
    EXPECT_TRUE(AppRun::quitsOn([this] { QTest::keyClick(settings, Qt::Key_Q, Qt::ControlModifier); }))
        << "Ctrl+Q did not quit from the Settings window";
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST_F(KeyboardRunTest, TabLeavesAMultiLineFieldWithoutTypingIntoIt)
{
    struct Case {
        Navigator::Screen screen;
        const char *page;
        const char *field;
    };
    for (const Case &c : {Case{Navigator::Screen::Homework, "homeworkPage", "noteField"},
                          Case{Navigator::Screen::Feedback, "feedbackPage", "feedbackMessage"}}) {
        SCOPED_TRACE(c.field);
        show(c.screen, QLatin1String(c.page));
        ASSERT_FALSE(HasFatalFailure());
        QQuickItem *field = shown(window->contentItem(), QLatin1String(c.field));
        ASSERT_TRUE(field);
        field->forceActiveFocus(Qt::TabFocusReason);
        for (const char key : QByteArray("read ch 4"))
            QTest::keyClick(window, key);

        QTest::keyClick(window, Qt::Key_Tab);
        EXPECT_FALSE(field->hasActiveFocus()) << "Tab stayed in the field";
        EXPECT_EQ(field->property("text").toString(), QStringLiteral("read ch 4"));

        field->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_FALSE(field->hasActiveFocus()) << "Shift+Tab stayed in the field";
        EXPECT_EQ(field->property("text").toString(), QStringLiteral("read ch 4"));
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The goal menus of the Dashboard's course trends lie below the first
// screenful: Tab brings each into view as it reaches it, and Shift+Tab takes
// the page back up.
TEST_F(KeyboardRunTest, TabScrollsThePageToTheControlItReaches)
{
    show(Navigator::Screen::Dashboard, QStringLiteral("dashboardPage"));
    ASSERT_FALSE(HasFatalFailure());
    // The sections just below the first screenful are built once the page is in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(window->contentItem(), QStringLiteral("goalMenu")); }, 3000));
    QQuickItem *goal = tabTo(QStringLiteral("goalMenu"));
    ASSERT_TRUE(goal) << "Tab never reached a goal menu";
    // The page settles on the control a frame or two later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pageArea().contains(sceneRect(goal)); }, 2000))
        << "the focused goal menu is out of sight "
        << QDebug::toString(pageArea()).toStdString() << QDebug::toString(sceneRect(goal)).toStdString();
    AppRun::shoot(window, QStringLiteral("keyboard-goal-menu"));

    QQuickItem *report = nullptr;
    for (int i = 0; i < 80 && !report; ++i) {
        QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
        QQuickItem *focused = window->activeFocusItem();
        if (focused && focused->objectName() == QStringLiteral("reportButton"))
            report = focused;
    }
    ASSERT_TRUE(report) << "Shift+Tab never came back to Report for Parents";
    EXPECT_TRUE(QTest::qWaitFor([&] { return pageArea().contains(sceneRect(report)); }, 2000))
        << "the page stayed scrolled down";
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A note is checked off, edited or removed from the keyboard as with the mouse.
TEST_F(KeyboardRunTest, TabReachesAHomeworkNotesActionsAndSpaceUsesThem)
{
    show(Navigator::Screen::Homework, QStringLiteral("homeworkPage"));
    ASSERT_FALSE(HasFatalFailure());
    const auto doneCount = [&] {
        const QList<HomeworkEntry> entries = objects->store().homeworkStore().entries();
        return std::count_if(entries.begin(), entries.end(), [](const HomeworkEntry &e) { return e.done; });
    };
    const auto before = doneCount();
    QQuickItem *check = tabTo(QStringLiteral("checkBox"));
    ASSERT_TRUE(check) << "Tab never reached a note's check box";
    QQuickItem *ring = find(check, QStringLiteral("focusRing"));
    ASSERT_TRUE(ring);
    EXPECT_TRUE(ring->isVisible()) << "the focused check box shows no outline";
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_EQ(doneCount(), before + 1) << "Space did not check the note off";

    QQuickItem *edit = tabTo(QStringLiteral("editAction"));
    ASSERT_TRUE(edit) << "Tab never reached a note's Edit";
    QTest::keyClick(window, Qt::Key_Tab);
    QQuickItem *remove = window->activeFocusItem();
    ASSERT_TRUE(remove);
    EXPECT_EQ(remove->objectName(), QStringLiteral("deleteAction"));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A note that leaves the list above the one the keyboard is on leaves the
// keyboard where it was.
TEST_F(KeyboardRunTest, ANoteLeavingAboveKeepsTheKeyboardOnItsControl)
{
    show(Navigator::Screen::Homework, QStringLiteral("homeworkPage"));
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem *page = shown(window->contentItem(), QStringLiteral("homeworkPage"));
    ASSERT_TRUE(page);
    QObject *list = page->findChild<QObject *>(QStringLiteral("homeworkList"));
    ASSERT_TRUE(list);
    auto *rows = list->property("rows").value<QObject *>();
    ASSERT_TRUE(rows);
    const int count = rows->property("count").toInt();
    ASSERT_GE(count, 2);

    QPointer<QQuickItem> first = tabTo(QStringLiteral("editAction"));
    ASSERT_TRUE(first);
    QQuickItem *edit = tabTo(QStringLiteral("editAction"));
    ASSERT_TRUE(edit) << "Tab never reached the second note's Edit";
    ASSERT_NE(edit, first.data());

    // The first note is checked off (with the mouse, say) and leaves the To do list.
    QMetaObject::invokeMethod(rows, "toggle", Q_ARG(int, 0));
    EXPECT_EQ(rows->property("count").toInt(), count - 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 3000)) << "the first note's row never went";
    EXPECT_EQ(window->activeFocusItem(), edit) << "the keyboard left the second note's Edit";
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A note checked off or deleted from the keyboard leaves the To do list with
// the control the keyboard was on: the keyboard goes to the same control of
// the note that takes its place, of the new last note when the last one left,
// and to the control before the notes once none is left. It is not dropped,
// to start again at the window's top.
TEST_F(KeyboardRunTest, ANoteLeavingFromTheKeyboardHandsItToTheNoteInItsPlace)
{
    show(Navigator::Screen::Homework, QStringLiteral("homeworkPage"));
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem *page = shown(window->contentItem(), QStringLiteral("homeworkPage"));
    ASSERT_TRUE(page);
    auto *rows = page->findChild<QObject *>(QStringLiteral("homeworkList"))->property("rows").value<QObject *>();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->property("count").toInt(), 3) << "the demo's notes to do";
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(tabTo(QStringLiteral("deleteAction"))) << "Tab never reached the last note's Delete";

    struct Step {
        const char *what;
        int backTabs; // Shift+Tab from where the last step left the keyboard
        int left;     // notes left to do
        const char *then; // the control that then has the keyboard
    };
    for (const Step &step : {Step{"deleting the last note", 0, 2, "deleteAction"},
                             Step{"checking off the first note", 5, 1, "checkBox"},
                             Step{"checking off the only note", 0, 0, "classFilter"}}) {
        SCOPED_TRACE(step.what);
        for (int i = 0; i < step.backTabs; ++i)
            QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(window, Qt::Key_Space);
        ASSERT_EQ(rows->property("count").toInt(), step.left);
        QQuickItem *focused = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            focused = window->activeFocusItem();
            return focused && focused->objectName() == QLatin1String(step.then);
        }, 2000)) << "the keyboard is on " << (focused ? qPrintable(focused->objectName()) : "nothing");
        ASSERT_TRUE(focused);
        EXPECT_TRUE(focused->isVisible());
        EXPECT_TRUE(QLatin1String(step.then) == QLatin1String("classFilter") || outlined(focused))
            << "it came without its outline";
    }

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST_F(KeyboardRunTest, TabReachesTheCourseCardsAndReturnOpensOne)
{
    show(Navigator::Screen::Courses, QStringLiteral("coursesPage"));
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem *card = tabTo(QStringLiteral("courseCard"));
    ASSERT_TRUE(card) << "Tab never reached a course";
    QQuickItem *outline = find(card, QStringLiteral("courseCardFocus"));
    ASSERT_TRUE(outline);
    EXPECT_TRUE(outline->isVisible()) << "the focused card shows no outline";
    AppRun::shoot(window, QStringLiteral("keyboard-course-card"));

    QTest::keyClick(window, Qt::Key_Tab);
    QQuickItem *next = window->activeFocusItem();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->objectName(), QStringLiteral("courseCard")) << "Tab goes on to the next course";
    EXPECT_FALSE(outline->isVisible()) << "the card left behind keeps its outline";
    const QString name = next->property("name").toString();

    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(objects->navigator().openCourse(), std::optional<QString>(name));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The Settings window's list of panes is a Tab stop of its own, before the
// pane: Up and Down choose the pane above or below, and the chosen row draws
// the outline only while the list has the keyboard.
TEST_F(KeyboardRunTest, TabReachesTheSettingsPanesAndArrowsChooseOne)
{
    QQuickItem *shell = openSettings(QStringLiteral("account"));
    ASSERT_TRUE(shell);
    QQuickItem *list = tabTo(QStringLiteral("settingsSidebar"), 10, settings);
    ASSERT_TRUE(list) << "Tab never reached the list of panes";
    const auto rowOutlined = [&](const char *pane) {
        QQuickItem *row = find(shell, QStringLiteral("pane-") + QLatin1String(pane));
        return row && outlined(row);
    };
    EXPECT_TRUE(rowOutlined("account")) << "the chosen pane's row shows no outline";
    AppRun::shoot(settings, QStringLiteral("keyboard-settings-panes"));

    struct Step {
        Qt::Key key;
        const char *pane;
    };
    for (const Step &step : {Step{Qt::Key_Down, "sync"}, Step{Qt::Key_Down, "notifications"},
                             Step{Qt::Key_Up, "sync"}, Step{Qt::Key_Up, "account"}, Step{Qt::Key_Up, "account"}}) {
        QTest::keyClick(settings, step.key);
        EXPECT_EQ(shell->property("pane").toString(), QLatin1String(step.pane));
        EXPECT_TRUE(rowOutlined(step.pane)) << step.pane;
    }
    // Tab goes on into the pane, and the row's outline goes.
    QTest::keyClick(settings, Qt::Key_Tab);
    QQuickItem *focused = settings->activeFocusItem();
    ASSERT_TRUE(focused);
    EXPECT_EQ(focused->objectName(), QStringLiteral("usernameField"));
    EXPECT_FALSE(rowOutlined("account"));

    // A click chooses a pane as before and leaves the keyboard where it was.
    AppRun::click(settings, find(shell, QStringLiteral("pane-sync")));
    EXPECT_EQ(shell->property("pane").toString(), QStringLiteral("sync"));
    EXPECT_FALSE(rowOutlined("sync")) << "a click drew the keyboard's outline";
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Tab walks on into the rows of a pane below the window's edge: the pane
// scrolls the control it reaches into sight.
TEST_F(KeyboardRunTest, TabScrollsASettingsPaneToTheControlItReaches)
{
    struct Case {
        const char *pane;
        const char *control;
    };
    for (const Case &c : {Case{"privacy", "deleteEverything"}, Case{"grades", "clearHistoryButton"},
                          Case{"chats", "importButton"}, Case{"appearance", "sidebar-simulator"}}) {
        SCOPED_TRACE(c.pane);
        QQuickItem *shell = settings ? shown(settings->contentItem(), QStringLiteral("settingsShell"))
                                     : openSettings(QLatin1String(c.pane));
        ASSERT_TRUE(shell);
        shell->setProperty("pane", QLatin1String(c.pane));
        QQuickItem *pane = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (pane = shown(shell, QLatin1String(c.pane) + QStringLiteral("Pane"))); }, 3000));
        QQuickItem *control = tabTo(QLatin1String(c.control), 80, settings);
        ASSERT_TRUE(control) << "Tab never reached " << c.control;
        const QRectF paneArea = sceneRect(pane);
        EXPECT_TRUE(QTest::qWaitFor([&] { return paneArea.contains(sceneRect(control)); }, 2000))
            << c.control << " is out of sight " << QDebug::toString(paneArea).toStdString()
            << QDebug::toString(sceneRect(control)).toStdString();
    }
    AppRun::shoot(settings, QStringLiteral("keyboard-settings-scrolled"));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Controls drawn by hand rather than by the style: each is a Tab stop with
// the accent outline while it has the keyboard, and Space uses it.
TEST_F(KeyboardRunTest, HandDrawnChoicesTakeTheKeyboardWithTheOutline)
{
    struct Case {
        const char *pane;
        const char *control;
        const char *chosen; // the property that Space turns true
    };
    // The Appearance pane's theme tiles and colour swatches.
    for (const Case &c : {Case{"appearance", "preset-midnight", "selected"},
                          Case{"appearance", "accent-#16A34A", "chosen"},
                          Case{"appearance", "background-#F6F1E7", "chosen"}}) {
        SCOPED_TRACE(c.control);
        QQuickItem *shell = settings ? shown(settings->contentItem(), QStringLiteral("settingsShell"))
                                     : openSettings(QLatin1String(c.pane));
        ASSERT_TRUE(shell);
        QQuickItem *control = tabTo(QLatin1String(c.control), 60, settings);
        ASSERT_TRUE(control) << "Tab never reached it";
        EXPECT_TRUE(outlined(control)) << "no outline while it has the keyboard";
        EXPECT_FALSE(control->property(c.chosen).toBool());
        QTest::keyClick(settings, Qt::Key_Space);
        EXPECT_TRUE(QTest::qWaitFor([&] { return control->property(c.chosen).toBool(); }, 2000))
            << "Space did not choose it";
        QTest::keyClick(settings, Qt::Key_Tab);
        EXPECT_FALSE(outlined(control)) << "the outline stayed behind";
    }
    // A click chooses without drawing the keyboard's outline.
    QQuickItem *swatch = shown(settings->contentItem(), QStringLiteral("accent-#DC2626"));
    ASSERT_TRUE(swatch);
    AppRun::click(settings, swatch);
    EXPECT_TRUE(swatch->property("chosen").toBool());
    EXPECT_FALSE(outlined(swatch)) << "a click drew the keyboard's outline";
    AppRun::shoot(settings, QStringLiteral("keyboard-settings-swatch"));

    // The Feedback page's kinds of request.
    settings->close();
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    show(Navigator::Screen::Feedback, QStringLiteral("feedbackPage"));
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem *kind = nullptr;
    for (int i = 0; i < 3; ++i) {
        kind = tabTo(QStringLiteral("feedbackKind"));
        ASSERT_TRUE(kind) << "Tab never reached a kind of request";
        if (!kind->property("selected").toBool())
            break;
    }
    ASSERT_FALSE(kind->property("selected").toBool());
    EXPECT_TRUE(outlined(kind));
    AppRun::shoot(window, QStringLiteral("keyboard-feedback-kind"));
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_TRUE(kind->property("selected").toBool()) << "Space did not choose the kind";
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// What's New's Privacy link is reached with Tab, before Continue.
TEST_F(KeyboardRunTest, TabReachesWhatsNewsPrivacyLink)
{
    objects->navigator().setShowingWhatsNew(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window->contentItem(), QStringLiteral("whatsNewContinue")); }, 3000));
    QQuickItem *link = tabTo(QStringLiteral("privacyLink"), 4);
    ASSERT_TRUE(link) << "Tab never reached the Privacy link";
    EXPECT_TRUE(outlined(link));
    QTest::keyClick(window, Qt::Key_Tab);
    QQuickItem *next = window->activeFocusItem();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->objectName(), QStringLiteral("whatsNewContinue"));
    EXPECT_FALSE(outlined(link));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A sheet opened from the keyboard and closed with Escape gives the keyboard
// back to the button it came from, still outlined, so the student sees where
// they are. The Delete Everything sheet starts in its DELETE field.
TEST_F(KeyboardRunTest, EscapeGivesTheKeyboardBackToTheSheetsButtonWithItsOutline)
{
    struct Case {
        const char *button;
        const char *inSheet; // a part of the sheet, shown while it is open
        const char *startsIn; // the control with the keyboard as the sheet opens, if any
    };
    show(Navigator::Screen::Dashboard, QStringLiteral("dashboardPage"));
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem *shell = nullptr;
    for (const Case &c : {Case{"reportButton", "reportPreview", nullptr},
                          Case{"deleteEverything", "eraseConfirm", "eraseConfirm"},
                          Case{"disconnectButton", "disconnectDialogAction", nullptr}}) {
        SCOPED_TRACE(c.button);
        QQuickWindow *in = window;
        if (QLatin1String(c.button) != QLatin1String("reportButton")) {
            if (!shell)
                shell = openSettings(QStringLiteral("privacy"));
            ASSERT_TRUE(shell);
            shell->setProperty("pane", QLatin1String(c.button) == QLatin1String("deleteEverything")
                                           ? QStringLiteral("privacy") : QStringLiteral("account"));
            in = settings;
        }
        QQuickItem *button = tabTo(QLatin1String(c.button), 40, in);
        ASSERT_TRUE(button) << "Tab never reached it";
        QTest::keyClick(in, Qt::Key_Space);
        const auto open = [&] { return shown(in->contentItem(), QLatin1String(c.inSheet)) != nullptr; };
        ASSERT_TRUE(QTest::qWaitFor(open, 3000)) << "Space did not open the sheet";
        if (c.startsIn) {
            QQuickItem *focused = in->activeFocusItem();
            ASSERT_TRUE(focused);
            EXPECT_EQ(focused->objectName(), QLatin1String(c.startsIn));
        }
        QTest::keyClick(in, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !open(); }, 3000)) << "Escape did not close the sheet";
        EXPECT_EQ(in->activeFocusItem(), button) << "the keyboard did not come back";
        EXPECT_TRUE(outlined(button)) << "the button came back without its outline";
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A popover works the same: Escape hands the keyboard back to the button
// it opened from, outline and all.
TEST_F(KeyboardRunTest, EscapeGivesTheKeyboardBackToThePopoversButtonWithItsOutline)
{
    for (const auto &[screen, page] : {std::pair{Navigator::Screen::Today, "todayPage"},
                                       std::pair{Navigator::Screen::Dashboard, "dashboardPage"}}) {
        SCOPED_TRACE(page);
        show(screen, QLatin1String(page));
        ASSERT_FALSE(HasFatalFailure());
        QQuickItem *button = tabTo(QStringLiteral("customizeButton"));
        ASSERT_TRUE(button) << "Tab never reached it";
        QTest::keyClick(window, Qt::Key_Space);
        const auto open = [&] {
            auto *popup = button->property("popup").value<QObject *>();
            return popup && popup->property("opened").toBool();
        };
        ASSERT_TRUE(QTest::qWaitFor(open, 3000)) << "Space did not open the popover";
        QTest::keyClick(window, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !open(); }, 3000)) << "Escape did not close the popover";
        EXPECT_EQ(window->activeFocusItem(), button) << "the keyboard did not come back";
        EXPECT_TRUE(outlined(button)) << "the button came back without its outline";
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Sections moved or hidden in the popover leave the keyboard where it was:
// closing the popover gives it back to the Customize button, and the page
// stays at its top rather than scrolling to wherever a moved section went.
TEST_F(KeyboardRunTest, ClosingThePopoverAfterMovingSectionsGivesTheKeyboardBackToItsButton)
{
    struct Step {
        const char *act; // "move" or "toggle"
        const char *id;
        int delta = 0;
    };
    struct Case {
        Navigator::Screen screen;
        const char *page;
        const char *stack;
        QList<Step> steps;
    };
    const Case cases[] = {
        {Navigator::Screen::Today, "todayPage", "todaySections",
         {{"move", "schedule", 1}, {"move", "schedule", 1}, {"move", "schedule", 1}}},
        {Navigator::Screen::Today, "todayPage", "todaySections",
         {{"toggle", "now"}, {"move", "schedule", 1}, {"move", "schedule", 1}}},
        {Navigator::Screen::Dashboard, "dashboardPage", "dashboardSections",
         {{"move", "greeting", 1}, {"move", "greeting", 1}, {"move", "greeting", 1}, {"move", "greeting", 1},
          {"move", "greeting", 1}, {"move", "greeting", 1}, {"move", "greeting", 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        objects->settings().setHiddenSections(QString());
        objects->settings().setSectionOrder(QString());
        show(c.screen, QLatin1String(c.page));
        ASSERT_FALSE(HasFatalFailure());
        QQuickItem *stack = shown(window->contentItem(), QLatin1String(c.stack));
        ASSERT_TRUE(stack);
        const qreal top = stack->property("contentY").toReal();
        QQuickItem *button = shown(stack, QStringLiteral("customizeButton"));
        ASSERT_TRUE(button);
        AppRun::click(window, button);
        QObject *popup = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            popup = button->property("popup").value<QObject *>();
            return popup && popup->property("opened").toBool();
        }, 3000));
        auto *layout = popup->property("contentItem").value<QQuickItem *>()->findChild<SectionLayoutModel *>();
        ASSERT_TRUE(layout);
        for (const Step &step : c.steps) {
            if (QLatin1String(step.act) == QLatin1String("move"))
                layout->move(QLatin1String(step.id), step.delta);
            else
                layout->toggle(QLatin1String(step.id));
            QTest::qWait(100);
        }
        QTest::qWait(400);
        QTest::keyClick(window, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !popup->property("visible").toBool(); }, 3000));
        QTest::qWait(300);
        EXPECT_EQ(window->activeFocusItem(), button) << "the keyboard went to "
            << (window->activeFocusItem() ? window->activeFocusItem()->metaObject()->className() : "nothing");
        EXPECT_EQ(stack->property("contentY").toReal(), top) << "the page scrolled away from its top";
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// In the popover the keyboard stays with the section it moves: Move down
// pressed again moves the same section on, not the one that took its place.
// At the bottom, where Move down turns off, the keyboard goes back to Move up.
TEST_F(KeyboardRunTest, MoveButtonsKeepTheKeyboardOnTheSectionTheyMove)
{
    show(Navigator::Screen::Today, QStringLiteral("todayPage"));
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem *button = tabTo(QStringLiteral("customizeButton"));
    ASSERT_TRUE(button) << "Tab never reached it";
    QTest::keyClick(window, Qt::Key_Space);
    auto *popup = button->property("popup").value<QObject *>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup && popup->property("opened").toBool(); }, 3000));
    QQuickItem *down = tabTo(QStringLiteral("moveDown_schedule"), 20);
    ASSERT_TRUE(down) << "Tab never reached Move down";
    const struct {
        const char *order;
        const char *focused;
    } steps[] = {
        {"today:now,homework,schedule,coming", "moveDown_schedule"},
        {"today:now,homework,coming,schedule", "moveUp_schedule"},
        {"today:now,homework,schedule,coming", "moveUp_schedule"},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.order);
        QTest::keyClick(window, Qt::Key_Space);
        EXPECT_EQ(objects->settings().sectionOrder(), QLatin1String(step.order));
        QQuickItem *focused = window->activeFocusItem();
        ASSERT_TRUE(focused) << "the keyboard went nowhere";
        EXPECT_EQ(focused->objectName().toStdString(), step.focused);
        EXPECT_TRUE(outlined(focused)) << "the arrow has the keyboard without its outline";
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// What a click does on a row, a card or a list of screens, Return or Space
// does from the keyboard once Tab has reached it, and the reached control
// shows the focus outline.
TEST_F(KeyboardRunTest, TabReachesWhatTakesAClickAndReturnOrSpaceUsesIt)
{
    Navigator &nav = objects->navigator();
    const auto courseOpened = [&] { return nav.openCourse().has_value(); };
    const auto shows = [&](Navigator::Screen screen) { return [&nav, screen] { return nav.screen() == screen; }; };
    struct Case {
        Navigator::Screen screen;
        const char *page;
        const char *target;
        Qt::Key key;
        const char *ring;
        std::function<bool()> acted; // what the click does
    };
    const Case cases[] = {
        {Navigator::Screen::Dashboard, "dashboardPage", "dashboardCourseRow", Qt::Key_Return, "rowFocusRing", courseOpened},
        {Navigator::Screen::Dashboard, "dashboardPage", "comingUpRow", Qt::Key_Space, "rowFocusRing", courseOpened},
        {Navigator::Screen::Dashboard, "dashboardPage", "goalRow", Qt::Key_Return, "rowFocusRing", courseOpened},
        {Navigator::Screen::Today, "todayPage", "timelineBlock", Qt::Key_Return, "rowFocusRing", courseOpened},
        {Navigator::Screen::Today, "todayPage", "sidebarRow_calendar", Qt::Key_Space, "focusRing",
         shows(Navigator::Screen::Calendar)},
        {Navigator::Screen::Today, "todayPage", "sidebarRow_courses", Qt::Key_Return, "focusRing",
         shows(Navigator::Screen::Courses)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        nav.setOpenCourse(std::nullopt);
        show(c.screen, QLatin1String(c.page));
        ASSERT_FALSE(HasFatalFailure());
        QQuickItem *target = tabTo(QLatin1String(c.target));
        if (!target) {
            // A section below the view is built as the keyboard enters the
            // page, over a few turns of the event loop that keys typed this
            // fast leave no room for: once it is there, one more round.
            EXPECT_TRUE(QTest::qWaitFor([&] { return find(window->contentItem(), QLatin1String(c.target)); }, 3000));
            target = tabTo(QLatin1String(c.target));
        }
        ASSERT_TRUE(target) << "Tab never reached it";
        QQuickItem *ring = find(target, QLatin1String(c.ring));
        ASSERT_TRUE(ring) << "no focus outline";
        EXPECT_TRUE(ring->isVisible()) << "the focused control shows no outline";
        EXPECT_FALSE(c.acted());
        QTest::keyClick(window, c.key);
        EXPECT_TRUE(c.acted()) << "the key did not do what a click does";
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// In the list of screens Up and Down choose the row above or below, as in the
// Settings window's list: its screen shows and the row keeps the keyboard with
// its outline. The first and last rows keep it, and an Up there changes nothing.
TEST_F(KeyboardRunTest, ArrowsChooseTheScreenAboveOrBelowInTheListOfScreens)
{
    show(Navigator::Screen::Homework, QStringLiteral("homeworkPage"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(tabTo(QStringLiteral("sidebarRow_today"))) << "Tab never reached the list of screens";

    struct Step {
        Qt::Key key;
        const char *row;
        Navigator::Screen screen;
    };
    using S = Navigator::Screen;
    for (const Step &step : {Step{Qt::Key_Up, "today", S::Homework}, Step{Qt::Key_Down, "dashboard", S::Dashboard},
                             Step{Qt::Key_Down, "courses", S::Courses}, Step{Qt::Key_Up, "dashboard", S::Dashboard}}) {
        QTest::keyClick(window, step.key);
        QQuickItem *focused = window->activeFocusItem();
        ASSERT_TRUE(focused);
        EXPECT_EQ(focused->objectName(), QStringLiteral("sidebarRow_") + QLatin1String(step.row));
        EXPECT_TRUE(outlined(focused)) << step.row;
        EXPECT_EQ(objects->navigator().screen(), step.screen) << step.row;
    }

    QQuickItem *last = tabTo(QStringLiteral("sidebarRow_settings"));
    ASSERT_TRUE(last);
    QTest::keyClick(window, Qt::Key_Down);
    EXPECT_EQ(window->activeFocusItem(), last) << "Down left the last row";
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// In a segmented picker Left and Right choose the segment beside the one the
// keyboard is on: the page follows, the raised segment is the chosen one, and
// the keyboard goes along with its outline. At either end the choice stays.
TEST_F(KeyboardRunTest, ArrowsChooseTheSegmentBesideInASegmentedPicker)
{
    struct Case {
        Navigator::Screen screen;
        const char *page;
        const char *picker;
    };
    for (const Case &c : {Case{Navigator::Screen::Homework, "homeworkPage", "statusPicker"},
                          Case{Navigator::Screen::Simulator, "simulatorPage", "categoryPicker"}}) {
        SCOPED_TRACE(c.picker);
        show(c.screen, QLatin1String(c.page));
        ASSERT_FALSE(HasFatalFailure());
        QQuickItem *picker = shown(window->contentItem(), QLatin1String(c.picker));
        ASSERT_TRUE(picker);
        const int count = picker->property("count").toInt();
        ASSERT_GE(count, 3);
        // Tab reaches the chosen segment first.
        QQuickItem *first = nullptr;
        for (int i = 0; i < 40 && !first; ++i) {
            QTest::keyClick(window, Qt::Key_Tab);
            if (focusWithin(picker))
                first = window->activeFocusItem();
        }
        ASSERT_TRUE(first) << "Tab never reached the picker";
        ASSERT_EQ(picker->property("currentIndex").toInt(), 0);
        auto *list = picker->property("contentItem").value<QQuickItem *>();
        ASSERT_TRUE(list);

        struct Step {
            Qt::Key key;
            int chosen;
        };
        for (const Step &step : {Step{Qt::Key_Right, 1}, Step{Qt::Key_Right, 2}, Step{Qt::Key_Left, 1},
                                 Step{Qt::Key_Left, 0}, Step{Qt::Key_Left, 0}}) {
            QTest::keyClick(window, step.key);
            EXPECT_EQ(picker->property("currentIndex").toInt(), step.chosen) << "the page did not follow";
            EXPECT_EQ(list->property("currentIndex").toInt(), step.chosen) << "another segment is raised";
            QQuickItem *focused = window->activeFocusItem();
            ASSERT_TRUE(focused);
            QQuickItem *segment = nullptr;
            QMetaObject::invokeMethod(picker, "itemAt", Q_RETURN_ARG(QQuickItem *, segment), Q_ARG(int, step.chosen));
            EXPECT_EQ(focused, segment) << "the keyboard stayed behind";
            EXPECT_TRUE(outlined(focused)) << "the chosen segment shows no outline";
        }
    }
    AppRun::shoot(window, QStringLiteral("keyboard-segmented-picker"));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The month grid is one Tab stop, on the picked day; the arrows pick the
// days around it and take the keyboard along.
TEST_F(KeyboardRunTest, CalendarArrowsPickTheDaysAroundThePickedOne)
{
    show(Navigator::Screen::Calendar, QStringLiteral("calendarPage"));
    ASSERT_FALSE(HasFatalFailure());
    QObject *calendar = shown(window->contentItem(), QStringLiteral("calendarPage"))->findChild<QObject *>(QStringLiteral("calendarModel"));
    ASSERT_TRUE(calendar);
    const int picked = calendar->property("keyIndex").toInt();
    QQuickItem *cell = tabTo(QStringLiteral("dayCell%1").arg(picked));
    ASSERT_TRUE(cell) << "Tab never reached the picked day";
    EXPECT_TRUE(cell->property("selected").toBool());
    QQuickItem *ring = shown(window->contentItem(), QStringLiteral("dayFocus"));
    ASSERT_TRUE(ring) << "the focused day shows no outline";
    EXPECT_EQ(ring->parentItem(), cell);
    AppRun::shoot(window, QStringLiteral("keyboard-calendar-day"));

    // From the picked day: right, down, left and up, each a step the grid has room for.
    const int start = std::clamp(picked, 7, 34);
    const std::pair<Qt::Key, int> steps[] = {{Qt::Key_Right, 1}, {Qt::Key_Down, 7}, {Qt::Key_Left, -1}, {Qt::Key_Up, -7}};
    QQuickItem *from = shown(window->contentItem(), QStringLiteral("dayCell%1").arg(start));
    ASSERT_TRUE(from);
    from->forceActiveFocus(Qt::TabFocusReason);
    int at = start;
    for (const auto &[key, cells] : steps) {
        QTest::keyClick(window, key);
        at += cells;
        QQuickItem *focused = window->activeFocusItem();
        ASSERT_TRUE(focused);
        EXPECT_EQ(focused->objectName(), QStringLiteral("dayCell%1").arg(at));
        EXPECT_TRUE(focused->property("selected").toBool()) << "the arrow did not pick the day";
        EXPECT_EQ(calendar->property("keyIndex").toInt(), at);
    }
    // Tab leaves the grid in one press, whichever day it is on.
    QTest::keyClick(window, Qt::Key_Tab);
    QQuickItem *after = window->activeFocusItem();
    ASSERT_TRUE(after);
    EXPECT_FALSE(after->objectName().startsWith(QLatin1String("dayCell"))) << after->objectName().toStdString();

    // Return picks a day with work due; Tab goes on into its rows, and
    // Return on an assignment opens its course.
    QQuickItem *row = nullptr;
    for (int i = 0; i < 42 && !row; ++i) {
        QQuickItem *day = shown(window->contentItem(), QStringLiteral("dayCell%1").arg(i));
        ASSERT_TRUE(day);
        if (day->property("chips").toList().isEmpty())
            continue;
        day->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_TRUE(day->property("selected").toBool()) << "Return did not pick the day";
        row = shown(window->contentItem(), QStringLiteral("dayAssignmentRow"));
    }
    ASSERT_TRUE(row) << "no day of the month has an assignment";
    ASSERT_TRUE(tabTo(QStringLiteral("dayAssignmentRow"))) << "Tab never reached the day's assignment";
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(objects->navigator().openCourse().has_value()) << "Return did not open the course";
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The context menu key, or Shift+F10, opens the menu of the card or row the
// keyboard is on, and Space the goal menu of its button: under it (the
// pointer may be anywhere), with its first entry ready for Return. Escape
// gives the keyboard back to the card, row or button.
TEST_F(KeyboardRunTest, TheContextMenuKeyOpensTheMenuOfTheFocusedCardOrRow)
{
    struct Case {
        Navigator::Screen screen;
        const char *page;
        const char *target;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool firstOpensCourse;
        const char *inSight;    // what the menu leaves uncovered: the target itself unless named
    };
    const Case cases[] = {
        {Navigator::Screen::Courses, "coursesPage", "courseCard", Qt::Key_Menu, Qt::NoModifier, true, "courseCardHeading"},
        {Navigator::Screen::Courses, "coursesPage", "courseCard", Qt::Key_F10, Qt::ShiftModifier, true, "courseCardHeading"},
        {Navigator::Screen::Dashboard, "dashboardPage", "dashboardCourseRow", Qt::Key_F10, Qt::ShiftModifier, true, nullptr},
        {Navigator::Screen::Dashboard, "dashboardPage", "recentRow", Qt::Key_Menu, Qt::NoModifier, false, nullptr},
        {Navigator::Screen::Dashboard, "dashboardPage", "goalMenu", Qt::Key_Space, Qt::NoModifier, false, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + QKeySequence(c.key | c.modifiers).toString().toStdString());
        objects->navigator().setOpenCourse(std::nullopt);
        show(c.screen, QLatin1String(c.page));
        ASSERT_FALSE(HasFatalFailure());
        QQuickItem *target = tabTo(QLatin1String(c.target));
        ASSERT_TRUE(target) << "Tab never reached it";
        // The pointer far from it, at the window's top left corner.
        QTest::mouseMove(window, QPoint(2, 2));
        QTest::keyClick(window, c.key, c.modifiers);
        QObject *menu = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = openMenuUnder(target)) != nullptr; }, 2000)) << "no menu opened";
        EXPECT_EQ(menu->property("currentIndex").toInt(), 0);
        auto *panel = menu->property("contentItem").value<QQuickItem *>();
        ASSERT_TRUE(panel);
        // Under it, or moved as little as the window's edge asks.
        const QRectF at = sceneRect(target);
        const QRectF opened = sceneRect(panel);
        EXPECT_TRUE(opened.adjusted(-8, -8, 8, 8).intersects(at))
            << "the menu opened away from it " << QDebug::toString(opened).toStdString()
            << QDebug::toString(at).toStdString();
        // Yet not over what tells the student which row or course it is for.
        QQuickItem *kept = c.inSight ? find(target, QLatin1String(c.inSight)) : target;
        ASSERT_TRUE(kept);
        EXPECT_FALSE(opened.intersects(sceneRect(kept).adjusted(1, 1, -1, -1)))
            << "the menu hides it " << QDebug::toString(opened).toStdString()
            << QDebug::toString(sceneRect(kept)).toStdString();
        AppRun::shoot(window, QStringLiteral("keyboard-menu-%1").arg(QLatin1String(c.target)));

        QTest::keyClick(window, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->property("visible").toBool(); }, 2000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return target->hasActiveFocus(); }, 2000)) << "the keyboard did not come back";
        if (!c.firstOpensCourse)
            continue;
        QTest::keyClick(window, c.key, c.modifiers);
        ASSERT_TRUE(QTest::qWaitFor([&] { return openMenuUnder(target) != nullptr; }, 2000));
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_TRUE(objects->navigator().openCourse().has_value()) << "Return did not take Show Assignments";
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The goal menu opened from the keyboard gives the keyboard back to its
// button with the button's outline, whether it closes on a pick or on Escape.
TEST_F(KeyboardRunTest, TheGoalMenuGivesTheKeyboardBackToItsButtonWithItsOutline)
{
    show(Navigator::Screen::Dashboard, QStringLiteral("dashboardPage"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(window->contentItem(), QStringLiteral("goalMenu")); }, 3000));
    QQuickItem *button = tabTo(QStringLiteral("goalMenu"));
    ASSERT_TRUE(button) << "Tab never reached a goal menu";
    const QString before = button->property("text").toString();
    for (const char *how : {"escape", "pick"}) {
        SCOPED_TRACE(how);
        QTest::keyClick(window, Qt::Key_Space);
        QObject *menu = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = openMenuUnder(button)) != nullptr; }, 2000)) << "no menu opened";
        if (QLatin1String(how) == QLatin1String("pick")) {
            QTest::keyClick(window, Qt::Key_Down);
            QTest::keyClick(window, Qt::Key_Return);
        } else {
            QTest::keyClick(window, Qt::Key_Escape);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->property("visible").toBool(); }, 2000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return button->hasActiveFocus(); }, 2000)) << "the keyboard did not come back";
        EXPECT_TRUE(outlined(button)) << "the button came back without its outline";
    }
    EXPECT_NE(button->property("text").toString(), before) << "Return picked no goal";
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// After a page change, from the menu's shortcut or from the list of screens,
// the next Tab goes to the new page's first control, not back to the top of
// the window.
TEST_F(KeyboardRunTest, AfterAPageChangeTabGoesToTheNewPagesFirstControl)
{
    struct Case {
        const char *from;       // the control the keyboard is on
        bool shortcut;          // Ctrl+2 (the Dashboard) rather than Space on the control
        const char *page;
        const char *first;
    };
    const Case cases[] = {
        {"courseCard", true, "dashboardPage", "reportButton"},
        {"sidebarRow_calendar", false, "calendarPage", "previousMonth"},
        {"sidebarRow_dashboard", true, "dashboardPage", "reportButton"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        show(Navigator::Screen::Courses, QStringLiteral("coursesPage"));
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(tabTo(QLatin1String(c.from))) << "Tab never reached it";
        if (c.shortcut)
            QTest::keyClick(window, Qt::Key_2, Qt::ControlModifier);
        else
            QTest::keyClick(window, Qt::Key_Space);
        QQuickItem *page = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (page = shown(window->contentItem(), QLatin1String(c.page))); }, 3000));
        QTest::keyClick(window, Qt::Key_Tab);
        QQuickItem *focused = window->activeFocusItem();
        ASSERT_TRUE(focused);
        EXPECT_EQ(focused->objectName(), QLatin1String(c.first));
        EXPECT_TRUE(focusWithin(page)) << "the keyboard is outside the new page";
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A Quick Search hit picked with Return is a page change too: once the sheet
// has gone, the next Tab goes to the page the hit opened, not back to the top
// of the window, whether the search was opened from a page's control or with
// the keyboard nowhere in particular.
TEST_F(KeyboardRunTest, AfterAQuickSearchPickTabGoesToThePageItOpened)
{
    struct Case {
        const char *from; // the control the keyboard is on as the search opens, if any
        const char *query;
        const char *page;
    };
    const Case cases[] = {
        {"courseCard", "dashboard", "dashboardPage"},
        {"courseCard", "english", "coursePage"},
        {nullptr, "calendar", "calendarPage"},
        {nullptr, "biology", "coursePage"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.query);
        show(Navigator::Screen::Courses, QStringLiteral("coursesPage"));
        ASSERT_FALSE(HasFatalFailure());
        if (c.from)
            ASSERT_TRUE(tabTo(QLatin1String(c.from))) << "Tab never reached it";
        else
            window->contentItem()->forceActiveFocus();
        QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier);
        QQuickItem *field = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            field = window->activeFocusItem();
            return field && field->objectName() == QLatin1String("quickSearchField");
        }, 3000)) << "the search field did not take the keyboard";
        AppRun::keys(window, QLatin1String(c.query));
        QTest::keyClick(window, Qt::Key_Return);
        QQuickItem *page = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return (page = shown(window->contentItem(), QLatin1String(c.page)))
                   && !shown(window->contentItem(), QStringLiteral("quickSearchField"));
        }, 3000));
        QTest::qWait(300);
        QTest::keyClick(window, Qt::Key_Tab);
        EXPECT_TRUE(focusWithin(page)) << "Tab went to "
                                       << (window->activeFocusItem() ? qPrintable(window->activeFocusItem()->objectName())
                                                                     : "nothing");
        objects->navigator().setOpenCourse(std::nullopt);
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A button pressed from the keyboard that turns itself off (the saved note
// has left the field, nothing is left to reset) or hides (the Cancel of an
// edit) hands the keyboard to the control before it: the note field for the
// next note, the score just reset, the course picker. It is not dropped, to
// start again at the window's top, nor left on a button nobody sees.
TEST_F(KeyboardRunTest, AButtonThatTurnsOffUnderTheKeyboardHandsItToTheControlBeforeIt)
{
    struct Case {
        const char *name;
        Navigator::Screen screen;
        const char *page;
        const char *field;  // typed into first
        const char *typed;
        const char *button; // then reached with Tab and pressed with Space
        const char *before; // the control that then has the keyboard
        bool editsANote = false; // opens the first note for editing first
    };
    const Case cases[] = {
        {"adding a note", Navigator::Screen::Homework, "homeworkPage", "noteField", "read ch 4", "saveButton",
         "noteField"},
        {"saving an edit", Navigator::Screen::Homework, "homeworkPage", "noteField", " and 5", "saveButton",
         "noteField", true},
        {"cancelling an edit", Navigator::Screen::Homework, "homeworkPage", "noteField", " and 5", "cancelButton",
         "noteField", true},
        {"resetting a score", Navigator::Screen::Simulator, "simulatorPage", "scoreField", "85", "resetButton",
         "scoreField"},
        {"resetting all changes", Navigator::Screen::Simulator, "simulatorPage", "scoreField", "85",
         "resetAllButton", "coursePicker"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        show(c.screen, QLatin1String(c.page));
        ASSERT_FALSE(HasFatalFailure());
        if (c.editsANote)
            objects->navigator().setHomeworkFocus(objects->store().homeworkStore().entries().first().id);
        QQuickItem *field = tabTo(QLatin1String(c.field));
        ASSERT_TRUE(field) << "Tab never reached the field";
        AppRun::keys(window, QLatin1String(c.typed));
        QQuickItem *button = tabTo(QLatin1String(c.button));
        ASSERT_TRUE(button) << "Tab never reached the button";
        ASSERT_TRUE(button->isEnabled());
        QTest::keyClick(window, Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !button->isEnabled() || !button->isVisible(); }, 3000))
            << "Space did nothing";
        QQuickItem *focused = window->activeFocusItem();
        ASSERT_TRUE(focused) << "the keyboard went nowhere";
        EXPECT_TRUE(focused->isVisible()) << focused->objectName().toStdString() << " has it out of sight";
        EXPECT_EQ(focused->objectName().toStdString(), c.before);
        EXPECT_TRUE(QLatin1String(c.before) != QLatin1String(c.field) || focused == field);
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// On the Grade Simulator a category or course chosen from the keyboard brings
// other rows, and the keyboard stays on the control that chose them, outline
// and all: it is not thrown onto a row, where nothing shows it.
TEST_F(KeyboardRunTest, ChoosingASimulatorCategoryOrCourseKeepsTheKeyboardOnThePicker)
{
    show(Navigator::Screen::Simulator, QStringLiteral("simulatorPage"));
    ASSERT_FALSE(HasFatalFailure());
    QObject *simulator = shown(window->contentItem(), QStringLiteral("simulatorPage"))
                             ->findChild<QObject *>(QStringLiteral("simulatorModel"));
    ASSERT_TRUE(simulator);
    struct Case {
        const char *picker;
        Qt::Key key;
        const char *changes; // the simulator's property that the key changes
    };
    for (const Case &c : {Case{"categoryPicker", Qt::Key_Space, "categoryIndex"},
                          Case{"coursePicker", Qt::Key_Down, "courseIndex"}}) {
        SCOPED_TRACE(c.picker);
        QQuickItem *picker = shown(window->contentItem(), QLatin1String(c.picker));
        ASSERT_TRUE(picker);
        // On the picker, or on a category not chosen yet.
        QQuickItem *control = nullptr;
        for (int i = 0; i < 40 && !control; ++i) {
            QTest::keyClick(window, Qt::Key_Tab);
            QQuickItem *focused = window->activeFocusItem();
            if (focusWithin(picker) && !(focused != picker && focused->property("checked").toBool()))
                control = focused;
        }
        ASSERT_TRUE(control) << "Tab never reached it";
        const int before = simulator->property(c.changes).toInt();
        QTest::keyClick(window, c.key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return simulator->property(c.changes).toInt() != before; }, 2000))
            << "the key chose nothing";
        QTest::qWait(100);
        EXPECT_EQ(window->activeFocusItem(), control) << "the keyboard went to "
            << (window->activeFocusItem() ? qPrintable(window->activeFocusItem()->objectName()) : "nothing");
        EXPECT_TRUE(outlined(control));
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A score typed and left with Tab turns on its row's reset button, and that
// Tab goes to it rather than on to the next row; Space there puts the portal's
// score back.
TEST_F(KeyboardRunTest, TabFromAChangedScoreGoesToItsResetButton)
{
    show(Navigator::Screen::Simulator, QStringLiteral("simulatorPage"));
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem *field = tabTo(QStringLiteral("scoreField"));
    ASSERT_TRUE(field) << "Tab never reached a score";
    const QString before = field->property("text").toString();
    for (const char key : QByteArrayLiteral("85"))
        QTest::keyClick(window, key);
    QTest::keyClick(window, Qt::Key_Tab);
    QQuickItem *focused = window->activeFocusItem();
    ASSERT_TRUE(focused);
    EXPECT_EQ(focused->objectName(), QStringLiteral("resetButton"));
    EXPECT_TRUE(outlined(focused));
    AppRun::shoot(window, QStringLiteral("keyboard-simulator-reset"));
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_EQ(field->property("text").toString(), before) << "Space did not reset the score";
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A field reached with Tab selects what it holds, so typing replaces a score
// or a name instead of adding to its end; a click still only places the cursor.
TEST_F(KeyboardRunTest, AFieldReachedWithTabSelectsWhatItHolds)
{
    struct Case {
        const char *field;
        const char *typed;
    };
    show(Navigator::Screen::Simulator, QStringLiteral("simulatorPage"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(tabTo(QStringLiteral("addHypotheticalButton")));
    QTest::keyClick(window, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window->contentItem(), QStringLiteral("newEarnedField")); }, 3000));
    for (const Case &c : {Case{"newEarnedField", "88"}, Case{"newPossibleField", "90"}}) {
        SCOPED_TRACE(c.field);
        QQuickItem *field = tabTo(QLatin1String(c.field), 10);
        ASSERT_TRUE(field) << "Tab never reached it";
        ASSERT_FALSE(field->property("text").toString().isEmpty());
        EXPECT_EQ(field->property("selectedText").toString(), field->property("text").toString());
        for (const char key : QByteArray(c.typed))
            QTest::keyClick(window, key);
        EXPECT_EQ(field->property("text").toString(), QLatin1String(c.typed)) << "typing did not replace it";
    }
    // A click lands the cursor without selecting.
    QQuickItem *name = shown(window->contentItem(), QStringLiteral("newNameField"));
    ASSERT_TRUE(name);
    name->setProperty("text", QStringLiteral("Quiz 5"));
    AppRun::click(window, name);
    EXPECT_TRUE(name->hasActiveFocus());
    EXPECT_TRUE(name->property("selectedText").toString().isEmpty()) << "a click selected the field";
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The report's page runs past the bottom of its preview: Tab reaches the
// preview, with the outline, and the keys scroll the rest of the page into view.
TEST_F(KeyboardRunTest, TheReportPreviewScrollsFromTheKeyboard)
{
    QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window->contentItem(), QStringLiteral("reportPreview")); }, 3000));
    QQuickItem *paper = tabTo(QStringLiteral("reportScroll"), 4);
    ASSERT_TRUE(paper) << "Tab never reached the preview";
    EXPECT_TRUE(outlined(paper));
    auto *flickable = paper->property("contentItem").value<QQuickItem *>();
    ASSERT_TRUE(flickable);
    const auto top = [&] { return flickable->property("contentY").toReal(); };
    const qreal bottom = flickable->property("contentHeight").toReal() - flickable->height();
    ASSERT_GT(bottom, 20) << "the page fits: nothing to scroll";

    struct Step {
        Qt::Key key;
        bool down; // whether it moves towards the bottom
    };
    for (const Step &step : {Step{Qt::Key_Down, true}, Step{Qt::Key_Up, false}, Step{Qt::Key_PageDown, true},
                             Step{Qt::Key_PageUp, false}}) {
        SCOPED_TRACE(step.key);
        const qreal before = top();
        QTest::keyClick(window, step.key);
        EXPECT_TRUE(step.down ? top() > before : top() < before);
    }
    QTest::keyClick(window, Qt::Key_End);
    EXPECT_NEAR(top(), bottom, 1) << "End did not reach the bottom of the page";
    QTest::keyClick(window, Qt::Key_Home);
    EXPECT_NEAR(top(), 0, 1);
    AppRun::shoot(window, QStringLiteral("keyboard-report-preview"));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// At the smallest window the Dashboard's lower sections are built only as
// they near the view. Once the keyboard is in the page they are all built,
// so Tab walks on into the last of them however fast it is pressed.
TEST_F(KeyboardRunTest, TabReachesTheLowestDashboardSectionAtTheSmallestSize)
{
    window->resize(1000, 680);
    show(Navigator::Screen::Dashboard, QStringLiteral("dashboardPage"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(find(window->contentItem(), QStringLiteral("goalRow"))) << "the goals are built before they near the view";
    ASSERT_TRUE(tabTo(QStringLiteral("reportButton")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return find(window->contentItem(), QStringLiteral("goalRow")); }, 3000))
        << "the sections below stay unbuilt while the keyboard is in the page";
    QQuickItem *goal = tabTo(QStringLiteral("goalRow"));
    ASSERT_TRUE(goal) << "Tab never reached the goals";
    EXPECT_TRUE(QTest::qWaitFor([&] { return pageArea().contains(sceneRect(goal)); }, 2000)) << "the goal row is out of sight";
    AppRun::shoot(window, QStringLiteral("keyboard-dashboard-goals-small"));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

} // namespace
