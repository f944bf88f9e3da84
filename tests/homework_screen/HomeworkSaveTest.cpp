/*
 * Follows a note from the form's save to the store, the account's file and the notice under the
 * form. Without a key the text is split locally and at once; after useGemini the form asks a fake
 * server, and the note is stored when an answer, a refusal or the time limit settles it. That
 * limit runs on a test clock which moves only when a test advances it. A test opens the page
 * before useGemini, which needs the form, and scripts a reply before the save that will use it.
 */
#include "HomeworkScreenFixture.h"

#include "ai/AccountKey.h"
#include "ai/GeminiSettings.h"
#include "ai/HomeworkContext.h"
#include "fakes/FakeGemini.h"
#include "util/FileIO.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>

using namespace std::chrono_literals;
using Reply = FakeGemini::Reply;

namespace {
// The added text means only that the note was stored without a failed request: it also appears
// when Gemini answers without a bullet line and the local split is used. The failed text takes its
// place when the request is refused or runs out of time.
const QString added = QStringLiteral("Added. Check it off when you're done.");
const QString failed = QStringLiteral("Couldn't reach Gemini, so Brevant made the list itself.");
} // namespace

class HomeworkSaveTest : public HomeworkScreenFixture
{
protected:
    void SetUp() override { signIn(QStringLiteral("alice")); }
    void TearDown() override
    {
        clock.advance(1h); // lets timers that lost their race end
        // Tests that never start the fake skip these checks. For the others, a reply that was
        // scripted but not fetched fails the test just as an unexpected request does.
        if (fakeStarted) {
            fake.stop();
            EXPECT_TRUE(fake.unexpected().empty());
            EXPECT_EQ(fake.unused(), 0u);
        }
        HomeworkScreenFixture::TearDown();
    }

    // The form talks to a saver that asks the fake with a saved key.
    void useGemini()
    {
        ASSERT_TRUE(fake.start());
        fakeStarted = true;
        fake.setApiKey("AIza-key");
        GeminiSettings::saveKey(keyring, QStringLiteral("AIza-key"));
        GeminiClient::Options options;
        options.baseUrl = QUrl(fake.baseUrl());
        options.network = &network;
        // Far longer than a stalled reply hangs in real time here, so it is the test clock, not
        // the transfer timeout, that ends the wait.
        options.transferTimeout = 60s;
        // Returns at once, so a pause in the client costs no real time.
        options.pause = [](std::chrono::milliseconds, QPointer<GeminiCancelToken>) -> QCoro::Task<void> { co_return; };
        access = std::make_unique<GeminiAccess>(keyring, profile.profile().settings(), options);
        gemini = std::make_unique<HomeworkSaver>(store, *access);
        form->setSaver(gemini.get());
    }

    void type(const QString &text)
    {
        form->setText(text);
        form->save();
    }
    // Runs the event loop for up to five real seconds without moving the test clock, so a request
    // that waits for its time limit settles only after clock.advance.
    bool settled() { return QTest::qWaitFor([&] { return !form->loading(); }, 5000); }
    QStringList bullets() const { return store.homeworkStore().entries().last().bullets; }

    FakeGemini fake;
    bool fakeStarted = false;
    QNetworkAccessManager network;
    // Declared after the network and before the saver: members are destroyed in reverse, so the
    // saver goes before the access it refers to, and that before the network.
    std::unique_ptr<GeminiAccess> access;
    std::unique_ptr<HomeworkSaver> gemini;
};

TEST_F(HomeworkSaveTest, WithoutAKeyTheNoteIsSplitHere)
{
    openPage();
    // A full stop that ends a sentence splits the note and is dropped, an exclamation mark stays,
    // and the point in 3.5 splits nothing. A note that is only a dash keeps it as its bullet
    // instead of ending up with none.
    const struct {
        const char *note;
        QStringList bullets;
    } cases[] = {
        {"Finish lab. Read ch 5!", {"Finish lab", "Read ch 5!"}},
        {" - ", {"-"}},
        {"3.5 pages of notes", {"3.5 pages of notes"}},
    };
    for (const auto &c : cases) {
        type(QString::fromUtf8(c.note));
        EXPECT_FALSE(form->loading()) << "no request: done in one pass";
        EXPECT_EQ(bullets(), c.bullets);
        EXPECT_EQ(form->notice(), added);
        EXPECT_TRUE(form->text().isEmpty());
    }
    const HomeworkEntry saved = files().load().last();
    EXPECT_EQ(saved.course, QStringLiteral("English 9"));
    EXPECT_EQ(saved.date, day(10, 15));
    EXPECT_EQ(saved.due, day(10, 17));
    EXPECT_EQ(saved.raw, QStringLiteral("3.5 pages of notes"));
    EXPECT_EQ(files().load().size(), 3);

    // Only blanks: nothing happens, not even to the notice.
    form->setText(QStringLiteral(" \n\t"));
    EXPECT_FALSE(saver.save(form->text(), form->form(), {}, {}));
    EXPECT_EQ(form->notice(), added);
}

