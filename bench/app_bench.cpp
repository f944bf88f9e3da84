// The program a student runs, timed where the student feels it: the window's
// thread. Builds the app as main() does (AppObjects, the real QML, the app's
// font and controls style) on Qt Quick's software renderer, the one the app
// picks without a graphics device, and drives it with synthesised keys and
// wheel notches. Each student runs in a child process of its own, so its
// memory and caches start clean:
//   - the demo student (as after "Try the demo");
//   - the large student (LargeStudent: 12 courses, 2,000 assignments, a
//     90-snapshot history left by earlier runs), signed in to the fake portal
//     on 127.0.0.1, whose restored session syncs at start as after a sign-in.
// It prints, per student: the start; the time from each screen's key (or
// Navigator write, for the screens without one) to the first frame after it,
// the window thread's CPU time in that span, and the frames of the page
// transition (count, longest); frame times while wheel notches scroll
// Assignments and the largest course page; the cost of a key in the
// Assignments search and in Quick Search; RSS after every screen was visited;
// and for the large student the longest stall of the window's thread during
// the first sync after start and during a Sync Now. The machine's load
// average comes first and last: read the figures against it. With
// BREVANT_BENCH_GC set it also prints each garbage collection of the QML
// engine that fell among the keys of a search (objects marked, mark and sweep
// times, the script heap in use before and after). With BREVANT_BENCH_TRACE set
// it also prints each search key: its handling, its first frame, and that
// frame's CPU time step by step (polish, sync, draw, flush); and each screen's
// gaps between frames as it opens, marking the frames in which the new page
// neither moved nor faded (on the software renderer its entrance moves in
// steps, so the spring's last 0.2 s draws nothing of it).
//
// With the software renderer the window's thread does all the drawing and
// QQuickWindow::frameSwapped is emitted there, so a frame's time is taken
// between two of them, and its cost as the thread's CPU time between them.
// A stall is the longest gap between two ticks of a 1 ms timer.
//
// The "soak" run is the large student through a long session instead: rounds
// (30, or BREVANT_BENCH_ROUNDS) of every screen, course pages, the Grade
// Simulator with edits, Quick Search with typing, the Report for Parents, the
// Settings window opened and closed, then a Sync Now; after each round it
// prints RSS, the heap in use, the QObjects alive and the window thread's CPU
// time per action, and at the end the classes whose objects grew.
//
// The "tour" run is the large student doing things past opening screens: goals
// set and cleared, months and days stepped, the Report for Parents opened and
// saved as a PDF, the Grade Simulator on the largest course, Quick Search
// opened, History opened and scrolled, the "What do I need?" choices changed, a
// question sent to Ask Brevant (a fake Gemini on 127.0.0.1), the theme
// switched, the lock closed and opened, and a Sync Now with its notifications.
// Each action prints the window thread's longest wait, the handling's CPU time
// and its first frame.
//
// Run: build-test/bench/bench_app_bench [demo|large|start|soak|tour]   (no argument: demo, then large)
// Without DISPLAY it runs on the offscreen platform; under xvfb-run on X.
#include "AppObjects.h"
#include "AppStartup.h"
#include "data/Credentials.h"
#include "data/Goals.h"
#include "data/History.h"
#include "data/Onboarding.h"
#include "design/Motion.h"
#include "ai/GeminiSettings.h"
#include "fakes/FakeDesktop.h"
#include "fakes/FakeGemini.h"
#include "fakes/FakeGenesis.h"
#include "fakes/ScriptedAuthenticator.h"
#include "support/AppRun.h"
#include "support/LargeStudent.h"
#include "support/LiveObjects.h"
#include "support/TestEnvironment.h"
#include "settings/CourseOverrides.h"
#include "views/assistant/AssistantModel.h"
#include "views/course/WhatDoINeedModel.h"
#include "views/report/ReportModel.h"
#include "views/whatsnew/WhatsNew.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QThread>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>

#include <execinfo.h>
#include <malloc.h>
#include <pthread.h>

#include <atomic>
#include <csignal>
#include <mutex>
#include <unordered_set>
#include <thread>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

Q_IMPORT_QML_PLUGIN(BrevantPlugin)
Q_IMPORT_QML_PLUGIN(BrevantStylePlugin)

namespace {

// ---- clocks and figures

qint64 threadCpuNs()
{
    timespec now {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

QElapsedTimer &wallClock()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock;
}

qint64 wallNs()
{
    return wallClock().nsecsElapsed();
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    const QList<QByteArray> parts = file.readAll().split(' ');
    return QStringLiteral("%1 %2 %3 (1, 5, 15 min; %4 CPUs)")
        .arg(QString::fromLatin1(parts.value(0)), QString::fromLatin1(parts.value(1)), QString::fromLatin1(parts.value(2)))
        .arg(QThread::idealThreadCount());
}

// "VmRSS" or "VmHWM" of this process in MB.
double memoryMb(const char *field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field)) + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

void say(const char *format, auto... values)
{
    std::printf(format, values...);
    std::fflush(stdout);
}

// ---- the script engine's collections

// With BREVANT_BENCH_GC set, the QML engine reports each garbage collection
// in its "qt.qml.gc.allocatorStats" log; the bench keeps what each one marked
// and how long it marked and swept, and prints the collections that fell
// among the keys of a search. The report costs each collection some counting
// of its own, and the engine reads the setting once, when it is made: so it
// is off unless asked for, and set before the app's engine exists.
struct Collection {
    double markMs = 0;
    double sweepMs = 0;
    qint64 marked = 0;
    qint64 usedBefore = 0; // bytes of the script heap in use
    qint64 usedAfter = 0;
};

class CollectionLog
{
public:
    static bool enabled() { return qEnvironmentVariableIsSet("BREVANT_BENCH_GC"); }
    static void start()
    {
        if (!enabled())
            return;
        QLoggingCategory::setFilterRules(QStringLiteral("qt.qml.gc.allocatorStats.debug=true"));
        s_previous = qInstallMessageHandler(&CollectionLog::handle);
    }
    static const std::vector<Collection> &all() { return s_all; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (qstrcmp(context.category, "qt.qml.gc.allocatorStats") != 0) {
            s_previous(type, context, message);
            return;
        }
        // The report's first number, read only from the lines kept: the report
        // has dozens of others per collection, written while it runs.
        const auto value = [&message] {
            static const QRegularExpression number(QStringLiteral("(\\d+)"));
            return number.match(message).captured(1).toLongLong();
        };
        if (message.contains(QLatin1String("== GC ==")))
            s_current = Collection{};
        else if (message.contains(QLatin1String("Marked object in")))
            s_current.markMs = double(value()) / 1000;
        else if (message.contains(QLatin1String("objects marked")))
            s_current.marked = value();
        else if (message.contains(QLatin1String("Sweeped object in")))
            s_current.sweepMs = double(value()) / 1000;
        else if (message.contains(QLatin1String("Used memory before GC")))
            s_current.usedBefore = value();
        else if (message.contains(QLatin1String("Used memory after GC")))
            s_current.usedAfter = value();
        else if (message.contains(QLatin1String("End GC")))
            s_all.push_back(s_current);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline Collection s_current;
    static inline std::vector<Collection> s_all;
};

// ---- the window's frames

struct Frame {
    qint64 at;  // wall clock
    qint64 cpu; // the window thread's CPU clock
    qint64 took;    // from the window's update request to the swap: polish, sync and drawing
    qint64 tookCpu; // the same on the window thread's CPU clock
    double contentY; // of the watched view, as this frame showed it
    bool shown; // the watched page was drawn (not wholly transparent) in this frame
    // How the watched page was drawn: its opacity with its ancestors' and its
    // place in the window. A frame that changed neither drew no step of the
    // page's entrance (something else on screen, or off it, changed).
    double pageOpacity = 0;
    double pageY = 0;
    // The window thread's CPU time in each step from the update request to the
    // swap: polish (layouts, a list's rows, with the hover update before it),
    // syncing the items to the scene graph, drawing, and the flush to the window
    // system. All zero when a step's stamp is missing.
    qint64 polishCpu = 0;
    qint64 syncCpu = 0;
    qint64 drawCpu = 0;
    qint64 flushCpu = 0;
};

// Every frame the window put on screen, stamped on the window's thread as it is
// swapped (software renderer: that thread draws). The software render loop
// draws a frame when the window handles its update request, so a frame's own
// time runs from that event to the swap.
class FrameLog : public QObject
{
public:
    explicit FrameLog(QQuickWindow *window)
    {
        window->installEventFilter(this);
        QObject::connect(window, &QQuickWindow::frameSwapped, this, [this] {
            const qint64 now = wallNs();
            const qint64 cpu = threadCpuNs();
            const bool requested = m_requestedAt >= 0;
            if (!m_page && m_findPage)
                m_page = m_findPage();
            Frame frame{now, cpu, requested ? now - m_requestedAt : 0, requested ? cpu - m_requestedCpu : 0,
                        m_view ? m_view->property("contentY").toDouble() : 0, m_page && drawn(m_page)};
            if (frame.shown) {
                frame.pageOpacity = shownOpacity(m_page);
                frame.pageY = m_page->mapToScene(QPointF()).y();
            }
            if (requested && m_polishedCpu >= 0 && m_syncedCpu >= 0 && m_drawnCpu >= 0) {
                frame.polishCpu = m_polishedCpu - m_requestedCpu;
                frame.syncCpu = m_syncedCpu - m_polishedCpu;
                frame.drawCpu = m_drawnCpu - m_syncedCpu;
                frame.flushCpu = cpu - m_drawnCpu;
            }
            m_frames.push_back(frame);
            m_requestedAt = -1;
            m_polishedCpu = m_syncedCpu = m_drawnCpu = -1;
        }, Qt::DirectConnection);
        // The software render loop polishes, emits afterAnimating, syncs and
        // draws, all on this thread.
        QObject::connect(window, &QQuickWindow::afterAnimating, this, [this] { m_polishedCpu = threadCpuNs(); },
                         Qt::DirectConnection);
        QObject::connect(window, &QQuickWindow::afterSynchronizing, this, [this] { m_syncedCpu = threadCpuNs(); },
                         Qt::DirectConnection);
        QObject::connect(window, &QQuickWindow::afterRendering, this, [this] { m_drawnCpu = threadCpuNs(); },
                         Qt::DirectConnection);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::UpdateRequest) {
            m_requestedAt = wallNs();
            m_requestedCpu = threadCpuNs();
        }
        return false;
    }
    size_t count() const { return m_frames.size(); }
    const Frame &at(size_t index) const { return m_frames[index]; }
    const Frame &last() const { return m_frames.back(); }
    // The scrolling view whose position each frame records; null for none.
    void watch(QQuickItem *view) { m_view = view; }
    // The page whose showing each frame records, looked for until it is found; none for none.
    void watchPage(std::function<QQuickItem *()> find)
    {
        m_findPage = std::move(find);
        m_page = m_findPage ? m_findPage() : nullptr;
    }

private:
    // Visible with all its ancestors, none of them wholly transparent.
    static bool drawn(const QQuickItem *item)
    {
        for (; item; item = item->parentItem()) {
            if (!item->isVisible() || item->opacity() <= 0)
                return false;
        }
        return true;
    }
    static double shownOpacity(const QQuickItem *item)
    {
        double opacity = 1;
        for (; item; item = item->parentItem())
            opacity *= item->opacity();
        return opacity;
    }

