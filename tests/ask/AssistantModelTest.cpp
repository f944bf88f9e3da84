/*
 * Drives the assistant page's model the way its QML would and checks what it then shows, what it
 * stores and what it asks of a scripted fake Gemini server. A test puts keys, settings and chats
 * in place first, calls visit() for a fresh model, then acts on it through drafts, sends, deletes
 * and removals. Session, chat store, keyring and notices belong to the fixture and outlive a
 * single visit, so a second visit() sees what the first left behind. Changes made behind an open
 * page reach it through notices or the shared settings object. Answers arrive asynchronously, so
 * results are read only after settle() or a wait for streaming.
 */
#include "AskFixture.h"

#include "Navigator.h"
#include "ai/GeminiSettings.h"
#include "ai/GradeContext.h"
#include "fakes/ManualClock.h"
#include "store/BrevantStore.h"
#include "support/AwaitTask.h"
#include "util/FileIO.h"
#include "views/assistant/AssistantModel.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSignalSpy>

#include <algorithm>

using Reply = FakeGemini::Reply;
using Face = AssistantModel::Face;
using namespace std::chrono_literals;

class AssistantModelTest : public AskFixture
{
protected:
    // The base runs first because the store is built from the profile and keyring. Google Test
    // calls this for each test, so no test sees another's store.
    void SetUp() override
    {
        AskFixture::SetUp();
        BrevantStore::Services services;
        store = std::make_unique<BrevantStore>(profile.profile(), keyring, clock, services);
    }

    // Only the base has work to do here. The members below are destroyed later, together with the
    // fixture object, and each test's own models are gone by then because they are locals of the
    // test body.
    void TearDown() override
    {
        AskFixture::TearDown();
    }

    // A fresh visit of the page, as the page's QML builds its model.
    std::unique_ptr<AssistantModel> visit()
    {
        // The setters hand over raw pointers to fixture members, so a model must not outlive its
        // test. appear() comes last, once session, notices, store, navigator and settings are all
        // in place.
        auto model = std::make_unique<AssistantModel>();
        // Each tester is a child of the list it watches and goes away with it. Attaching them
        // before the session is set means the first filling of the lists is checked too, and Fatal
        // aborts the run as soon as a list breaks the item model rules.
        for (QAbstractItemModel *list : {static_cast<QAbstractItemModel *>(model->messages()),
                                         static_cast<QAbstractItemModel *>(model->chats()),
                                         static_cast<QAbstractItemModel *>(model->deletedChats())})
            new QAbstractItemModelTester(list, QAbstractItemModelTester::FailureReportingMode::Fatal, list);
        model->setSession(session.get());
        model->setNotices(&notices);
        model->setStore(store.get());
        model->setNavigator(&navigator);
        model->setSettings(&appSettings);
        model->appear();
        return model;
    }

    // Writes straight to the keyring, past any open model. With a page already open, the tests
    // follow it with notices.keyChanged() so that the page looks again.
    void saveKey() { keyring.store(GeminiSettings::service, GeminiSettings::account, key.toUtf8()); }

    // Builds a chat in memory only; the caller saves it. The title doubles as the text of its
    // single user turn, and created equals updated, so one date settles both the age shown and the
    // place in the list.
    static SavedChat chat(const QString &title, const QDateTime &updated, const QString &mode = QStringLiteral("grades"))
    {
        SavedChat c;
        c.id = QUuid::createUuid();
        c.mode = mode;
        c.title = title;
        c.created = updated;
        c.updated = updated;
        c.turns = {userTurn(title)};
        return c;
    }

    static QStringList column(QAbstractItemModel *list, const QByteArray &role)
    {
        // Roles are looked up backwards, from name to number, so tests can name them as QML does.
        // An unknown name gives -1. Values pass through toString(), which is why a boolean role
        // such as "selected" is compared with "true" and "false".
        const int key = list->roleNames().key(role, -1);
        QStringList values;
        for (int row = 0; row < list->rowCount(); ++row)
            values.append(list->data(list->index(row, 0), key).toString());
        return values;
    }

    // The page's open, delete, restore and erase calls take the id as text without braces, while
    // currentId() is compared as a QUuid.
    static QString id(const SavedChat &c) { return c.id.toString(QUuid::WithoutBraces); }

    static bool findIn(const QList<SavedChat> &list, const QUuid &id)
    {
        return std::any_of(list.begin(), list.end(), [&](const SavedChat &c) { return c.id == id; });
    }

    // Given to the store alone. The time that now() reports and the page counts with is
    // profile.clock(), so tests that move time set that one instead. It is declared before the
    // store and therefore outlives it.
    ManualClock clock;
    Navigator navigator;
    // Stands for the settings window: tests change it while a page is open and expect the page to
    // follow. Values a page should find on arrival are written through AppSettings before visit().
    Settings appSettings{settings()};
    AssistantNotices notices;
    std::unique_ptr<BrevantStore> store;
};

