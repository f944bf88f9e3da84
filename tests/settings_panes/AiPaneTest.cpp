/*
 * Exercises the Gemini settings pane: saving, replacing, removing and testing the key, and
 * choosing the model. The pane reaches the keyring and the settings through a GeminiAccess, and
 * tests also write behind its back, through that access, the keyring or a second Settings object,
 * to check that an open pane follows. Results are read from the pane's status line, the keyring's
 * contents and two signals: `changed` for a pane that needs redrawing, `keyChanged` for a change
 * made in this pane. A test creates its keyring before the fixture, which keeps a reference to it.
 */
#include "ai/GeminiSettings.h"
#include "fakes/FakeGemini.h"
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "support/AwaitTask.h"
#include "services/Settings.h"
#include "support/TestProfile.h"
#include "support/StatusLine.h"
#include "util/FileIO.h"
#include "views/settings/AiPaneModel.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A keyring that keeps the key whatever it is asked to remove.
class StickySecretStore : public MemorySecretStore
{
public:
    void remove(const QString &, const QString &) override {}
};

// Wires a pane to a store and a Gemini access that share one keyring and one settings store. The
// order of the members matters: `store` and `gemini` are built from `profile` and `clock`, and
// `pane`, which points at both, is destroyed first. A key saved before construction is already
// known to the pane when the test starts.
struct AiFixture {
    explicit AiFixture(SecretStore &keys, GeminiClient::Options options = {})
        : store(profile.profile(), keys, clock)
        , gemini(keys, profile.profile().settings(), std::move(options))
    {
        pane.setStore(&store);
        pane.setGemini(&gemini);
    }

    TestProfile profile;
    ManualClock clock;
    BrevantStore store;
    GeminiAccess gemini;
    AiPaneModel pane;
};

} // namespace

TEST(AiPaneTest, SavingAKeyNeedsTheAdultConfirmation)
{
    MemorySecretStore keyring;
    AiFixture f(keyring);
    QSignalSpy keyChanged(&f.pane, &AiPaneModel::keyChanged);
    EXPECT_FALSE(f.pane.hasKey());
    EXPECT_FALSE(f.pane.showSavedKey());

    f.pane.setKeyDraft(QStringLiteral("  AIza-key \t"));
    EXPECT_FALSE(f.pane.canSaveKey());
    // Called although canSaveKey is false: saveKey has to refuse by itself and not rely on a
    // disabled button.
    f.pane.saveKey();
    EXPECT_TRUE(keyring.items().isEmpty());
    // Now the confirmation is given but the draft is only white space, so each of the two
    // conditions is seen to block on its own.
    f.pane.setAdultConfirmed(true);
    f.pane.setKeyDraft(QStringLiteral(" \t "));
    EXPECT_FALSE(f.pane.canSaveKey());

    // A failing keyring: the error is shown, the typed key stays.
    f.pane.setKeyDraft(QStringLiteral("  AIza-key \t"));
    keyring.failWith(SecretStore::Failure{2, QStringLiteral("locked")});
    f.pane.saveKey();
    EXPECT_TRUE(statusIsError(f.pane));
    EXPECT_TRUE(statusLine(f.pane).contains(QStringLiteral("locked"))) << statusLine(f.pane).toStdString();
    EXPECT_EQ(f.pane.keyDraft(), QStringLiteral("  AIza-key \t"));
    EXPECT_EQ(keyChanged.count(), 0);
    keyring.failWith(std::nullopt);

    // The same draft and confirmation go through once the keyring works. The draft kept its spaces
    // as typed; trimming happens on saving, so "  AIza-key \t" is stored as "AIza-key".
    f.pane.saveKey();
    EXPECT_EQ(GeminiSettings::loadKey(keyring), QStringLiteral("AIza-key"));
    EXPECT_EQ(statusLine(f.pane), QStringLiteral("Key saved. Use Test Key to check it works."));
    EXPECT_FALSE(statusIsError(f.pane));
    EXPECT_TRUE(f.pane.showSavedKey());
    EXPECT_EQ(f.pane.keyDraft(), QString());
    // The refused and failed attempts sent no signal, so this is the first. The replacement makes
    // it 2 and the removal 3, while cancelling adds none.
    EXPECT_EQ(keyChanged.count(), 1);

    // Replacing in the same visit asks no second confirmation; Cancel drops the text.
    f.pane.startReplacing();
    EXPECT_FALSE(f.pane.showSavedKey());
    f.pane.setKeyDraft(QStringLiteral("other"));
    f.pane.cancelReplacing();
    EXPECT_TRUE(f.pane.showSavedKey());
    EXPECT_EQ(f.pane.keyDraft(), QString());
    f.pane.startReplacing();
    f.pane.setKeyDraft(QStringLiteral("AIza-second"));
    EXPECT_TRUE(f.pane.canSaveKey());
    f.pane.saveKey();
    EXPECT_EQ(GeminiSettings::loadKey(keyring), QStringLiteral("AIza-second"));
    EXPECT_EQ(keyChanged.count(), 2);

    f.pane.removeKey();
    EXPECT_EQ(statusLine(f.pane), QStringLiteral("Key removed. Your chats are still saved."));
    EXPECT_FALSE(f.pane.hasKey());
    EXPECT_FALSE(GeminiSettings::hasKey(keyring));
    EXPECT_EQ(keyChanged.count(), 3);

    // A new pane reads the key afresh.
    GeminiSettings::saveKey(keyring, QStringLiteral("again"));
    AiPaneModel next;
    next.setStore(&f.store);
    next.setGemini(&f.gemini);
    EXPECT_TRUE(next.hasKey());
    EXPECT_FALSE(next.adultConfirmed());
}

