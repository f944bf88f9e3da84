#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QQmlApplicationEngine;
class QQuickItem;
class QQuickWindow;

#ifdef BREVANT_HAS_QML
#include "AppObjects.h"
#include "support/ManualWallClock.h"
#endif

// What the tests that run the program's own windows share.
namespace AppRun {

// A wait on the continuous clock that never ends: with it as the store's
// sleep, auto-sync starts but only the syncs a test asks for run.
QCoro::Task<> sleepForever(qint64 seconds);

#ifdef BREVANT_HAS_QML
// Store services for a run that never reaches a portal: every fetch fails
// with a network error and auto-sync never fires.
BrevantStore::Services noPortal();

// A signed-in student's portal: every sync brings `fetched`, and while it is
// held a sync stays open until release(). Schedules fail as with noPortal().
class HeldPortal : public QObject
{
    Q_OBJECT
public:
    AppData fetched;

    BrevantStore::Services services();
    void hold() { m_held = true; }
    void release();

Q_SIGNALS:
    void released();

private:
    bool m_held = false;
};

// Marks the welcome flow done and What's New seen in `settings`, so the main
// window opens on its screens; call before the objects are built on them.
void skipFirstRun(AppSettingsStore &settings);
// Loads the program `objects` builds into `engine` and shows its main window
// at `size`, or at the size it opens at; null when it did not open.
QQuickWindow *openMainWindow(AppObjects &objects, QQmlApplicationEngine &engine,
                             std::optional<QSize> size = std::nullopt);
// Starts the demo student without an account in `objects`, loads the program
// into `engine` and shows its main window with the grades revealed; null when
// it did not open.
QQuickWindow *openDemoWindow(AppObjects &objects, QQmlApplicationEngine &engine);

// The desktop services replaced by fakes (an in-memory keyring among them, a
// print window that is cancelled); the store calls `services`.
AppObjects::Platform fakePlatform(BrevantStore::Services services);
// A profile for the objects on a fresh folder holding its own settings store,
// whose time is `clock`'s.
std::unique_ptr<Profile> profileOn(const ManualWallClock &clock);
// The same on the system clock, for runs whose time is not set by the test.
std::unique_ptr<Profile> freshProfile();
// A profile on `clock` past the first run with the grades shown: the main
// window opens on its screens with nothing covered.
std::unique_ptr<Profile> gradesShownOn(const ManualWallClock &clock);
#endif

// The loaded top-level window of that object name, or null.
QQuickWindow *window(QQmlApplicationEngine &engine, const QString &name);

// The visible item of that name under `item`, found through the item tree
// (what a Loader or StackView made is not a QObject child of the window);
// null when none shows.
QQuickItem *shown(QQuickItem *item, const QString &name);
// The same, hidden items included.
QQuickItem *find(QQuickItem *item, const QString &name);
// Every visible item of that name under `item`, in the item tree's order.
QList<QQuickItem *> allShown(QQuickItem *item, const QString &name);

// The rows a list view holds now (only those near its viewport exist), top
// to bottom: the visible delegates of its content item, told from its header,
// footer and decorations by the delegate property `rowProperty`.
QList<QQuickItem *> listRows(QQuickItem *view, const char *rowProperty);
// A menu's entries in order, separators included. They live in its popup,
// outside the window's item tree while it is closed.
QList<QQuickItem *> menuItems(QObject *menu);
// Fails the test where a row's item named `content` reaches below the row's
// end, or where a row begins above the end of the one before it.
void expectRowsApart(const QList<QQuickItem *> &rows, const QString &content);

// The middle of `item`, in its window.
QPoint centre(const QQuickItem *item);
// Clicks the middle of `item` in `window`; a missing item fails the test.
void click(QQuickWindow *window, QQuickItem *item);
// Types `text` into the item that has the keyboard in `window`, key by key
// (QTest has no keyClicks for a QWindow).
void keys(QQuickWindow *window, const QString &text);

// Runs the application's event loop as main() does and `act` in it; whether
// the program asked to quit within a few seconds (the loop is ended either way).
bool quitsOn(const std::function<void()> &act);

// Saves a picture of `window` as <name>.png in the screenshots folder beside
// the test program, after `settleMs` for transitions; false when it failed.
bool shoot(QQuickWindow *window, const QString &name, int settleMs = 300);

} // namespace AppRun