// The demo outranks the key: it shows without one, and a key saved during the demo changes the
// face only once the demo ends.
TEST_F(AssistantModelTest, FaceFollowsDemoAndKey)
{
    auto model = visit();
    EXPECT_EQ(model->face(), Face::Setup);
    EXPECT_EQ(model->demoMessages()->rowCount(), 0);
    store->startDemo();
    EXPECT_EQ(model->face(), Face::Demo) << "the demo shows without a key";
    EXPECT_EQ(model->demoMessages()->rowCount(), 6);
    EXPECT_TRUE(fake.requests().empty());
    EXPECT_TRUE(QDir(chats.chatsFolder()).entryList(QDir::Files).isEmpty()) << "the demo writes no chat";
    saveKey();
    // Still Demo after this notice, but the key has been noticed: leaving the demo goes to Chat,
    // where without a key it would fall back to Setup.
    notices.keyChanged();
    EXPECT_EQ(model->face(), Face::Demo);
    store->exitDemo();
    EXPECT_EQ(model->face(), Face::Chat);
}

TEST_F(AssistantModelTest, SaveKeyNeedsTextAndTheToggleAndTrimsTheKey)
{
    auto model = visit();
    // One state of the setup form, the key text and the toggle, with whether the save button
    // should be enabled for it.
    struct Case {
        QString draft;
        bool confirmed;
        bool enabled;
    };
    // Spaces, tabs, the no-break space and the em space count as blank for the button, but a line
    // break does not. Real text without the toggle is not enough either.
    const QList<Case> cases{
        {QString(), true, false},
        {QStringLiteral("  \t"), true, false},
        {QStringLiteral("\u00a0\u2003"), true, false},
        {QStringLiteral("key"), false, false},
        {QStringLiteral("key"), true, true},
        {QStringLiteral("\n"), true, true},
    };
    for (const Case &c : cases) {
        model->setKeyDraft(c.draft);
        model->setGuardianConfirmed(c.confirmed);
        EXPECT_EQ(model->canSaveKey(), c.enabled) << c.draft.toStdString() << c.confirmed;
    }

    // Line breaks alone enable the button, and saving says why it failed.
    model->setKeyDraft(QStringLiteral("\n"));
    // Saving trims more than the button check does: "\n" passes the check, becomes empty here and
    // is refused, with the draft left as typed.
    model->saveKey();
    EXPECT_EQ(model->errorMessage(), QStringLiteral("Add a Gemini API key first."));
    EXPECT_EQ(model->face(), Face::Setup);
    EXPECT_EQ(model->keyDraft(), QStringLiteral("\n"));

    // A keyring that refuses: the error in red, the key kept in the field.
    keyring.failWith(SecretStore::Failure{5, QStringLiteral("Locked")});
    // The refusal set above lasts until it is lifted with nullopt, so this save reaches the
    // keyring and fails there. The error must differ from the one for an empty key.
    model->setKeyDraft(QStringLiteral("  key\n"));
    model->saveKey();
    EXPECT_FALSE(model->errorMessage().isEmpty());
    EXPECT_NE(model->errorMessage(), QStringLiteral("Add a Gemini API key first."));
    EXPECT_EQ(model->keyDraft(), QStringLiteral("  key\n"));
    EXPECT_EQ(model->face(), Face::Setup);

    // The retry types nothing again: it uses the draft that survived the failure, and "  key\n" is
    // stored as "key". Success is also what clears the field and the error.
    keyring.failWith(std::nullopt);
    model->saveKey();
    EXPECT_EQ(keyring.items().value({GeminiSettings::service, GeminiSettings::account}), QByteArray("key"));
    EXPECT_EQ(model->keyDraft(), QString());
    EXPECT_TRUE(model->guardianConfirmed()) << "the toggle is not cleared";
    EXPECT_EQ(model->face(), Face::Chat);
    EXPECT_EQ(model->errorMessage(), QString());
}

TEST_F(AssistantModelTest, SendingStreamsTheAnswerAndKeepsTheChatSaved)
{
    saveKey();
    // The delay keeps the request running long enough for the checks between sending and
    // finishing.
    fake.script(primary, Reply::answer({"You're ", "fine."}, 200ms));
    auto model = visit();
    EXPECT_TRUE(model->conversationEmpty());
    EXPECT_FALSE(model->hasChats());

    struct Sendable {
        QString draft;
        bool canSend;
    };
    // The same split as for the key: spaces alone disable sending, line breaks alone enable it,
    // yet sendDraft() then sends nothing and keeps the draft.
    for (const Sendable &s : {Sendable{QStringLiteral("   "), false}, Sendable{QStringLiteral("\n\n"), true}}) {
        model->setDraft(s.draft);
        EXPECT_EQ(model->canSend(), s.canSend);
    }
    model->sendDraft();
    EXPECT_FALSE(model->thinking()) << "line breaks alone send nothing";
    EXPECT_EQ(model->draft(), QStringLiteral("\n\n"));

    model->setDraft(QStringLiteral("  How am I doing?\n"));
    model->sendDraft();
    EXPECT_TRUE(model->thinking());
    EXPECT_FALSE(model->canSend());
    EXPECT_EQ(model->draft(), QString());
    // The seconds come from the profile's manual clock, which stands still until a test moves it,
    // so an exact "0s" can be expected here.
    EXPECT_EQ(model->thinkingLine(), QStringLiteral("Connecting to Gemini… 0s"));
    ASSERT_EQ(model->turns().size(), 1);
    EXPECT_EQ(model->turns()[0].text, QStringLiteral("How am I doing?"));
    // The chat gets its id and its place in the list as the question goes out, before any answer.
    // A failed or cancelled answer therefore still leaves the question saved.
    ASSERT_TRUE(model->currentId());
    ASSERT_EQ(model->chatList().size(), 1) << "saved with the question";
    EXPECT_EQ(column(model->chats(), "selected"), QStringList{QStringLiteral("true")});

    // Refused while it runs; the key stays, so the answer lands in its own chat.
    model->sendQuick(0);
    model->startNewChat(false);
    model->removeKey();
    EXPECT_EQ(model->turns().size(), 1);
    EXPECT_EQ(model->face(), Face::Chat);

    // The counter ticks from the start of the phase.
    profile.clock().set(now().addSecs(3));
    // Three seconds were added to the manual clock and no real time is involved, so the line must
    // read exactly 3s.
    EXPECT_TRUE(model->thinkingLine().endsWith(QStringLiteral(" 3s"))) << model->thinkingLine().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->streaming(); }, 5000));
    // Writing is a new phase with its own start, so the count is back at 0s although the clock
    // still stands three seconds on.
    EXPECT_TRUE(model->thinkingLine().startsWith(QStringLiteral("Writing… 0s")));
    ASSERT_TRUE(settle());

    EXPECT_FALSE(model->streaming());
    ASSERT_EQ(model->turns().size(), 2);
    EXPECT_EQ(model->messages()->rowCount(), 2);
    EXPECT_EQ(model->errorMessage(), QString());
    EXPECT_EQ(*model->usedModel(), QStringLiteral("gemini-3.8-flash"));
    // The footer names the model of the last answer only when it differs from the chosen one, and
    // here the primary answered.
    EXPECT_FALSE(model->footer().contains(QStringLiteral("Last answer")));
    EXPECT_EQ(model->chatList().size(), 1);
    // Question and answer share the one chat: the save after the answer updates the entry made
    // with the question instead of adding a second.
    EXPECT_EQ(model->chatList()[0].turns.size(), 2);
}

