/*
 * Prepares the program for a test that runs its real windows, then finds and drives what those
 * windows show. Store services built from coroutines take the portal's place, fakes fill the
 * platform, and settings are written before anything loads, so the window opens in a known state.
 * Once the window is exposed, items are looked up by object name through the item tree, and input
 * is sent to the window at the item's position. Lookups return plain pointers to objects the QML
 * scene owns, or null when nothing matches.
 */
#include "AppRun.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QDir>
#include <QPrinter>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

#ifdef BREVANT_HAS_QML
#include "data/GenesisError.h"
#include "fakes/FakeDesktop.h"
#include "fakes/ManualClock.h"
#include "support/TestEnvironment.h"
#include "support/TestProfile.h"
#include "fakes/MemorySecretStore.h"
#include "fakes/RecordingClipboard.h"
#include "fakes/RecordingNotificationCenter.h"
#include "fakes/ScriptedAuthenticator.h"
#include "settings/AppSettings.h"
#endif

namespace AppRun {

QCoro::Task<> sleepForever(qint64)
{
    // The timer lives in the coroutine's frame, so it lasts as long as the wait does. The
    // requested seconds are ignored; an hour stands for forever.
    QTimer never;
    never.start(std::chrono::hours(1));
    co_await never;
}

#ifdef BREVANT_HAS_QML
BrevantStore::Services noPortal()
{
    BrevantStore::Services services;
    services.fetchAppData = [](QString, QString, QString) -> QCoro::Task<AppData> {
        throw GenesisError::network(QStringLiteral("No portal in this test."));
        // Never reached, but it makes the lambda a coroutine: the error is then kept in the task
        // and rethrown where the task is awaited, instead of escaping from the call itself.
        co_return AppData();
    };
    services.fetchSchedule = [](QString, QString, QString, QList<QDateTime>) -> QCoro::Task<QList<DaySchedule>> {
        throw GenesisError::network(QStringLiteral("No portal in this test."));
        co_return QList<DaySchedule>();
    };
    services.sleepContinuous = sleepForever;
    return services;
}

BrevantStore::Services HeldPortal::services()
{
    BrevantStore::Services services = noPortal();
    // The lambda captures `this`, so the HeldPortal must outlive the services and every fetch
    // still open. `fetched` is read after the wait, so a test can still change it while a sync is
    // held.
    services.fetchAppData = [this](QString, QString, QString) -> QCoro::Task<AppData> {
        if (m_held)
            co_await qCoro(this, &HeldPortal::released);
        // A copy: co_return would move the member out, and the next sync would bring nothing.
        AppData copy = fetched;
        co_return copy;
    };
    return services;
}

void HeldPortal::release()
{
    // Cleared before the signal goes out: a fetch begun while the waiting ones resume would
    // otherwise wait for a release that has already happened.
    m_held = false;
    Q_EMIT released();
}

void skipFirstRun(AppSettingsStore &settings)
{
    AppSettings::setBool(settings, QStringLiteral("brevant.onboarding.completed"), true);
    AppSettings::setString(settings, AppSettings::Key::whatsNewSeen, QStringLiteral("2.1"));
}

QQuickWindow *openMainWindow(AppObjects &objects, QQmlApplicationEngine &engine, std::optional<QSize> size)
{
    if (!objects.load(engine))
        return nullptr;
    QQuickWindow *main = window(engine, QStringLiteral("mainWindow"));
    if (!main)
        return nullptr;
    // Resized before the wait for exposure, so the window is first handed to the test at the size
    // it asked for.
    if (size)
        main->resize(*size);
    return QTest::qWaitForWindowExposed(main) ? main : nullptr;
}

QQuickWindow *openDemoWindow(AppObjects &objects, QQmlApplicationEngine &engine)
{
    // The demo has to be running before the program loads; the grades are revealed only once the
    // window is known to be open.
    if (!objects.openDemoWithoutAccount())
        return nullptr;
    QQuickWindow *main = openMainWindow(objects, engine);
    if (main)
        objects.navigator().setGradesRevealed(true);
    return main;
}

AppObjects::Platform fakePlatform(BrevantStore::Services services)
{
    AppObjects::Platform platform;
    platform.keyring = std::make_unique<MemorySecretStore>();
    platform.center = std::make_unique<RecordingNotificationCenter>();
    platform.clock = std::make_unique<ManualClock>();
    platform.authenticator = std::make_unique<ScriptedAuthenticator>();
    platform.activation = std::make_unique<ActivationMonitor>();
    platform.clipboard = std::make_unique<RecordingClipboard>();
    platform.motion = std::make_unique<FakeMotionPreference>();
    platform.colorScheme = std::make_unique<FakeColorSchemePreference>();
    platform.dialogs = std::make_unique<FakeFileDialogs>();
    platform.revealer = std::make_unique<RecordingFileRevealer>();
    platform.folders = std::make_unique<RecordingFolderRemover>();
    // A print window that is cancelled at once: a run never opens a real one.
    platform.printWindow = [](QPrinter &) { return false; };
    platform.storeServices = std::move(services);
    return platform;
}

std::unique_ptr<Profile> profileOn(const ManualWallClock &clock)
{
    return TestProfile::make(TestEnvironment::freshFolder(QStringLiteral("profile")), clock);
}

std::unique_ptr<Profile> freshProfile()
{
    return TestProfile::make(TestEnvironment::freshFolder(QStringLiteral("profile")), Profile::NowSource());
}

std::unique_ptr<Profile> gradesShownOn(const ManualWallClock &clock)
{
    std::unique_ptr<Profile> profile = profileOn(clock);
    skipFirstRun(profile->settings());
    AppSettings::setBool(profile->settings(), AppSettings::Key::hideGrades, false);
    return profile;
}
#endif

QQuickWindow *window(QQmlApplicationEngine &engine, const QString &name)
{
    for (QObject *root : engine.rootObjects()) {
        // A root with the right name that is not a QQuickWindow gives null at once; later roots
        // are not tried.
        if (root->objectName() == name)
            return qobject_cast<QQuickWindow *>(root);
        if (auto *child = root->findChild<QQuickWindow *>(name))
            return child;
    }
    return nullptr;
}

namespace {

QQuickItem *search(QQuickItem *item, const QString &name, bool visibleOnly)
{
    // Depth first, parent before children. With visibleOnly a hidden item ends the search of its
    // whole branch, since its children cannot show either.
    if (visibleOnly && !item->isVisible())
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = search(child, name, visibleOnly))
            return found;
    }
    return nullptr;
}

} // namespace

