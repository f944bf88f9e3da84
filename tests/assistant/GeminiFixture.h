/*
 * Runs one client call against a local fake service and gathers what it did, so a test can compare
 * it with what it expects. SetUp() starts the fake and empties the log, options() ties the client
 * to the fake and the profile, and ask() waits for the call and sorts its outcome into a Run.
 * TearDown() then checks what must hold after every test: no unexpected request, no scripted reply
 * left over, and no key in a request's target or in the log. Requests, pauses and log lines add up
 * over all calls of one test.
 */
#pragma once

#include "fakes/FakeGemini.h"
#include "support/AwaitTask.h"
#include "support/QtPrinting.h"
#include "support/TestEnvironment.h"
#include "support/TestProfile.h"

#include "ai/GeminiCancelled.h"
#include "ai/GeminiClient.h"
#include "settings/AppSettings.h"
#include "settings/Diagnostics.h"
#include "util/FileIO.h"
#include "support/ManualWallClock.h"

#include <QFile>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>

#include <optional>

// A client pointed at a FakeGemini, with the pause recorded instead of waited,
// diagnostics on and the clock fixed, so a test sees every request, event,
// progress text, pause and log line of one call.
class GeminiFixture : public ::testing::Test
{
protected:
    static inline const QString key = QStringLiteral("AIza-test-key-0123456789");
    static inline const std::string primary = "gemini-3.8-flash";
    static inline const std::string lite = "gemini-3.5-flash-lite";

    // What one call did.
    struct Run {
        // At most one of answer, error and cancelled is set: ask() fills the answer only when the
        // call returns, and a throw leaves it empty.
        std::optional<GeminiClient::Answer> answer;
        std::optional<GeminiError> error;
        bool cancelled = false;
        QStringList progress;
        QList<GeminiClient::StreamEvent> events;

        QString errorText() const { return error ? error->message() : QString(); }
    };

    void SetUp() override
    {
        ASSERT_TRUE(fake.start());
        fake.setApiKey(key.toStdString());
        AppSettings::setBool(profile.profile().settings(), AppSettings::Key::saveDiagnostics, true);
        // Log lines are counted from here, so logLines().size() is a count for this test alone.
        Diagnostics::clear(profile.profile().diagnosticsFolder());
    }

    void TearDown() override
    {
        fake.stop();
        EXPECT_TRUE(fake.unexpected().empty());
        EXPECT_EQ(fake.unused(), 0u) << "a scripted reply was never asked for";
        for (const FakeGemini::Request &request : fake.requests())
            EXPECT_EQ(request.target.find(key.toStdString()), std::string::npos) << request.target;
        EXPECT_FALSE(readLog().contains(key));
    }

    // The options hold pointers to the fixture's network manager and settings, and the pause
    // captures the fixture itself, so a client built from them must not outlive the test.
    GeminiClient::Options options()
    {
        GeminiClient::Options options;
        options.baseUrl = QUrl(fake.baseUrl());
        options.network = &network;
        // Short, so that a scripted stall ends after about a second. Tests that stream a lot raise
        // it.
        options.transferTimeout = std::chrono::milliseconds(1000);
        options.now = wallClock.source();
        options.settings = &profile.profile().settings();
        options.diagnosticsFolder = profile.profile().diagnosticsFolder();
        options.pause = [this](std::chrono::milliseconds duration,
                               QPointer<GeminiCancelToken>) -> QCoro::Task<void> {
            pauses.append(duration);
            // Entry i is the number of requests the fake had seen when pause i began.
            requestsAtPause.append(fake.requests().size());
            co_return;
        };
        return options;
    }

    GeminiClient client(const std::string &model = primary) { return {key, QString::fromStdString(model), options()}; }

    // `text` as one event (none when empty), then comment lines past the size
    // limit of an answer.
    static FakeGemini::Reply oversized(const std::string &text = {})
    {
        std::vector<FakeGemini::Piece> pieces;
        if (!text.empty())
            pieces.push_back({FakeGemini::event({text}), {}});
        const std::string comment = ": " + std::string(64 * 1024, 'x') + "\n";
        // Runs until the total is above the limit, not just at it. Each comment is 2 + 65536 + 1 =
        // 65539 bytes, and as a comment line it adds nothing to the answer's text.
        for (qint64 sent = 0; sent <= GeminiClient::maxStreamBytes; sent += qint64(comment.size()))
            pieces.push_back({comment, {}});
        return FakeGemini::Reply::raw(std::move(pieces));
    }

    static QList<ChatTurn> question(const QString &text = QStringLiteral("How am I doing?"))
    {
        return {ChatTurn{QUuid::createUuid(), ChatTurn::Role::user, text, {}}};
    }

    Run ask(const GeminiClient &gemini, GeminiClient::Reasoning reasoning = GeminiClient::Reasoning::careful,
            QPointer<GeminiCancelToken> cancel = {},
            std::function<void(const GeminiClient::StreamEvent &)> extra = {})
    {
        Run run;
        try {
            run.answer = AwaitTask::run(gemini.generateReporting(
                QStringLiteral("Be brief."), question(), reasoning,
                [&run](const QString &text) { run.progress.append(text); },
                [&run, extra](const GeminiClient::StreamEvent &event) {
                    run.events.append(event);
                    // Runs after the event is recorded, so a callback that cancels still leaves
                    // its own event in the Run.
                    if (extra)
                        extra(event);
                },
                cancel));
        } catch (const GeminiError &error) {
            run.error = error;
        } catch (const GeminiCancelled &) {
            run.cancelled = true;
        }
        return run;
    }

    QString readLog()
    {
        // Log writes may still be pending when a call returns; reading without this wait could
        // miss the last line.
        FileIO::waitForWrites();
        QFile file(profile.profile().diagnosticsFolder() + QStringLiteral("/ai_log.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll());
    }

    QStringList logLines()
    {
        // "a\n" splits into "a" and an empty string, and an empty log into one empty string.
        // Dropping that last entry gives one line and none.
        QStringList lines = readLog().split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    QList<QByteArray> bodies() const
    {
        QList<QByteArray> list;
        for (const FakeGemini::Request &request : fake.requests())
            list.append(QByteArray::fromStdString(request.body));
        return list;
    }

    // Its diagnostics switch allows the log.
    TestProfile profile;
    // Stamps the log lines.
    ManualWallClock wallClock{TestEnvironment::local(2025, 10, 15, 12)};
    FakeGemini fake;
    QNetworkAccessManager network;
    QList<std::chrono::milliseconds> pauses;
    QList<std::size_t> requestsAtPause;
};