TEST_F(AssistantModelTest, QuickQuestionIsAskedQuicklyUnderItsTitle)
{
    saveKey();
    fake.script(primary, Reply::answer({"Recap."}));
    // A different reasoning setting is stored first, so the low level found in the request body
    // below must come from the quick question and not from the user's choice.
    AppSettings::setString(settings(), AppSettings::Key::aiReasoning, QStringLiteral("careful"));
    auto model = visit();
    EXPECT_EQ(model->quickTitles(), QStringList({QStringLiteral("Weekly recap"), QStringLiteral("What should I focus on?"),
                                                 QStringLiteral("Plan my week")}));
    // The index refers to quickTitles(), so 0 is "Weekly recap", and the chat takes that title
    // rather than one made from the question text.
    model->sendQuick(0);
    ASSERT_TRUE(settle());
    ASSERT_EQ(model->chatList().size(), 1);
    EXPECT_EQ(model->chatList()[0].title, QStringLiteral("Weekly recap"));
    ASSERT_EQ(fake.requests().size(), 1u);
    EXPECT_NE(fake.requests()[0].body.find("\"thinkingLevel\":\"low\""), std::string::npos);
}

TEST_F(AssistantModelTest, CancelAndFallbackShowInTheErrorLineAndFooter)
{
    saveKey();
    // The reply sends its parts and then stalls, so it cannot finish by itself and only cancel()
    // ends it.
    fake.script(primary, Reply::answer({"Par", "tial"}, 300ms).then(Reply::End::stall));
    auto model = visit();
    model->setDraft(QStringLiteral("Long?"));
    model->sendDraft();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->streaming(); }, 5000));
    model->cancel();
    ASSERT_TRUE(settle());
    EXPECT_EQ(model->errorMessage(), QStringLiteral("Cancelled."));
    // The partial answer is dropped on cancel. The question stays as the last turn, so the next
    // one follows it in the same chat.
    ASSERT_EQ(model->turns().size(), 1);
    EXPECT_EQ(model->turns().last().role, ChatTurn::Role::user);
    EXPECT_FALSE(model->streaming());

    // Replies are queued per model. The primary is tried twice, and only after the second 503 does
    // the question go to the lite model.
    fake.script(primary, Reply::refusal(503, "busy"));
    fake.script(primary, Reply::refusal(503, "busy"));
    fake.script(lite, Reply::answer({"Lite answer."}));
    model->setDraft(QStringLiteral("Again?"));
    model->sendDraft();
    EXPECT_EQ(model->errorMessage(), QString()) << "the next question clears the line";
    ASSERT_TRUE(settle());
    // The cancelled question, the new question and its answer make three turns.
    EXPECT_EQ(model->turns().size(), 3);
    // mid(1) cuts the leading ellipsis off the literal, so the footer has to end with a space and
    // then the sentence about the last answer.
    EXPECT_TRUE(model->footer().endsWith(
        QStringLiteral("… Last answer used gemini-3.5-flash-lite because gemini-3.8-flash was busy.").mid(1)))
        << model->footer().toStdString();
    EXPECT_TRUE(model->footer().startsWith(QStringLiteral("AI answers can be wrong.")));

    // Choosing the fallback as the model makes the footer plain again.
    model->setModelDraft(QStringLiteral(" \tgemini-3.5-flash-lite\t"));
    // Saving trims the spaces and tabs around the name. The last answer's model is now also the
    // chosen one, so there is no fallback left to explain.
    model->saveModel();
    EXPECT_EQ(GeminiSettings::model(profile.profile().settings()), QStringLiteral("gemini-3.5-flash-lite"));
    EXPECT_FALSE(model->footer().contains(QStringLiteral("Last answer")));
    model->setModelDraft(QStringLiteral("  "));
    model->saveModel();
    EXPECT_EQ(model->modelDraft(), QStringLiteral("gemini-3.8-flash")) << "saved empty reads back as the default";
}