    std::vector<Frame> m_frames;
    QPointer<QQuickItem> m_view;
    QPointer<QQuickItem> m_page;
    std::function<QQuickItem *()> m_findPage;
    qint64 m_requestedAt = -1;
    qint64 m_requestedCpu = 0;
    qint64 m_polishedCpu = -1;
    qint64 m_syncedCpu = -1;
    qint64 m_drawnCpu = -1;
};

// Turns the event loop, blocking in it between events, until `done` or the time
// limit; false on the limit. A 5 ms check costs the thread next to nothing and
// never delays an event: the figures come from the frames' own stamps.
bool runUntil(const std::function<bool()> &done, int limitMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    QElapsedTimer limit;
    limit.start();
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done() || limit.elapsed() > limitMs)
            loop.quit();
    });
    check.start(5);
    loop.exec();
    return done();
}

void idle(int milliseconds)
{
    const qint64 until = wallNs() + qint64(milliseconds) * 1'000'000;
    runUntil([&] { return wallNs() >= until; }, milliseconds + 1000);
}

// Waits until no frame came for `quietMs` (an animation has ended); false when
// frames kept coming for `limitMs`.
bool settle(const FrameLog &frames, int quietMs = 250, int limitMs = 8000)
{
    size_t seen = frames.count();
    qint64 since = wallNs();
    return runUntil([&] {
        if (frames.count() != seen) {
            seen = frames.count();
            since = wallNs();
        }
        return wallNs() - since >= qint64(quietMs) * 1'000'000;
    }, limitMs);
}

// What happened on screen from `start` (wall and CPU clock) until the frames settled.
struct Span {
    std::optional<double> firstFrameMs; // to the first frame after the start
    double firstFrameCpuMs = 0;          // the window thread's CPU time until then
    std::optional<double> pageShownMs;   // to the first frame that drew the new page
    // The page transition: the frames until the gentle spring has settled.
    size_t transitionFrames = 0;
    double longestFrameMs = 0;    // the longest of them after the first, update request to swap
    double longestFrameCpuMs = 0; // the most CPU time of the window thread one of them took
    double longestGapMs = 0;      // the longest wait between two of them
    // Everything until no frame came for a while (content animations included).
    size_t frames = 0;
    double lastFrameMs = 0;
    double cpuMs = 0; // the window thread's CPU time until the last frame
    // The action itself (a key's handling), on the wall and CPU clocks.
    double actionMs = 0;
    double actionCpuMs = 0;
    std::optional<Frame> firstFrame;
};

Span spanSince(const FrameLog &frames, size_t firstIndex, qint64 start, qint64 startCpu, qint64 actionEndCpu)
{
    Span span;
    span.frames = frames.count() - firstIndex;
    if (span.frames == 0) {
        span.cpuMs = ms(actionEndCpu - startCpu);
        return span;
    }
    span.firstFrameMs = ms(frames.at(firstIndex).at - start);
    span.firstFrameCpuMs = ms(frames.at(firstIndex).cpu - startCpu);
    span.firstFrame = frames.at(firstIndex);
    for (size_t i = firstIndex; i < frames.count() && !span.pageShownMs; ++i) {
        if (frames.at(i).shown)
            span.pageShownMs = ms(frames.at(i).at - start);
    }
    const qint64 transitionEnd = frames.at(firstIndex).at + qint64(Motion::gentleDuration()) * 1'000'000;
    span.transitionFrames = 1;
    for (size_t i = firstIndex + 1; i < frames.count() && frames.at(i).at <= transitionEnd; ++i) {
        ++span.transitionFrames;
        span.longestFrameMs = std::max(span.longestFrameMs, ms(frames.at(i).took));
        span.longestFrameCpuMs = std::max(span.longestFrameCpuMs, ms(frames.at(i).tookCpu));
        span.longestGapMs = std::max(span.longestGapMs, ms(frames.at(i).at - frames.at(i - 1).at));
    }
    span.lastFrameMs = ms(frames.last().at - start);
    span.cpuMs = ms(frames.last().cpu - startCpu);
    return span;
}

// Runs `action` (a key, a Navigator write) and follows the frames it causes;
// `page` names what the action brings on screen, found right after it.
Span measure(FrameLog &frames, const std::function<void()> &action, int quietMs = 250,
             const std::function<QQuickItem *()> &page = {})
{
    const size_t first = frames.count();
    const qint64 start = wallNs();
    const qint64 startCpu = threadCpuNs();
    action();
    const qint64 actionEnd = wallNs();
    const qint64 actionEndCpu = threadCpuNs();
    frames.watchPage(page);
    settle(frames, quietMs);
    frames.watchPage({});
    Span span = spanSince(frames, first, start, startCpu, actionEndCpu);
    span.actionMs = ms(actionEnd - start);
    span.actionCpuMs = ms(actionEndCpu - startCpu);
    return span;
}

// ---- the app

struct App {
    // The fakes in the objects' platform, for the tour's save window, password check and questions.
    FakeFileDialogs *dialogs = nullptr;
    ScriptedAuthenticator *authenticator = nullptr;
    std::unique_ptr<FakeGemini> gemini;
    std::unique_ptr<AppObjects> objects;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *window = nullptr;
    std::unique_ptr<FrameLog> frames;

    QQuickItem *shown(const QString &name) const { return AppRun::shown(window->contentItem(), name); }
    Navigator &nav() const { return objects->navigator(); }
};

