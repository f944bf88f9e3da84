#pragma once

#include "ai/ChatStore.h"
#include "ai/GeminiClient.h"
#include "data/Credentials.h"
#include "data/SampleData.h"
#include "fakes/FakeGemini.h"
#include "fakes/MemorySecretStore.h"
#include "services/AskSession.h"
#include "settings/AppSettings.h"
#include "support/TestEnvironment.h"
#include "support/TestProfile.h"
#include "util/FileIO.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The Ask screen's pieces against a FakeGemini, an in-memory keyring, a chats
// folder of their own and the clock fixed at Wed 2025-10-15 12:00 in New York.
class AskFixture : public ::testing::Test
{
protected:
    static inline const QString key = QStringLiteral("AIza-test-key-0123456789");
    static inline const std::string primary = "gemini-3.8-flash";
    static inline const std::string lite = "gemini-3.5-flash-lite";

    void SetUp() override
    {
        ASSERT_TRUE(fake.start());
        fake.setApiKey(key.toStdString());
        profile.profile().settings().setValue(Credentials::usernameKey, QStringLiteral("abc"));
        GeminiClient::Options options;
        options.baseUrl = QUrl(fake.baseUrl());
        options.transferTimeout = std::chrono::milliseconds(3000);
        // Retries come at once: the walk itself is tested with the client.
        options.pause = [](std::chrono::milliseconds, QPointer<GeminiCancelToken>) -> QCoro::Task<void> {
            co_return;
        };
        options.now = profile.profile().nowSource();
        gemini = std::make_unique<GeminiAccess>(keyring, profile.profile().settings(), options);
        session = std::make_unique<AskSession>(profile.profile(), chats, *gemini, [this] { return accountGeneration; });
    }

    void TearDown() override
    {
        session.reset();
        gemini.reset();
        fake.stop();
        EXPECT_TRUE(fake.unexpected().empty());
        EXPECT_EQ(fake.unused(), 0u) << "a scripted reply was never asked for";
    }

    static QDateTime now() { return TestEnvironment::local(2025, 10, 15, 12, 0); }

    static ChatTurn userTurn(const QString &text) { return {QUuid::createUuid(), ChatTurn::Role::user, text, {}}; }

    // The stored chat of that id, as the chats folder holds it once the writes landed.
    std::optional<SavedChat> stored(const QUuid &id) const
    {
        FileIO::waitForWrites();
        QFile file(chats.chatsFolder() + QLatin1Char('/') + SavedChat::fileName(id));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return SavedChat::fromFileBytes(file.readAll());
    }

    // Waits for the session to end its question.
    bool settle(int ms = 8000)
    {
        return QTest::qWaitFor([&] { return !session->thinking(); }, ms);
    }

    // The profile's settings, which the tests change directly.
    AppSettingsStore &settings() { return profile.profile().settings(); }

    // The profile's clock, fixed at now() until a test moves it; the session and the store read it.
    TestProfile profile{now()};
    // The chats of its own folder, signed in as "abc", without a mirror.
    const ChatStore chats{profile.profile()};
    // What the session reads as the store's account generation; a test moves it on
    // where the store would (a sign-out, another account saved).
    quint64 accountGeneration = 0;
    FakeGemini fake;
    MemorySecretStore keyring;
    std::unique_ptr<GeminiAccess> gemini;
    std::unique_ptr<AskSession> session;
};