TEST_F(AssistantModelTest, KeyGoneWhenAskingTurnsToSetupAndKeepsTheDraft)
{
    auto model = visit();
    saveKey();
    notices.keyChanged();
    ASSERT_EQ(model->face(), Face::Chat);
    // The key goes without a notice, so the page still shows the chat and finds out only when it
    // tries to send. It must then turn to setup without adding a turn, making a request or losing
    // the typed text.
    GeminiSettings::removeKey(keyring);
    model->setDraft(QStringLiteral("Anyone?"));
    model->sendDraft();
    EXPECT_EQ(model->face(), Face::Setup);
    EXPECT_EQ(model->draft(), QStringLiteral("Anyone?"));
    EXPECT_TRUE(model->turns().isEmpty());
    EXPECT_TRUE(fake.requests().empty());
}

TEST_F(AssistantModelTest, RemovingTheKeyForgetsTheOpenChatSoItIsNeverOverwritten)
{
    saveKey();
    const SavedChat kept = chat(QStringLiteral("Old question"), now().addDays(-1));
    chats.save(kept);
    auto model = visit();
    // A visit opens the saved chat by itself, so the key is removed while this chat is the current
    // one.
    ASSERT_EQ(model->currentId(), kept.id);
    model->setShowSettings(true);
    model->removeKey();
    EXPECT_EQ(model->face(), Face::Setup);
    EXPECT_TRUE(model->turns().isEmpty());
    // The id has to go along with the turns. If it stayed, the next question would be saved under
    // it and replace the old chat's file with a conversation that lacks the old turns.
    EXPECT_FALSE(model->currentId());
    EXPECT_FALSE(model->showSettings());

    model->setKeyDraft(key);
    model->setGuardianConfirmed(true);
    model->saveKey();
    fake.script(primary, Reply::answer({"New."}));
    model->setDraft(QStringLiteral("Fresh start?"));
    model->sendDraft();
    ASSERT_TRUE(settle());
    const QList<SavedChat> live = chats.loadAll();
    // The old chat and the new one are both there, each under its own id, and the old one still
    // has exactly the turns it was saved with.
    ASSERT_EQ(live.size(), 2);
    const auto old = std::find_if(live.begin(), live.end(), [&](const SavedChat &c) { return c.id == kept.id; });
    ASSERT_NE(old, live.end());
    EXPECT_EQ(old->turns, kept.turns);
}

// The setup card that follows the removal says when the keyring kept the key or,
// locked, could not show whether it did; a removal that went says nothing.
TEST_F(AssistantModelTest, RemovingTheKeySaysWhenTheKeyringMayKeepIt)
{
    saveKey();
    auto model = visit();
    ASSERT_EQ(model->face(), Face::Chat);
    // A locked keyring can neither remove the key nor tell whether it is there. The page leaves
    // the chat anyway and carries the warning over to the setup card.
    keyring.setLocked(true);
    model->removeKey();
    EXPECT_EQ(model->face(), Face::Setup);
    EXPECT_EQ(model->errorMessage(),
              QStringLiteral("Brevant couldn't check that the Gemini key left the system keyring, so it may still be "
                             "there. System keyring error 2: The system keyring is locked. Unlock it, then try again."));
    // Confirms that the warning is true in this case: the key is in fact still stored.
    EXPECT_FALSE(keyring.items().isEmpty());

    keyring.setLocked(false);
    saveKey();
    notices.keyChanged();
    ASSERT_EQ(model->face(), Face::Chat);
    model->removeKey();
    EXPECT_EQ(model->face(), Face::Setup);
    EXPECT_EQ(model->errorMessage(), QString());
    EXPECT_TRUE(keyring.items().isEmpty());
}

