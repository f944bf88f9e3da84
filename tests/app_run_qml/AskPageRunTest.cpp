#include "AppObjects.h"
#include "ai/AccountKey.h"
#include "ai/ChatStore.h"
#include "ai/GeminiSettings.h"
#include "data/Credentials.h"
#include "fakes/FakeGemini.h"
#include "fakes/ScriptedAuthenticator.h"
#include "settings/AppSettings.h"
#include "support/AppRun.h"
#include "support/TestEnvironment.h"
#include "support/WarningCollector.h"
#include "support/ManualWallClock.h"
#include "util/FileIO.h"
#include "views/assistant/AssistantModel.h"
#include "views/settings/AccountPaneModel.h"
#include "views/settings/ChatsPaneModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace std::chrono_literals;
using AppRun::click;
using AppRun::shown;
using Reply = FakeGemini::Reply;

class AskPageRunTest : public ::testing::Test
{
protected:
    AskPageRunTest()
    {
        wallClock.set(TestEnvironment::local(2025, 10, 15, 12, 0));
        EXPECT_TRUE(fake.start());
        fake.setApiKey(key.toStdString());
    }
    ~AskPageRunTest() override
    {
        fake.stop();
        EXPECT_TRUE(fake.unexpected().empty());
    }

    void shoot(QQuickWindow *window, const QString &name)
    {
        EXPECT_TRUE(AppRun::shoot(window, name)) << name.toStdString();
    }

    // The main window of `objects` loaded into `engine` and turned to the Ask
    // page, once its item named `shownName` shows; null when either does not come up.
    static QQuickWindow *showAssistant(AppObjects &objects, QQmlApplicationEngine &engine, const QString &shownName)
    {
        QQuickWindow *main = AppRun::openMainWindow(objects, engine);
        if (!main)
            return nullptr;
        objects.navigator().setScreen(Navigator::Screen::Assistant);
        return QTest::qWaitFor([&] { return shown(main->contentItem(), shownName); }, 3000) ? main : nullptr;
    }

    // Builds a student whose questions go to the fake, on the test's clock:
    // the program as main() builds it for a chat, with no key saved yet.
    void buildStudent()
    {
        AppObjects::Platform platform = AppRun::fakePlatform(AppRun::noPortal());
        platform.geminiBaseUrl = QUrl(fake.baseUrl());
        authenticator = static_cast<ScriptedAuthenticator *>(platform.authenticator.get());
        objects = std::make_unique<AppObjects>(std::move(platform), AppRun::gradesShownOn(wallClock));
    }

    // The same student with a key saved.
    void buildStudentWithKey()
    {
        buildStudent();
        objects->keyring().store(GeminiSettings::service, GeminiSettings::account, key.toUtf8());
    }

    // Opens the student's main window; false when it did not come up.
    bool openMain()
    {
        main = AppRun::openMainWindow(*objects, engine);
        return main != nullptr;
    }

    // Opens the student's main window on the Ask page, once its item named
    // `shownName` shows; false when either does not come up.
    bool openAssistant(const QString &shownName)
    {
        main = showAssistant(*objects, engine, shownName);
        return main != nullptr;
    }

    // The settings window turned to the Ask Brevant pane, once its item named
    // `shownName` shows; null when it does not come up.
    QQuickItem *openAiPane(const QString &shownName) { return openPane(QStringLiteral("ai"), shownName); }

    // The settings window turned to `pane`, once its item named `shownName`
    // shows; null when it does not come up.
    QQuickItem *openPane(const QString &pane, const QString &shownName)
    {
        objects->commands().trigger(QStringLiteral("settings"));
        settings = AppRun::window(engine, QStringLiteral("settingsWindow"));
        if (!settings || !QTest::qWaitForWindowExposed(settings))
            return nullptr;
        QQuickItem *shell = shown(settings->contentItem(), QStringLiteral("settingsShell"));
        if (!shell)
            return nullptr;
        shell->setProperty("pane", pane);
        return QTest::qWaitFor([&] { return shown(shell, shownName); }, 3000) ? shell : nullptr;
    }

    // Presses Tab in the main window until the keyboard lands on an item
    // named `name`; null when 40 presses never reach one.
    QQuickItem *tabTo(const QString &name)
    {
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(main, Qt::Key_Tab);
            QQuickItem *focused = main->activeFocusItem();
            if (focused && focused->objectName() == name)
                return focused;
        }
        return nullptr;
    }

    // `count` saved chats, "Chat 0" the newest, a minute apart, each a question and `more` turns.
    void saveChats(AppObjects &objects, int count, int more);
    // The Ask page's model, once the page shows.
    static AssistantModel *pageModel(QQuickItem *content)
    {
        QQuickItem *page = shown(content, QStringLiteral("assistantPage"));
        return page ? page->findChild<AssistantModel *>(QStringLiteral("assistantModel")) : nullptr;
    }

    static inline const QString key = QStringLiteral("AIza-run-test-key");
    WarningCollector warnings;
    // The profile's clock, which every "now" of the program reads.
    ManualWallClock wallClock;
    // The objects' password checker, which answers when told to.
    ScriptedAuthenticator *authenticator = nullptr;
    FakeGemini fake;
    // The engine goes before the objects its QML reads.
    std::unique_ptr<AppObjects> objects;
    QQmlApplicationEngine engine;
    QQuickWindow *main = nullptr;
    QQuickWindow *settings = nullptr;
};

TEST_F(AskPageRunTest, DemoSetupStreamedAnswerPopoverDialogsAndRecentlyDeleted)
{
    buildStudent();
    ASSERT_TRUE(openMain());
    QQuickItem *content = main->contentItem();

    // Without a key: the two setup cards only.
    objects->navigator().setScreen(Navigator::Screen::Assistant);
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
    EXPECT_EQ(model->errorMessage(), QStringLiteral("Add a Gemini API key first."));
    shoot(main, QStringLiteral("ask-setup"));

    model->setKeyDraft(QStringLiteral("  ") + key + QStringLiteral("\n"));
    click(main, shown(content, QStringLiteral("saveKeyButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(content, QStringLiteral("chatPane")); }, 3000));
    EXPECT_TRUE(GeminiSettings::hasKey(objects->keyring()));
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->streaming(); }, 5000));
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
    objects->store().startDemo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(content, QStringLiteral("demoChat")); }, 3000));
    EXPECT_EQ(shown(content, QStringLiteral("chatColumn")), nullptr);
    shoot(main, QStringLiteral("ask-demo"));

    // At the smallest window, the example turns rebuilt a day later: each bubble
    // is as tall as its text and starts below the one before.
    main->resize(1000, 680);
    wallClock.set(TestEnvironment::local(2025, 10, 16, 12, 0));
    objects->store().exitDemo();
    objects->store().startDemo();
    QQuickItem *demo = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (demo = shown(content, QStringLiteral("demoChat"))); }, 3000));
    QTest::qWait(300);
    QList<QQuickItem *> bubbles;
    std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
        for (QQuickItem *child : item->childItems()) {
            if (QString::fromLatin1(child->metaObject()->className()).startsWith(QStringLiteral("MessageBubble")))
                bubbles.append(child);
            else
                collect(child);
        }
    };
    collect(demo);
    // The store's restart built the page afresh.
    auto *demoModel = shown(content, QStringLiteral("assistantPage"))->findChild<AssistantModel *>(QStringLiteral("assistantModel"));
    ASSERT_NE(demoModel, nullptr);
    EXPECT_EQ(bubbles.size(), demoModel->demoMessages()->rowCount());
    for (qsizetype i = 0; i < bubbles.size(); ++i) {
        EXPECT_EQ(bubbles[i]->height(), bubbles[i]->implicitHeight()) << i;
        if (i > 0)
            EXPECT_GE(bubbles[i]->y(), bubbles[i - 1]->y() + bubbles[i - 1]->height()) << i;
    }
    shoot(main, QStringLiteral("ask-demo-small"));

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