const std::map<Navigator::Screen, QString> kPages = {
    {Navigator::Screen::Today, QStringLiteral("todayPage")},
    {Navigator::Screen::Dashboard, QStringLiteral("dashboardPage")},
    {Navigator::Screen::Courses, QStringLiteral("coursesPage")},
    {Navigator::Screen::Assignments, QStringLiteral("assignmentsPage")},
    {Navigator::Screen::Homework, QStringLiteral("homeworkPage")},
    {Navigator::Screen::Calendar, QStringLiteral("calendarPage")},
    {Navigator::Screen::Simulator, QStringLiteral("simulatorPage")},
    {Navigator::Screen::History, QStringLiteral("historyPage")},
    {Navigator::Screen::Assistant, QStringLiteral("assistantPage")},
    {Navigator::Screen::Feedback, QStringLiteral("feedbackPage")},
    {Navigator::Screen::Settings, QStringLiteral("settingsPage")},
};

// Loads the main window as main() does and waits for its first frame.
bool start(App &app, const char *student)
{
    app.engine = std::make_unique<QQmlApplicationEngine>();
    const qint64 started = wallNs();
    const qint64 startedCpu = threadCpuNs();
    if (!app.objects->load(*app.engine)) {
        say("%s: the main window did not load\n", student);
        return false;
    }
    app.window = AppRun::window(*app.engine, QStringLiteral("mainWindow"));
    app.frames = std::make_unique<FrameLog>(app.window);
    const bool software = app.window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    app.window->requestActivate();
    if (!runUntil([&] { return app.frames->count() > 0 && QGuiApplication::focusWindow() == app.window; }, 30000)) {
        say("%s: no first frame\n", student);
        return false;
    }
    say("%s: %s renderer, %s platform, window %dx%d\n", student, software ? "software" : "NOT the software",
        qPrintable(QGuiApplication::platformName()), app.window->width(), app.window->height());
    say("%s: start (load to first frame): %.0f ms, window thread CPU %.0f ms\n", student,
        ms(app.frames->at(0).at - started), ms(app.frames->at(0).cpu - startedCpu));
    return true;
}

// Ctrl+digit for the screens that have one, the Navigator write otherwise.
std::function<void()> openScreen(App &app, Navigator::Screen screen)
{
    if (const std::optional<int> digit = Navigator::shortcut(screen))
        return [&app, digit] { QTest::keyClick(app.window, Qt::Key(Qt::Key_0 + *digit), Qt::ControlModifier); };
    return [&app, screen] { app.nav().setScreen(screen); };
}

void printSpan(const char *student, const QString &what, const Span &span, bool pageShown)
{
    if (!span.firstFrameMs) {
        say("%s: %-22s no frame came\n", student, qPrintable(what));
        return;
    }
    const QString drawn = span.pageShownMs ? QString::asprintf("%6.1f ms", *span.pageShownMs) : QStringLiteral("  never");
    say("%s: %-22s first frame %6.1f ms (CPU %6.1f ms), page drawn %s; transition %2zu frames, longest %5.1f ms "
        "(CPU %5.1f ms), longest gap %5.1f ms; settled after %3zu frames, %6.0f ms%s\n",
        student, qPrintable(what), *span.firstFrameMs, span.firstFrameCpuMs, qPrintable(drawn), span.transitionFrames,
        span.longestFrameMs, span.longestFrameCpuMs, span.longestGapMs, span.frames, span.lastFrameMs,
        pageShown ? "" : "  [page not found by its objectName]");
}

// The items under `item` in the scene, it included, with the objects each holds that are
// not items of the scene (handlers, a menu not open yet, the menu's entries).
qsizetype objectsUnder(const QQuickItem *item)
{
    qsizetype count = 1;
    for (const QObject *child : item->children()) {
        if (!qobject_cast<const QQuickItem *>(child))
            count += 1 + child->findChildren<QObject *>().size();
    }
    for (const QQuickItem *child : item->childItems())
        count += objectsUnder(child);
    return count;
}