TEST_F(AssistantModelTest, ListsOpenDeleteRestoreAndErase)
{
    saveKey();
    AppSettings::setInt(settings(), AppSettings::Key::recentlyDeletedDays, 30);
    const SavedChat older = chat(QStringLiteral("Older"), now().addDays(-2));
    const SavedChat newer = chat(QStringLiteral("Newer"), now().addSecs(-3 * 3600));
    const SavedChat homework = chat(QStringLiteral("Essay help"), now().addDays(-40), QStringLiteral("homework"));
    // Saved in a different order from the one expected below: the list goes by the updated time, 3
    // hours, then 2 days, then 40 days ago.
    for (const SavedChat &c : {older, newer, homework})
        chats.save(c);
    auto model = visit();

    EXPECT_EQ(column(model->chats(), "title"), QStringList({"Newer", "Older", "Essay help"}));
    // A homework chat shows a fixed label in place of its age, and a lock as its symbol.
    EXPECT_EQ(column(model->chats(), "subtitle"), QStringList({"3 hours ago", "2 days ago", "Old homework chat"}));
    EXPECT_EQ(column(model->chats(), "symbol"), QStringList({"chart.bar.fill", "chart.bar.fill", "lock.fill"}));
    EXPECT_EQ(model->currentId(), newer.id) << "the newest chat opens";
    EXPECT_EQ(model->deletedChats()->rowCount(), 0);

    // Homework chats open for reading only, so the send below is refused and no request goes out.
    model->open(id(homework));
    EXPECT_TRUE(model->readOnly());
    model->setDraft(QStringLiteral("Continue?"));
    model->sendDraft();
    EXPECT_TRUE(fake.requests().empty());

    model->startNewChat(true);
    EXPECT_TRUE(model->temporary());
    EXPECT_FALSE(model->readOnly());
    // A temporary chat has no row of its own, so none is selected. Opening a saved chat ends the
    // temporary one.
    EXPECT_EQ(column(model->chats(), "selected"), QStringList({"false", "false", "false"}));
    model->open(id(older));
    EXPECT_FALSE(model->temporary());

    // Deleting the open chat starts a new one.
    model->askDelete(id(older));
    // Deleting takes two steps: askDelete() only remembers the chat and words the question, and
    // confirmDelete() or cancelDelete() settles it. Erase and Delete All work the same way.
    ASSERT_TRUE(model->confirmingDelete());
    EXPECT_EQ(model->deleteMessage(),
              QStringLiteral("\"Older\" moves to Recently Deleted, where you can restore it for 30 days."));
    model->confirmDelete();
    EXPECT_FALSE(model->confirmingDelete());
    // The model does not move on to the next saved chat: it stands on an empty new one that has no
    // id yet.
    EXPECT_FALSE(model->currentId());
    EXPECT_TRUE(model->turns().isEmpty());
    EXPECT_EQ(column(model->chats(), "title"), QStringList({"Newer", "Essay help"}));
    EXPECT_EQ(model->deletedHeader(), QStringLiteral("Recently Deleted (1)"));
    EXPECT_EQ(column(model->deletedChats(), "subtitle"), QStringList{"30 days left"});

    // Restore puts it back without opening it.
    model->restore(id(older));
    EXPECT_EQ(column(model->chats(), "title"), QStringList({"Newer", "Older", "Essay help"}));
    EXPECT_EQ(model->deletedChats()->rowCount(), 0);
    EXPECT_FALSE(model->currentId());

    model->askDelete(id(newer));
    model->cancelDelete();
    EXPECT_EQ(model->chats()->rowCount(), 3);
    model->askDelete(id(newer));
    model->confirmDelete();
    model->askErase(id(newer));
    EXPECT_EQ(model->eraseMessage(), QStringLiteral("\"Newer\" can't be restored after this."));
    model->confirmErase();
    EXPECT_EQ(model->deletedChats()->rowCount(), 0);
    // Read from the folder and not from the model, which shows that the erased chat is gone from
    // storage as well.
    EXPECT_TRUE(chats.loadDeleted(now()).isEmpty());

    // Delete All moves every live chat.
    model->askDeleteAll();
    EXPECT_EQ(model->deleteAllMessage(),
              QStringLiteral("Every chat moves to Recently Deleted, where you can restore them for 30 days."));
    model->confirmDeleteAll();
    EXPECT_FALSE(model->hasChats());
    // "Older" and "Essay help" were still live and moved. "Newer" was erased before, so it is not
    // counted.
    EXPECT_EQ(model->deletedHeader(), QStringLiteral("Recently Deleted (2)"));
    model->askDeleteAll();
    EXPECT_FALSE(model->confirmingDeleteAll()) << "nothing live to delete";
}

// Recently Deleted cannot be written (a file stands where its folder goes): a chat
// whose move fails stays live, so it stays listed, and the page says so instead of
// letting it vanish until the next visit brings it back.
TEST_F(AssistantModelTest, AMoveToRecentlyDeletedThatFailsLeavesTheChatListed)
{
    saveKey();
    const SavedChat kept = chat(QStringLiteral("Kept"), now().addDays(-1));
    chats.save(kept);
    // Lets the pending save finish before the folder is blocked and read, so that only the later
    // moves can fail.
    FileIO::waitForWrites();
    // A plain file at the folder's path keeps the folder from being created, so each move into it
    // fails while the live chats stay readable.
    QFile blocker(chats.deletedDirectory());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto model = visit();

    model->askDelete(id(kept));
    model->confirmDelete();
    EXPECT_EQ(column(model->chats(), "title"), QStringList{"Kept"});
    EXPECT_EQ(model->currentId(), kept.id) << "the open chat stays open";
    EXPECT_EQ(model->errorMessage(), QStringLiteral("Couldn't move \"Kept\" to Recently Deleted. Try again."));

    model->askDeleteAll();
    model->confirmDeleteAll();
    EXPECT_EQ(column(model->chats(), "title"), QStringList{"Kept"});
    EXPECT_EQ(model->errorMessage(), QStringLiteral("Couldn't move every chat to Recently Deleted. Try again."));

    // With the blocker gone the same action succeeds, which also clears the error left by the
    // failed attempt.
    ASSERT_TRUE(blocker.remove());
    model->askDeleteAll();
    model->confirmDeleteAll();
    EXPECT_FALSE(model->hasChats());
    EXPECT_EQ(model->errorMessage(), QString());
}

