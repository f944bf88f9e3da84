// Start-up of the program a student runs: time from launch to the first frame
// of `brevant --demo` (a throw-away HOME each time) against a bare Qt Quick
// window of the same Qt and a window that draws only the text of the app's first
// frame (firstFrameTextWindow), launched in turn; then the same start with a
// desktop portal that never answers, the longest wait of the window's thread
// while that portal stays silent, and the time to open a menu.
//
// Run under an X display and a session bus of its own, e.g.
//   xvfb-run -a dbus-run-session -- build-test/bench/bench_start_bench
// The first frame is taken from Qt's render-loop timing output (the
// scene graph's timing log categories), so the programs carry no hook; the offscreen
// platform prints none, so without a display only the in-process benchmarks run.
//
// Without a graphics device (as under Xvfb) the app draws with Qt Quick's
// software renderer, and so do the windows it is compared with; the second
// argument of StartToFirstFrame puts all three on OpenGL, which is what the
// app uses on a machine with a graphics device.
#include "AppObjects.h"
#include "AppStartup.h"
#include "appearance/DesktopColorScheme.h"
#include "desktop/SoftwareRendering.h"
#include "support/AppRun.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QMetaProperty>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <vector>

Q_IMPORT_QML_PLUGIN(BrevantPlugin)

namespace {

// Whether an X or Wayland display is there to show windows on.
bool haveDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Where the graphics driver keeps the shaders it compiled, kept from one launch
// to the next when the driver's cache is to be warm; empty for a cold start.
QString shaderCache;

// Seconds from start to the first frame the renderer drew; negative when none
// came. The threaded render loop first reports an empty pass (no renderer run,
// "frame rendered in 0ms") as soon as the window is exposed: the frame counted
// is the first one after a "time in renderer" line, the one with the content.
double firstFrame(const QString &program, const QStringList &arguments, const QString &busAddress = {},
                  const QProcessEnvironment &extra = {})
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        environment.insert(QString::fromLatin1(name), home.path() + QLatin1Char('/') + QString::fromLatin1(name));
    // Both render loops, threaded OpenGL and software, print their timing there.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                       QStringLiteral("qt.scenegraph.time.renderloop=true;qt.scenegraph.time.renderer=true"));
    environment.insert(extra);
    if (!shaderCache.isEmpty())
        environment.insert(QStringLiteral("MESA_SHADER_CACHE_DIR"), shaderCache);
    if (!busAddress.isEmpty())
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    QProcess process;
    process.setProcessEnvironment(environment);
    QElapsedTimer clock;
    double seconds = -1;
    QByteArray seen;
    QObject::connect(&process, &QProcess::readyReadStandardError, [&] {
        seen += process.readAllStandardError();
        const qsizetype drawn = seen.indexOf("time in renderer");
        if (seconds < 0 && drawn >= 0 && seen.indexOf("rendered", drawn) >= 0) {
            seconds = clock.nsecsElapsed() / 1e9;
            process.kill();
        }
    });
    clock.start();
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return -1;
    QElapsedTimer limit;
    limit.start();
    while (seconds < 0 && process.state() == QProcess::Running && limit.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    process.kill();
    process.waitForFinished(5000);
    if (seconds < 0)
        std::fprintf(stderr, "no first frame from %s:\n%s\n", qPrintable(program), seen.constData());
    return seconds;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

// The demo window as main() builds it, on `platform` and a fresh profile; the
// objects are declared first, so they outlive the engine and its window.
struct DemoWindow {
    explicit DemoWindow(AppObjects::Platform platform = AppRun::fakePlatform(AppRun::noPortal()))
        : objects(std::move(platform), AppRun::freshProfile())
    {
        objects.openDemoWithoutAccount();
    }
    // Loads the window; false when it did not load, with the benchmark, if any, told why.
    bool load(benchmark::State *state = nullptr)
    {
        if (!objects.load(engine) || !(window = AppRun::window(engine, QStringLiteral("mainWindow")))) {
            if (state)
                state->SkipWithError("the main window did not load");
            return false;
        }
        return true;
    }
    // Runs `look` once, on the window's thread, the moment the loaded window's
    // first frame is out and before the event loop builds what waits for it;
    // false, with the benchmark, if any, told why, when no frame came.
    bool atFirstFrame(const std::function<void()> &look, benchmark::State *state = nullptr)
    {
        bool drawn = false;
        const QMetaObject::Connection watch = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
            if (!drawn)
                look();
            drawn = true;
        }, Qt::DirectConnection);
        const bool came = QTest::qWaitFor([&] { return drawn; }, 30000);
        QObject::disconnect(watch);
        if (!came && state)
            state->SkipWithError("no first frame");
        return came;
    }