TEST(AiPaneTest, ARemovalTheKeyringIgnoredIsReportedAsAnError)
{
    StickySecretStore keyring;
    GeminiSettings::saveKey(keyring, QStringLiteral("AIza-key"));
    AiFixture f(keyring);
    ASSERT_TRUE(f.pane.hasKey());
    // The keyring ignores the call without raising an error, so the pane can learn that the key
    // stayed only by looking for it again.
    f.pane.removeKey();
    EXPECT_TRUE(statusIsError(f.pane));
    EXPECT_EQ(statusLine(f.pane), QStringLiteral("The system keyring still holds the key. Try removing it again."));
    EXPECT_TRUE(f.pane.hasKey());
}

// A locked keyring neither removes the key nor shows whether it is there: the pane
// must not say it was removed. Once the keyring is unlocked the removal goes through.
TEST(AiPaneTest, ARemovalWithTheKeyringLockedSaysTheKeyMayStay)
{
    MemorySecretStore keyring;
    GeminiSettings::saveKey(keyring, QStringLiteral("AIza-key"));
    AiFixture f(keyring);
    ASSERT_TRUE(f.pane.hasKey());

    keyring.setLocked(true);
    // With the lock on, neither "removed" nor "still holds the key" can be established, hence a
    // third message that carries the keyring's own error.
    f.pane.removeKey();
    EXPECT_TRUE(statusIsError(f.pane));
    EXPECT_EQ(statusLine(f.pane),
              QStringLiteral("Brevant couldn't check that the Gemini key left the system keyring, so it may still be "
                             "there. System keyring error 2: The system keyring is locked. Unlock it, then try again."));
    // items() shows the fake's contents even while it is locked, so the test can see what the pane
    // cannot.
    EXPECT_FALSE(keyring.items().isEmpty());

    keyring.setLocked(false);
    f.pane.removeKey();
    EXPECT_FALSE(statusIsError(f.pane));
    EXPECT_EQ(statusLine(f.pane), QStringLiteral("Key removed. Your chats are still saved."));
    EXPECT_TRUE(keyring.items().isEmpty());
}

TEST(AiPaneTest, AnOpenPaneFollowsTheKeyAndModelWrittenElsewhere)
{
    // The settings window stays open while the Ask page, through the same
    // access, saves a key, changes the model or removes the key.
    MemorySecretStore keyring;
    AiFixture f(keyring);
    QSignalSpy changed(&f.pane, &AiPaneModel::changed);
    QSignalSpy keyChanged(&f.pane, &AiPaneModel::keyChanged);
    ASSERT_FALSE(f.pane.hasKey());

    f.gemini.saveKey(QStringLiteral("AIza-elsewhere"));
    EXPECT_TRUE(f.pane.hasKey());
    EXPECT_TRUE(f.pane.showSavedKey());
    // One write elsewhere gives one signal: 1 after the key, 2 after the model, 3 after the
    // removal. A higher count would mean the pane hears the same write twice.
    EXPECT_EQ(changed.count(), 1);

    f.gemini.setModel(QStringLiteral("gemini-elsewhere"));
    EXPECT_EQ(f.pane.modelDraft(), QStringLiteral("gemini-elsewhere"));
    EXPECT_EQ(changed.count(), 2);

    f.gemini.removeKey();
    EXPECT_FALSE(f.pane.hasKey());
    EXPECT_FALSE(f.pane.showSavedKey());
    EXPECT_EQ(changed.count(), 3);
    // Nothing was changed here, so nothing is posted for the Ask page.
    EXPECT_EQ(keyChanged.count(), 0);

    // A model typed here and not yet saved stays when only the key changes,
    // whether elsewhere or by this pane's own Save.
    f.pane.setModelDraft(QStringLiteral("gemini-typed"));
    f.gemini.saveKey(QStringLiteral("AIza-elsewhere"));
    EXPECT_EQ(f.pane.modelDraft(), QStringLiteral("gemini-typed"));
    // The key came from elsewhere, so this pane has had no confirmation yet, and with a key
    // present the draft is entered by way of startReplacing.
    f.pane.setAdultConfirmed(true);
    f.pane.startReplacing();
    f.pane.setKeyDraft(QStringLiteral("AIza-here"));
    f.pane.saveKey();
    EXPECT_EQ(f.pane.modelDraft(), QStringLiteral("gemini-typed"));
}

