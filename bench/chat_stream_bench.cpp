// A very long Gemini answer on the Ask page, as a student sees it: the real app
// and its QML on the renderer it picks here, a question sent through the page's
// model, and a fake Gemini streaming 30 KB or 300 KB of paragraphs in 300 events,
// 10 ms apart. Printed per size: the time from the last event reaching the page
// to the finished answer's first frame (the answer should show within 2 s of its
// last byte), the time from the question to that frame beside the 2.99 s the
// fake takes to send, and the page's longest stall of its thread while the
// answer streamed. With a cost
// per event that grew with the text before it, the 300 KB answer would lag ten
// times more than the 30 KB one, squared.
//
//   build-test/bench/bench_chat_stream_bench
#include "AppObjects.h"
#include "AppStartup.h"
#include "ai/ChatStore.h"
#include "ai/GeminiSettings.h"
#include "fakes/FakeGemini.h"
#include "settings/AppSettings.h"
#include "support/AppRun.h"
#include "support/TestEnvironment.h"
#include "support/ManualWallClock.h"
#include "views/assistant/AssistantModel.h"

#include "WindowWatch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(BrevantPlugin)

namespace {

using namespace std::chrono_literals;

const QString key = QStringLiteral("AIza-bench-key");
constexpr int eventCount = 300;
constexpr auto gap = 10ms;

// `bytes` of an answer in `eventCount` pieces: paragraphs with the styling an
// answer has, or (`oneParagraph`) a single paragraph that opens with a star
// that never closes, so no line of it is final until the end: the worst case.
std::vector<std::string> answer(std::size_t bytes, bool oneParagraph)
{
    std::string text = oneParagraph ? "2*3 = 6.\n" : "";
    for (int i = 0; text.size() < bytes; ++i) {
        // Italics with underscores, so nothing closes the lone star.
        text += "**Point " + std::to_string(i) + "**: English 9 is _0.5 points_ from an A, and `Workbook p. 24` "
            + "is still missing; the quiz on Friday counts for 35% of the grade.\n";
        if (i % 4 == 3 && !oneParagraph)
            text += '\n';
    }
    text.resize(bytes);
    std::vector<std::string> pieces;
    const std::size_t size = bytes / eventCount + 1;
    for (std::size_t at = 0; at < text.size(); at += size)
        pieces.push_back(text.substr(at, size));
    return pieces;
}

bool run()
{
    const ManualWallClock wallClock(TestEnvironment::local(2025, 10, 15, 12, 0));
    std::unique_ptr<Profile> profile = AppRun::profileOn(wallClock);
    AppSettings::setBool(profile->settings(), QStringLiteral("brevant.onboarding.completed"), true);
    AppSettings::setString(profile->settings(), AppSettings::Key::whatsNewSeen, QStringLiteral("2.1"));
    FakeGemini fake;
    if (!fake.start())
        return false;
    fake.setApiKey(key.toStdString());
    AppObjects::Platform platform = AppRun::fakePlatform(AppRun::noPortal());
    platform.geminiBaseUrl = QUrl(fake.baseUrl());
    AppObjects objects(std::move(platform), std::move(profile));
    objects.keyring().store(GeminiSettings::service, GeminiSettings::account, key.toUtf8());
    QQmlApplicationEngine engine;
    if (!objects.load(engine))
        return false;
    QQuickWindow *main = AppRun::window(engine, QStringLiteral("mainWindow"));
    if (!main || !QTest::qWaitForWindowExposed(main))
        return false;
    objects.navigator().setScreen(Navigator::Screen::Assistant);
    QQuickItem *page = nullptr;
    if (!QTest::qWaitFor([&] { return (page = AppRun::shown(main->contentItem(), QStringLiteral("chatPane"))); }, 5000))
        return false;
    auto *model = AppRun::shown(main->contentItem(), QStringLiteral("assistantPage"))
                      ->findChild<AssistantModel *>(QStringLiteral("assistantModel"));
    if (!model)
        return false;

    std::printf("%-8s %14s %14s %14s\n", "answer", "last event to", "question to", "longest stall");
    std::printf("%-8s %14s %14s %14s\n", "", "frame (ms)", "frame (ms)", "(ms)");
    const struct {
        std::size_t kilobytes;
        bool oneParagraph;
    } cases[] = {{30, false}, {300, false}, {300, true}};
    for (const auto &c : cases) {
        model->startNewChat(false);
        fake.script("gemini-3.8-flash", FakeGemini::Reply::answer(answer(c.kilobytes * 1000, c.oneParagraph), gap));
        QElapsedTimer clock;
        qint64 lastEvent = -1;
        const auto events = QObject::connect(&objects.askSession(), &AskSession::partialChanged, [&] {
            if (!objects.askSession().partial().isEmpty())
                lastEvent = clock.elapsed();
        });
        Watchdog watchdog;
        clock.start();
        watchdog.start();
        model->send(QStringLiteral("Tell me everything."), GeminiClient::Reasoning::quick);
        if (!QTest::qWaitFor([&] { return !model->thinking(); }, 600'000))
            return false;
        const bool framed = drawFrame(main);
        QObject::disconnect(events);
        const qint64 shown = clock.elapsed();
        const qint64 stall = watchdog.stop();
        if (!framed)
            return false;
        std::printf("%4zu KB%s %14lld %14lld %14lld\n", c.kilobytes, c.oneParagraph ? "*" : " ",
                    static_cast<long long>(shown - lastEvent), static_cast<long long>(shown),
                    static_cast<long long>(stall));
        if (!model->errorMessage().isEmpty())
            std::printf("  error: %s\n", qPrintable(model->errorMessage()));
    }
    fake.stop();
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    beforeWindowBenchApplication();
    QApplication application(argc, argv);
    afterWindowBenchApplication();
    const bool ok = run();
    std::printf("* one paragraph under a star that never closes\n");
    if (!ok)
        std::printf("the Ask page did not come up or the answer did not arrive\n");
    return ok ? 0 : 1;
}