// The same objects by class, most numerous first: where a page's count comes from.
QString objectClasses(const QQuickItem *page)
{
    std::map<QString, int> counts;
    std::function<void(const QQuickItem *)> walk = [&](const QQuickItem *item) {
        ++counts[QString::fromLatin1(item->metaObject()->className())];
        for (const QObject *child : item->children()) {
            if (qobject_cast<const QQuickItem *>(child))
                continue;
            ++counts[QString::fromLatin1(child->metaObject()->className())];
            for (const QObject *inner : child->findChildren<QObject *>())
                ++counts[QString::fromLatin1(inner->metaObject()->className())];
        }
        for (const QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(page);
    std::vector<std::pair<int, QString>> sorted;
    for (const auto &[name, count] : counts)
        sorted.emplace_back(count, name);
    std::sort(sorted.rbegin(), sorted.rend());
    QStringList parts;
    for (size_t i = 0; i < sorted.size() && i < 25; ++i)
        parts << QStringLiteral("%1 %2").arg(sorted[i].second).arg(sorted[i].first);
    return parts.join(QStringLiteral(", "));
}

// Every screen in sidebar order, twice (the second visit finds its types compiled).
void visitScreens(App &app, const char *student)
{
    for (int round = 1; round <= 2; ++round) {
        for (Navigator::Screen screen : Navigator::allScreens()) {
            if (screen == app.nav().screen())
                continue;
            const size_t before = app.frames->count();
            const Span span = measure(*app.frames, openScreen(app, screen), 250,
                                      [&] { return app.shown(kPages.at(screen)); });
            if (qEnvironmentVariableIsSet("BREVANT_BENCH_TRACE")) {
                // "+": the new page was drawn; "=": it neither moved nor faded since the frame before.
                QString gaps;
                for (size_t i = before + 1; i < app.frames->count(); ++i) {
                    const Frame &frame = app.frames->at(i);
                    const Frame &previous = app.frames->at(i - 1);
                    const bool still = frame.shown && previous.shown && frame.pageOpacity == previous.pageOpacity
                        && frame.pageY == previous.pageY;
                    gaps += QStringLiteral(" %1%2%3").arg(ms(frame.at - previous.at), 0, 'f', 0)
                                .arg(frame.shown ? QStringLiteral("+") : QString(), still ? QStringLiteral("=") : QString());
                }
                say("  frame gaps (+ the page drawn, = it neither moved nor faded since the frame before):%s\n", qPrintable(gaps));
            }
            const QString via = Navigator::shortcut(screen) ? QStringLiteral("Ctrl+%1").arg(*Navigator::shortcut(screen))
                                                            : QStringLiteral("Navigator");
            printSpan(student, QStringLiteral("%1 %2 (%3)").arg(round).arg(Navigator::toString(screen), via), span,
                      app.shown(kPages.at(screen)) != nullptr);
            // What the page built: a figure that, unlike the times, no other load on the machine moves.
            if (round == 2) {
                if (const QQuickItem *page = app.shown(kPages.at(screen)))
                    say("%s: %-22s objects on the page %lld\n", student, qPrintable(Navigator::toString(screen)),
                        static_cast<long long>(objectsUnder(page)));
                if (const QQuickItem *page = app.shown(kPages.at(screen)); page && qEnvironmentVariableIsSet("BREVANT_BENCH_TRACE"))
                    say("  by class: %s\n", qPrintable(objectClasses(page)));
            }
        }
    }
}

// The course with the most assignments.
QString largestCourse(const App &app)
{
    const AppData &data = app.objects->store().data();
    QString best;
    qsizetype most = -1;
    for (const Course &course : data.courses) {
        const qsizetype n = data.assignmentsIn(course.name).size();
        if (n > most) {
            most = n;
            best = course.name;
        }
    }
    return best;
}

// The view a wheel over `point` scrolls: of the vertically scrollable views
// under it inside `page`, the one with the most content.
QQuickItem *scroller(QQuickItem *page, const QPointF &point)
{
    QQuickItem *best = nullptr;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (!item->isVisible())
            return;
        const QPointF local = item->mapFromScene(point);
        if (item->inherits("QQuickFlickable") && item->contains(local)
            && item->property("contentHeight").toDouble() > item->height()
            && (!best || item->property("contentHeight").toDouble() > best->property("contentHeight").toDouble()))
            best = item;
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(page);
    return best;
}

// 25 wheel notches down, one every 30 ms, over the middle of `page`, the pointer
// resting there as a student's would. The frame figures cover the frames
// until the view stopped moving (a scroll bar fading out later is not scrolling).
void scroll(App &app, const char *student, const QString &what, QQuickItem *page)
{
    if (!page) {
        say("%s: scroll %s: page not found\n", student, qPrintable(what));
        return;
    }
    const QPointF centre = page->mapToScene(QPointF(page->width() / 2, page->height() / 2));
    QQuickItem *view = scroller(page, centre);
    if (!view) {
        say("%s: scroll %s: nothing to scroll\n", student, qPrintable(what));
        return;
    }
    QTest::mouseMove(app.window, centre.toPoint());
    settle(*app.frames);
    app.frames->watch(view);
    constexpr int notches = 25;
    const double startY = view->property("contentY").toDouble();
    const size_t first = app.frames->count();
    const qint64 start = wallNs();
    int sent = 0;
    QTimer wheel;
    QObject::connect(&wheel, &QTimer::timeout, app.window, [&] {
        if (sent++ >= notches)
            return wheel.stop();
        auto *notch = new QWheelEvent(centre, app.window->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                                      Qt::NoModifier, Qt::NoScrollPhase, false);
        // Stamped like the platform's events: a view takes its speed from the time between notches.
        notch->setTimestamp(ulong(wallNs() / 1'000'000) + 1);
        QCoreApplication::postEvent(app.window, notch);
    });
    wheel.start(30);
    runUntil([&] { return !wheel.isActive(); }, 10000);
    settle(*app.frames, 300, 15000);
    app.frames->watch(nullptr);

    // The last frame that showed the view somewhere new.
    size_t moving = first;
    double y = startY;
    for (size_t i = first; i < app.frames->count(); ++i) {
        if (app.frames->at(i).contentY != y) {
            y = app.frames->at(i).contentY;
            moving = i;
        }
    }
    if (qEnvironmentVariableIsSet("BREVANT_BENCH_TRACE")) {
        for (size_t i = first; i < app.frames->count(); ++i)
            say("  frame at %.1f ms: contentY %.1f\n", ms(app.frames->at(i).at - start), app.frames->at(i).contentY);
        say("  view %s, contentHeight %.0f, height %.0f\n", view->metaObject()->className(),
            view->property("contentHeight").toDouble(), view->height());
    }
    std::vector<double> intervals;
    std::vector<double> costs;
    std::vector<double> took;
    for (size_t i = first + 1; i <= moving && i < app.frames->count(); ++i) {
        intervals.push_back(ms(app.frames->at(i).at - app.frames->at(i - 1).at));
        costs.push_back(ms(app.frames->at(i).cpu - app.frames->at(i - 1).cpu));
        took.push_back(ms(app.frames->at(i).took));
    }
    const bool drawn = app.frames->count() > first;
    say("%s: scroll %-14s %d notches in %d ms moved %.0f px: %zu frames while moving, the first %.1f ms after the "
        "first notch; frame (update request to swap) median %.1f ms, p95 %.1f ms; interval median %.1f ms, p95 "
        "%.1f ms, max %.1f ms; window thread CPU per interval median %.1f ms, p95 %.1f ms\n",
        student, qPrintable(what), notches, notches * 30, y - startY, drawn ? moving - first + 1 : 0,
        drawn ? ms(app.frames->at(first).at - start) : -1.0, percentile(took, 0.5), percentile(took, 0.95),
        percentile(intervals, 0.5), percentile(intervals, 0.95), percentile(intervals, 1.0), percentile(costs, 0.5),
        percentile(costs, 0.95));
}

// Types "unit" into the focused field, then deletes it again. A key's cost is
// the window thread's CPU time from the key to the first frame that shows its
// result; what follows (a count rolling to its new value) is given apart.
void typeKeys(App &app, const char *student, const QString &what)
{
    std::vector<double> firstCpu;
    std::vector<double> firstWall;
    std::vector<double> settledCpu;
    const QString word = QStringLiteral("unit");
    // The collections that ran from a key until its frames settled, with that key.
    std::vector<std::pair<QString, Collection>> collections;
    const auto key = [&](Qt::Key code, const QString &text) {
        const size_t collected = CollectionLog::all().size();
        const Span span = measure(*app.frames, [&] {
            QTest::sendKeyEvent(QTest::Click, app.window, code, text, Qt::NoModifier);
        });
        if (qEnvironmentVariableIsSet("BREVANT_BENCH_TRACE") && span.firstFrame) {
            // The key's handling may draw its frame itself when it outlasts
            // the wait for the update request; then its time includes the frame.
            const Frame &frame = *span.firstFrame;
            say("  key %-9s handled in %.1f ms (CPU %.1f ms); first frame at %.1f ms (CPU %.1f ms), %.1f ms from its "
                "update request (CPU %.1f ms: polish %.1f, sync %.1f, draw %.1f, flush %.1f)\n",
                text.isEmpty() ? "backspace" : qPrintable(text), span.actionMs, span.actionCpuMs, *span.firstFrameMs,
                span.firstFrameCpuMs, ms(frame.took), ms(frame.tookCpu), ms(frame.polishCpu), ms(frame.syncCpu),
                ms(frame.drawCpu), ms(frame.flushCpu));
        }
        firstCpu.push_back(span.firstFrameMs ? span.firstFrameCpuMs : span.cpuMs);
        firstWall.push_back(span.firstFrameMs.value_or(0));
        settledCpu.push_back(span.cpuMs);
        for (size_t i = collected; i < CollectionLog::all().size(); ++i)
            collections.emplace_back(text.isEmpty() ? QStringLiteral("backspace") : text, CollectionLog::all()[i]);
    };
    for (const QChar ch : word)
        key(Qt::Key(ch.toUpper().unicode()), QString(ch));
    for (qsizetype i = 0; i < word.size(); ++i)
        key(Qt::Key_Backspace, QString());
    say("%s: key in %-14s %zu keys: key to its first frame: window thread CPU median %.1f ms, max %.1f ms, wall "
        "median %.1f ms, max %.1f ms; with the animations it starts, CPU median %.1f ms, max %.1f ms\n",
        student, qPrintable(what), firstCpu.size(), percentile(firstCpu, 0.5), percentile(firstCpu, 1.0),
        percentile(firstWall, 0.5), percentile(firstWall, 1.0), percentile(settledCpu, 0.5),
        percentile(settledCpu, 1.0));
    if (!CollectionLog::enabled())
        return;
    say("%s: key in %-14s script garbage collections among the keys: %zu\n", student, qPrintable(what),
        collections.size());
    for (const auto &[keyText, collection] : collections) {
        say("%s:   after key %-9s marked %lld objects in %.1f ms, swept in %.1f ms; script heap in use %.0f KB, "
            "then %.0f KB\n",
            student, qPrintable(keyText), static_cast<long long>(collection.marked), collection.markMs,
            collection.sweepMs, double(collection.usedBefore) / 1024, double(collection.usedAfter) / 1024);
    }
}

// What the window's thread was doing in a stall: with BREVANT_BENCH_STALLS set, a
// watchdog thread takes a sample of its stack every 20 ms while its 1 ms tick is
// over 40 ms late, and the samples are printed (symbolised by backtrace_symbols;
// addr2line names the program's own frames) after the sync.
class StallSampler
{
public:
    explicit StallSampler(bool on) : m_on(on)
    {
        if (!m_on)
            return;
        s_window = pthread_self();
        std::signal(SIGUSR2, [](int) { s_depth = backtrace(s_frames, int(std::size(s_frames))); });
        tick();
        m_watch = std::thread([this] {
            qint64 lastSample = 0;
            while (!m_stop) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                const qint64 now = wallNs();
                const qint64 late = now - m_lastTick.load();
                if (late < 40'000'000 || now - lastSample < 20'000'000)
                    continue;
                lastSample = now;
                s_depth = -1;
                pthread_kill(s_window, SIGUSR2);
                for (int i = 0; i < 200 && s_depth < 0; ++i)
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
                if (s_depth > 0)
                    m_samples.push_back({late, std::vector<void *>(s_frames, s_frames + s_depth)});
            }
        });
    }
    ~StallSampler() { stop(); }
    void tick() { m_lastTick = wallNs(); }
    void print()
    {
        stop();
        for (const auto &[late, frames] : m_samples) {
            say("  stall sample, %.0f ms late:\n", ms(late));
            char **names = backtrace_symbols(frames.data(), int(frames.size()));
            for (size_t i = 2; i < frames.size() && i < 40; ++i)
                say("    %s\n", names[i]);
            std::free(names);
        }
        m_samples.clear();
    }

private:
    void stop()
    {
        m_stop = true;
        if (m_watch.joinable())
            m_watch.join();
    }
    bool m_on;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_lastTick{0};
    std::thread m_watch;
    std::vector<std::pair<qint64, std::vector<void *>>> m_samples;
    static inline pthread_t s_window {};
    static inline void *s_frames[64] {};
    static inline volatile std::sig_atomic_t s_depth = -1;
};

// The longest gap between ticks of a 1 ms timer on the window's thread while a
// sync runs, from now until the store's sync ends.
void syncStall(App &app, const char *student, const QString &what)
{
    BrevantStore &store = app.objects->store();
    qint64 longest = 0;
    int over50 = 0;
    qint64 last = wallNs();
    const qint64 start = last;
    const qint64 startCpu = threadCpuNs();
    StallSampler sampler(qEnvironmentVariableIsSet("BREVANT_BENCH_STALLS"));
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        sampler.tick();
        const qint64 now = wallNs();
        longest = std::max(longest, now - last);
        over50 += now - last > 50'000'000;
        last = now;
    });
    tick.start(1);
    bool started = store.isSyncing();
    runUntil([&] {
        started = started || store.isSyncing();
        return started && !store.isSyncing();
    }, 120000);
    tick.stop();
    say("%s: sync %-20s %.1f s, %s; longest stall of the window thread %.0f ms, %d stalls over 50 ms, window "
        "thread CPU %.0f ms; %lld assignments\n",
        student, qPrintable(what), ms(wallNs() - start) / 1000,
        store.syncError() ? qPrintable(QStringLiteral("failed: ") + *store.syncError()) : "succeeded", ms(longest),
        over50, ms(threadCpuNs() - startCpu), static_cast<long long>(store.data().assignments.size()));
    sampler.print();
}