namespace {

// The delegates a list view has made, whatever its model holds.
int madeDelegates(QQuickItem *list)
{
    auto *content = list->property("contentItem").value<QQuickItem *>();
    int made = 0;
    for (QQuickItem *child : content->childItems())
        made += child->isVisible() && child->height() > 0;
    return made;
}

// The whole of `item` lies within `view`'s height.
bool inside(QQuickItem *item, QQuickItem *view)
{
    const QRectF box = item->mapRectToItem(view, QRectF(0, 0, item->width(), item->height()));
    return box.top() >= -0.5 && box.bottom() <= view->height() + 0.5;
}

// A saved grades chat: its question, then `more` turns answering and asking in
// turn, each a line long enough to wrap in a narrow card.
SavedChat savedChat(const QString &title, const QDateTime &updated, const QString &question, int more)
{
    SavedChat chat;
    chat.id = QUuid::createUuid();
    chat.mode = QStringLiteral("grades");
    chat.title = title;
    chat.created = chat.updated = updated;
    chat.turns = {{QUuid::createUuid(), ChatTurn::Role::user, question, {}}};
    for (int turn = 0; turn < more; ++turn) {
        chat.turns.append({QUuid::createUuid(), turn % 2 ? ChatTurn::Role::user : ChatTurn::Role::model,
                           QStringLiteral("Turn %1: a line of the conversation, **long** enough to wrap "
                                          "once the card is narrow, and then some more words.")
                               .arg(turn),
                           {}});
    }
    return chat;
}

QQuickItem *rowItem(QQuickItem *list, int row)
{
    QQuickItem *item = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, row));
    return item;
}

} // namespace

void AskPageRunTest::saveChats(AppObjects &objects, int count, int more)
{
    const QDateTime now = wallClock.now();
    for (int i = 0; i < count; ++i)
        objects.store().chats().save(savedChat(QStringLiteral("Chat %1").arg(i), now.addSecs(-60 * (i + 1)),
                                               QStringLiteral("Question %1?").arg(i), more));
}

TEST_F(AskPageRunTest, LongChatsAndManyChatsMakeOnlyTheRowsOnScreenAndAQuestionScrollsIntoView)
{
    buildStudentWithKey();
    // 300 saved chats, the newest a long conversation.
    const QDateTime now = wallClock.now();
    for (int i = 0; i < 300; ++i) {
        objects->store().chats().save(savedChat(QStringLiteral("Chat %1").arg(i), now.addSecs(-60 * (i + 1)),
                                                QStringLiteral("Question %1?").arg(i), i == 0 ? 80 : 0));
    }
    ASSERT_TRUE(openAssistant(QStringLiteral("conversation")));
    QQuickItem *content = main->contentItem();
    QQuickItem *conversation = shown(content, QStringLiteral("conversation"));
    auto *model = shown(content, QStringLiteral("assistantPage"))->findChild<AssistantModel *>(QStringLiteral("assistantModel"));
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->turns().size(), 81);

    QQuickItem *chatRows = shown(content, QStringLiteral("chatRows"));
    ASSERT_NE(chatRows, nullptr);
    EXPECT_EQ(chatRows->property("count").toInt(), 300);
    EXPECT_LT(madeDelegates(chatRows), 60) << "saved chats beyond the column are not made";
    EXPECT_EQ(conversation->property("count").toInt(), 81);
    EXPECT_LT(madeDelegates(conversation), 40) << "turns beyond the card are not made";

    // Read from the top; then a question goes to the end, with its progress row and Cancel.
    QTest::qWait(400);
    conversation->setProperty("contentY", conversation->property("originY"));
    fake.script("gemini-3.8-flash", Reply::answer({"Working on it", ", here it is."}, 1500ms));
    QQuickItem *composer = shown(content, QStringLiteral("composerField"));
    composer->setProperty("text", QStringLiteral("And now?"));
    click(main, shown(content, QStringLiteral("sendButton")));
    ASSERT_TRUE(model->thinking());
    QQuickItem *cancel = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        cancel = shown(content, QStringLiteral("cancelButton"));
        QQuickItem *question = rowItem(conversation, 81);
        return cancel && question && inside(cancel, conversation) && inside(question, conversation)
            && !conversation->findChild<QObject *>(QStringLiteral("conversationScroll"))->property("running").toBool();
    }, 3000));
    shoot(main, QStringLiteral("ask-long-chat-question"));

    // The answer arrives while the reader is elsewhere: it comes into view.
    conversation->setProperty("contentY", conversation->property("originY"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->thinking(); }, 8000));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        QQuickItem *answer = rowItem(conversation, 82);
        return answer && inside(answer, conversation);
    }, 3000));
    main->resize(1000, 680);
    AppSettings::setString(objects->profile().settings(), AppSettings::Key::theme, QStringLiteral("dark"));
    shoot(main, QStringLiteral("ask-long-chat-dark-small"));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Coming back to the Ask page while an answer streams shows the question it
