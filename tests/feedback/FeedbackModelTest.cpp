/*
 * Drives FeedbackModel without a network: a scripted coroutine takes the client's place, stays
 * suspended for a moment and then succeeds or throws. While it is suspended send() has already
 * returned, which gives the tests a window to look at the busy state before the event loop runs on
 * to sendFinished. The last test is separate and checks how the What's New page stores and
 * compares the release that was seen.
 */
#include "support/TestProfile.h"
#include "views/whatsnew/WhatsNew.h"
#include "views/feedback/FeedbackModel.h"
#include "views/whatsnew/WhatsNewModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTimer>

#include <QCoro/QCoroTimer>
#include <optional>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

using FeedbackClient::Kind;

namespace {

// A send that waits until released, then succeeds or throws the scripted error.
struct ScriptedSender {
    int calls = 0;
    // Read after the wait, so a test may set it up to that moment. It stays in force for later
    // sends until reset.
    std::optional<FeedbackError> error;
    // The arguments as the model passed them, which shows whether it changed the text.
    std::vector<std::tuple<Kind, QString, QString>> seen;

    // The lambda keeps a pointer to this object, so the tests declare the script before the model
    // and it is destroyed after it. The coroutine reads that pointer from the lambda again after
    // co_await, so the lambda too has to live until the send ends.
    FeedbackModel::Sender sender()
    {
        return [this](Kind kind, QString message, QString contact) -> QCoro::Task<> {
            ++calls;
            seen.emplace_back(kind, message, contact);
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(10);
            co_await timer;
            if (error)
                throw *error;
        };
    }
};

// The spy exists before send(), so the signal can't be missed. wait() wants a signal that arrives
// while it runs the event loop, which the sender's delay ensures. A failed ASSERT leaves just this
// helper and the calling test goes on, so callers check the state themselves.
void sendAndWait(FeedbackModel &model)
{
    QSignalSpy finished(&model, &FeedbackModel::sendFinished);
    model.send();
    ASSERT_TRUE(finished.wait(5000));
}

} // namespace

TEST(FeedbackModelTest, NewPageAndKindTexts)
{
    FeedbackModel model;
    EXPECT_EQ(model.kindLabels(), (QStringList{"Bug", "Feature idea", "Other"}));
    EXPECT_EQ(model.kind(), Kind::feature);
    EXPECT_EQ(model.messageHeading(), QStringLiteral("Tell us about it"));
    EXPECT_EQ(model.placeholder(), QStringLiteral("What would you like Brevant to do?"));
    EXPECT_EQ(model.counterText(), QStringLiteral("0 / 2000"));
    EXPECT_FALSE(model.canSend());

    model.setMessage(QStringLiteral("typed"));
    model.setKindIndex(0);
    EXPECT_EQ(model.messageHeading(), QStringLiteral("What went wrong?"));
    EXPECT_EQ(model.placeholder(),
              QStringLiteral("What were you doing, what happened, and what did you expect to happen?"));
    EXPECT_EQ(model.message(), QStringLiteral("typed")) << "the message stays";
}

TEST(FeedbackModelTest, CounterAndButtonFollowTheTrimmedMessage)
{
    // Four spaces count as 0 but hide the placeholder, which goes by the raw text. Four letters
    // are one short of the minimum and five enable the button. Going over the limit sets
    // overLimit() but doesn't block: 2001 letters can still be sent, and the refusal with its
    // sentence comes from the client's own check.
    const struct {
        QString message;
        const char *counter;
        bool placeholder, canSend, over;
    } cases[] = {
        {QStringLiteral("    "), "0 / 2000", false, false, false},
        {QStringLiteral(" abcd "), "4 / 2000", false, false, false},
        {QStringLiteral("abcde"), "5 / 2000", false, true, false},
        {QString(2001, QLatin1Char('x')), "2001 / 2000", false, true, true},
    };
    for (const auto &c : cases) {
        FeedbackModel model;
        model.setMessage(c.message);
        EXPECT_EQ(model.counterText(), QString::fromUtf8(c.counter));
        EXPECT_EQ(model.showsPlaceholder(), c.placeholder);
        EXPECT_EQ(model.canSend(), c.canSend) << c.counter;
        EXPECT_EQ(model.overLimit(), c.over) << c.counter;
    }
}