    AppObjects objects;
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
};

const QString app = QStringLiteral(BREVANT_APP_PROGRAM);
const QString bare = QStringLiteral(BREVANT_BARE_WINDOW_PROGRAM);

// A string as a QML string literal.
QString qmlString(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('"'), QLatin1String("\\\""))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"))
        .replace(QLatin1Char('\r'), QLatin1String("\\r"))
        .replace(QChar::LineSeparator, QLatin1String("\\u2028"))
        .replace(QChar::ParagraphSeparator, QLatin1String("\\u2029"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A text item's enumerated property as QML writes it, such as "Text.NoWrap".
QString textEnum(const QObject *item, const char *name)
{
    const QMetaProperty property = item->metaObject()->property(item->metaObject()->indexOfProperty(name));
    return QStringLiteral("Text.") + QLatin1String(property.enumerator().valueToKey(property.read(item).toInt()));
}

// The text the demo window draws in its first frame, as a window of its own:
// an ApplicationWindow of the app's size, in the Controls style the app's own
// style falls back on, holding one Text per text item on screen in the app's
// first frame, with its string, font, width, wrapping and eliding. Launched as
// a program, it is what no window showing that text in those fonts can start
// faster than on this Qt: the Controls' plugins and every font engine, shaping
// and glyph the text needs, without the app's data, models and layout.
// Empty when the demo window showed no frame.
QByteArray firstFrameTextWindow()
{
    DemoWindow demo;
    if (!demo.load())
        return {};
    QQuickWindow *window = demo.window;
    const QRectF onScreen(QPointF(0, 0), window->size());
    QStringList texts;
    std::function<void(QQuickItem *, qreal)> walk = [&](QQuickItem *item, qreal opacity) {
        opacity *= item->opacity();
        if (!item->isVisible() || opacity <= 0)
            return;
        const QString text = item->property("text").toString();
        if (item->inherits("QQuickText") && !text.isEmpty()
            && item->mapRectToScene(item->boundingRect()).intersects(onScreen)) {
            const QFont font = item->property("font").value<QFont>();
            const QString size = font.pixelSize() > 0
                ? QStringLiteral("font.pixelSize: %1").arg(font.pixelSize())
                : QStringLiteral("font.pointSize: %1").arg(font.pointSizeF());
            texts << QStringLiteral("Text { text: %1; textFormat: %2; width: %3; wrapMode: %4; elide: %5; "
                                    "maximumLineCount: %6; renderType: %7; font.family: %8; %9; "
                                    "font.weight: %10; font.italic: %11 }")
                         .arg(qmlString(text))
                         .arg(textEnum(item, "textFormat"))
                         .arg(item->width())
                         .arg(textEnum(item, "wrapMode"), textEnum(item, "elide"))
                         .arg(item->property("maximumLineCount").toInt())
                         .arg(textEnum(item, "renderType"))
                         .arg(qmlString(font.family()), size)
                         .arg(font.weight())
                         .arg(font.italic() ? QStringLiteral("true") : QStringLiteral("false"));
        }
        for (QQuickItem *child : item->childItems())
            walk(child, opacity);
    };
    if (!demo.atFirstFrame([&] { walk(window->contentItem(), 1); }))
        return {};
    std::fprintf(stderr, "  the app's first frame shows %lld text items\n", static_cast<long long>(texts.size()));
    return QStringLiteral("import QtQuick\nimport QtQuick.Controls.Basic\n"
                          "ApplicationWindow {\n    width: %1; height: %2; visible: true\n"
                          "    Flow {\n        anchors.fill: parent\n        spacing: 6\n        %3\n    }\n}\n")
        .arg(window->width())
        .arg(window->height())
        .arg(texts.join(QStringLiteral("\n        ")))
        .toUtf8();
}

// The arguments that start the bare-window program as the window of the app's
// first-frame text, written once per process; empty when it could not be made.
QStringList firstFrameTextArguments()
{
    static QTemporaryDir folder;
    static QStringList arguments = [] {
        const QByteArray qml = firstFrameTextWindow();
        QFile file(folder.filePath(QStringLiteral("FirstFrameText.qml")));
        if (qml.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(qml) != qml.size())
            return QStringList();
        QStringList result{file.fileName()};
#ifdef BREVANT_ICON_FONT_FILE
        result << QStringLiteral(BREVANT_ICON_FONT_FILE);
#endif
        return result;
    }();
    return arguments;
}

// First argument 0: everything cold, as at the very first start on a machine
// (the driver compiles every shader afresh). 1: the driver's shader cache warm
// for all three programs, as at every later start; the student's data still
// starts from an empty HOME. Second argument 0: the app draws the way it chooses
// for this machine and the other two the same way; 1: all three draw through OpenGL.
void StartToFirstFrame(benchmark::State &state)
{
    if (!haveDisplay()) {
        state.SkipWithError("needs an X display (xvfb-run)");
        return;
    }
    QTemporaryDir driverCache;
    shaderCache = state.range(0) == 1 ? driverCache.path() : QString();
    QProcessEnvironment appEnvironment;
    QProcessEnvironment bareEnvironment;
    if (state.range(1) == 1)
        appEnvironment.insert(QStringLiteral("QSG_RHI_BACKEND"), QStringLiteral("opengl"));
    else if (SoftwareRendering::preferred(QStringLiteral("/dev"), QProcessEnvironment::systemEnvironment()))
        bareEnvironment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    const QStringList textWindow = firstFrameTextArguments();
    if (textWindow.isEmpty()) {
        state.SkipWithError("the demo window's first frame could not be read");
        return;
    }
    // The app's QML is compiled when it is built; the text window's is compiled
    // on its first start and read from Qt's cache of compiled QML after that.
    QTemporaryDir compiledQml;
    QProcessEnvironment textEnvironment = bareEnvironment;
    textEnvironment.insert(QStringLiteral("QML_DISK_CACHE_PATH"), compiledQml.path());
    const std::vector<std::function<double()>> starts{
        [&] { return firstFrame(app, {QStringLiteral("--demo")}, {}, appEnvironment); },
        [&] { return firstFrame(bare, {}, {}, bareEnvironment); },
        [&] { return firstFrame(bare, textWindow, {}, textEnvironment); },
    };
    if (!shaderCache.isEmpty()) {
        for (const auto &start : starts)
            start();
    } else {
        starts[2]();
    }
    std::vector<std::vector<double>> times(starts.size());
    for (auto _ : state) {
        // Turning the order round each time evens out what the one before
        // leaves in caches.
        const size_t run = times[0].size();
        std::vector<double> seconds(starts.size());
        for (size_t i = 0; i < starts.size(); ++i) {
            const size_t which = (run + i) % starts.size();
            seconds[which] = starts[which]();
        }
        if (std::any_of(seconds.begin(), seconds.end(), [](double s) { return s < 0; })) {
            state.SkipWithError("a program showed no frame");
            return;
        }
        for (size_t i = 0; i < starts.size(); ++i)
            times[i].push_back(seconds[i]);
        std::fprintf(stderr, "  run %zu: app %.3f s, bare window %.3f s, first frame's text alone %.3f s\n",
                     run + 1, seconds[0], seconds[1], seconds[2]);
        state.SetIterationTime(seconds[0]);
    }
    const double appSeconds = median(times[0]);
    const double bareSeconds = median(times[1]);
    const double textSeconds = median(times[2]);
    state.counters["app_s"] = appSeconds;
    state.counters["bare_s"] = bareSeconds;
    state.counters["ratio"] = appSeconds / bareSeconds;
    // What a window that only draws the app's first-frame text takes against the
    // bare window: a floor under any window that shows that text on this Qt.
    state.counters["text_s"] = textSeconds;
    state.counters["text_ratio"] = textSeconds / bareSeconds;
    shaderCache.clear();
}

// Plays a desktop portal that takes every call and never answers.
class SilentPortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    QList<QDBusMessage> held;
public Q_SLOTS:
    QDBusVariant Read(const QString &, const QString &, const QDBusMessage &message)
    {
        message.setDelayedReply(true);
        held.append(message);
        return {};
    }
};

// The start with a portal on the bus that never answers, against the start on
// the same kind of bus with no portal at all: the difference is what the
// window waited for the portal.
void StartWithAHungPortal(benchmark::State &state)
{
    if (!haveDisplay()) {
        state.SkipWithError("needs an X display (xvfb-run)");
        return;
    }
    auto startBus = [](QProcess &daemon) {
        daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                    QStringLiteral("--print-address=1")});
        daemon.waitForReadyRead(10000);
        return QString::fromUtf8(daemon.readLine().trimmed());
    };
    QProcess hungBus;
    QProcess emptyBus;
    const QString hungAddress = startBus(hungBus);
    const QString emptyAddress = startBus(emptyBus);
    if (hungAddress.isEmpty() || emptyAddress.isEmpty()) {
        state.SkipWithError("dbus-daemon did not start");
        return;
    }
    QDBusConnection portalBus = QDBusConnection::connectToBus(hungAddress, QStringLiteral("hung-portal"));
    SilentPortal portal;
    portalBus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                             QDBusConnection::ExportAllSlots);
    portalBus.interface()->registerService(QStringLiteral("org.freedesktop.portal.Desktop"));

    std::vector<double> hung;
    std::vector<double> none;
    for (auto _ : state) {
        // Alternating the order, as above.
        const bool hungFirst = hung.size() % 2 == 0;
        double h = 0;
        double n = 0;
        if (hungFirst) {
            h = firstFrame(app, {QStringLiteral("--demo")}, hungAddress);
            n = firstFrame(app, {QStringLiteral("--demo")}, emptyAddress);
        } else {
            n = firstFrame(app, {QStringLiteral("--demo")}, emptyAddress);
            h = firstFrame(app, {QStringLiteral("--demo")}, hungAddress);
        }
        if (h < 0 || n < 0) {
            state.SkipWithError("the app showed no frame");
            break;
        }
        hung.push_back(h);
        none.push_back(n);
        std::fprintf(stderr, "  run %zu: hung portal %.3f s, no portal %.3f s\n", hung.size(), h, n);
        state.SetIterationTime(h);
    }
    state.counters["hung_portal_s"] = median(hung);
    state.counters["no_portal_s"] = median(none);
    state.counters["stall_ms"] = (median(hung) - median(none)) * 1000;
    QDBusConnection::disconnectFromBus(QStringLiteral("hung-portal"));
    hungBus.kill();
    emptyBus.kill();
    hungBus.waitForFinished();
    emptyBus.waitForFinished();
}
BENCHMARK(StartWithAHungPortal)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);