// answers, whether the answer so far fits the card or is already taller.
TEST_F(AskPageRunTest, ComingBackWhileAnAnswerStreamsShowsItsQuestion)
{
    struct Case {
        const char *name;
        int paragraphs; // arrived before the student comes back
    };
    const Case cases[] = {{"short so far", 1}, {"taller than the card", 10}};
    buildStudentWithKey();
    ASSERT_TRUE(openAssistant(QStringLiteral("conversation")));
    main->resize(1000, 680);
    QQuickItem *content = main->contentItem();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QQuickItem *send = shown(content, QStringLiteral("sendButton"));
        return send && send->mapToScene({send->width(), send->height()}).x() <= 1000;
    }, 3000));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AssistantModel *model = pageModel(content);
        ASSERT_NE(model, nullptr);
        model->startNewChat(false);
        std::vector<std::string> pieces(40, "English 9 sits at 89.5%, half a point from an A, and the essay due "
                                            "Friday is worth 50 points, so a solid score there moves it most.\n\n");
        fake.script("gemini-3.8-flash", Reply::answer(pieces, 150ms));
        shown(content, QStringLiteral("composerField"))->setProperty("text", QStringLiteral("How am I doing?"));
        click(main, shown(content, QStringLiteral("sendButton")));
        const QString enough = QString::fromStdString(pieces.front()).repeated(c.paragraphs);
        ASSERT_TRUE(QTest::qWaitFor([&] { return objects->askSession().partial().size() >= enough.size(); }, 8000));

        objects->navigator().setScreen(Navigator::Screen::Today);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(content, QStringLiteral("assistantPage")); }, 3000));
        objects->navigator().setScreen(Navigator::Screen::Assistant);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown(content, QStringLiteral("conversation")); }, 3000));
        QQuickItem *conversation = shown(content, QStringLiteral("conversation"));
        model = pageModel(content);
        ASSERT_TRUE(model && model->thinking());
        EXPECT_TRUE(QTest::qWaitFor([&] {
            QQuickItem *question = rowItem(conversation, 0);
            return question && inside(question, conversation)
                && !conversation->findChild<QObject *>(QStringLiteral("conversationScroll"))->property("running").toBool();
        }, 3000));
        ASSERT_TRUE(model->thinking()) << "the answer ended before the page could be checked";
        shoot(main, QStringLiteral("ask-back-while-streaming-") + QString::number(c.paragraphs));
        model->cancel();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model->thinking(); }, 3000));
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST_F(AskPageRunTest, SavedKeyRowKeepsItsButtonsInsideTheCardOfTheAskBrevantPane)
{
    buildStudentWithKey();
    ASSERT_TRUE(openMain());
    QQuickItem *shell = openAiPane(QStringLiteral("removeKeyButton"));
    ASSERT_NE(shell, nullptr);
    QQuickWindow *window = settings;
    QQuickItem *remove = shown(shell, QStringLiteral("removeKeyButton"));
    // The button's row lies in the card's column, which lies on the card.
    QQuickItem *card = remove->parentItem()->parentItem()->parentItem();
    for (const QSize size : {window->size(), QSize(window->minimumWidth(), window->height())}) {
        window->resize(size);
        QTest::qWait(100);
        for (const char *name : {"testKeyButton", "replaceKeyButton", "removeKeyButton"}) {
            QQuickItem *button = shown(shell, QString::fromLatin1(name));
            ASSERT_NE(button, nullptr);
            const QRectF box = button->mapRectToItem(card, QRectF(0, 0, button->width(), button->height()));
            EXPECT_LE(box.right(), card->width()) << name << " at " << size.width();
            EXPECT_GE(box.left(), 0) << name << " at " << size.width();
        }
    }
    shoot(window, QStringLiteral("settings-ai-saved-key"));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// "Test Key" asks Gemini with the saved key: while it waits the button holds a
// small spinner and no words of its own, then reads "Test Key" again beside
// the result.
TEST_F(AskPageRunTest, TestingTheSavedKeyShowsASpinnerInPlaceOfTheButtonsLabel)
{
    buildStudentWithKey();
    ASSERT_TRUE(openMain());
    QQuickItem *shell = openAiPane(QStringLiteral("testKeyButton"));
    ASSERT_NE(shell, nullptr);
    QQuickItem *button = shown(shell, QStringLiteral("testKeyButton"));
    const auto label = [&] { return AppRun::find(button, QStringLiteral("buttonLabel"))->property("text"); };
    EXPECT_EQ(label().toString().toStdString(), "Test Key");
    EXPECT_EQ(shown(shell, QStringLiteral("testKeySpinner")), nullptr);

    fake.script("gemini-3.8-flash", Reply::answer({"O", "K"}, 1500ms));
    click(settings, button);
    QQuickItem *spinner = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (spinner = shown(button, QStringLiteral("testKeySpinner"))); }, 3000));
    EXPECT_TRUE(spinner->property("running").toBool());
    EXPECT_EQ(label().toString().toStdString(), "");
    EXPECT_FALSE(button->isEnabled());
    shoot(settings, QStringLiteral("settings-ai-testing-key"));

    ASSERT_TRUE(QTest::qWaitFor([&] { return button->isEnabled(); }, 8000));
    EXPECT_EQ(label().toString().toStdString(), "Test Key");
    EXPECT_EQ(shown(shell, QStringLiteral("testKeySpinner")), nullptr);
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A long question grows the composer to six lines. At the smallest window and
// at a taller one, the line being typed, the Send button and the footer stay
// in the window while it is typed, and the page settles back once it is sent.
// In the taller window the messages make the room, so the page stays put.
TEST_F(AskPageRunTest, AGrowingQuestionKeepsTheComposerAndSendInTheWindow)
{
    buildStudentWithKey();
    ASSERT_TRUE(openAssistant(QStringLiteral("composerField")));
    QQuickItem *content = main->contentItem();
    QQuickItem *composer = shown(content, QStringLiteral("composerField"));
    QQuickItem *page = shown(content, QStringLiteral("assistantPage"));
    QQuickItem *send = shown(content, QStringLiteral("sendButton"));
    QQuickItem *footer = shown(content, QStringLiteral("assistantFooter"));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(send, nullptr);
    ASSERT_NE(footer, nullptr);
    auto *model = page->findChild<AssistantModel *>(QStringLiteral("assistantModel"));
    ASSERT_NE(model, nullptr);
    const QString words = QStringLiteral("Why did my Chemistry Honors average drop between the second and the third "
                                         "week of November when I handed everything in on time? ");

    for (const QSize size : {QSize(1000, 680), QSize(1000, 900)}) {
        main->resize(size);
        QTest::qWait(100);
        composer->forceActiveFocus();
        for (const QChar letter : words + words + words + words)
            QTest::keyClick(main, letter.toLatin1());
        const qreal field = composer->parentItem()->parentItem()->parentItem()->height();
        ASSERT_TRUE(QTest::qWaitFor([&] { return inside(send, page) && inside(footer, page); }, 3000))
            << "at " << size.height() << " the field is " << field << " high";
        EXPECT_GT(field, 3 * send->height()) << "the composer grew";
        if (size.height() > 680)
            EXPECT_EQ(page->property("contentY").toReal(), 0) << "the header left the window";
        shoot(main, QStringLiteral("ask-long-question-%1").arg(size.height()));

        fake.script("gemini-3.8-flash", Reply::answer({"Here it is."}, 10ms));
        QTest::keyClick(main, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model->thinking() && model->draft().isEmpty(); }, 8000));
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return page->property("contentY").toReal() <= std::max(0.0, page->property("contentHeight").toReal()
                                                                          - page->height()) + 0.5;
        }, 3000)) << "the page holds no empty space below its end";
        EXPECT_TRUE(inside(send, page));
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Past the smallest window the messages take the height the window has left:
// the footer ends at the page's bottom margin, neither under the window's edge
// nor above an empty band, in wide windows (where the footer takes one line),
// in a narrow tall one (two lines), with the temporary chat's banner and
// through a resize.
TEST_F(AskPageRunTest, TheConversationFillsTheWindowDownToTheFooter)
{
    buildStudentWithKey();
    ASSERT_TRUE(openAssistant(QStringLiteral("conversation")));
    QQuickItem *page = shown(main->contentItem(), QStringLiteral("assistantPage"));
    QQuickItem *footer = page ? shown(page, QStringLiteral("assistantFooter")) : nullptr;
    ASSERT_TRUE(page && footer);
    const auto expectFooterAtTheBottom = [&](const std::string &where) {
        // Layouts settle with the next frame.
        QTest::qWait(100);
        const double bottom = footer->mapToItem(page, QPointF(0, footer->height())).y();
        const double margin = page->height() - bottom;
        EXPECT_NEAR(margin, 24, 1) << where << ": the footer ends " << margin << " above the window's bottom";
    };
    for (const QSize size : {QSize(1000, 900), QSize(1440, 900), QSize(2560, 1400), QSize(1920, 1200)}) {
        main->resize(size);
        expectFooterAtTheBottom(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    }
    click(main, shown(page, QStringLiteral("temporaryChatButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(page, QStringLiteral("temporaryBanner")); }, 3000));
    expectFooterAtTheBottom("with the temporary banner");
    shoot(main, QStringLiteral("ask-wide-window"));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The temporary chat's banner is wider than the conversation in the smallest
// window: it wraps there, and AI Settings, the messages and Send stay in the
// window's width; its lines leave the composer and Send in the window's
// height once a question is begun.
TEST_F(AskPageRunTest, TheTemporaryBannerWrapsInsideTheSmallestWindow)
{
    buildStudentWithKey();
    ASSERT_TRUE(openAssistant(QStringLiteral("temporaryChatButton")));
    main->resize(1000, 680);
    QQuickItem *content = main->contentItem();
    click(main, shown(content, QStringLiteral("temporaryChatButton")));
    QQuickItem *banner = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (banner = shown(content, QStringLiteral("temporaryBanner"))); }, 3000));
    QTest::qWait(100);
    QQuickItem *page = shown(content, QStringLiteral("assistantPage"));
    QQuickItem *pane = shown(content, QStringLiteral("chatPane"));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(pane, nullptr);
    for (const char *name : {"aiSettingsButton", "temporaryBanner", "messagesCard", "sendButton"}) {
        QQuickItem *item = shown(content, QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        const QRectF box = item->mapRectToItem(page, QRectF(0, 0, item->width(), item->height()));
        EXPECT_LE(box.right(), page->width() + 0.5) << name;
        EXPECT_LE(item->mapRectToItem(pane, QRectF(0, 0, item->width(), item->height())).right(), pane->width() + 0.5)
            << name;
    }
    // The banner's row holds the symbol and the text.
    QQuickItem *text = banner->childItems().first()->childItems().last();
    EXPECT_GT(text->property("lineCount").toInt(), 1) << "the banner wraps";
    shoot(main, QStringLiteral("ask-temporary-small"));

    // The banner's lines push the composer down: a question begun there
    // brings it and Send into the window.
    shown(content, QStringLiteral("composerField"))->forceActiveFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return inside(shown(content, QStringLiteral("sendButton")), page)
            && inside(shown(content, QStringLiteral("assistantFooter")), page);
    }, 3000));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A click anywhere on the composer's field starts typing: unseen scroll bars
// lay over its bottom and right edges and took the clicks.
TEST_F(AskPageRunTest, AClickAnywhereOnTheComposerStartsTyping)
{
    buildStudentWithKey();
    ASSERT_TRUE(openAssistant(QStringLiteral("conversation")));
    main->resize(1000, 680);
    QQuickItem *content = main->contentItem();
    QQuickItem *composer = shown(content, QStringLiteral("composerField"));
    QQuickItem *newChat = shown(content, QStringLiteral("newChatButton"));
    ASSERT_TRUE(composer && newChat);
    // The field as drawn: the rounded box around the text area.
    QQuickItem *field = shown(content, QStringLiteral("composer"))->childItems().first();
    QTest::qWait(300);
    for (const qreal y : {field->height() / 2, 2.0, field->height() - 2}) {
        for (const qreal x : {8.0, field->width() / 2, field->width() - 8}) {
            click(main, newChat);
            ASSERT_FALSE(composer->hasActiveFocus());
            QTest::mouseClick(main, Qt::LeftButton, {}, field->mapToScene(QPointF(x, y)).toPoint());
            EXPECT_TRUE(composer->hasActiveFocus()) << "a click at " << x << ", " << y << " of the field";
        }
    }
    // Past six lines the field scrolls, and its scroll bar is there to drag.
    const auto scrollBars = [&] {
        int shownBars = 0;
        for (QQuickItem *item : field->findChildren<QQuickItem *>())
            shownBars += item->isVisible() && QString::fromLatin1(item->metaObject()->className()).startsWith("ScrollBar");
        return shownBars;
    };
    EXPECT_EQ(scrollBars(), 0);
    composer->setProperty("text", QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return scrollBars() == 1; }, 1000));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The open chat's trash button reaches under the saved chats' scroll bar, unseen