TEST(FeedbackModelTest, SendShowsProgressThenThanksOrTheSentence)
{
    ScriptedSender script;
    FeedbackModel model;
    model.setSender(script.sender());
    model.setMessage(QStringLiteral("  Please add dark mode  "));
    model.setContact(QStringLiteral("maya@example.org"));

    script.error = FeedbackError::tooSoon(42);
    QSignalSpy finished(&model, &FeedbackModel::sendFinished);
    // Returns while the sender is suspended, so the checks up to the wait see the send in
    // progress.
    model.send();
    EXPECT_TRUE(model.loading());
    EXPECT_EQ(model.sendLabel(), QStringLiteral("Sending\u2026"));
    EXPECT_FALSE(model.canSend());
    model.send(); // a second press while one runs does nothing
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(script.calls, 1);
    EXPECT_EQ(std::get<1>(script.seen[0]), QStringLiteral("  Please add dark mode  ")) << "the client trims";
    EXPECT_EQ(model.errorMessage(), QStringLiteral("You just sent one. You can send another in 42s."));
    EXPECT_FALSE(model.sent());
    // The text survives a failure so that it can be sent again.
    EXPECT_EQ(model.message(), QStringLiteral("  Please add dark mode  "));

    script.error.reset();
    sendAndWait(model);
    EXPECT_TRUE(model.sent());
    EXPECT_TRUE(model.errorMessage().isEmpty());

    model.sendAnother();
    EXPECT_FALSE(model.sent());
    EXPECT_TRUE(model.message().isEmpty());
    EXPECT_EQ(model.kind(), Kind::feature);
    EXPECT_EQ(model.contact(), QStringLiteral("maya@example.org"));
}

TEST(FeedbackModelTest, ThanksCardSendsNothingUntilSendAnother)
{
    // After a success the message stays in the model while the thank-you card
    // shows; Ctrl+Return there must not post the same request a second time.
    ScriptedSender script;
    FeedbackModel model;
    model.setSender(script.sender());
    model.setMessage(QStringLiteral("Please add dark mode"));
    sendAndWait(model);
    ASSERT_TRUE(model.sent());

    // The text is long enough, so it is the sent state that blocks the button. send() keeps the
    // same rule by itself, since a shortcut doesn't pass through the button.
    EXPECT_FALSE(model.canSend());
    model.send();
    EXPECT_FALSE(model.loading());
    EXPECT_EQ(script.calls, 1);
    EXPECT_TRUE(model.sent()) << "the thank-you card stays";

    model.sendAnother();
    model.setMessage(QStringLiteral("And a bigger font"));
    EXPECT_TRUE(model.canSend());
    sendAndWait(model);
    EXPECT_EQ(script.calls, 2);
}

TEST(FeedbackModelTest, RequestOnItsWayKeepsTheTextItCarries)
{
    // Words typed while "Sending…" shows were never part of the request: after
    // the thanks, "Send Another" would clear them unsent. After a failure the
    // form is the student's to correct again.
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failed send" : "successful send");
        ScriptedSender script;
        if (fails)
            script.error = FeedbackError::rejected(500);
        FeedbackModel model;
        model.setSender(script.sender());
        model.setMessage(QStringLiteral("The calendar skips Fridays."));
        model.setContact(QStringLiteral("maya@example.org"));

        QSignalSpy finished(&model, &FeedbackModel::sendFinished);
        model.send();
        // Without a running send the setters below would be accepted and the checks after them
        // would prove nothing.
        ASSERT_TRUE(model.loading());
        // Both setters are ignored while loading, so the old values remain.
        model.setMessage(QStringLiteral("The calendar skips Fridays. Also Mondays."));
        model.setContact(QStringLiteral("leo@example.org"));
        EXPECT_EQ(model.message(), QStringLiteral("The calendar skips Fridays."));
        EXPECT_EQ(model.contact(), QStringLiteral("maya@example.org"));
        ASSERT_TRUE(finished.wait(5000));
        ASSERT_EQ(script.calls, 1);
        EXPECT_EQ(std::get<1>(script.seen[0]), model.message()) << "what shows is what was sent";
        EXPECT_EQ(model.sent(), !fails);

        // Once the send has ended, either way, the setters work again.
        model.setMessage(QStringLiteral("Corrected after the send"));
        model.setContact(QStringLiteral("leo@example.org"));
        EXPECT_EQ(model.message(), QStringLiteral("Corrected after the send"));
        EXPECT_EQ(model.contact(), QStringLiteral("leo@example.org"));
    }
}

TEST(WhatsNewTest, SeenOnlyForThisReleaseAndOnAnyClose)
{
    TestProfile profile;
    AppSettingsStore &settings = profile.profile().settings();
    Settings appSettings{settings};
    EXPECT_FALSE(WhatsNew::hasSeen(appSettings));
    // The stored value is compared with the running release: 2.0 doesn't count as seen, just like
    // no value at all.
    AppSettings::setString(settings, AppSettings::Key::whatsNewSeen, QStringLiteral("2.0"));
    EXPECT_FALSE(WhatsNew::hasSeen(appSettings));

    WhatsNewModel model;
    model.setSettings(&appSettings);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model.rowCount(), 9);
    EXPECT_EQ(model.data(model.index(0), WhatsNewModel::TitleRole).toString(), QStringLiteral("Homework list"));
    EXPECT_EQ(model.data(model.index(5), WhatsNewModel::TextRole).toString(),
              QStringLiteral("Press Ctrl+K to jump to any class, assignment, homework or page."));
    EXPECT_EQ(model.subtitle(), QStringLiteral("Everything from the website, now on your computer."));
    model.closed();
    EXPECT_TRUE(WhatsNew::hasSeen(appSettings));
    // Read from the store itself: closing the page wrote this release's number over the old 2.0.
    EXPECT_EQ(AppSettings::stringValue(settings, AppSettings::Key::whatsNewSeen), QStringLiteral("2.1"));
}
