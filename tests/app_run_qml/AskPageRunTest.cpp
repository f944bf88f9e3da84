#include "AppObjects.h"
#include "ai/ChatStore.h"
#include "ai/GeminiSettings.h"
#include "fakes/FakeGemini.h"
#include "settings/AppSettings.h"
#include "support/AppRun.h"
#include "support/ScopedSettings.h"
#include "support/TestEnvironment.h"
#include "support/WarningCollector.h"
#include "util/Clock.h"
#include "views/assistant/AssistantModel.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using AppRun::click;
using AppRun::shown;
using Reply = FakeGemini::Reply;

class AskPageRunTest : public ::testing::Test
{
protected:
    AskPageRunTest()
    {
        Clock::setFixedNow(TestEnvironment::local(2025, 10, 15, 12, 0));
        AppSettings::setBool(QStringLiteral("brevant.onboarding.completed"), true);
        AppSettings::setString(AppSettings::Key::whatsNewSeen, QStringLiteral("2.1"));
        AppSettings::setBool(AppSettings::Key::hideGrades, false);
        ChatStore::directoryOverride = TestEnvironment::freshFolder(QStringLiteral("chats"));
        EXPECT_TRUE(fake.start());
        fake.setApiKey(key.toStdString());
    }
    ~AskPageRunTest() override
    {
        fake.stop();
        EXPECT_TRUE(fake.unexpected().empty());
        ChatStore::directoryOverride.reset();
        Clock::setNowFunction({});
    }

    void shoot(QQuickWindow *window, const QString &name)
    {
        EXPECT_TRUE(AppRun::shoot(window, name)) << name.toStdString();
    }


    static inline const QString key = QStringLiteral("AIza-run-test-key");
    WarningCollector warnings;
    ScopedSettings settings;
    FakeGemini fake;
};

TEST_F(AskPageRunTest, DemoSetupStreamedAnswerPopoverDialogsAndRecentlyDeleted)
{
    AppObjects::Platform platform = AppRun::fakePlatform(AppRun::noPortal());
    platform.geminiBaseUrl = QUrl(fake.baseUrl());
    AppObjects objects(std::move(platform));
    QQmlApplicationEngine engine;
    ASSERT_TRUE(objects.load(engine));
    QQuickWindow *main = AppRun::window(engine, QStringLiteral("mainWindow"));
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    QQuickItem *content = main->contentItem();

    // Without a key: the two setup cards only.
    objects.navigator().setScreen(Navigator::Screen::Assistant);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(content, QStringLiteral("assistantSetup")); }, 3000));
    EXPECT_EQ(shown(content, QStringLiteral("chatColumn")), nullptr);
    EXPECT_EQ(shown(content, QStringLiteral("chatPane")), nullptr);
    QQuickItem *page = shown(content, QStringLiteral("assistantPage"));
    ASSERT_NE(page, nullptr);
    auto *model = page->findChild<AssistantModel *>(QStringLiteral("assistantModel"));
    ASSERT_NE(model, nullptr);
    model->setKeyDraft(QStringLiteral("\n"));
    model->setGuardianConfirmed(true);
    click(main, shown(content, QStringLiteral("saveKeyButton")));
    EXPECT_EQ(model->errorText(), QStringLiteral("Add a Gemini API key first."));
    shoot(main, QStringLiteral("ask-setup"));

    model->setKeyDraft(QStringLiteral("  ") + key + QStringLiteral("\n"));
    click(main, shown(content, QStringLiteral("saveKeyButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(content, QStringLiteral("chatPane")); }, 3000));
    EXPECT_TRUE(GeminiSettings::hasKey(objects.keyring()));
    shoot(main, QStringLiteral("ask-empty-chat"));

    // A question typed and sent; the answer drips in.
    fake.script("gemini-3.8-flash",
                Reply::answer({"Here's the **short** version:\n", "- English 9 is 0.5 points from an A.\n",
                               "- Spanish 2 has `Workbook p. 24-25` missing.\n", "# Not a heading"},
                              400ms));
    QQuickItem *composer = shown(content, QStringLiteral("composerField"));
    ASSERT_NE(composer, nullptr);
    composer->setProperty("text", QStringLiteral("How am I doing this week?"));
    click(main, shown(content, QStringLiteral("sendButton")));
    EXPECT_TRUE(model->thinking());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->partialRichText().isEmpty(); }, 5000));
    EXPECT_TRUE(shown(content, QStringLiteral("thinkingRow")));
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("ask-streaming"), 100));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->thinking(); }, 8000));
    EXPECT_EQ(model->turns().size(), 2);
    EXPECT_EQ(model->chatList().size(), 1);
    shoot(main, QStringLiteral("ask-answer"));

    // The AI settings popover.
    click(main, shown(content, QStringLiteral("aiSettingsButton")));
    EXPECT_TRUE(model->showSettings());
    shoot(main, QStringLiteral("ask-popover"));
    QTest::keyClick(main, Qt::Key_Escape);
    EXPECT_FALSE(model->showSettings());

    // Deleting the open chat through its dialog.
    click(main, shown(content, QStringLiteral("deleteChatButton")));
    ASSERT_TRUE(model->confirmingDelete());
    shoot(main, QStringLiteral("ask-delete-dialog"));
    model->confirmDelete();
    EXPECT_TRUE(model->turns().isEmpty());
    EXPECT_EQ(model->deletedHeader(), QStringLiteral("Recently Deleted (1)"));

    // Recently Deleted, expanded, with the erase confirmation over it.
    click(main, shown(content, QStringLiteral("recentlyDeletedHeader")));
    EXPECT_TRUE(model->showDeleted());
    shoot(main, QStringLiteral("ask-recently-deleted"));
    model->askErase(model->deletedList().first().id.toString(QUuid::WithoutBraces));
    shoot(main, QStringLiteral("ask-erase-dialog"));
    QTest::keyClick(main, Qt::Key_Escape);
    EXPECT_FALSE(model->confirmingErase());
    EXPECT_EQ(model->deletedList().size(), 1) << "Escape erases nothing";

    // The demo shows its example conversation even with a key saved.
    objects.store().startDemo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(content, QStringLiteral("demoChat")); }, 3000));
    EXPECT_EQ(shown(content, QStringLiteral("chatColumn")), nullptr);
    shoot(main, QStringLiteral("ask-demo"));

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
