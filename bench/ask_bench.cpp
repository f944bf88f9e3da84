// Ask Brevant with a whole school year behind it, timed on the window's thread
// of the real app (AppObjects, the real QML, the renderer the app picks here):
//
//   stream   an answer with the styling answers carry (bold, lists, a table,
//            a code span over lines) streamed by a fake Gemini in pieces of
//            about 20 characters, 5,000 and 20,000 characters long. Printed:
//            the window thread's CPU time per piece, per quarter of the answer
//            (a cost that grew with the text before would make the last
//            quarter dearer than the first, and the long answer's pieces
//            dearer than the short one's), the longest stall and the time
//            from the last piece to the finished answer's first frame.
//   context  the grade summary of the large student (12 courses, 2,000
//            assignments) sent with every question: its size, its lines per
//            section and the time to build it; and the whole request of the
//            last question of a 100-turn chat.
//   chats    300 saved chats (every tenth with a 20,000-character answer, one
//            of 100 turns) in the saved-chats column: the first visit to the
//            page, reading them all, a question asked and answered, deleting
//            one, opening the 100-turn chat, wheel notches over the column,
//            and the memory the page took.
//
// The machine's load average comes first: read the times against it.
//
//   build/bench/bench_ask_bench
#include "AppObjects.h"
#include "AppStartup.h"
#include "ai/ChatStore.h"
#include "ai/GeminiClient.h"
#include "ai/GeminiSettings.h"
#include "ai/GradeContext.h"
#include "fakes/FakeGemini.h"
#include "support/AppRun.h"
#include "support/LargeStudent.h"
#include "support/ManualWallClock.h"
#include "support/TestEnvironment.h"
#include "util/FileIO.h"
#include "views/assistant/AssistantModel.h"

#include "WindowWatch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

Q_IMPORT_QML_PLUGIN(BrevantPlugin)

namespace {

using namespace std::chrono_literals;

const QString key = QStringLiteral("AIza-bench-key");
const std::string geminiModel = "gemini-3.8-flash";

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double memoryMb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// An answer as Gemini words a long one: headings, bold, bullet lists, a table
// and a code span over several lines, in paragraphs; `chars` long.
std::string styledAnswer(std::size_t chars)
{
    std::string text;
    for (int i = 0; text.size() < chars; ++i) {
        text += "## Week " + std::to_string(i) + "\n\n";
        text += "**English 9** is _0.5 points_ from an A. Here is what counts most:\n";
        text += "- `Workbook p. 24` is still **missing** (worth 20 pts)\n";
        text += "- the quiz on *Friday* counts for 35% of the grade\n";
        text += "  - then [the course page](https://example.org/course) shows it\n\n";
        text += "| Course | Average | Letter |\n|---|---|---|\n";
        for (int row = 0; row < 6; ++row)
            text += "| Course " + std::to_string(row) + " | 8" + std::to_string(row) + ".40% | **B** |\n";
        text += "\n```\nMon: Biology 30 min\nTue: Algebra II 45 min\n```\n\n";
    }
    text.resize(chars);
    return text;
}

std::vector<std::string> pieces(const std::string &text, std::size_t size)
{
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size(); at += size)
        out.push_back(text.substr(at, size));
    return out;
}

struct Page {
    QQuickWindow *window = nullptr;
    AssistantModel *model = nullptr;
};