// Today to Settings and the largest course page, scrolling, searches and memory.
void drive(App &app, const char *student, bool large)
{
    settle(*app.frames, 500);
    visitScreens(app, student);

    const QString course = largestCourse(app);
    measure(*app.frames, [&] { app.nav().setScreen(Navigator::Screen::Courses); });
    const Span courseOpen = measure(*app.frames, [&] { app.nav().setOpenCourse(course); }, 250,
                                    [&] { return app.shown(QStringLiteral("coursePage")); });
    printSpan(student, QStringLiteral("course page"), courseOpen, app.shown(QStringLiteral("coursePage")) != nullptr);
    say("%s: course page of %s: %lld assignments\n", student, qPrintable(course),
        static_cast<long long>(app.objects->store().data().assignmentsIn(course).size()));
    scroll(app, student, QStringLiteral("course page"), app.shown(QStringLiteral("coursePage")));

    measure(*app.frames, openScreen(app, Navigator::Screen::Assignments));
    scroll(app, student, QStringLiteral("Assignments"), app.shown(QStringLiteral("assignmentsPage")));
    if (QQuickItem *field = app.shown(QStringLiteral("searchField"))) {
        field->forceActiveFocus();
        settle(*app.frames);
        typeKeys(app, student, QStringLiteral("Assignments"));
    } else {
        say("%s: Assignments search field not found\n", student);
    }

    const Span searchOpen = measure(*app.frames, [&] { QTest::keyClick(app.window, Qt::Key_K, Qt::ControlModifier); },
                                    250, [&] { return app.shown(QStringLiteral("quickSearchField")); });
    printSpan(student, QStringLiteral("Quick Search (Ctrl+K)"), searchOpen, app.shown(QStringLiteral("quickSearchField")) != nullptr);
    if (runUntil([&] {
            QQuickItem *focus = app.window->activeFocusItem();
            return focus && focus->objectName() == QLatin1String("quickSearchField");
        }, 5000)) {
        typeKeys(app, student, QStringLiteral("Quick Search"));
    } else {
        say("%s: Quick Search field did not take the focus\n", student);
    }
    measure(*app.frames, [&] { QTest::keyClick(app.window, Qt::Key_Escape); });

    // The heap's own count tells what the program holds from what the allocator keeps unused.
    const struct mallinfo2 heap = mallinfo2();
    say("%s: memory after every screen: RSS %.0f MB (peak %.0f MB); heap in use %.0f MB, free in the heap %.0f MB\n",
        student, memoryMb("VmRSS:"), memoryMb("VmHWM:"), double(heap.uordblks + heap.hblkhd) / 1048576,
        double(heap.fordblks) / 1048576);

    if (large) {
        measure(*app.frames, openScreen(app, Navigator::Screen::Assignments));
        app.objects->store().syncNow();
        syncStall(app, student, QStringLiteral("Now on Assignments"));
    }
}

// ---- doing things on the screens

// Runs `action` on the shown screen and prints the window thread's longest wait
// (a 1 ms timer's longest gap) until its frames settle, the handling's CPU time
// and the frames it drew.
void act(App &app, const char *student, const QString &what, const std::function<void()> &action, int quietMs = 250)
{
    qint64 longest = 0;
    qint64 last = wallNs();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = wallNs();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start(1);
    last = wallNs();
    const Span span = measure(*app.frames, action, quietMs);
    tick.stop();
    say("%s: %-40s longest stall %6.1f ms; handling CPU %6.1f ms; first frame %6.1f ms (CPU %6.1f ms); %3zu frames, "
        "longest frame CPU %5.1f ms, settled after %5.0f ms\n",
        student, qPrintable(what), ms(longest), span.actionCpuMs, span.firstFrameMs.value_or(-1),
        span.firstFrameMs ? span.firstFrameCpuMs : -1.0, span.frames, span.longestFrameCpuMs, span.lastFrameMs);
}

// The object of that name on the shown page `page`, or null.
QObject *pageObject(App &app, const QString &page, const QString &name)
{
    QQuickItem *item = app.shown(page);
    return item ? item->findChild<QObject *>(name) : nullptr;
}