TEST_F(AssistantModelTest, DaysLeftAndRetentionTexts)
{
    SavedChat c = chat(QStringLiteral("x"), now());
    struct Case {
        int retention;
        qint64 secondsAgo;
        const char *text;
    };
    // Part days round up: 29 days and 23 hours into a retention of 30 leaves one hour, shown as 1
    // day. After 31 days the result would be below zero and is held at 0. A retention of 0 means
    // there is no limit, whatever the age.
    const Case cases[] = {
        {30, 0, "30 days left"},
        {30, 29 * 86400 + 23 * 3600, "1 day left"},
        {30, 31 * 86400, "0 days left"},
        {0, 5 * 86400, "Kept until you erase it"},
    };
    for (const Case &k : cases) {
        c.deletedAt = now().addSecs(-k.secondsAgo);
        EXPECT_EQ(SavedChatRow::daysLeftText(c, k.retention, now()), QString::fromLatin1(k.text)) << k.text;
    }
    // Without a deletion time there is no age to subtract, so the full retention is shown.
    c.deletedAt.reset();
    EXPECT_EQ(SavedChatRow::daysLeftText(c, 30, now()), QStringLiteral("30 days left"));

    // The same rule seen through the page: with a retention of 0, the confirmation, the row and
    // the Delete All text all name no number of days.
    AppSettings::setInt(settings(), AppSettings::Key::recentlyDeletedDays, 0);
    saveKey();
    const SavedChat one = chat(QStringLiteral("One"), now());
    chats.save(one);
    auto model = visit();
    model->askDelete(id(one));
    EXPECT_EQ(model->deleteMessage(), QStringLiteral("\"One\" moves to Recently Deleted, where you can restore it "
                                                     "until you empty Recently Deleted."));
    model->confirmDelete();
    EXPECT_EQ(column(model->deletedChats(), "subtitle"), QStringList{"Kept until you erase it"});
    EXPECT_TRUE(model->deleteAllMessage().endsWith(QStringLiteral("until you empty Recently Deleted.")));
}

TEST_F(AssistantModelTest, DeletedRowsFollowTheRetentionChosenInTheSettingsWindow)
{
    // The Chats & Storage pane changes how long deleted chats are kept while
    // this page lists them; nothing is erased until the list is read again.
    saveKey();
    SavedChat gone = chat(QStringLiteral("Gone"), now());
    chats.save(gone);
    // Deleted ten days in the past. With the 30 days in force at the start, 20 are left.
    chats.deleteChat(gone.id, now().addSecs(-10 * 86400));
    auto model = visit();
    ASSERT_EQ(column(model->deletedChats(), "subtitle"), QStringList{"20 days left"});

    // 7 days minus the 10 already gone is below zero, so the row shows 0. It stays listed, because
    // changing the setting only redraws the texts.
    appSettings.setRecentlyDeletedDays(7);
    EXPECT_EQ(column(model->deletedChats(), "subtitle"), QStringList{"0 days left"});
    appSettings.setRecentlyDeletedDays(0);
    EXPECT_EQ(column(model->deletedChats(), "subtitle"), QStringList{"Kept until you erase it"});
    EXPECT_EQ(model->deletedHeader(), QStringLiteral("Recently Deleted (1)"));
}

TEST_F(AssistantModelTest, SettingsWindowChangesReachTheOpenPage)
{
    saveKey();
    const SavedChat open = chat(QStringLiteral("Open one"), now());
    chats.save(open);
    auto model = visit();
    model->setDraft(QStringLiteral("half typed"));
    ASSERT_EQ(model->currentId(), open.id);

    // Deleted through the chat store directly, so the page knows nothing until chatsChanged() is
    // posted. It then lets go of the open chat but keeps the half typed question, which belongs to
    // no chat yet.
    chats.deleteChat(open.id, now());
    notices.chatsChanged();
    EXPECT_FALSE(model->currentId());
    EXPECT_TRUE(model->turns().isEmpty());
    EXPECT_EQ(model->draft(), QStringLiteral("half typed"));
    EXPECT_EQ(model->deletedHeader(), QStringLiteral("Recently Deleted (1)"));

    GeminiSettings::setModel(profile.profile().settings(), QStringLiteral("gemini-other"));
    GeminiSettings::removeKey(keyring);
    // After this one notice the page must show both changes, the missing key and the other model
    // name.
    notices.keyChanged();
    EXPECT_EQ(model->face(), Face::Setup);
    EXPECT_EQ(model->modelDraft(), QStringLiteral("gemini-other"));
}