// The window's thread with a portal on the session bus that takes the
// colour-scheme call and never answers: the longest it went without turning
// its event loop, from the window's first frame until well past the time the
// call may take. The scheme is asked for once per process, so one iteration,
// and this runs before anything else of the app in this process.
void WindowStallWithAHungPortal(benchmark::State &state)
{
    if (!QDBusConnection::sessionBus().isConnected()) {
        state.SkipWithError("needs a session bus (dbus-run-session)");
        return;
    }
    QDBusConnection portalBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                              QStringLiteral("silent-portal"));
    SilentPortal portal;
    portalBus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                             QDBusConnection::ExportAllSlots);
    if (!portalBus.interface()->registerService(QStringLiteral("org.freedesktop.portal.Desktop")).isValid()) {
        state.SkipWithError("could not play the portal on the session bus");
        return;
    }
    for (auto _ : state) {
        // The desktop's colour scheme is read from the silent portal, as the app
        // reads it: the call whose wait this measures.
        AppObjects::Platform platform = AppRun::fakePlatform(AppRun::noPortal());
        platform.colorScheme = ColorSchemePreference::system();
        DemoWindow demo(std::move(platform));
        QElapsedTimer clock;
        clock.start();
        double firstFrameMs = 0;
        if (!demo.load(&state) || !demo.atFirstFrame([&] { firstFrameMs = clock.nsecsElapsed() / 1e6; }, &state))
            break;
        qint64 longest = 0;
        QElapsedTimer sinceTick;
        sinceTick.start();
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { longest = std::max(longest, sinceTick.restart()); });
        tick.start(1);
        QTest::qWait(DesktopColorScheme::callTimeoutMs + 500);
        state.SetIterationTime(longest / 1000.0);
        state.counters["first_frame_ms"] = firstFrameMs;
        state.counters["longest_stall_ms"] = double(longest);
        // The app did ask, and got no answer while this ran.
        state.counters["unanswered_calls"] = double(portal.held.size());
    }
    portalBus.interface()->unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
    QDBusConnection::disconnectFromBus(QStringLiteral("silent-portal"));
}
BENCHMARK(WindowStallWithAHungPortal)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
// Registered after the stall above, which must be the first of the app in this
// process: this one builds the demo window in process to read its text.
BENCHMARK(StartToFirstFrame)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);