// The sheets, the History page, the "What do I need?" card, a question to Ask
// Brevant, the theme, the lock and a Sync Now with its notifications, on the
// large student: each action's first frame and the window thread's longest wait.
void tourSheets(App &app, const char *student)
{
    const QString dropped = TestEnvironment::freshFolder(QStringLiteral("saved")) + QStringLiteral("/report.pdf");
    app.dialogs->saveAnswer = [dropped](const QString &) { return dropped; };
    act(app, student, QStringLiteral("Report for Parents: open again"), [&] { app.nav().setShowingReport(true); }, 400);
    QQuickItem *preview = app.shown(QStringLiteral("reportPreview"));
    if (auto *report = preview ? preview->property("model").value<ReportModel *>() : nullptr) {
        act(app, student, QStringLiteral("Report for Parents: Save as PDF"), [&] { report->savePdf(); });
        say("%s: the PDF saved is %lld bytes\n", student, static_cast<long long>(QFileInfo(dropped).size()));
    } else {
        say("%s: report model not found\n", student);
    }
    act(app, student, QStringLiteral("Report for Parents: close"), [&] { app.nav().setShowingReport(false); });

    const Span searchOpen = measure(*app.frames, [&] { QTest::keyClick(app.window, Qt::Key_K, Qt::ControlModifier); },
                                    250, [&] { return app.shown(QStringLiteral("quickSearchField")); });
    printSpan(student, QStringLiteral("Quick Search (Ctrl+K)"), searchOpen, app.shown(QStringLiteral("quickSearchField")) != nullptr);
    act(app, student, QStringLiteral("Quick Search: Escape"), [&] { QTest::keyClick(app.window, Qt::Key_Escape); });

    const Span history = measure(*app.frames, openScreen(app, Navigator::Screen::History), 250,
                                 [&] { return app.shown(QStringLiteral("historyPage")); });
    printSpan(student, QStringLiteral("History"), history, app.shown(QStringLiteral("historyPage")) != nullptr);
    scroll(app, student, QStringLiteral("History"), app.shown(QStringLiteral("historyPage")));

    const QString largest = largestCourse(app);
    measure(*app.frames, openScreen(app, Navigator::Screen::Courses));
    measure(*app.frames, [&] { app.nav().setOpenCourse(largest); });
    QQuickItem *card = app.shown(QStringLiteral("whatDoINeedCard"));
    if (auto *need = card ? card->findChild<WhatDoINeedModel *>() : nullptr) {
        const int choices = int(need->pickLabels().size());
        say("%s: What do I need? on %s: %d choices\n", student, qPrintable(largest), choices);
        for (int i = 1; i < 4 && i < choices; ++i)
            act(app, student, QStringLiteral("What do I need?: choice %1").arg(i), [&] { need->choose(i); });
        act(app, student, QStringLiteral("What do I need?: custom"), [&] { need->choose(choices - 1); });
        act(app, student, QStringLiteral("What do I need?: 50 points"), [&] { need->setCustomPointsText(QStringLiteral("50")); });
        if (need->categories().size() > 1)
            act(app, student, QStringLiteral("What do I need?: second category"), [&] { need->chooseCategory(1); });
        act(app, student, QStringLiteral("What do I need?: first choice"), [&] { need->choose(0); });
    } else {
        say("%s: the What do I need? card was not found\n", student);
    }
    measure(*app.frames, [&] { app.nav().setOpenCourse(std::nullopt); });

    measure(*app.frames, openScreen(app, Navigator::Screen::Assistant), 400);
    if (auto *ask = qobject_cast<AssistantModel *>(pageObject(app, QStringLiteral("assistantPage"), QStringLiteral("assistantModel")))) {
        using namespace std::chrono_literals;
        ask->startNewChat(false);
        settle(*app.frames);
        app.gemini->script(GeminiSettings::defaultModel.toString().toStdString(),
                           FakeGemini::Reply::answer({"You are doing well."}, 50ms));
        act(app, student, QStringLiteral("Ask Brevant: send a question"), [&] {
            ask->setDraft(QStringLiteral("How am I doing?"));
            ask->sendDraft();
        });
        qint64 longest = 0;
        qint64 last = wallNs();
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, wallNs() - last);
            last = wallNs();
        });
        tick.start(1);
        const bool answered = runUntil([&] { return !ask->thinking(); }, 30000);
        tick.stop();
        say("%s: Ask Brevant: %s; longest stall until then %.1f ms; the request %zu bytes\n", student,
            answered ? "answered" : "NO ANSWER", ms(longest),
            app.gemini->requests().empty() ? size_t(0) : app.gemini->requests().back().body.size());
        settle(*app.frames);
    } else {
        say("%s: assistant model not found\n", student);
    }

    measure(*app.frames, openScreen(app, Navigator::Screen::Dashboard));
    Settings &settings = app.objects->settings();
    act(app, student, QStringLiteral("Theme: dark"), [&] { settings.setTheme(Settings::Theme::Dark); }, 400);
    act(app, student, QStringLiteral("Theme: light"), [&] { settings.setTheme(Settings::Theme::Light); }, 400);

    settings.setLockScope(Settings::LockScope::App);
    AppLock &lock = app.objects->lock();
    act(app, student, QStringLiteral("Lock: lock now"), [&] { lock.lockNow(); }, 400);
    act(app, student, QStringLiteral("Lock: unlock (the prompt)"), [&] { lock.unlock(); }, 400);
    act(app, student, QStringLiteral("Lock: the right password"), [&] {
        lock.submitPassword(QStringLiteral("hunter2"));
        app.authenticator->answer();
    }, 400);
    say("%s: lock %s\n", student, lock.locked() ? "STILL CLOSED" : "open");
    settings.setLockScope(Settings::LockScope::Off);
    settle(*app.frames);

    app.objects->store().syncNow();
    syncStall(app, student, QStringLiteral("Now on Dashboard"));
}

// What a student does on the screens past opening them: goals on every course,
// months and days stepped through quickly, the report, the simulator on the
// largest course and a course's credits changed.
void tour(App &app, const char *student)
{
    settle(*app.frames, 500);
    const AppData &data = app.objects->store().data();
    QStringList courses;
    for (const Course &course : data.courses)
        courses << course.name;
    AppSettingsStore &settings = app.objects->profile().settings();

    // The Goals card sits near the Dashboard's end, built once it scrolls into view.
    measure(*app.frames, openScreen(app, Navigator::Screen::Dashboard));
    if (QQuickItem *page = app.shown(QStringLiteral("dashboardPage"))) {
        if (QQuickItem *view = scroller(page, page->mapToScene(QPointF(page->width() / 2, page->height() / 2))))
            measure(*app.frames, [&] {
                view->setProperty("contentY", std::max(0.0, view->property("contentHeight").toDouble() - view->height()));
            });
    }
    const QStringList letters = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
    for (int i = 0; i < courses.size(); ++i)
        act(app, student, QStringLiteral("Dashboard: goal %1 on %2").arg(letters[i % 4], courses[i]),
            [&] { Goals::set(settings, letters[i % 4], courses[i]); });
    for (int i = 0; i < 3; ++i)
        act(app, student, QStringLiteral("Dashboard: no goal on %1").arg(courses[i]),
            [&] { Goals::set(settings, std::nullopt, courses[i]); });
    act(app, student, QStringLiteral("Dashboard: credits 0.5 on %1").arg(courses[0]),
        [&] {
            CourseOverrides::setCredits(settings, 0.5, courses[0]);
            app.objects->store().recomputeGPA();
        });
    act(app, student, QStringLiteral("Dashboard: credits back on %1").arg(courses[0]),
        [&] {
            CourseOverrides::setCredits(settings, std::nullopt, courses[0]);
            app.objects->store().recomputeGPA();
        });

    const QString largest = largestCourse(app);
    measure(*app.frames, [&] { app.nav().setOpenCourse(largest); });
    for (const QString &letter : letters)
        act(app, student, QStringLiteral("course page: goal %1").arg(letter),
            [&] { Goals::set(settings, letter, largest); });
    measure(*app.frames, [&] { app.nav().setOpenCourse(std::nullopt); });

    measure(*app.frames, openScreen(app, Navigator::Screen::Calendar));
    if (QObject *calendar = pageObject(app, QStringLiteral("calendarPage"), QStringLiteral("calendarModel"))) {
        for (int i = 0; i < 4; ++i)
            act(app, student, QStringLiteral("Calendar: previous month"),
                [&] { QMetaObject::invokeMethod(calendar, "move", Q_ARG(int, -1)); });
        for (int i = 0; i < 4; ++i)
            act(app, student, QStringLiteral("Calendar: next month"),
                [&] { QMetaObject::invokeMethod(calendar, "move", Q_ARG(int, 1)); });
        // The busiest day of the month: the most assignments due.
        QMap<QDate, int> due;
        const QDateTime now = QDateTime::currentDateTime();
        for (const Assignment &a : data.assignments) {
            const std::optional<QDateTime> date = a.dueDate(now);
            if (date && date->date().month() == now.date().month())
                ++due[date->date()];
        }
        QDate busiest;
        for (auto it = due.cbegin(); it != due.cend(); ++it) {
            if (!busiest.isValid() || it.value() > due.value(busiest))
                busiest = it.key();
        }
        const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        const int index = first.dayOfWeek() % 7 + first.daysTo(busiest);
        act(app, student, QStringLiteral("Calendar: pick %1 (%2 due)").arg(busiest.toString(Qt::ISODate)).arg(due.value(busiest)),
            [&] { QMetaObject::invokeMethod(calendar, "pick", Q_ARG(int, index)); });
        act(app, student, QStringLiteral("Calendar: Today"), [&] { QMetaObject::invokeMethod(calendar, "goToday"); });
    } else {
        say("%s: calendar model not found\n", student);
    }

    measure(*app.frames, openScreen(app, Navigator::Screen::Today));
    for (int i = 0; i < 6; ++i)
        act(app, student, QStringLiteral("Today: Right"), [&] { QTest::keyClick(app.window, Qt::Key_Right); });
    // Back past today, so Ctrl+T has a day to come back from.
    for (int i = 0; i < 9; ++i)
        act(app, student, QStringLiteral("Today: Left"), [&] { QTest::keyClick(app.window, Qt::Key_Left); });
    act(app, student, QStringLiteral("Today: Ctrl+T"), [&] { QTest::keyClick(app.window, Qt::Key_T, Qt::ControlModifier); });

    act(app, student, QStringLiteral("Report for Parents: open"), [&] { app.nav().setShowingReport(true); }, 400);
    act(app, student, QStringLiteral("Report for Parents: close"), [&] { app.nav().setShowingReport(false); });

    measure(*app.frames, openScreen(app, Navigator::Screen::Simulator));
    if (QObject *simulator = pageObject(app, QStringLiteral("simulatorPage"), QStringLiteral("simulatorModel"))) {
        act(app, student, QStringLiteral("Simulator: course %1").arg(largest),
            [&] { simulator->setProperty("courseName", largest); });
        auto *rows = simulator->property("rows").value<QAbstractItemModel *>();
        for (int i = 0; i < 3; ++i)
            act(app, student, QStringLiteral("Simulator: add a hypothetical"), [&] {
                QMetaObject::invokeMethod(simulator, "openAdd");
                simulator->setProperty("newName", QStringLiteral("Unit test"));
                QMetaObject::invokeMethod(simulator, "setNewEarnedText", Q_ARG(QString, QStringLiteral("42")));
                QMetaObject::invokeMethod(simulator, "add");
            });
        const auto rowId = [&](int row) { return rows->index(row, 0).data(Qt::UserRole + 1).toString(); };
        for (int i = 0; i < 3 && rows && i < rows->rowCount(); ++i)
            act(app, student, QStringLiteral("Simulator: edit a score"), [&] {
                bool changed = false;
                QMetaObject::invokeMethod(rows, "setScore", Q_RETURN_ARG(bool, changed), Q_ARG(QString, rowId(i)),
                                          Q_ARG(QString, QStringLiteral("7")));
            });
        if (rows && rows->rowCount() > 0)
            act(app, student, QStringLiteral("Simulator: remove a row"),
                [&] { QMetaObject::invokeMethod(rows, "remove", Q_ARG(QString, rowId(rows->rowCount() - 1))); });
        act(app, student, QStringLiteral("Simulator: reset all"), [&] { QMetaObject::invokeMethod(simulator, "resetAll"); });
    } else {
        say("%s: simulator model not found\n", student);
    }
    tourSheets(app, student);
}