// The open chat is deleted while its answer streams, here or in the settings
// window: the conversation stays until the answer lands, then the pane is a new
// chat as after any delete of the open chat. The chat is in Recently Deleted
// only, on this visit and the next.
TEST_F(AssistantModelTest, AChatDeletedWhileItsAnswerRunsStaysDeletedWhenTheAnswerLands)
{
    saveKey();
    for (const bool fromSettingsWindow : {false, true}) {
        SCOPED_TRACE(fromSettingsWindow ? "deleted in the settings window" : "deleted on the page");
        // Two replies are queued: a quick one that gives the chat a finished answer, and a slow
        // one that leaves time to delete the chat while it runs.
        fake.script(primary, Reply::answer({"First answer."}));
        fake.script(primary, Reply::answer({"A late ", "answer."}, 300ms));
        auto model = visit();
        model->startNewChat(false);
        model->setDraft(QStringLiteral("First?"));
        model->sendDraft();
        ASSERT_TRUE(settle());
        // Makes sure there is a last model to forget, so that the check after the deletion proves
        // something.
        ASSERT_TRUE(model->usedModel());
        model->setDraft(QStringLiteral("Deleted before you answer?"));
        model->sendDraft();
        ASSERT_TRUE(model->currentId());
        const QUuid id = *model->currentId();
        model->setDraft(QStringLiteral("typed meanwhile"));
        if (fromSettingsWindow) {
            chats.deleteChat(id, now());
            notices.chatsChanged();
        } else {
            model->askDelete(id.toString(QUuid::WithoutBraces));
            model->confirmDelete();
        }
        // The first question, its answer and the second question. The pane is not emptied yet,
        // because the running answer still belongs to it.
        EXPECT_EQ(model->turns().size(), 3) << "the conversation stays while it is answered";
        ASSERT_TRUE(settle());

        EXPECT_TRUE(model->turns().isEmpty());
        EXPECT_FALSE(model->currentId());
        EXPECT_FALSE(model->usedModel()) << "a new chat has no last answer";
        EXPECT_EQ(model->draft(), QStringLiteral("typed meanwhile"));
        EXPECT_EQ(model->errorMessage(), QString());
        // A second model that reads the folder afresh. It would reveal a late save that put the
        // chat back among the live ones, even if the first model hid it.
        const auto next = visit();
        for (const AssistantModel *shown : {model.get(), next.get()}) {
            EXPECT_FALSE(findIn(shown->chatList(), id)) << "the deleted chat came back live";
            EXPECT_TRUE(findIn(shown->deletedList(), id));
        }
        const QList<SavedChat> deleted = chats.loadDeleted(now());
        const auto copy = std::find_if(deleted.begin(), deleted.end(), [&](const SavedChat &c) { return c.id == id; });
        ASSERT_NE(copy, deleted.end());
        // The late answer is thrown away: it is not added to the deleted copy, which keeps the
        // three turns it had.
        EXPECT_EQ(copy->turns.size(), 3) << "the deleted copy is the chat as it was deleted";
    }
    EXPECT_TRUE(chats.loadAll().isEmpty());
}

TEST_F(AssistantModelTest, TheResetOfEverySettingReachesTheOpenPagesModel)
{
    // The About pane of the settings window removes the chosen model with every
    // other setting; nothing is posted for the Ask page, yet its model field
    // and footer name the model the next question asks.
    saveKey();
    GeminiSettings::setModel(settings(), QStringLiteral("gemini-chosen"));
    auto model = visit();
    ASSERT_EQ(model->modelDraft(), QStringLiteral("gemini-chosen"));
    // Created after the visit, so signals sent while the page was being set up are not counted.
    QSignalSpy footer(model.get(), &AssistantModel::footerChanged);

    appSettings.resetAll();
    EXPECT_EQ(model->modelDraft(), QString(GeminiSettings::defaultModel));
    EXPECT_GE(footer.count(), 1);
}

TEST_F(AssistantModelTest, LeavingThePageMidAnswerStillSavesItAndTheNextVisitShowsIt)
{
    saveKey();
    fake.script(primary, Reply::answer({"Slow ", "answer."}, 300ms));
    auto first = visit();
    first->setDraft(QStringLiteral("Will you wait?"));
    first->sendDraft();
    // Destroys the page's model while the request runs. The session belongs to the fixture, so it
    // carries on and saves the answer without any page.
    first.reset();

    auto second = visit();
    // The new model picks up the running question from the shared session: it shows as thinking,
    // with the question as the only turn so far.
    EXPECT_TRUE(second->thinking());
    EXPECT_EQ(second->turns().size(), 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(second->turns().size(), 2);
    const QList<SavedChat> live = chats.loadAll();
    ASSERT_EQ(live.size(), 1);
    EXPECT_EQ(live[0].turns.size(), 2);
    EXPECT_EQ(second->currentId(), live[0].id);
}

TEST_F(AssistantModelTest, RelativeTimesInTheChatListKeepThemselvesCurrent)
{
    saveKey();
    // One second short of a minute, so moving the clock by a single second changes the wording
    // from seconds to "1 minute ago".
    chats.save(chat(QStringLiteral("Recent"), now().addSecs(-59)));
    chats.save(chat(QStringLiteral("Essay help"), now().addDays(-40), QStringLiteral("homework")));
    auto model = visit();
    EXPECT_EQ(column(model->chats(), "subtitle"), QStringList({"59 seconds ago", "Old homework chat"}));

    // Nothing touches the list: the page's own timer redraws the time when it changes.
    profile.clock().set(now().addSecs(1));
    // The clock is manual but the page's timer runs in real time, hence the wait of up to three
    // seconds for the redraw.
    EXPECT_TRUE(QTest::qWaitFor([&] { return column(model->chats(), "subtitle").first() == "1 minute ago"; }, 3000))
        << column(model->chats(), "subtitle").first().toStdString();
    EXPECT_EQ(column(model->chats(), "subtitle").last(), QStringLiteral("Old homework chat"));
}

TEST_F(AssistantModelTest, LongAnswerStreamsInBlocksThatTheFinishedAnswerKeeps)
{
    saveKey();
    // About 100 KB in 100 events, in paragraphs with the styling of an answer.
    std::vector<std::string> events;
    std::string whole;
    // Each event is filled with whole paragraphs until it holds at least 1000 bytes. From event 10
    // on a paragraph takes 49 bytes with its blank line, so 20 of them make 980 and the 21st ends
    // the event at 1029. Only the very first paragraph goes without the blank line before it.
    for (int i = 0; i < 100; ++i) {
        std::string event;
        while (event.size() < 1000)
            event += (whole.empty() && event.empty() ? "" : "\n\n") + std::string("Point ") + std::to_string(i)
                + " with **bold** and `code`, still going.";
        events.push_back(event);
        whole += event;
    }
    fake.script(primary, Reply::answer(events, 20ms));
    auto model = visit();
    QAbstractItemModel *rows = model->messages();
    model->setDraft(QStringLiteral("Everything, please."));
    model->sendDraft();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->streaming(); }, 5000));

    // While it streams the rows are the question and the blocks so far.
    EXPECT_EQ(rows->data(rows->index(1, 0), ChatMessageList::IdRole).toString(), QStringLiteral("partial"));
    // The spies start once the partial rows exist, so the changes made by sending the question are
    // left out and only the streaming and the finish are watched.
    QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
    QSignalSpy removals(rows, &QAbstractItemModel::rowsRemoved);
    ASSERT_TRUE(settle());

    const QString answer = QString::fromStdString(whole);
    ASSERT_EQ(model->turns().size(), 2);
    EXPECT_EQ(model->turns().last().text, answer);
    // The expected rows come from splitting the whole answer at once, so blocks built piece by
    // piece must end up the same. The check on more than 10 blocks guards against an answer that
    // was not split at all.
    const QStringList blocks = InlineMarkdown::toBlocks(answer);
    ASSERT_GT(blocks.size(), 10);
    ASSERT_EQ(rows->rowCount(), 1 + blocks.size());
    for (int i = 0; i < blocks.size(); ++i) {
        const QModelIndex row = rows->index(1 + i, 0);
        EXPECT_EQ(rows->data(row, ChatMessageList::RichTextRole).toString(), blocks[i]);
        // Only the first block carries the first flag and only the last block the last flag, so
        // the rows can be drawn together as one message.
        EXPECT_EQ(rows->data(row, ChatMessageList::FirstRole).toBool(), i == 0);
        EXPECT_EQ(rows->data(row, ChatMessageList::LastRole).toBool(), i == blocks.size() - 1);
    }
    // Row 0 is the question, so the answer begins at row 1 however many blocks it has.
    EXPECT_EQ(model->messages()->firstRowOfLastMessage(), 1);
    EXPECT_FALSE(model->streaming());
    // The finished answer took the streamed rows' places instead of replacing them.
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(removals.size(), 0);
}