// An object's type as its file or class names it: a type declared in QML
// reads "Name_QMLTYPE_12", whose number differs per run.
QString typeName(const QObject *object)
{
    QString name = QString::fromLatin1(object->metaObject()->className());
    const qsizetype generated = name.indexOf(QLatin1String("_QML"));
    if (generated >= 0)
        name.truncate(generated);
    return name;
}

// What the demo window has built by its first frame: every object under the
// window, through the object tree and the item tree (what a Loader made is
// only an item child), counted by type, most numerous first. Not a time: where
// the start's work goes, to read beside the start figures above.
void FirstFrameObjects(benchmark::State &state)
{
    for (auto _ : state) {
        DemoWindow demo;
        if (!demo.load(&state))
            return;
        QQuickWindow *window = demo.window;
        std::set<const QObject *> seen;
        std::function<void(const QObject *)> walk = [&](const QObject *object) {
            if (!object || !seen.insert(object).second)
                return;
            for (const QObject *child : object->children())
                walk(child);
            if (const auto *item = qobject_cast<const QQuickItem *>(object)) {
                for (const QQuickItem *child : item->childItems())
                    walk(child);
            }
        };
        // Counted the moment the first frame is out.
        if (!demo.atFirstFrame([&] {
                walk(window);
                walk(window->contentItem());
            }, &state))
            return;
        std::map<QString, int> counts;
        for (const QObject *object : seen) {
            ++counts[typeName(object)];
        }
        std::vector<std::pair<int, QString>> sorted;
        for (const auto &[name, count] : counts)
            sorted.emplace_back(count, name);
        std::sort(sorted.rbegin(), sorted.rend());
        for (const auto &[count, name] : sorted)
            std::fprintf(stderr, "  %5d %s\n", count, qPrintable(name));
        state.counters["objects"] = double(seen.size());
        state.counters["types"] = double(counts.size());
    }
}
BENCHMARK(FirstFrameObjects)->Iterations(1)->Unit(benchmark::kMillisecond);