// while the chats fit the column: a click on its last points still deletes.
TEST_F(AskPageRunTest, TheWholeTrashButtonOfTheOpenChatTakesAClick)
{
    buildStudentWithKey();
    saveChats(*objects, 3, 2);
    ASSERT_TRUE(openAssistant(QStringLiteral("chatRows")));
    QQuickItem *content = main->contentItem();
    AssistantModel *model = pageModel(content);
    ASSERT_NE(model, nullptr);
    QQuickItem *chatRows = shown(content, QStringLiteral("chatRows"));
    QQuickItem *trash = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (trash = shown(chatRows, QStringLiteral("deleteChatButton"))); }, 3000));
    QTest::qWait(300);
    const QPointF at = trash->mapToScene(QPointF(trash->width() - 1.5, trash->height() / 2));
    const QList<QQuickItem *> children = chatRows->childItems();
    const auto bar = std::find_if(children.begin(), children.end(), [](QQuickItem *item) {
        return QString::fromLatin1(item->metaObject()->className()).startsWith("ScrollBar");
    });
    ASSERT_NE(bar, children.end());
    EXPECT_TRUE((*bar)->mapRectToScene(QRectF(0, 0, (*bar)->width(), (*bar)->height())).contains(at))
        << "the scroll bar's place moved; the test no longer clicks under it";
    QTest::mouseClick(main, Qt::LeftButton, {}, at.toPoint());
    EXPECT_TRUE(model->property("confirmingDelete").toBool()) << "the click went nowhere";
    model->cancelDelete();
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A double-click on "AI Settings" leaves its popover open: the second click
// is no second press, which would close what the first one opened. A press
// of its own after it closes the popover.
TEST_F(AskPageRunTest, ADoubleClickOnAiSettingsLeavesItsPopoverOpen)
{
    buildStudentWithKey();
    ASSERT_TRUE(openAssistant(QStringLiteral("aiSettingsButton")));
    QQuickItem *button = shown(main->contentItem(), QStringLiteral("aiSettingsButton"));
    QObject *popover = button->findChild<QObject *>(QStringLiteral("aiSettingsPopover"));
    const AssistantModel *model = pageModel(main->contentItem());
    ASSERT_TRUE(popover && model);
    const QPoint centre = AppRun::centre(button);

    QTest::mouseDClick(main, Qt::LeftButton, {}, centre);
    EXPECT_TRUE(model->showSettings()) << "the second click closed it";
    EXPECT_TRUE(popover->property("visible").toBool());
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    EXPECT_TRUE(popover->property("visible").toBool());

    QTest::mouseClick(main, Qt::LeftButton, {}, centre);
    EXPECT_FALSE(model->showSettings());
    EXPECT_FALSE(popover->property("visible").toBool());
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST_F(AskPageRunTest, ChangesToTheSavedChatsKeepTheColumnWhereTheStudentScrolledIt)
{
    buildStudentWithKey();
    saveChats(*objects, 60, 0);
    ASSERT_TRUE(openAssistant(QStringLiteral("chatRows")));
    QQuickItem *content = main->contentItem();
    AssistantModel *model = pageModel(content);
    ASSERT_NE(model, nullptr);
    QQuickItem *chatRows = shown(content, QStringLiteral("chatRows"));
    ASSERT_NE(chatRows, nullptr);
    QTest::qWait(300);

    // The student scrolls far down the column; the chats on screen from there on.
    const double scrolled = 900;
    chatRows->setProperty("contentY", chatRows->property("originY").toDouble() + scrolled);
    const auto topRowShown = [&] {
        QQuickItem *row = nullptr;
        QMetaObject::invokeMethod(chatRows, "itemAt", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(qreal, 10),
                                  Q_ARG(qreal, chatRows->property("contentY").toDouble() + 5));
        return row ? row->property("title").toString() : QString();
    };
    const QString top = topRowShown();
    ASSERT_FALSE(top.isEmpty());
    ASSERT_NE(top, QStringLiteral("Chat 0"));
    const auto idOf = [&](const QString &title) {
        SavedChatList *rows = model->chats();
        for (int i = 0; i < rows->rowCount(); ++i) {
            if (rows->data(rows->index(i), SavedChatList::TitleRole).toString() == title)
                return rows->data(rows->index(i), SavedChatList::IdRole).toString();
        }
        return QString();
    };

    struct Change {
        const char *what;
        std::function<void()> make;
    };
    const QString below = QStringLiteral("Chat 50");
    const Change changes[] = {
        {"deleting a chat further down",
         [&] {
             model->askDelete(idOf(below));
             model->confirmDelete();
         }},
        {"restoring it from Recently Deleted", [&] {
             ASSERT_EQ(model->deletedChats()->rowCount(), 1);
             model->restore(model->deletedChats()->data(model->deletedChats()->index(0), SavedChatList::IdRole).toString());
         }},
    };
    for (const Change &change : changes) {
        change.make();
        QTest::qWait(100);
        EXPECT_EQ(topRowShown().toStdString(), top.toStdString()) << change.what;
    }
    EXPECT_EQ(model->chats()->rowCount(), 60);
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The Chats & Storage pane open in the settings window counts what the Ask page
// does meanwhile, without being opened again: a question asked makes a chat, and
// a delete, a restore and an erase move it.
TEST_F(AskPageRunTest, TheOpenChatsPaneCountsWhatTheAskPageDoes)
{
    buildStudentWithKey();
    saveChats(*objects, 2, 0);
    ASSERT_TRUE(openAssistant(QStringLiteral("chatRows")));
    AssistantModel *model = pageModel(main->contentItem());
    ASSERT_NE(model, nullptr);
    QQuickItem *shell = openPane(QStringLiteral("chats"), QStringLiteral("exportButton"));
    ASSERT_NE(shell, nullptr);
    auto *pane = shell->findChild<ChatsPaneModel *>();
    ASSERT_NE(pane, nullptr);
    // Live and deleted chats, and the chats "Move … to Recently Deleted" would take.
    const auto figures = [&] {
        return (pane->chatsText() + QLatin1Char('/') + pane->deletedText() + QLatin1Char('/')
                + QString::number(pane->previewCount())).toStdString();
    };
    ASSERT_EQ(figures(), "2/0/2");
    const auto firstId = [](SavedChatList *rows) {
        return rows->data(rows->index(0), SavedChatList::IdRole).toString();
    };

    struct Step {
        const char *what;
        std::function<void()> act;
        const char *figures;
    };
    const Step steps[] = {
        {"a question asked", [&] {
             model->startNewChat(false);
             fake.script("gemini-3.8-flash", Reply::answer({"You're doing fine."}));
             model->setDraft(QStringLiteral("How am I doing?"));
             model->sendDraft();
             ASSERT_TRUE(QTest::qWaitFor([&] { return !model->thinking() && model->turnCount() == 2; }, 5000));
         }, "3/0/3"},
        {"a chat deleted", [&] {
             model->askDelete(firstId(model->chats()));
             model->confirmDelete();
         }, "2/1/2"},
        {"a chat restored", [&] { model->restore(firstId(model->deletedChats())); }, "3/0/3"},
        {"a chat deleted and erased", [&] {
             model->askDelete(firstId(model->chats()));
             model->confirmDelete();
             model->askErase(firstId(model->deletedChats()));
             model->confirmErase();
         }, "2/0/2"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(QTest::qWaitFor([&] { return figures() == step.figures; }, 3000)) << figures();
    }
    shoot(settings, QStringLiteral("ask-chats-pane-follows"));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST_F(AskPageRunTest, AFailedOrCutOffAnswerBringsItsReasonIntoView)
{
    buildStudentWithKey();
    // A chat whose turns fill the card already.
    objects->store().chats().save(savedChat(QStringLiteral("This week"), wallClock.now().addSecs(-600),
                                            QStringLiteral("How is this week going?"), 5));
    ASSERT_TRUE(openAssistant(QStringLiteral("conversation")));
    main->resize(1000, 680);
    QQuickItem *content = main->contentItem();
    QQuickItem *conversation = shown(content, QStringLiteral("conversation"));
    auto *model = shown(content, QStringLiteral("assistantPage"))->findChild<AssistantModel *>(QStringLiteral("assistantModel"));
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->turns().size(), 6);

    struct Case {
        const char *name;
        Reply reply;
        qsizetype turnsAfter;
    };
    const Case cases[] = {
        // Refused: no answer, the question stays as the last turn.
        {"refused",
         Reply::refusal(400, "Request contains an invalid argument: the request was refused for a reason that "
                             "takes two lines to tell."),
         7},
        // Broken off: what arrived stays as the answer, with the reason under it.
        {"cut-off", Reply::answer({"Here's the start of an answer that never ", "finishes."}, 100ms).then(
                        Reply::End::drop),
         9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fake.script("gemini-3.8-flash", c.reply);
        shown(content, QStringLiteral("composerField"))->setProperty("text", QStringLiteral("How am I doing?"));
        click(main, shown(content, QStringLiteral("sendButton")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model->thinking(); }, 8000));
        EXPECT_EQ(model->turns().size(), c.turnsAfter);
        ASSERT_FALSE(model->errorMessage().isEmpty());
        EXPECT_TRUE(QTest::qWaitFor([&] {
            QQuickItem *errorLine = shown(content, QStringLiteral("errorLine"));
            return errorLine && inside(errorLine, conversation)
                && !conversation->findChild<QObject *>(QStringLiteral("conversationScroll"))->property("running").toBool();
        }, 3000));
        shoot(main, QStringLiteral("ask-error-") + QString::fromLatin1(c.name));
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// An answer Gemini ended early (here its safety filter) stays in the chat as
// far as it got, and the line under it says it is incomplete and why.
TEST_F(AskPageRunTest, AnAnswerGeminiStoppedEarlySaysSoUnderIt)
{
    buildStudentWithKey();
    ASSERT_TRUE(openAssistant(QStringLiteral("composerField")));
    main->resize(1000, 680);
    QQuickItem *content = main->contentItem();
    AssistantModel *model = pageModel(content);
    ASSERT_NE(model, nullptr);

    const QString said = QStringLiteral("English 9 is at 89.5%, half a point from an A. Spanish 2 has one");
    fake.script("gemini-3.8-flash",
                Reply::raw({{FakeGemini::event({"English 9 is at 89.5%, half a point from an A. "}), 0ms},
                            {FakeGemini::event({"Spanish 2 has one"}), 100ms},
                            {FakeGemini::finishEvent("SAFETY"), 100ms}}));
    shown(content, QStringLiteral("composerField"))->setProperty("text", QStringLiteral("How am I doing?"));
    click(main, shown(content, QStringLiteral("sendButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->thinking(); }, 8000));

    const QString reason = QStringLiteral(
        "Gemini stopped the answer before it was finished: its safety filter cut it off. Try rephrasing.");
    EXPECT_EQ(model->errorMessage(), reason);
    ASSERT_EQ(model->turns().size(), 2);
    EXPECT_EQ(model->turns()[1].role, ChatTurn::Role::model);
    EXPECT_EQ(model->turns()[1].text, said);
    const QList<SavedChat> saved = objects->store().chats().loadAll();
    ASSERT_EQ(saved.size(), 1);
    ASSERT_EQ(saved[0].turns.size(), 2);
    EXPECT_EQ(saved[0].turns[1].text, said);

    // The line sits under the cut answer, both in view.
    QQuickItem *conversation = shown(content, QStringLiteral("conversation"));
    ASSERT_NE(conversation, nullptr);
    QQuickItem *errorLine = nullptr;
    QQuickItem *answer = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        errorLine = shown(content, QStringLiteral("errorLine"));
        answer = rowItem(conversation, 1);
        return errorLine && answer && inside(errorLine, conversation) && inside(answer, conversation)
            && !conversation->findChild<QObject *>(QStringLiteral("conversationScroll"))->property("running").toBool();
    }, 3000));
    ASSERT_NE(errorLine, nullptr);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(errorLine->property("text").toString(), reason);
    EXPECT_GE(errorLine->mapToItem(conversation, QPointF()).y(),
              answer->mapToItem(conversation, QPointF(0, answer->height())).y());
    shoot(main, QStringLiteral("ask-stopped-small"));
    AppSettings::setString(objects->profile().settings(), AppSettings::Key::theme, QStringLiteral("dark"));
    shoot(main, QStringLiteral("ask-stopped-dark-small"));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Signing in to another account in the settings window keeps the main window
// and the Ask page open: the page lists that account's chats, not those of the
// account before, and shows none of its conversations.
TEST_F(AskPageRunTest, AnotherAccountSignedInMeanwhileBringsItsOwnChats)
{
    AppRun::HeldPortal portal;
    AppObjects::Platform platform = AppRun::fakePlatform(portal.services());
    platform.geminiBaseUrl = QUrl(fake.baseUrl());
    std::unique_ptr<Profile> profile = AppRun::gradesShownOn(wallClock);
    Credentials::saveAccount(profile->settings(), *platform.keyring, QStringLiteral("leo@example.org"),
                             QStringLiteral("first secret"));
    AppObjects objects(std::move(platform), std::move(profile));
    objects.keyring().store(GeminiSettings::service, GeminiSettings::account, key.toUtf8());
    objects.store().chats().save(savedChat(QStringLiteral("Leo's chat"), wallClock.now().addSecs(-60),
                                           QStringLiteral("How is Algebra going?"), 1));
    QQmlApplicationEngine engine;
    QQuickWindow *main = showAssistant(objects, engine, QStringLiteral("conversation"));
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects.store().isLive() && !objects.store().isSyncing(); }, 3000));
    auto *model = shown(main->contentItem(), QStringLiteral("assistantPage"))
                      ->findChild<AssistantModel *>(QStringLiteral("assistantModel"));
    ASSERT_NE(model, nullptr);
    QQuickItem *chatRows = shown(main->contentItem(), QStringLiteral("chatRows"));
    ASSERT_NE(chatRows, nullptr);
    ASSERT_EQ(chatRows->property("count").toInt(), 1);
    ASSERT_EQ(model->turnCount(), 2) << "the newest chat opens with the page";

    // What the Account pane's Connect and Sync does with another username.
    objects.store().saveAccount(QStringLiteral("mia@example.org"), QStringLiteral("second secret"));
    objects.store().useGenesis();
    objects.store().syncNow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !objects.store().isSyncing(); }, 3000));
    ASSERT_TRUE(objects.store().isLive());
    EXPECT_EQ(shown(main->contentItem(), QStringLiteral("chatRows"))->property("count").toInt(), 0)
        << "the chats of the account signed in before are still listed";
    EXPECT_EQ(model->turnCount(), 0) << "a conversation of the account signed in before still shows";
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

namespace {

// The chats kept on disk for `username` (none: the folder of no account), live
// ones only, as their files hold them.
QList<SavedChat> chatsOnDisk(AppObjects &objects, const QString &username)
{
    const QDir folder(objects.store().chats().baseDirectory() + QLatin1Char('/') + AccountKey::of(username));
    QList<SavedChat> found;
    for (const QString &name : folder.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly)) {
            if (const std::optional<SavedChat> chat = SavedChat::fromFileBytes(file.readAll()))
                found.append(*chat);
        }
    }
    return found;
}

} // namespace