TEST_F(AssistantModelTest, AChatFiledUnderAnotherNameStaysOneConversationThroughAQuestion)
{
    // Older and imported chats may lie in a file whose name is not the id inside it
    // (here one listed before the "<ID>.json" the saves write, which then wins).
    saveKey();
    const SavedChat imported = chat(QStringLiteral("Imported"), now().addDays(-1));
    const SavedChat recent = chat(QStringLiteral("Recent"), now().addSecs(-3600));
    const SavedChat oldest = chat(QStringLiteral("Oldest"), now().addDays(-5));
    for (const SavedChat &c : {recent, oldest})
        chats.save(c);
    // The saves must have landed before a file is placed in the folder by hand, past the store
    // that normally writes there.
    FileIO::waitForWrites();
    QDir().mkpath(chats.chatsFolder());
    QFile file(chats.chatsFolder() + QStringLiteral("/-imported.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(imported.toFileBytes());
    file.close();

    auto model = visit();
    // Ordered by the updated time inside the files, an hour, a day and five days ago, and not by
    // file name.
    EXPECT_EQ(column(model->chats(), "title"), QStringList({"Recent", "Imported", "Oldest"}));
    model->open(id(imported));
    // Asked twice because the first save writes a second file with the same id. The second
    // question shows that the page still holds on to one chat with both files present.
    for (const QString &question : {QStringLiteral("First?"), QStringLiteral("Second?")}) {
        fake.script(primary, Reply::answer({"Answer."}, 50ms));
        model->setDraft(question);
        model->sendDraft();
        EXPECT_EQ(model->currentId(), imported.id);
        // Asking renews the chat's updated time, so it moves from second place to the top as soon
        // as the question is sent.
        EXPECT_EQ(column(model->chats(), "title"), QStringList({"Imported", "Recent", "Oldest"}));
        ASSERT_TRUE(settle());
        EXPECT_EQ(model->currentId(), imported.id) << "the answer lands in the chat it was asked in";
        EXPECT_EQ(column(model->chats(), "title"), QStringList({"Imported", "Recent", "Oldest"}));
        EXPECT_EQ(column(model->chats(), "selected"), QStringList({"true", "false", "false"}));
    }
    // The imported turn plus two questions with their answers: 1 + 2 × 2.
    ASSERT_EQ(model->turns().size(), 5);

    // What the page shows is what a fresh read of the folder shows.
    const QList<SavedChat> live = chats.loadAll();
    // Four files would be listed as four chats if each stood for its own. The two that share an id
    // count as one, and the one with all five turns is kept.
    ASSERT_EQ(live.size(), 3);
    EXPECT_EQ(live[0].id, imported.id);
    EXPECT_EQ(live[0].title, QStringLiteral("Imported"));
    EXPECT_EQ(live[0].created, imported.created);
    EXPECT_EQ(live[0].turns.size(), 5);
    auto again = visit();
    for (const QByteArray role : {"title", "subtitle", "selected"})
        EXPECT_EQ(column(again->chats(), role), column(model->chats(), role)) << role.constData();
}