QQuickItem *shown(QQuickItem *item, const QString &name)
{
    return search(item, name, true);
}

QQuickItem *find(QQuickItem *item, const QString &name)
{
    return search(item, name, false);
}

QList<QQuickItem *> allShown(QQuickItem *item, const QString &name)
{
    QList<QQuickItem *> found;
    if (!item->isVisible())
        return found;
    if (item->objectName() == name)
        found.append(item);
    // A match does not stop the descent, so a matching item nested in another is listed too, after
    // its parent.
    for (QQuickItem *child : item->childItems())
        found += allShown(child, name);
    return found;
}

QList<QQuickItem *> menuItems(QObject *menu)
{
    QList<QQuickItem *> items;
    for (int i = 0; i < menu->property("count").toInt(); ++i) {
        QQuickItem *entry = nullptr;
        // Called by name because the menu is known only as a QObject. If the call fails, the entry
        // stays null and is still added, so list positions keep matching menu positions.
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, entry), Q_ARG(int, i));
        items << entry;
    }
    return items;
}

QList<QQuickItem *> listRows(QQuickItem *view, const char *rowProperty)
{
    QList<QQuickItem *> rows;
    auto *content = view ? view->property("contentItem").value<QQuickItem *>() : nullptr;
    if (!content)
        return rows;
    for (QQuickItem *child : content->childItems()) {
        if (child->metaObject()->indexOfProperty(rowProperty) >= 0 && child->isVisible())
            rows.append(child);
    }
    // Child order need not follow position on screen, so rows at y 80, 0 and 40 come back as 0,
    // 40, 80.
    std::sort(rows.begin(), rows.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
    return rows;
}

void expectRowsApart(const QList<QQuickItem *> &rows, const QString &content)
{
    // An ASSERT leaves only this function; the calling test goes on.
    ASSERT_FALSE(rows.isEmpty());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QQuickItem *inner = find(rows[i], content);
        ASSERT_NE(inner, nullptr) << content.toStdString();
        const double bottom = inner->mapToItem(rows[i], QPointF(0, inner->height())).y();
        EXPECT_LE(bottom, rows[i]->height() + 0.5) << "row " << i << " draws below its own end";
        // Rows must come sorted top to bottom, as listRows gives them. Half a pixel is allowed for
        // rounding: after a row at 0 of height 40, a next row at 39.6 passes (40.1 against 40) and
        // one at 39.4 fails (39.9).
        if (i + 1 < rows.size())
            EXPECT_GE(rows[i + 1]->y() + 0.5, rows[i]->y() + rows[i]->height()) << "row " << i + 1 << " overlaps";
    }
}

QPoint centre(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

void click(QQuickWindow *window, QQuickItem *item)
{
    if (!item) {
        ADD_FAILURE() << "no item to click";
        return;
    }
    // The event goes to the window, not the item, so whatever lies on top at that point receives
    // it.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre(item));
}

void keys(QQuickWindow *window, const QString &text)
{
    // Text must stay within Latin-1; toLatin1 turns any other character into 0.
    for (QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

bool quitsOn(const std::function<void()> &act)
{
    // A quit reaches only a running loop: outside one it does nothing at all.
    QTimer::singleShot(0, qApp, act);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    // The exit code tells the outcomes apart: a plain quit ends the loop with 0, the timeout after
    // 3000 ms with 1. The timer is local, so it cannot end a loop run later.
    QObject::connect(&giveUp, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    giveUp.start(3000);
    return QCoreApplication::exec() == 0;
}

bool shoot(QQuickWindow *window, const QString &name, int settleMs)
{
    // qWait keeps handling events, so animations advance before the grab.
    QTest::qWait(settleMs);
    const QImage image = window->grabWindow();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    // A folder that could not be made shows up here as a failed save.
    return !image.isNull() && image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace AppRun