// An answer still arriving when the student connects another account in the
// settings window, or disconnects, is the conversation of the account it was
// asked under: it is written into no other account's chats (nor the folder of
// no account), and the page shows none of it to whoever comes next.
TEST_F(AskPageRunTest, AnAnswerStillArrivingWhenTheAccountChangesStaysWithTheAccountItWasAskedUnder)
{
    struct Case {
        const char *name;
        // The account after the change; empty for a sign-out.
        QString next;
    };
    for (const Case &c : {Case{"another account connected", QStringLiteral("mia@example.org")},
                          Case{"disconnected", QString()}}) {
        SCOPED_TRACE(c.name);
        AppRun::HeldPortal portal;
        AppObjects::Platform platform = AppRun::fakePlatform(portal.services());
        platform.geminiBaseUrl = QUrl(fake.baseUrl());
        std::unique_ptr<Profile> profile = AppRun::gradesShownOn(wallClock);
        const QString leo = QStringLiteral("leo@example.org");
        Credentials::saveAccount(profile->settings(), *platform.keyring, leo, QStringLiteral("first secret"));
        AppObjects objects(std::move(platform), std::move(profile));
        objects.keyring().store(GeminiSettings::service, GeminiSettings::account, key.toUtf8());
        QQmlApplicationEngine engine;
        QQuickWindow *main = showAssistant(objects, engine, QStringLiteral("conversation"));
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return objects.store().isLive() && !objects.store().isSyncing(); }, 3000));
        QPointer<AssistantModel> model = shown(main->contentItem(), QStringLiteral("assistantPage"))
                                             ->findChild<AssistantModel *>(QStringLiteral("assistantModel"));
        ASSERT_NE(model, nullptr);

        // Leo asks; the answer drips in for a while.
        fake.script("gemini-3.8-flash",
                    Reply::answer({"Leo, your Algebra grade ", "is 91%, ", "up two points ", "since Monday."}, 300ms));
        shown(main->contentItem(), QStringLiteral("composerField"))
            ->setProperty("text", QStringLiteral("How is Algebra going?"));
        click(main, shown(main->contentItem(), QStringLiteral("sendButton")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->streaming(); }, 5000));

        // The Account pane of the settings window changes the account meanwhile.
        objects.commands().trigger(QStringLiteral("settings"));
        QQuickWindow *window = AppRun::window(engine, QStringLiteral("settingsWindow"));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QQuickItem *accountPane = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (accountPane = shown(window->contentItem(), QStringLiteral("accountPane"))); }, 3000));
        auto *pane = accountPane->findChild<AccountPaneModel *>();
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(objects.askSession().thinking()) << "the answer ended before the account changed";
        if (c.next.isEmpty()) {
            pane->disconnectAccount();
        } else {
            pane->setUsername(c.next);
            pane->setPassword(QStringLiteral("second secret"));
            pane->connectAndSync();
            ASSERT_TRUE(QTest::qWaitFor([&] { return objects.store().isLive() && !objects.store().isSyncing(); }, 3000));
        }

        // Long after the answer would have come in.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !objects.askSession().thinking(); }, 8000));
        QTest::qWait(1500);
        EXPECT_TRUE(chatsOnDisk(objects, c.next).isEmpty()) << "Leo's conversation is among the next account's chats";
        EXPECT_TRUE(objects.store().chats().loadAll().isEmpty());
        const QList<SavedChat> leos = chatsOnDisk(objects, leo);
        ASSERT_EQ(leos.size(), 1) << "the question stays with Leo's chats";
        EXPECT_EQ(leos[0].turns.size(), 1);
        EXPECT_EQ(leos[0].turns[0].text, QStringLiteral("How is Algebra going?"));

        // The page, where it is still there, shows nothing of Leo's and takes a question.
        if (model) {
            EXPECT_EQ(model->turnCount(), 0) << "Leo's conversation still shows";
            EXPECT_FALSE(model->streaming());
            EXPECT_FALSE(model->thinking());
            EXPECT_FALSE(model->hasChats());
        }
        EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
    }
}