TEST(AiPaneTest, AnOpenPaneFollowsTheModelTheResetRemoves)
{
    // The About pane of the other settings view resets every setting, the
    // chosen model with them, while this pane stays open.
    MemorySecretStore keyring;
    AiFixture f(keyring);
    f.gemini.setModel(QStringLiteral("gemini-chosen"));
    ASSERT_EQ(f.pane.modelDraft(), QStringLiteral("gemini-chosen"));
    QSignalSpy changed(&f.pane, &AiPaneModel::changed);

    // A second Settings object over the same store. It bypasses the GeminiAccess, so the pane has
    // to notice the change in the settings themselves.
    Settings settings(f.profile.profile().settings());
    settings.resetAll();
    // With the stored model gone, the draft falls back to the default.
    EXPECT_EQ(f.pane.modelDraft(), QString(GeminiSettings::defaultModel));
    EXPECT_EQ(changed.count(), 1);

    // A write through the access is heard once.
    f.gemini.setModel(QStringLiteral("gemini-again"));
    EXPECT_EQ(f.pane.modelDraft(), QStringLiteral("gemini-again"));
    EXPECT_EQ(changed.count(), 2);
}

TEST(AiPaneTest, TestKeyNamesTheModelThatAnswered)
{
    FakeGemini fake;
    ASSERT_TRUE(fake.start());
    fake.setApiKey("AIza-key");
    MemorySecretStore keyring;
    GeminiClient::Options options;
    // Sends the client's requests to the local fake. The pause that follows returns at once, so
    // retries cost the test no waiting time.
    options.baseUrl = QUrl(fake.baseUrl());
    options.pause = [](std::chrono::milliseconds, QPointer<GeminiCancelToken>) -> QCoro::Task<void> { co_return; };
    AiFixture f(keyring, options);

    // No key stored: nothing happens at all.
    AwaitTask::run(f.pane.testNow());
    EXPECT_TRUE(fake.requests().empty());
    EXPECT_EQ(statusLine(f.pane), QString());

    GeminiSettings::saveKey(keyring, QStringLiteral("AIza-key"));
    fake.script("gemini-3.8-flash", FakeGemini::Reply::answer({"OK"}));
    AwaitTask::run(f.pane.testNow());
    EXPECT_EQ(statusLine(f.pane), QStringLiteral("The key works (gemini-3.8-flash answered)."));
    EXPECT_FALSE(statusIsError(f.pane));
    EXPECT_FALSE(f.pane.loading());
    // Exactly one request: the attempt without a key sent nothing, and a good answer is not
    // followed by another call.
    ASSERT_EQ(fake.requests().size(), 1u);
    EXPECT_NE(fake.requests().front().body.find("Reply with the single word OK."), std::string::npos);

    // A busy primary: the fallback's name is reported.
    fake.script("gemini-3.8-flash", FakeGemini::Reply::refusal(503, "busy"));
    // The primary model is asked twice before the fallback gets its turn, so two 503 replies are
    // queued for it. With only one, the second try would find no scripted reply.
    fake.script("gemini-3.8-flash", FakeGemini::Reply::refusal(503, "busy"));
    fake.script("gemini-3.5-flash-lite", FakeGemini::Reply::answer({"OK"}));
    AwaitTask::run(f.pane.testNow());
    EXPECT_EQ(statusLine(f.pane), QStringLiteral("The key works (gemini-3.5-flash-lite answered)."));

    // A 403 is final: one reply is enough because neither a retry nor the fallback model follows a
    // rejected key.
    fake.script("gemini-3.8-flash", FakeGemini::Reply::refusal(403, "API key not valid"));
    AwaitTask::run(f.pane.testNow());
    EXPECT_TRUE(statusIsError(f.pane));
    EXPECT_EQ(statusLine(f.pane), QStringLiteral("Gemini rejected the API key. Check it in AI settings. (API key not valid)"));
    // Together these two checks fix the number of calls: 1 for the first test, 3 for the busy one
    // and 1 for the rejected key, with no extra request and no reply left over.
    EXPECT_TRUE(fake.unexpected().empty());
    EXPECT_EQ(fake.unused(), 0u);
}