Page openAsk(AppObjects &objects, QQmlApplicationEngine &engine)
{
    Page page;
    if (!objects.load(engine))
        return page;
    QQuickWindow *main = AppRun::window(engine, QStringLiteral("mainWindow"));
    if (!main || !QTest::qWaitForWindowExposed(main))
        return page;
    objects.navigator().setScreen(Navigator::Screen::Assistant);
    if (!QTest::qWaitFor([&] { return AppRun::shown(main->contentItem(), QStringLiteral("chatPane")); }, 10'000))
        return page;
    page.window = main;
    page.model = AppRun::shown(main->contentItem(), QStringLiteral("assistantPage"))
                     ->findChild<AssistantModel *>(QStringLiteral("assistantModel"));
    return page;
}

std::unique_ptr<AppObjects> student(const ManualWallClock &clock, FakeGemini &fake)
{
    std::unique_ptr<Profile> profile = AppRun::profileOn(clock);
    AppRun::skipFirstRun(profile->settings());
    AppObjects::Platform platform = AppRun::fakePlatform(AppRun::noPortal());
    platform.geminiBaseUrl = QUrl(fake.baseUrl());
    auto objects = std::make_unique<AppObjects>(std::move(platform), std::move(profile));
    objects->keyring().store(GeminiSettings::service, GeminiSettings::account, key.toUtf8());
    return objects;
}

// ---- stream

bool streamCase(AppObjects &objects, const Page &page, FakeGemini &fake, std::size_t chars)
{
    page.model->startNewChat(false);
    const std::string text = styledAnswer(chars);
    const std::vector<std::string> parts = pieces(text, 20);
    fake.script(geminiModel, FakeGemini::Reply::answer(parts, 2ms));

    struct Sample {
        qsizetype length;
        double cpu;
    };
    std::vector<Sample> samples;
    QElapsedTimer clock;
    qint64 lastEvent = -1;
    const auto events = QObject::connect(&objects.askSession(), &AskSession::partialChanged, [&] {
        const qsizetype length = objects.askSession().partial().size();
        if (length == 0)
            return;
        samples.push_back({length, threadCpuMs()});
        lastEvent = clock.elapsed();
    });
    Watchdog watchdog;
    clock.start();
    watchdog.start();
    page.model->send(QStringLiteral("Tell me everything."), GeminiClient::Reasoning::quick);
    if (!QTest::qWaitFor([&] { return !page.model->thinking(); }, 600'000))
        return false;
    const bool framed = drawFrame(page.window);
    const qint64 shown = clock.elapsed();
    const qint64 stall = watchdog.stop();
    QObject::disconnect(events);
    if (!framed || samples.size() < 8)
        return false;

    // CPU between the samples, given to the quarter of the text each piece ends in.
    const double total = samples.back().cpu - samples.front().cpu;
    double quarterCpu[4] = {};
    int quarterPieces[4] = {};
    const double whole = double(samples.back().length);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const int q = std::min(3, int(4.0 * double(samples[i].length - 1) / whole));
        quarterCpu[q] += samples[i].cpu - samples[i - 1].cpu;
        ++quarterPieces[q];
    }
    std::printf("%6zu chars %5zu pieces: %.3f ms CPU per piece; by quarter %.3f %.3f %.3f %.3f ms; longest stall %lld ms;"
                " last piece to frame %lld ms\n",
                chars, parts.size(), total / double(samples.size() - 1),
                quarterCpu[0] / std::max(1, quarterPieces[0]), quarterCpu[1] / std::max(1, quarterPieces[1]),
                quarterCpu[2] / std::max(1, quarterPieces[2]), quarterCpu[3] / std::max(1, quarterPieces[3]),
                static_cast<long long>(stall), static_cast<long long>(shown - lastEvent));
    if (!page.model->errorMessage().isEmpty())
        std::printf("  error: %s\n", qPrintable(page.model->errorMessage()));
    return true;
}

bool stream(FakeGemini &fake)
{
    const ManualWallClock wallClock(TestEnvironment::local(2025, 10, 15, 12, 0));
    std::unique_ptr<AppObjects> objects = student(wallClock, fake);
    QQmlApplicationEngine engine;
    const Page page = openAsk(*objects, engine);
    if (!page.model)
        return false;
    std::printf("stream (styled answer in pieces of 20 characters, 2 ms apart):\n");
    for (std::size_t chars : {5000, 20000, 5000, 20000}) {
        if (!streamCase(*objects, page, fake, chars))
            return false;
    }
    return true;
}

// ---- context

void context()
{
    const QDateTime now = TestEnvironment::local(2025, 10, 15, 12, 0);
    const AppData data = LargeStudent::make(now);
    const CVRGrading::Overrides overrides;
    QString summary;
    std::vector<double> times;
    for (int i = 0; i < 30; ++i) {
        QElapsedTimer clock;
        clock.start();
        summary = GradeContext::build(data, now, overrides);
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    const QStringList lines = summary.split(QLatin1Char('\n'));
    int missing = 0, ungraded = 0, graded = 0;
    int *section = nullptr;
    for (const QString &line : lines) {
        if (line == QLatin1String("MARKED MISSING BY TEACHER"))
            section = &missing;
        else if (line.startsWith(QLatin1String("NOT YET GRADED")))
            section = &ungraded;
        else if (line.startsWith(QLatin1String("RECENT GRADED WORK")))
            section = &graded;
        else if (section && line.startsWith(QLatin1String("- ")))
            ++*section;
    }
    std::printf("context (large student, %lld assignments): summary %lld characters, %lld lines (missing %d, "
                "not yet graded %d, recent graded %d); build median %.2f ms; system prompt %lld characters\n",
                static_cast<long long>(data.assignments.size()), static_cast<long long>(summary.size()),
                static_cast<long long>(lines.size()), missing, ungraded, graded, median(times),
                static_cast<long long>(GradeContext::systemPrompt.size()));

    // The last question of a chat of 100 turns with long answers.
    QList<ChatTurn> turns;
    for (int i = 0; i < 99; ++i)
        turns.append({QUuid::createUuid(), i % 2 ? ChatTurn::Role::model : ChatTurn::Role::user,
                      QString::fromStdString(styledAnswer(i % 2 ? 2000 : 120)), {}});
    turns.append({QUuid::createUuid(), ChatTurn::Role::user, summary + QStringLiteral("\n\nSTUDENT'S QUESTION:\nWhy?"),
                  {}});
    QElapsedTimer clock;
    clock.start();
    const QByteArray body = QJsonDocument(GeminiClient::requestBody(GradeContext::systemPrompt, turns, true,
                                                                    GeminiClient::Reasoning::quick))
                                .toJson(QJsonDocument::Compact);
    std::printf("context: the request of a 100-turn chat's last question %.1f KB, built and serialised in %.2f ms\n",
                double(body.size()) / 1024.0, double(clock.nsecsElapsed()) / 1e6);
}

// ---- chats

SavedChat chat(int index, int turns, std::size_t answerChars, const QDateTime &updated)
{
    SavedChat c;
    c.id = QUuid::createUuid();
    c.mode = QStringLiteral("grades");
    c.title = QStringLiteral("Question %1 about my grades").arg(index);
    c.created = updated.addSecs(-600);
    c.updated = updated;
    for (int t = 0; t < turns; ++t) {
        const bool user = t % 2 == 0;
        c.turns.append({QUuid::createUuid(), user ? ChatTurn::Role::user : ChatTurn::Role::model,
                        user ? QStringLiteral("What should I focus on in week %1?").arg(t)
                             : QString::fromStdString(styledAnswer(answerChars)),
                        {}});
    }
    return c;
}

// 25 wheel notches down over `view`, 30 ms apart, the pointer resting there
// first; the longest frame interval from the first notch on.
qint64 wheel(QQuickWindow *window, QQuickItem *view)
{
    const QPointF centre = view->mapToScene(QPointF(view->width() / 2, view->height() / 2));
    QTest::mouseMove(window, centre.toPoint());
    QTest::qWait(300);
    drawFrame(window);
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> frames{0};
    const auto connection =
        QObject::connect(window, &QQuickWindow::frameSwapped, [&] { frames.push_back(clock.elapsed()); });
    for (int i = 0; i < 25; ++i) {
        auto *notch = new QWheelEvent(centre, window->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                                      Qt::NoModifier, Qt::NoScrollPhase, false);
        // Stamped like the platform's events: a view takes its speed from the time between notches.
        notch->setTimestamp(ulong(clock.elapsed()) + 1);
        QCoreApplication::postEvent(window, notch);
        QTest::qWait(30);
    }
    // The scroll bar fading out later is not scrolling.
    const qint64 lastNotch = clock.elapsed();
    drawFrame(window);
    QObject::disconnect(connection);
    if (qEnvironmentVariableIsSet("BREVANT_BENCH_TRACE")) {
        for (const qint64 at : frames)
            std::printf(" %lld", static_cast<long long>(at));
        std::printf(" (last notch %lld)\n", static_cast<long long>(lastNotch));
    }
    qint64 longest = 0;
    for (std::size_t i = 1; i < frames.size() && frames[i - 1] <= lastNotch; ++i)
        longest = std::max(longest, frames[i] - frames[i - 1]);
    return longest;
}

bool chats(FakeGemini &fake)
{
    const ManualWallClock wallClock(TestEnvironment::local(2025, 10, 15, 12, 0));
    std::unique_ptr<AppObjects> objects = student(wallClock, fake);
    const ChatStore &store = objects->store().chats();
    const QDateTime now = wallClock.now();
    QUuid longChat;
    for (int i = 0; i < 300; ++i) {
        const SavedChat saved = i == 150 ? chat(i, 100, 3000, now.addSecs(-3600LL * i))
                                         : chat(i, 4, i % 10 == 0 ? 20000 : 1500, now.addSecs(-3600LL * i));
        if (i == 150)
            longChat = saved.id;
        store.save(saved);
    }
    FileIO::waitForWrites();

    std::vector<double> loads;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer clock;
        clock.start();
        const QList<SavedChat> all = store.loadAll();
        loads.push_back(double(clock.nsecsElapsed()) / 1e6);
    }

    const double rssBefore = memoryMb("VmRSS:");
    QQmlApplicationEngine engine;
    if (!objects->load(engine))
        return false;
    QQuickWindow *main = AppRun::window(engine, QStringLiteral("mainWindow"));
    if (!main || !QTest::qWaitForWindowExposed(main) || !drawFrame(main))
        return false;
    const double rssWindow = memoryMb("VmRSS:");
    QElapsedTimer clock;
    clock.start();
    double cpu = threadCpuMs();
    objects->navigator().setScreen(Navigator::Screen::Assistant);
    if (!QTest::qWaitFor([&] { return AppRun::shown(main->contentItem(), QStringLiteral("chatPane")); }, 10'000)
        || !drawFrame(main))
        return false;
    const double visit = double(clock.elapsed());
    const double visitCpu = threadCpuMs() - cpu;
    auto *model = AppRun::shown(main->contentItem(), QStringLiteral("assistantPage"))
                      ->findChild<AssistantModel *>(QStringLiteral("assistantModel"));
    if (!model)
        return false;
    QTest::qWait(300);
    const double rssPage = memoryMb("VmRSS:");

    std::printf("chats (300 saved, 4.6 MB of chat files):\n");
    std::printf("  loadAll median %.1f ms; first visit to the page %.0f ms (window thread CPU %.0f ms)\n",
                median(loads), visit, visitCpu);
    std::printf("  memory: %.0f MB before the window, %.0f MB with it, %.0f MB with the page\n", rssBefore, rssWindow,
                rssPage);

    // A question asked and answered: the GUI work at the send and at the answer.
    model->startNewChat(false);
    fake.script(geminiModel, FakeGemini::Reply::answer({"A short answer."}, 50ms));
    cpu = threadCpuMs();
    clock.restart();
    model->send(QStringLiteral("How am I doing?"), GeminiClient::Reasoning::quick);
    const double sendMs = double(clock.nsecsElapsed()) / 1e6;
    const double sendCpu = threadCpuMs() - cpu;
    Watchdog watchdog;
    watchdog.start();
    if (!QTest::qWaitFor([&] { return !model->thinking(); }, 60'000) || !drawFrame(main))
        return false;
    std::printf("  send (window thread, synchronous) %.1f ms (CPU %.1f ms); longest stall until the answer showed %lld ms\n",
                sendMs, sendCpu, static_cast<long long>(watchdog.stop()));

    // Deleting the newest chat, the one just made.
    model->askDelete(model->chats()->data(model->chats()->index(0), SavedChatList::IdRole).toString());
    clock.restart();
    model->confirmDelete();
    const bool deleted = drawFrame(main);
    std::printf("  delete a chat to its frame %lld ms%s\n", static_cast<long long>(clock.elapsed()),
                deleted ? "" : " (no frame)");

    // The 100-turn chat opened.
    clock.restart();
    cpu = threadCpuMs();
    model->open(longChat.toString(QUuid::WithoutBraces));
    drawFrame(main);
    std::printf("  open the 100-turn chat to its frame %lld ms (CPU %.1f ms), %d rows in the message list\n",
                static_cast<long long>(clock.elapsed()), threadCpuMs() - cpu, model->messages()->rowCount());

    if (QQuickItem *rows = AppRun::shown(main->contentItem(), QStringLiteral("chatRows")))
        std::printf("  25 wheel notches over the saved chats: longest frame interval %lld ms\n",
                    static_cast<long long>(wheel(main, rows)));
    if (QQuickItem *conversation = AppRun::shown(main->contentItem(), QStringLiteral("conversation")))
        std::printf("  25 wheel notches over the 100-turn chat: longest frame interval %lld ms\n",
                    static_cast<long long>(wheel(main, conversation)));
    std::printf("  memory at the end %.0f MB (peak %.0f MB)\n", memoryMb("VmRSS:"), memoryMb("VmHWM:"));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    beforeWindowBenchApplication();
    QApplication application(argc, argv);
    afterWindowBenchApplication();
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    FakeGemini fake;
    if (!fake.start())
        return 1;
    fake.setApiKey(key.toStdString());
    bool ok = true;
    if (which.isEmpty() || which == QLatin1String("context"))
        context();
    if (ok && (which.isEmpty() || which == QLatin1String("stream")))
        ok = stream(fake);
    if (ok && (which.isEmpty() || which == QLatin1String("chats")))
        ok = chats(fake);
    fake.stop();
    if (!ok)
        std::printf("the Ask page did not come up or an answer did not arrive\n");
    return ok ? 0 : 1;
}