TEST_F(HomeworkSaveTest, AnEditKeepsIdPlaceDoneAndCreation)
{
    // The edited note stands first with another behind it, so an edit that removed and appended it
    // would show up as a changed place.
    HomeworkEntry done = note(QStringLiteral("Spanish 2"), day(10, 16), true);
    const HomeworkEntry other = note(QStringLiteral("English 9"), day(10, 17));
    store.homeworkStore().setEntries({done, other});
    openPage();
    form->startEdit(done.id);
    form->pickCourse(QStringLiteral("English 9"));
    form->setHasDue(false);
    type(QStringLiteral("workbook page 30"));
    const HomeworkEntry edited = store.homeworkStore().entries().first();
    EXPECT_EQ(edited.id, done.id);
    EXPECT_TRUE(edited.done);
    EXPECT_EQ(edited.created, done.created);
    EXPECT_EQ(edited.course, QStringLiteral("English 9"));
    EXPECT_EQ(edited.due, std::nullopt);
    EXPECT_EQ(edited.bullets, QStringList{QStringLiteral("Workbook page 30")});
    EXPECT_EQ(store.homeworkStore().entries().last(), other);
    EXPECT_EQ(form->notice(), QString()) << "an edit adds no notice";
    EXPECT_FALSE(form->isEditing());
}

TEST_F(HomeworkSaveTest, GeminiAnswersAreReadAsBullets)
{
    openPage();
    useGemini();
    // Nine lines are cut to the first eight. An answer without a bullet line is not shown; the
    // note is split locally instead. A remark written as a bullet is kept as it came, brackets
    // included.
    const struct {
        const char *name;
        std::string answer;
        QStringList bullets;
    } cases[] = {
        {"list", "- Finish the lab\n- Read chapter 5", {"Finish the lab", "Read chapter 5"}},
        {"nine lines keep eight", "- 1\n- 2\n- 3\n- 4\n- 5\n- 6\n- 7\n- 8\n- 9", {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {"no bullet line", "Sure! Finish the lab.", {"Finish lab", "Read ch 5!"}},
        {"not homework", "- (Not a homework note)", {"(Not a homework note)"}},
    };
    for (const auto &c : cases) {
        fake.script("gemini-3.8-flash", Reply::answer({c.answer}));
        type(QStringLiteral("Finish lab. Read ch 5!"));
        EXPECT_TRUE(form->loading());
        ASSERT_TRUE(settled()) << c.name;
        EXPECT_EQ(bullets(), c.bullets) << c.name;
        EXPECT_EQ(form->notice(), added) << c.name;
    }
    const FakeGemini::Request request = fake.requests().front();
    const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
    EXPECT_EQ(body[u"systemInstruction"][u"parts"][0][u"text"].toString(), HomeworkContext::notePrompt);
    const QJsonArray contents = body[u"contents"].toArray();
    ASSERT_EQ(contents.size(), 1);
    EXPECT_EQ(contents[0][u"parts"][0][u"text"].toString(),
              QStringLiteral("Class: English 9\nNote: Finish lab. Read ch 5!"));
    EXPECT_EQ(body[u"generationConfig"][u"thinkingConfig"][u"thinkingLevel"].toString(), QStringLiteral("low"));
}

TEST_F(HomeworkSaveTest, ARejectedKeyOrAStallFallsBackToLocalBullets)
{
    openPage();
    useGemini();
    fake.script("gemini-3.8-flash", Reply::refusal(401, "API key expired"));
    type(QStringLiteral("Finish lab. Read ch 5!"));
    // The clock has not been advanced, so the refusal itself must have settled the save.
    ASSERT_TRUE(settled()) << "a rejected key falls back without waiting for the timer";
    EXPECT_EQ(bullets(), (QStringList{"Finish lab", "Read ch 5!"}));
    EXPECT_EQ(form->notice(), failed) << "the failure notice alone, without the Added text";

    // A stall: the class changes meanwhile, the timer decides at 12 s.
    fake.script("gemini-3.8-flash", Reply::raw({}).then(Reply::End::stall));
    type(QStringLiteral("Read ch 6"));
    // Waits until the request has reached the server, so the class really changes while it is
    // under way. The count is two because the refused request is still on record.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake.requests().size() == 2; }, 5000));
    form->pickCourse(QStringLiteral("Spanish 2"));
    clock.advance(11s);
    // Lets the event loop run, so that a limit that fired too early, at 11 seconds, would be
    // noticed before the last second brings it to 12.
    QTest::qWait(50);
    EXPECT_TRUE(form->loading());
    clock.advance(1s);
    ASSERT_TRUE(settled());
    EXPECT_EQ(bullets(), QStringList{QStringLiteral("Read ch 6")});
    // The class is taken from the form when the save settles, not when it was pressed.
    EXPECT_EQ(store.homeworkStore().entries().last().course, QStringLiteral("Spanish 2"));
    EXPECT_EQ(form->notice(), failed);
    EXPECT_EQ(files().load().size(), 2);
}

TEST_F(HomeworkSaveTest, TheDemoAsksNobodyAndWritesNothing)
{
    store.startDemo();
    openPage();
    useGemini();
    const int before = int(store.homeworkStore().entries().size());
    // A key is saved and the fake is running, so only the demo keeps the request from being sent.
    type(QStringLiteral("Finish lab"));
    EXPECT_FALSE(form->loading());
    EXPECT_EQ(store.homeworkStore().entries().size(), before + 1);
    EXPECT_EQ(form->notice(), added);
    EXPECT_TRUE(fake.requests().empty());
    EXPECT_FALSE(QFile::exists(files().file()));
}

TEST_F(HomeworkSaveTest, ANoteStaysWithTheAccountOfThePress)
{
    const HomeworkEntry alices = note(QStringLiteral("English 9"), day(10, 16));
    store.useGenesis();
    store.homeworkStore().setEntries({alices});
    files().save({alices}, profile.clock().now());
    openPage();
    useGemini();

    // Bob signs in while the model step runs.
    fake.script("gemini-3.8-flash", Reply::raw({}).then(Reply::End::stall));
    type(QStringLiteral("Finish lab"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake.requests().size() == 1; }, 5000));
    signIn(QStringLiteral("bob"));
    // Loads Bob's empty list into the store, so a note stored for the account signed in at the end
    // would show there.
    store.homeworkStore().reload();
    clock.advance(12s);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(store.homeworkStore().entries().isEmpty());
    EXPECT_FALSE(QFile::exists(files().file())) << "nothing in Bob's file";
    signIn(QStringLiteral("alice"));
    const QString alice = files().account();
    ASSERT_EQ(files().load(alice).size(), 2);
    EXPECT_EQ(files().load(alice).last().raw, QStringLiteral("Finish lab"));
    EXPECT_EQ(form->notice(), failed);

    // Alice starts the demo while the model step runs.
    store.homeworkStore().reload();
    fake.script("gemini-3.8-flash", Reply::raw({}).then(Reply::End::stall));
    type(QStringLiteral("Read ch 6"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake.requests().size() == 2; }, 5000));
    store.startDemo();
    const QList<HomeworkEntry> demoNotes = store.homeworkStore().entries();
    clock.advance(12s);
    ASSERT_TRUE(settled());
    EXPECT_EQ(store.homeworkStore().entries(), demoNotes) << "never into the demo's notes";
    EXPECT_EQ(files().load(alice).size(), 3);
    store.exitDemo();
    ASSERT_EQ(store.homeworkStore().entries().size(), 3) << "the notes put aside got it too";
    EXPECT_EQ(store.homeworkStore().entries().last().raw, QStringLiteral("Read ch 6"));
}