// The settings file cannot be written (a folder stands in its place): the
// model is in use now, but the pane does not say it was saved.
TEST(AiPaneTest, AModelThatCannotBeWrittenIsNotReportedSaved)
{
    MemorySecretStore keyring;
    AiFixture f(keyring);
    const QString file = f.profile.profile().settings().path();
    // The result is not asserted, because nothing has been saved in this test yet and the file may
    // not exist.
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(file));
    f.pane.setModelDraft(QStringLiteral("gemini-x"));
    f.pane.saveModel();
    // The new model is readable at once from memory, whatever becomes of the write.
    EXPECT_EQ(GeminiSettings::model(f.profile.profile().settings()), QStringLiteral("gemini-x"));
    FileIO::waitForWrites();
    // waitForWrites ends the disk work, but the failure still has to reach the pane through the
    // event loop, so this keeps the loop running for up to 5000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.pane.errorMessage() == GeminiAccess::unsavedModelMessage; }, 5000));
    EXPECT_EQ(f.pane.notice(), QString());

    ASSERT_TRUE(QDir(file).removeRecursively());
    // The model in memory is already "gemini-x", so a different name is used for the save that
    // should succeed.
    f.pane.setModelDraft(QStringLiteral("gemini-y"));
    f.pane.saveModel();
    FileIO::waitForWrites();
    // Delivers the outcome of the finished write before the status is read; the success also
    // clears the earlier error.
    QCoreApplication::processEvents();
    EXPECT_EQ(statusLine(f.pane), QStringLiteral("Model saved."));
    EXPECT_EQ(f.pane.errorMessage(), QString());
}

TEST(AiPaneTest, ModelSaveAndDefault)
{
    MemorySecretStore keyring;
    AiFixture f(keyring);
    QSignalSpy keyChanged(&f.pane, &AiPaneModel::keyChanged);
    EXPECT_EQ(f.pane.modelDraft(), QStringLiteral("gemini-3.8-flash"));
    EXPECT_EQ(f.pane.answersFootnote(),
              QStringLiteral("The quick-question buttons always answer quickly, because their numbers are worked out by "
                             "Brevant first. Default model: gemini-3.8-flash. If Google is busy, Brevant retries with "
                             "gemini-3.5-flash-lite."));

    f.pane.setModelDraft(QStringLiteral("  gemini-x \t"));
    f.pane.saveModel();
    EXPECT_EQ(GeminiSettings::model(f.profile.profile().settings()), QStringLiteral("gemini-x"));
    EXPECT_EQ(statusLine(f.pane), QStringLiteral("Model saved."));

    f.pane.setModelDraft(QStringLiteral("  "));
    f.pane.saveModel();
    EXPECT_EQ(AppSettings::stringValue(f.profile.profile().settings(), AppSettings::Key::geminiModel, QStringLiteral("<none>")), QString());
    EXPECT_EQ(f.pane.modelDraft(), QStringLiteral("gemini-3.8-flash"));

    f.pane.setModelDraft(QStringLiteral("gemini-y"));
    f.pane.saveModel();
    f.pane.useDefaultModel();
    EXPECT_EQ(GeminiSettings::model(f.profile.profile().settings()), QStringLiteral("gemini-3.8-flash"));
    EXPECT_EQ(f.pane.modelDraft(), QStringLiteral("gemini-3.8-flash"));
    // The text is left over from saving "gemini-y" just before.
    EXPECT_EQ(statusLine(f.pane), QStringLiteral("Model saved.")) << "Use Default sets no message of its own";
    // Despite its name, the signal also reports model changes: saving "gemini-x", the blank draft
    // and "gemini-y", then Use Default, makes 4.
    EXPECT_EQ(keyChanged.count(), 4);

    // The reasoning picker only stores its value.
    AppSettings::setString(f.profile.profile().settings(), AppSettings::Key::aiReasoning, QStringLiteral("quick"));
    // Still 4, so a reasoning value written to the settings is not announced as a change of key or
    // model.
    EXPECT_EQ(keyChanged.count(), 4);
}