// What the demo window built for its first frame without showing it: every
// hidden item whose parent shows (a hidden button, an empty message, a
// countdown with nothing to count), with the items built under it and the
// texts among them that have a string to lay out, largest first; and a count
// of the texts that show but lie wholly outside the window. A text with a
// string is laid out, and drawn into a node, whether it shows or not. Not a
// time: where the first frame's work goes without showing, beside the counts
// above.
void FirstFrameUnseen(benchmark::State &state)
{
    for (auto _ : state) {
        DemoWindow demo;
        if (!demo.load(&state))
            return;
        QQuickWindow *window = demo.window;
        const QRectF onScreen(QPointF(0, 0), window->size());
        struct Unseen {
            QString what;
            int items = 0;
            int texts = 0;
        };
        std::vector<Unseen> hidden;
        int outsideTexts = 0;
        // The items under `item` and the texts among them with a string.
        std::function<void(QQuickItem *, Unseen &)> count = [&](QQuickItem *item, Unseen &into) {
            ++into.items;
            if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty())
                ++into.texts;
            for (QQuickItem *child : item->childItems())
                count(child, into);
        };
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            for (QQuickItem *child : item->childItems()) {
                if (!child->isVisible()) {
                    Unseen unseen{typeName(child) + QLatin1Char(' ') + child->objectName() + QStringLiteral(" in ")
                                  + typeName(item)};
                    count(child, unseen);
                    hidden.push_back(unseen);
                    continue;
                }
                if (child->inherits("QQuickText") && !child->property("text").toString().isEmpty()
                    && !child->mapRectToScene(child->boundingRect()).intersects(onScreen))
                    ++outsideTexts;
                walk(child);
            }
        };
        if (!demo.atFirstFrame([&] { walk(window->contentItem()); }, &state))
            return;
        std::sort(hidden.begin(), hidden.end(), [](const Unseen &a, const Unseen &b) { return a.items > b.items; });
        int items = 0;
        int texts = 0;
        for (const Unseen &unseen : hidden) {
            std::fprintf(stderr, "  %4d items, %3d texts: %s\n", unseen.items, unseen.texts, qPrintable(unseen.what));
            items += unseen.items;
            texts += unseen.texts;
        }
        state.counters["hidden_items"] = items;
        state.counters["hidden_texts"] = texts;
        state.counters["outside_texts"] = outsideTexts;
    }
}
BENCHMARK(FirstFrameUnseen)->Iterations(1)->Unit(benchmark::kMillisecond);