// ---- a long session

struct Memory {
    double rssMb = 0;
    double heapMb = 0; // malloc's bytes in use
    qsizetype objects = 0;
};

Memory memoryNow()
{
    const struct mallinfo2 heap = mallinfo2();
    return {memoryMb("VmRSS:"), double(heap.uordblks + heap.hblkhd) / 1048576, LiveObjects::count()};
}

// The visible top-level window of that object name, or null.
QQuickWindow *topLevel(const QString &name)
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->objectName() == name && window->isVisible())
            return qobject_cast<QQuickWindow *>(window);
    }
    return nullptr;
}

// One round of a student's hour: every screen, three course pages, the Grade
// Simulator with a made-up assignment and a changed score, Quick Search with a
// word typed, the Report for Parents, the Settings window opened and closed,
// and a Sync Now. Returns the window thread's CPU time of each action, by name.
std::map<QString, double> soakRound(App &app, const QStringList &courses)
{
    std::map<QString, double> cost;
    const auto timed = [&](const QString &what, const std::function<void()> &action, int quietMs = 150) {
        cost[what] += measure(*app.frames, action, quietMs).cpuMs;
    };
    for (Navigator::Screen screen : Navigator::allScreens()) {
        if (screen != app.nav().screen())
            timed(QStringLiteral("screens"), openScreen(app, screen));
    }
    timed(QStringLiteral("course pages"), [&] { app.nav().setScreen(Navigator::Screen::Courses); });
    for (const QString &course : courses) {
        timed(QStringLiteral("course pages"), [&] { app.nav().setOpenCourse(course); });
        timed(QStringLiteral("course pages"), [&] { app.nav().setOpenCourse(std::nullopt); });
    }

    timed(QStringLiteral("simulator"), openScreen(app, Navigator::Screen::Simulator));
    if (QQuickItem *page = app.shown(QStringLiteral("simulatorPage"))) {
        auto *simulator = page->findChild<QObject *>(QStringLiteral("simulatorModel"));
        for (const QString &course : courses) {
            timed(QStringLiteral("simulator"), [&] {
                simulator->setProperty("courseName", course);
                QMetaObject::invokeMethod(simulator, "openAdd");
                simulator->setProperty("newName", QStringLiteral("Unit test"));
                QMetaObject::invokeMethod(simulator, "setNewEarnedText", Q_ARG(QString, QStringLiteral("42")));
                QMetaObject::invokeMethod(simulator, "add");
            });
            timed(QStringLiteral("simulator"), [&] {
                auto *rows = simulator->property("rows").value<QAbstractItemModel *>();
                if (rows && rows->rowCount() > 0) {
                    const QString id = rows->index(0, 0).data(Qt::UserRole + 1).toString();
                    bool changed = false;
                    QMetaObject::invokeMethod(rows, "setScore", Q_RETURN_ARG(bool, changed), Q_ARG(QString, id),
                                              Q_ARG(QString, QStringLiteral("7")));
                }
            });
            timed(QStringLiteral("simulator"), [&] { QMetaObject::invokeMethod(simulator, "resetAll"); });
        }
    }

    timed(QStringLiteral("quick search"), [&] { QTest::keyClick(app.window, Qt::Key_K, Qt::ControlModifier); });
    runUntil([&] {
        QQuickItem *focus = app.window->activeFocusItem();
        return focus && focus->objectName() == QLatin1String("quickSearchField");
    }, 5000);
    for (const QChar ch : QStringLiteral("unit"))
        timed(QStringLiteral("quick search"), [&] {
            QTest::sendKeyEvent(QTest::Click, app.window, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
        });
    for (int i = 0; i < 4; ++i)
        timed(QStringLiteral("quick search"), [&] {
            QTest::sendKeyEvent(QTest::Click, app.window, Qt::Key_Backspace, QString(), Qt::NoModifier);
        });
    timed(QStringLiteral("quick search"), [&] { QTest::keyClick(app.window, Qt::Key_Escape); });

    timed(QStringLiteral("report"), [&] { app.nav().setShowingReport(true); }, 300);
    timed(QStringLiteral("report"), [&] { app.nav().setShowingReport(false); });

    // The Settings window draws its own frames, which the main window's log does not
    // see: its cost is the thread's CPU time until it has shown and settled.
    const qint64 settingsCpu = threadCpuNs();
    Q_EMIT app.objects->commands().settingsRequested();
    runUntil([] { return topLevel(QStringLiteral("settingsWindow")) != nullptr; }, 5000);
    idle(300);
    if (QQuickWindow *settings = topLevel(QStringLiteral("settingsWindow")))
        settings->close();
    idle(100);
    cost[QStringLiteral("settings window")] = ms(threadCpuNs() - settingsCpu);
    app.window->requestActivate();
    runUntil([&] { return QGuiApplication::focusWindow() == app.window; }, 5000);

    timed(QStringLiteral("screens"), openScreen(app, Navigator::Screen::Today));
    return cost;
}

void soak(App &app, const char *student)
{
    const int rounds = qEnvironmentVariableIsSet("BREVANT_BENCH_ROUNDS")
        ? qEnvironmentVariableIntValue("BREVANT_BENCH_ROUNDS")
        : 30;
    // BREVANT_BENCH_NO_SYNC leaves the Sync Now out, to tell the screens' share from the syncs'.
    const bool syncs = !qEnvironmentVariableIsSet("BREVANT_BENCH_NO_SYNC");
    settle(*app.frames, 500);
    QStringList courses;
    for (const Course &course : app.objects->store().data().courses) {
        if (courses.size() < 3)
            courses << course.name;
    }
    const Memory started = memoryNow();
    say("%s: before the first round: RSS %.0f MB, heap in use %.1f MB, %lld objects\n", student, started.rssMb,
        started.heapMb, static_cast<long long>(started.objects));
    std::map<QString, double> first;
    std::map<QString, int> classesAfterFirst;
    std::vector<Memory> after;
    for (int round = 1; round <= rounds; ++round) {
        const qint64 roundCpu = threadCpuNs();
        std::map<QString, double> cost = soakRound(app, courses);
        BrevantStore &store = app.objects->store();
        if (syncs)
            store.syncNow();
        bool began = store.isSyncing();
        const qint64 syncCpu = threadCpuNs();
        runUntil([&] {
            began = began || store.isSyncing();
            return !syncs || (began && !store.isSyncing());
        }, 120000);
        if (syncs)
            cost[QStringLiteral("sync")] = ms(threadCpuNs() - syncCpu);
        settle(*app.frames, 300);
        const Memory now = memoryNow();
        after.push_back(now);
        QString costs;
        for (const auto &[what, cpu] : cost)
            costs += QStringLiteral("%1%2 %3").arg(costs.isEmpty() ? QString() : QStringLiteral(", "), what).arg(cpu, 0, 'f', 0);
        say("%s: round %2d: RSS %.0f MB, heap in use %.1f MB, %lld objects; window thread CPU %.0f ms (%s ms)%s\n",
            student, round, now.rssMb, now.heapMb, static_cast<long long>(now.objects), ms(threadCpuNs() - roundCpu),
            qPrintable(costs), store.syncError() ? " [sync failed]" : "");
        if (round == 1) {
            first = cost;
            classesAfterFirst = LiveObjects::byClass();
        }
        if (round == rounds) {
            QString ratio;
            for (const auto &[what, cpu] : cost)
                ratio += QStringLiteral("%1%2 %3 -> %4 ms").arg(ratio.isEmpty() ? QString() : QStringLiteral("; "),
                                                                what).arg(first[what], 0, 'f', 0).arg(cpu, 0, 'f', 0);
            say("%s: window thread CPU per action, round 1 -> round %d: %s\n", student, rounds, qPrintable(ratio));
        }
    }
    if (after.size() >= 2) {
        const Memory &one = after.front();
        const Memory &last = after.back();
        say("%s: after 1 round / after %d rounds: RSS %.0f / %.0f MB, heap in use %.1f / %.1f MB, objects %lld / "
            "%lld\n",
            student, rounds, one.rssMb, last.rssMb, one.heapMb, last.heapMb, static_cast<long long>(one.objects),
            static_cast<long long>(last.objects));
        // The classes of the window thread's objects that grew after the first round.
        QStringList grew;
        for (const auto &[name, count] : LiveObjects::byClass()) {
            const int before = classesAfterFirst.count(name) ? classesAfterFirst.at(name) : 0;
            if (count > before)
                grew << QStringLiteral("%1 %2 -> %3").arg(name).arg(before).arg(count);
        }
        say("%s: classes with more objects than after round 1: %s\n", student,
            grew.isEmpty() ? "none" : qPrintable(grew.join(QStringLiteral(", "))));
    }
}

int runStudent(int argc, char **argv, const QString &student)
{
    TestEnvironment::pinBeforeQt();
    int status = 0;
    {
        AppStartup::limitHeapRetention();
        CollectionLog::start();
        if (student == QLatin1String("soak"))
            LiveObjects::start();
        QApplication application(argc, argv);
        AppStartup::startReadingFontConfiguration();
        QApplication::setApplicationName(QStringLiteral("Brevant"));
        QApplication::setOrganizationName(QStringLiteral("Brevant"));
        QGuiApplication::setDesktopFileName(QStringLiteral("brevant"));
        AppStartup::chooseRenderer();
        AppStartup::chooseFont();
        AppStartup::openFirstFrameFonts();
        // A blinking caret draws a frame every half second, which would run into
        // the frames the keys cause.
        QGuiApplication::styleHints()->setCursorFlashTime(0);

        const QByteArray name = student.toUtf8();
        App app;
        std::unique_ptr<FakeGenesis> portal;
        if (student == QLatin1String("demo") || student == QLatin1String("start")) {
            app.objects = std::make_unique<AppObjects>(AppRun::fakePlatform(AppRun::noPortal()), Profile::standard());
            app.objects->openDemoWithoutAccount();
            if (!start(app, name.constData()))
                return 1;
            if (student == QLatin1String("demo"))
                drive(app, name.constData(), false);
        } else {
            // The real portal calls, with a clock on which auto-sync never comes round.
            BrevantStore::Services services;
            services.sleepContinuous = AppRun::sleepForever;
            AppObjects::Platform platform = AppRun::fakePlatform(services);
            app.dialogs = static_cast<FakeFileDialogs *>(platform.dialogs.get());
            app.authenticator = static_cast<ScriptedAuthenticator *>(platform.authenticator.get());
            if (student == QLatin1String("tour")) {
                app.gemini = std::make_unique<FakeGemini>();
                if (!app.gemini->start()) {
                    say("tour: the fake Gemini cannot listen\n");
                    return 1;
                }
                platform.geminiBaseUrl = QUrl(app.gemini->baseUrl());
            }
            app.objects = std::make_unique<AppObjects>(std::move(platform), Profile::standard());
            if (app.gemini)
                app.objects->keyring().store(GeminiSettings::service, GeminiSettings::account, "AIza-bench-key");
            // The portal's pages and a year of syncs behind the student, made by a process of
            // its own, as the portal and the student's earlier runs made them: building them
            // here would leave tens of megabytes free in this process's heap, scattered where
            // the app's own memory then lands, and it is the app's memory that is measured.
            const QString root = TestEnvironment::freshFolder(QStringLiteral("portal"));
            const QString dataFolder = app.objects->profile().dataFolder();
            if (QProcess::execute(QCoreApplication::applicationFilePath(),
                                  {QStringLiteral("--write-large"), root, dataFolder,
                                   QString::number(QDateTime::currentMSecsSinceEpoch())})
                != 0) {
                say("large: the portal's pages or the history cannot be written\n");
                return 1;
            }
            portal = std::make_unique<FakeGenesis>(root.toStdString());
            if (!portal->start()) {
                say("large: the fake portal cannot listen\n");
                return 1;
            }
            // As the welcome flow leaves a signed-in student, with a year of syncs behind it.
            Credentials::setHost(app.objects->profile().settings(), portal->host());
            Credentials::saveAccount(app.objects->profile().settings(), app.objects->keyring(),
                                     QString::fromStdString(portal->username()),
                                     QString::fromStdString(portal->password()));
            Onboarding::setHasCompleted(app.objects->profile().settings(), true);
            WhatsNew::markSeen(app.objects->settings());
            const qint64 historyBytes = QFileInfo(History::snapshotsFile(dataFolder)).size();
            say("large: %d courses and %d assignments on the fake portal, history %.1f MB\n", LargeStudent::courseCount,
                LargeStudent::assignmentCount, double(historyBytes) / 1e6);
            if (!start(app, name.constData()))
                return 1;
            syncStall(app, name.constData(), QStringLiteral("at start"));
            if (student == QLatin1String("soak"))
                soak(app, name.constData());
            else if (student == QLatin1String("tour"))
                tour(app, name.constData());
            else
                drive(app, name.constData(), true);
        }
        app.engine.reset();
        app.objects.reset();
        if (app.gemini)
            app.gemini->stop();
        if (portal)
            portal->stop();
    }
    QDir(TestEnvironment::home()).removeRecursively();
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    // "start" only starts the demo student, eight times over.
    // "soak" is the large student through a long session: rounds of every screen and a Sync Now.
    // "tour" is the large student doing things on the screens: goals, months, days, the report and its PDF,
    // the simulator, Quick Search, History, "What do I need?", a question to Ask Brevant, the theme, the lock
    // and a Sync Now.
    const QStringList students = {QStringLiteral("demo"), QStringLiteral("large"), QStringLiteral("start"),
                                  QStringLiteral("soak"), QStringLiteral("tour")};
    if (argc == 3 && qstrcmp(argv[1], "--student") == 0)
        return runStudent(argc, argv, QString::fromLocal8Bit(argv[2]));
    // The large student's portal pages and history at a given moment, for the run that measures it.
    if (argc == 5 && qstrcmp(argv[1], "--write-large") == 0) {
        QCoreApplication application(argc, argv);
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(QByteArray(argv[4]).toLongLong());
        return LargeStudent::writePortal(QString::fromLocal8Bit(argv[2]), now)
                && LargeStudent::writeHistory(QString::fromLocal8Bit(argv[3]), now) > 0
            ? 0
            : 1;
    }

    // The drawing the app picks without a graphics device, and no display needed.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication application(argc, argv);
    QStringList wanted = argc > 1 ? QStringList{QString::fromLocal8Bit(argv[1])} : students.mid(0, 2);
    if (wanted == QStringList{QStringLiteral("start")})
        wanted = QStringList(8, QStringLiteral("start"));
    say("load average before: %s\n", qPrintable(loadAverage()));
    int status = 0;
    for (const QString &student : wanted) {
        if (!students.contains(student)) {
            say("unknown student %s (demo or large)\n", qPrintable(student));
            return 2;
        }
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--student"), student});
        // A soak's rounds take half a minute each on a quiet machine.
        const int limitMinutes = student == QLatin1String("soak") ? 120 : 15;
        if (!child.waitForFinished(limitMinutes * 60 * 1000) || child.exitCode() != 0) {
            say("%s: the run failed\n", qPrintable(student));
            status = 1;
        }
    }
    say("load average after: %s\n", qPrintable(loadAverage()));
    return status;
}