// The saved chats answer the keyboard as they do the mouse: Tab reaches each
// row with the outline, Return opens it, its trash and the confirmation take
// Space, and a chat in Recently Deleted brings up its menu (the way to Erase
// Forever) with the menu key.
TEST_F(AskPageRunTest, TheSavedChatsAndRecentlyDeletedAnswerTheKeyboard)
{
    buildStudentWithKey();
    saveChats(*objects, 3, 0);
    ASSERT_TRUE(openAssistant(QStringLiteral("chatRows")));
    main->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    AssistantModel *model = pageModel(main->contentItem());
    ASSERT_NE(model, nullptr);
    const auto outlined = [](QQuickItem *item) {
        QQuickItem *ring = AppRun::find(item, QStringLiteral("focusRing"));
        return ring && ring->isVisible();
    };

    QQuickItem *row = tabTo(QStringLiteral("chatRow-Chat 1"));
    ASSERT_TRUE(row) << "Tab never reached a saved chat";
    EXPECT_TRUE(outlined(row));
    ASSERT_FALSE(row->property("selected").toBool());
    shoot(main, QStringLiteral("keyboard-ask-chat-row"));
    QTest::keyClick(main, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return row->property("selected").toBool(); }, 2000)) << "Return did not open it";

    ASSERT_TRUE(tabTo(QStringLiteral("deleteChatButton")));
    QTest::keyClick(main, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(main->contentItem(), QStringLiteral("dialogConfirm")); }, 2000));
    ASSERT_TRUE(tabTo(QStringLiteral("dialogConfirm")));
    QTest::keyClick(main, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->deletedChats()->rowCount() == 1; }, 2000)) << "the chat was not deleted";

    QQuickItem *header = tabTo(QStringLiteral("recentlyDeletedHeader"));
    ASSERT_TRUE(header) << "Tab never reached Recently Deleted";
    EXPECT_TRUE(outlined(header));
    QTest::keyClick(main, Qt::Key_Space);
    ASSERT_TRUE(model->showDeleted()) << "Space did not open Recently Deleted";

    QQuickItem *deleted = tabTo(QStringLiteral("deletedRow-Chat 1"));
    ASSERT_TRUE(deleted) << "Tab never reached the deleted chat";
    EXPECT_TRUE(outlined(deleted));
    for (const auto &[key, modifiers] : {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
        SCOPED_TRACE(key);
        QTest::keyClick(main, key, modifiers);
        QTest::keyClick(main, Qt::Key_Down);
        QTest::keyClick(main, Qt::Key_Down);
        QTest::keyClick(main, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->confirmingErase(); }, 2000)) << "no Erase Forever from the keyboard";
        QTest::keyClick(main, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model->confirmingErase(); }, 2000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return deleted->hasActiveFocus(); }, 2000)) << "the keyboard did not come back";
    }
    EXPECT_EQ(model->deletedChats()->rowCount(), 1);
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A key saved from the keyboard leaves the keyboard on the question, not
// nowhere: the button that saved it goes away with the setup.
TEST_F(AskPageRunTest, AKeySavedFromTheKeyboardLeavesItOnTheQuestion)
{
    buildStudent();
    ASSERT_TRUE(openAssistant(QStringLiteral("assistantSetup")));
    main->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    const auto type = [&](const QString &text) {
        for (const QChar c : text)
            QTest::keyClick(main, c.toLatin1());
    };
    ASSERT_TRUE(tabTo(QStringLiteral("keyField")));
    type(key);
    ASSERT_TRUE(tabTo(QStringLiteral("guardianToggle")));
    QTest::keyClick(main, Qt::Key_Space);
    ASSERT_TRUE(tabTo(QStringLiteral("saveKeyButton")));
    QTest::keyClick(main, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(main->contentItem(), QStringLiteral("chatPane")); }, 3000));

    QQuickItem *focused = main->activeFocusItem();
    ASSERT_TRUE(focused) << "the keyboard rests nowhere";
    EXPECT_EQ(focused->objectName(), QStringLiteral("composerField"));
    type(QStringLiteral("Am I passing?"));
    AssistantModel *model = pageModel(main->contentItem());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->draft(), QStringLiteral("Am I passing?"));
    shoot(main, QStringLiteral("keyboard-ask-key-saved"));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A key saved on the setup card of the smallest window turns the page to the