// The notes' file cannot be written (a folder stands in its place): the note
// stays on screen, but the form says it is not saved instead of "Added", until
// a later change reaches the disk with it.
TEST_F(HomeworkSaveTest, ANoteThatCannotBeWrittenIsNotAnnouncedAsAdded)
{
    store.useGenesis();
    openPage();
    ASSERT_TRUE(QDir().mkpath(files().file()));
    type(QStringLiteral("Finish lab"));
    // Waiting for the write is not enough: the store learns of the failure through the event loop,
    // which the next line runs.
    FileIO::waitForWrites();
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.homeworkStore().unsaved(); }, 5000));
    EXPECT_EQ(form->notice(), QString());
    EXPECT_EQ(form->errorMessage(), HomeworkStore::unsavedMessage);
    ASSERT_EQ(store.homeworkStore().entries().size(), 1) << "the note stays on screen";

    // A date fixed in the form does not make the notes saved.
    form->stepGiven(-1);
    // A step clears a message about a mistyped date, but this one belongs to the store and stays
    // until a write succeeds.
    EXPECT_EQ(form->errorMessage(), HomeworkStore::unsavedMessage);

    ASSERT_TRUE(QDir(files().file()).removeRecursively());
    type(QStringLiteral("Read ch 6"));
    FileIO::waitForWrites();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.homeworkStore().unsaved(); }, 5000));
    EXPECT_EQ(form->errorMessage(), QString());
    EXPECT_EQ(form->notice(), added);
    EXPECT_EQ(files().load().size(), 2) << "the next change saves the first note too";
}