// Opening the View menu of the running demo window. Argument 0: the window's
// thread handling the call and laying the menu out. 1: until the frame that
// shows the menu is on screen; with OpenGL that drawing is on the render
// thread, which figure 0 does not see, with the software renderer the
// window's thread draws it.
void OpenMenu(benchmark::State &state)
{
    DemoWindow demo;
    if (!demo.load(&state))
        return;
    QQuickWindow *window = demo.window;
    if (!QTest::qWaitForWindowExposed(window)) {
        state.SkipWithError("the window was never shown");
        return;
    }
    QObject *menu = demo.engine.rootObjects().first()->findChild<QObject *>(QStringLiteral("menu-View"));
    if (!menu) {
        state.SkipWithError("no View menu");
        return;
    }
    const bool untilOnScreen = state.range(0) == 1;
    QTest::qWait(300);
    bool swapped = false;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&swapped] { swapped = true; },
                     Qt::DirectConnection);
    for (auto _ : state) {
        swapped = false;
        QElapsedTimer clock;
        clock.start();
        QMetaObject::invokeMethod(menu, "open");
        QCoreApplication::processEvents();
        while (untilOnScreen && !swapped && clock.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const double seconds = clock.nsecsElapsed() / 1e9;
        state.PauseTiming();
        if (untilOnScreen)
            state.SetIterationTime(seconds);
        QMetaObject::invokeMethod(menu, "close");
        QTest::qWait(untilOnScreen ? 50 : 5);
        state.ResumeTiming();
    }
}
BENCHMARK(OpenMenu)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(OpenMenu)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The in-process benchmarks build the app on a profile of their own under a
    // throw-away HOME, never on the student's real folders.
    TestEnvironment::pinBeforeQt();
    QApplication application(argc, argv);
    // The in-process figures draw the way the app would on this machine, in
    // its fonts.
    AppStartup::chooseRenderer();
    AppStartup::chooseFont();
    AppStartup::openFirstFrameFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "start_bench.moc"