// saved chats with the newest one open at its last message, as when the page
// opens with a key already saved.
TEST_F(AskPageRunTest, AKeySavedOnTheSetupCardOpensTheNewestChatAtItsLastMessage)
{
    buildStudent();
    // 50 questions, each answer in three blocks that wrap at the card's width.
    SavedChat chat = savedChat(QStringLiteral("Long chat"), wallClock.now().addDays(-1), QString(), 0);
    chat.turns.clear();
    for (int i = 1; i <= 50; ++i) {
        chat.turns.append({QUuid::createUuid(), ChatTurn::Role::user,
                           QStringLiteral("Question %1: how is English going this week?").arg(i), {}});
        chat.turns.append({QUuid::createUuid(), ChatTurn::Role::model,
                           QStringLiteral("Answer %1: **English 9** is at 89.5%.\n\n- one\n- two\n\nThe `essay` is due "
                                          "Friday and worth 50 points, so a good score there moves the average.")
                               .arg(i),
                           {}});
    }
    objects->store().chats().save(chat);
    ASSERT_TRUE(openAssistant(QStringLiteral("assistantSetup")));
    main->resize(1000, 680);
    QQuickItem *content = main->contentItem();
    AssistantModel *model = pageModel(content);
    ASSERT_NE(model, nullptr);
    model->setKeyDraft(key);
    click(main, shown(content, QStringLiteral("guardianToggle")));
    click(main, shown(content, QStringLiteral("saveKeyButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(content, QStringLiteral("conversation")); }, 3000));
    ASSERT_EQ(model->turns().size(), 100);

    QQuickItem *conversation = shown(content, QStringLiteral("conversation"));
    auto *scroll = conversation->findChild<QObject *>(QStringLiteral("conversationScroll"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scroll->property("running").toBool(); }, 3000));
    QTest::qWait(300);
    QQuickItem *last = rowItem(conversation, conversation->property("count").toInt() - 1);
    ASSERT_NE(last, nullptr) << "the last message's row was never made";
    EXPECT_TRUE(inside(last, conversation)) << "the conversation stops short of its last message";
    shoot(main, QStringLiteral("ask-key-saved-long-chat"));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Cancel goes with the answer it stopped: the keyboard goes back to the
// question, so what the student types next is not lost.
TEST_F(AskPageRunTest, CancellingAnAnswerLeavesTheKeyboardOnTheQuestion)
{
    buildStudentWithKey();
    ASSERT_TRUE(openAssistant(QStringLiteral("conversation")));
    main->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    QQuickItem *content = main->contentItem();
    AssistantModel *model = pageModel(content);
    ASSERT_NE(model, nullptr);
    fake.script("gemini-3.8-flash", Reply::answer({"Half an answer"}).then(Reply::End::stall));
    model->setDraft(QStringLiteral("How am I doing?"));
    click(main, shown(content, QStringLiteral("sendButton")));
    QQuickItem *cancel = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (cancel = shown(content, QStringLiteral("cancelButton"))); }, 3000));
    click(main, cancel);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->thinking(); }, 3000));
    EXPECT_EQ(model->errorMessage(), QStringLiteral("Cancelled."));

    QQuickItem *focused = main->activeFocusItem();
    ASSERT_TRUE(focused) << "the keyboard rests nowhere";
    EXPECT_EQ(focused->objectName(), QStringLiteral("composerField"));
    for (const char c : std::string("Again"))
        QTest::keyClick(main, c);
    EXPECT_EQ(model->draft(), QStringLiteral("Again"));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The chats folder cannot be written (a file stands where the account's folder goes):
// a question and its answer show and the chat is listed, but none of it is there at
// the next start. The error line says so while that chat is open, after a failed
// answer's reason; the next question that reaches the disk takes it away and keeps
// the whole conversation as the one chat the list shows.
TEST_F(AskPageRunTest, AChatTheChatsFolderCannotKeepSaysSoUnderItsConversation)
{
    buildStudentWithKey();
    const QString folder = objects->store().chats().chatsFolder();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).path()));
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_TRUE(openAssistant(QStringLiteral("composerField")));
    main->resize(1000, 680);
    QQuickItem *content = main->contentItem();
    AssistantModel *model = pageModel(content);
    ASSERT_NE(model, nullptr);
    // Sends `question` from the composer; true once it is answered.
    const auto ask = [&](const QString &question) {
        shown(content, QStringLiteral("composerField"))->setProperty("text", question);
        click(main, shown(content, QStringLiteral("sendButton")));
        return QTest::qWaitFor([&] { return !model->thinking(); }, 8000);
    };
    // The error line as shown, empty while it is not.
    const auto says = [&] {
        QQuickItem *line = shown(content, QStringLiteral("errorLine"));
        return line ? line->property("text").toString() : QString();
    };

    fake.script("gemini-3.8-flash", Reply::answer({"Keep it up."}));
    ASSERT_TRUE(ask(QStringLiteral("How am I doing?")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return says() == AssistantModel::unsavedChatMessage; }, 3000));
    ASSERT_EQ(model->chatList().size(), 1);
    const QUuid id = model->chatList().first().id;
    shoot(main, QStringLiteral("ask-chat-unsaved"));

    // A refused answer says why, and still that the chat is not kept.
    fake.script("gemini-3.8-flash", Reply::refusal(400, "Request contains an invalid argument."));
    ASSERT_TRUE(ask(QStringLiteral("And Spanish?")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return says().endsWith(QLatin1Char(' ') + AssistantModel::unsavedChatMessage); }, 3000))
        << says().toStdString();

    // Another chat is not the one the disk lacks; the chat opened again is.
    click(main, shown(content, QStringLiteral("newChatButton")));
    EXPECT_EQ(says(), QString());
    model->open(id.toString(QUuid::WithoutBraces));
    EXPECT_EQ(says(), AssistantModel::unsavedChatMessage);

    ASSERT_TRUE(blocker.remove());
    fake.script("gemini-3.8-flash", Reply::answer({"Thanks for asking."}));
    ASSERT_TRUE(ask(QStringLiteral("Thanks!")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return says().isEmpty(); }, 3000));
    ASSERT_EQ(model->chatList().size(), 1) << "the conversation is listed twice";
    EXPECT_EQ(model->chatList().first().id, id);
    FileIO::waitForWrites();
    const QList<SavedChat> kept = chatsOnDisk(*objects, QString());
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first().id, id);
    EXPECT_EQ(kept.first().turns.size(), 5);
    EXPECT_EQ(kept.first().title, QStringLiteral("How am I doing?"));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST_F(AskPageRunTest, AModelTheSettingsFileCannotKeepSaysSoOnThePage)
{
    buildStudentWithKey();
    ASSERT_TRUE(openAssistant(QStringLiteral("aiSettingsButton")));
    QQuickItem *content = main->contentItem();
    AssistantModel *model = pageModel(content);
    ASSERT_NE(model, nullptr);
    const auto says = [&] {
        QQuickItem *line = shown(content, QStringLiteral("errorLine"));
        return line ? line->property("text").toString() : QString();
    };
    FileIO::waitForWrites();
    const QString file = objects->profile().settings().path();
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(file));

    // The popover closes on Save Model, so the page's own line says it.
    click(main, shown(content, QStringLiteral("aiSettingsButton")));
    ASSERT_TRUE(model->showSettings());
    model->setModelDraft(QStringLiteral("gemini-test-model"));
    click(main, shown(content, QStringLiteral("saveModelButton")));
    EXPECT_FALSE(model->showSettings());
    EXPECT_TRUE(QTest::qWaitFor([&] { return says() == GeminiAccess::unsavedModelMessage; }, 3000)) << says().toStdString();
    EXPECT_EQ(objects->gemini().model(), QStringLiteral("gemini-test-model")) << "the name is in use meanwhile";

    // Saved again once the file can be written, the line goes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects->profile().settings().unsaved(); }, 3000));
    ASSERT_TRUE(QDir(file).removeRecursively());
    click(main, shown(content, QStringLiteral("aiSettingsButton")));
    ASSERT_TRUE(model->showSettings());
    click(main, shown(content, QStringLiteral("saveModelButton")));
    EXPECT_FALSE(model->showSettings());
    EXPECT_TRUE(QTest::qWaitFor([&] { return says().isEmpty(); }, 3000)) << says().toStdString();
    EXPECT_FALSE(objects->profile().settings().unsaved());
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The privacy lock closing while a question is being typed (over the Ask page
// alone or the whole window) takes the page with it. Once the password opens
// it, the question is back in the composer of the chat it was typed in, with
// the keyboard there: an older chat is not swapped for the newest, and a
// temporary chat's question does not land in a saved one.
TEST_F(AskPageRunTest, AQuestionBeingTypedComesBackWhenTheLockOpens)
{
    buildStudentWithKey();
    const SavedChat newer = savedChat(QStringLiteral("Newer"), wallClock.now().addSecs(-60), QStringLiteral("Hi"), 1);
    const SavedChat older = savedChat(QStringLiteral("Older"), wallClock.now().addSecs(-600), QStringLiteral("Hello"), 1);
    objects->store().chats().save(newer);
    objects->store().chats().save(older);
    ASSERT_TRUE(openAssistant(QStringLiteral("composerField")));
    const auto assistant = [&] {
        QQuickItem *page = shown(main->contentItem(), QStringLiteral("assistantPage"));
        return page ? page->findChild<AssistantModel *>(QStringLiteral("assistantModel")) : nullptr;
    };

    struct Case {
        const char *what;
        Settings::LockScope scope;
        std::function<void(AssistantModel *)> choose;
        std::optional<QUuid> chat;
        bool temporary;
    };
    const QString olderId = older.id.toString(QUuid::WithoutBraces);
    const Case cases[] = {
        {"an older chat, the Ask page locked", Settings::LockScope::Assistant,
         [&](AssistantModel *model) { model->open(olderId); }, older.id, false},
        {"an older chat, the whole window locked", Settings::LockScope::App,
         [&](AssistantModel *model) { model->open(olderId); }, older.id, false},
        {"a temporary chat", Settings::LockScope::Assistant,
         [](AssistantModel *model) { model->startNewChat(true); }, std::nullopt, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        AssistantModel *model = assistant();
        ASSERT_NE(model, nullptr);
        objects->settings().setLockScope(c.scope);
        c.choose(model);
        QQuickItem *composer = shown(main->contentItem(), QStringLiteral("composerField"));
        ASSERT_NE(composer, nullptr);
        composer->forceActiveFocus();
        for (const char key : QByteArrayLiteral("Is my B in Chemistry safe"))
            if (key)
                QTest::keyClick(main, key);
        ASSERT_EQ(model->draft(), QStringLiteral("Is my B in Chemistry safe"));

        objects->lock().lockNow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown(main->contentItem(), QStringLiteral("lockedView")); }, 3000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return objects->lock().authenticating(); }, 3000));
        objects->lock().submitPassword(QString::fromLatin1(authenticator->correct));
        authenticator->answer();
        ASSERT_FALSE(objects->lock().locked());

        ASSERT_TRUE(QTest::qWaitFor([&] { return (model = assistant()) && shown(main->contentItem(), QStringLiteral("composerField")); }, 3000));
        EXPECT_EQ(model->draft(), QStringLiteral("Is my B in Chemistry safe"));
        EXPECT_EQ(model->currentId(), c.chat);
        EXPECT_EQ(model->temporary(), c.temporary);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            QQuickItem *focused = main->activeFocusItem();
            return focused && focused->objectName() == QStringLiteral("composerField");
        }, 3000)) << "the keyboard is not back in the composer";
        model->setDraft(QString());
    }
    shoot(main, QStringLiteral("ask-after-lock"));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A temporary chat is never saved, so the page alone held its conversation:
// the privacy lock closing (over the Ask page alone or the whole window) took
// it, though the student never left the chat. Once the password opens the
// lock, the same temporary chat is back with its turns, and with the question
// being typed; an answer that arrives while the lock is closed is in it. None
// of it reaches the disk.
TEST_F(AskPageRunTest, ATemporaryChatsConversationComesBackWhenTheLockOpens)
{
    buildStudentWithKey();
    ASSERT_TRUE(openAssistant(QStringLiteral("composerField")));
    const auto assistant = [&] { return pageModel(main->contentItem()); };

    struct Case {
        const char *what;
        Settings::LockScope scope;
        // Typed after the answer, not yet sent.
        QString typing;
        // The answer is still on its way when the lock closes.
        bool answeredWhileLocked;
    };
    const Case cases[] = {
        {"the whole window locked", Settings::LockScope::App, QString(), false},
        {"the Ask page locked, a question being typed", Settings::LockScope::Assistant,
         QStringLiteral("And in Chemistry?"), false},
        {"the answer arriving while the whole window is locked", Settings::LockScope::App, QString(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        AssistantModel *model = assistant();
        ASSERT_NE(model, nullptr);
        objects->settings().setLockScope(c.scope);
        model->startNewChat(true);
        fake.script("gemini-3.8-flash", Reply::answer({"You're doing fine."}, c.answeredWhileLocked ? 800ms : 0ms));
        model->setDraft(QStringLiteral("How am I doing?"));
        model->sendDraft();
        if (!c.answeredWhileLocked)
            ASSERT_TRUE(QTest::qWaitFor([&] { return !model->thinking() && model->turnCount() == 2; }, 3000));
        model->setDraft(c.typing);

        objects->lock().lockNow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown(main->contentItem(), QStringLiteral("lockedView")); }, 3000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return objects->lock().authenticating(); }, 3000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !objects->askSession().thinking(); }, 3000));
        objects->lock().submitPassword(QString::fromLatin1(authenticator->correct));
        authenticator->answer();
        ASSERT_FALSE(objects->lock().locked());

        ASSERT_TRUE(QTest::qWaitFor([&] { return (model = assistant()) && shown(main->contentItem(), QStringLiteral("composerField")); }, 3000));
        EXPECT_TRUE(model->temporary());
        EXPECT_EQ(model->currentId(), std::nullopt);
        ASSERT_EQ(model->turnCount(), 2);
        EXPECT_EQ(model->turns().at(0).text, QStringLiteral("How am I doing?"));
        EXPECT_EQ(model->turns().at(1).text, QStringLiteral("You're doing fine."));
        EXPECT_EQ(model->draft(), c.typing);
        EXPECT_TRUE(objects->store().chats().loadAll().isEmpty()) << "a temporary chat was written";
        EXPECT_TRUE(objects->store().chats().loadDeleted(wallClock.now()).isEmpty());
        shoot(main, QStringLiteral("ask-temporary-after-lock"));
    }
    EXPECT_EQ(fake.unused(), 0u);
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
