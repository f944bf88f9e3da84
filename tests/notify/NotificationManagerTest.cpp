/*
 * Runs NotificationManager against a recording notification center and a hand-set wall clock, so
 * that what would be shown, when and how loudly can be read back as data. Alerts, recaps and block
 * reminders depend on a permission that may first have to be asked for; settings and clock then
 * shape them, and they end in the center's posted or pending list. The last two tests hold the
 * permission answer back, so that an account can go while a request waits.
 */
#include "fakes/RecordingNotificationCenter.h"
#include "notifications/BlockReminders.h"
#include "services/NotificationManager.h"
#include "settings/AppSettings.h"
#include "support/TestProfile.h"
#include "support/TestEnvironment.h"
#include "support/ManualWallClock.h"
#include "support/QtPrinting.h"

#include <QCoro/QCoroSignal>
#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using TestEnvironment::local;
using Auth = NotificationCenter::Authorization;
using Kind = GradeAlert::Kind;
using Level = NotificationRequest::Level;

// The changed alerts come first and alternate by index, even ones new and odd ones updated, then
// come the missing ones, so tests can rely on positions: alerts(3, 2) gives new, updated, new,
// missing, missing.
QList<GradeAlert> alerts(int changed, int missing)
{
    QList<GradeAlert> list;
    for (int i = 0; i < changed; ++i)
        list.append({i % 2 ? Kind::updatedGrade : Kind::newGrade, "Chemistry",
                     QStringLiteral("Lab %1").arg(i + 1), QStringLiteral("18 / 20 (90%)")});
    for (int i = 0; i < missing; ++i)
        list.append({Kind::missing, "English", QStringLiteral("Essay %1").arg(i + 1), std::nullopt});
    return list;
}

// A recap whose headline reads "<n> new grade(s), GPA steady".
GradeMath::WeeklyRecap recap(int newGrades)
{
    GradeMath::WeeklyRecap r;
    for (int i = 0; i < newGrades; ++i)
        r.newGrades.append(Assignment{});
    r.weightedGPA = 3.5;
    r.weightedGPABefore = 3.5;
    return r;
}

// Shared setup with permission already granted. Member order matters: manager is built from
// appSettings, center and wallClock, so these come before it and are destroyed after it, and the
// settings() call in an initializer needs profile to exist.
class NotificationManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        center.status = Auth::authorized;
        // The manager learns the status through this call; without it the permission would stay
        // unknown and the first delivery would ask.
        QCoro::waitFor(manager.refreshPermission());
    }

    AppSettingsStore &settings() { return profile.profile().settings(); }

    TestProfile profile;
    ManualWallClock wallClock{local(2026, 9, 16, 15, 0)}; // a Wednesday afternoon
    RecordingNotificationCenter center;
    Settings appSettings{settings()};
    NotificationManager manager{appSettings, &center, wallClock.source()};
};

} // namespace

TEST_F(NotificationManagerTest, FewerThanSixAlertsArePostedOneByOne)
{
    AppSettings::setBool(settings(), AppSettings::Key::notifyIncludeScore, true);
    QCoro::waitFor(manager.deliver(alerts(3, 2)));
    ASSERT_EQ(center.posted.size(), 5);
    EXPECT_EQ(center.posted.at(0).title, "New grade in Chemistry");
    EXPECT_EQ(center.posted.at(0).body, "Lab 1: 18 / 20 (90%)");
    EXPECT_EQ(center.posted.at(1).title, "Grade changed in Chemistry");
    EXPECT_EQ(center.posted.at(4).title, "Marked missing in English");
    EXPECT_EQ(center.posted.at(4).body, "Essay 2 was marked missing in Genesis.");
    for (const NotificationRequest &r : center.posted) {
        EXPECT_TRUE(r.identifier.startsWith("brevant.grade.")) << r.identifier.toStdString();
        // 36 is the length of a UUID written without braces.
        EXPECT_EQ(r.identifier.size(), QStringLiteral("brevant.grade.").size() + 36);
        // Uppercasing everything and then restoring the prefix changes nothing only if the UUID
        // part is already in capitals.
        EXPECT_EQ(r.identifier, r.identifier.toUpper().replace("BREVANT.GRADE.", "brevant.grade."));
        EXPECT_TRUE(r.sound);
        EXPECT_EQ(r.level, Level::active);
        EXPECT_FALSE(r.fireDate);
    }
    EXPECT_NE(center.posted.at(0).identifier, center.posted.at(1).identifier);
}

TEST_F(NotificationManagerTest, SixOrMoreAlertsBecomeOneSummary)
{
    // 1 + 5 reaches six: changed and missing alerts count together towards the limit.
    QCoro::waitFor(manager.deliver(alerts(1, 5)));
    ASSERT_EQ(center.posted.size(), 1);
    EXPECT_TRUE(center.posted.first().identifier.startsWith("brevant.grades.summary."));
    EXPECT_EQ(center.posted.first().title, "Genesis updated");
    EXPECT_EQ(center.posted.first().body, "1 new or changed grade and 5 assignments marked missing.");
}

TEST(NotificationSummary, Sentence)
{
    struct Case {
        int changed;
        int missing;
        const char *expected;
    };
    // The mixed cases put a count of one on either side, because singular and plural are chosen
    // separately for each half; a half with a zero count is left out of the sentence.
    const Case cases[] = {
        {6, 0, "6 new or changed grades."},
        {0, 6, "6 assignments marked missing."},
        {0, 7, "7 assignments marked missing."},
        {5, 1, "5 new or changed grades and 1 assignment marked missing."},
        {1, 5, "1 new or changed grade and 5 assignments marked missing."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NotificationManager::summarySentence(alerts(c.changed, c.missing)), c.expected);
}

TEST_F(NotificationManagerTest, EmptyListPostsNothingAndAsksNothing)
{
    // Replaces the grant from SetUp, so that a request for permission would show up in the
    // counter.
    center.status = Auth::notDetermined;
    QCoro::waitFor(manager.refreshPermission());
    QCoro::waitFor(manager.deliver({}));
    EXPECT_TRUE(center.posted.isEmpty());
    EXPECT_EQ(center.authorizationRequests, 0);
}

TEST_F(NotificationManagerTest, UnknownPermissionAsksOnceAndContinuesOnlyWhenAllowed)
{
    center.status = Auth::notDetermined;
    QCoro::waitFor(manager.refreshPermission());
    QSignalSpy changed(&manager, &NotificationManager::permissionChanged);
    // The fake reports this status once it has been asked, like a user who refuses.
    center.statusAfterRequest = Auth::denied;
    QCoro::waitFor(manager.deliver(alerts(1, 0)));
    EXPECT_EQ(center.authorizationRequests, 1);
    EXPECT_EQ(manager.permission(), NotificationManager::Permission::denied);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(center.posted.isEmpty());

    // Denied: dropped without asking again.
    QCoro::waitFor(manager.deliver(alerts(1, 0)));
    EXPECT_EQ(center.authorizationRequests, 1);
    EXPECT_TRUE(center.posted.isEmpty());

    // Only the test notification asks again, and posts anyway.
    QCoro::waitFor(manager.sendTest());
    EXPECT_EQ(center.authorizationRequests, 2);
    ASSERT_EQ(center.posted.size(), 1);
    EXPECT_EQ(center.posted.first().identifier, "brevant.test");
    EXPECT_EQ(center.posted.first().title, "Notifications are on");
    EXPECT_EQ(center.posted.first().body, "This is how Brevant will tell you about new grades.");

    // Back to undecided, so the delivery asks once more; a provisional grant counts as allowed,
    // and the alert joins the test notification as the second post.
    center.status = Auth::notDetermined;
    center.statusAfterRequest = Auth::provisional;
    QCoro::waitFor(manager.refreshPermission());
    QCoro::waitFor(manager.deliver(alerts(1, 0)));
    EXPECT_EQ(manager.permission(), NotificationManager::Permission::allowed);
    EXPECT_EQ(center.posted.size(), 2);
}

TEST_F(NotificationManagerTest, QuietHoursLowerTheLevelAndSilenceTheSound)
{
    AppSettings::setBool(settings(), AppSettings::Key::quietHoursEnabled, true);
    // 23:30 lies inside the quiet hours that apply when no times have been stored.
    wallClock.set(local(2026, 9, 16, 23, 30));
    QCoro::waitFor(manager.deliver(alerts(1, 0)));
    QCoro::waitFor(manager.deliver(alerts(6, 0)));
    QCoro::waitFor(manager.sendTest());
    ASSERT_EQ(center.posted.size(), 3);
    // The first two posts are the single alert and the summary, both delivered but silent. The
    // test notification at index 2 is exempt and keeps its sound and active level.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(center.posted.at(i).sound);
        EXPECT_EQ(center.posted.at(i).level, Level::passive);
    }
    EXPECT_TRUE(center.posted.at(2).sound);
    EXPECT_EQ(center.posted.at(2).level, Level::active);

    // Weekend skipping makes a Saturday quiet even with quiet hours off.
    AppSettings::setBool(settings(), AppSettings::Key::quietHoursEnabled, false);
    AppSettings::setBool(settings(), AppSettings::Key::skipWeekends, true);
    // A Saturday at noon; the Friday noon below has sound again, so the day and not the hour
    // decides.
    wallClock.set(local(2026, 9, 19, 12, 0));
    QCoro::waitFor(manager.deliver(alerts(1, 0)));
    EXPECT_FALSE(center.posted.last().sound);
    wallClock.set(local(2026, 9, 18, 12, 0));
    QCoro::waitFor(manager.deliver(alerts(1, 0)));
    EXPECT_TRUE(center.posted.last().sound);
}

TEST_F(NotificationManagerTest, RecapPostsOnceFromSundayFourPm)
{
    const GradeMath::WeeklyRecap week = recap(3);
    ASSERT_EQ(week.headline(), "3 new grades, GPA steady");
    // One minute early on Sunday: nothing is posted, and the week is not used up, since the call
    // at 16:00 still posts.
    QCoro::waitFor(manager.deliverWeeklyRecapIfDue(week, local(2026, 9, 20, 15, 59)));
    EXPECT_TRUE(center.posted.isEmpty());

    QCoro::waitFor(manager.deliverWeeklyRecapIfDue(week, local(2026, 9, 20, 16, 0)));
    ASSERT_EQ(center.posted.size(), 1);
    // The number is the week's year times 100 plus the week: 2026 * 100 + 39. It is also stored
    // under lastRecapWeek, which is what stops a second post.
    EXPECT_EQ(center.posted.first().identifier, "brevant.recap.202639");
    EXPECT_EQ(center.posted.first().title, "Your week in Brevant");
    EXPECT_EQ(center.posted.first().body, "3 new grades, GPA steady.");
    EXPECT_EQ(AppSettings::intValue(settings(), AppSettings::Key::lastRecapWeek, 0), 202639);

    QCoro::waitFor(manager.deliverWeeklyRecapIfDue(week, local(2026, 9, 20, 23, 59)));
    // Weeks start on Sunday here, so Monday the 21st is still week 39 and already served.
    QCoro::waitFor(manager.deliverWeeklyRecapIfDue(week, local(2026, 9, 21, 17, 0)));
    EXPECT_EQ(center.posted.size(), 1);

    // Resetting the settings keeps the last recap week.
    AppSettings::resetAll(settings());
    // Were the week forgotten by the reset, this Sunday evening call would post again.
    QCoro::waitFor(manager.deliverWeeklyRecapIfDue(week, local(2026, 9, 20, 20, 0)));
    EXPECT_EQ(center.posted.size(), 1);

    AppSettings::setBool(settings(), AppSettings::Key::notifyWeeklyRecap, false);
    // The 27th opens week 40 and is otherwise due, so the switched-off setting is what holds this
    // recap back.
    QCoro::waitFor(manager.deliverWeeklyRecapIfDue(week, local(2026, 9, 27, 16, 0)));
    EXPECT_EQ(center.posted.size(), 1);
}

TEST_F(NotificationManagerTest, RecapWeekAtNewYearFollowsTheUserCalendar)
{
    // The US calendar puts Sunday 28 December 2025 in week 1 of 2026 (ISO: 2025-W52).
    QCoro::waitFor(manager.deliverWeeklyRecapIfDue(recap(1), local(2025, 12, 28, 16, 30)));
    ASSERT_EQ(center.posted.size(), 1);
    // The year part must belong to the week, not to the date: pairing week 1 with 2025 would give
    // 202501, the number of a week almost a year earlier.
    EXPECT_EQ(center.posted.first().identifier, "brevant.recap.202601");
    EXPECT_EQ(center.posted.first().body, "1 new grade, GPA steady.");
}

TEST_F(NotificationManagerTest, RecapSkippedForMissingPermissionIsTriedAgain)
{
    center.status = Auth::denied;
    QCoro::waitFor(manager.refreshPermission());
    QCoro::waitFor(manager.deliverWeeklyRecapIfDue(recap(0), local(2026, 9, 20, 16, 0)));
    // A skipped recap must not record its week, or the retry an hour later would find it already
    // used.
    EXPECT_EQ(AppSettings::intValue(settings(), AppSettings::Key::lastRecapWeek, 0), 0);
    center.status = Auth::authorized;
    QCoro::waitFor(manager.refreshPermission());
    QCoro::waitFor(manager.deliverWeeklyRecapIfDue(recap(0), local(2026, 9, 20, 17, 0)));
    EXPECT_EQ(center.posted.size(), 1);
}

TEST_F(NotificationManagerTest, ReschedulingReplacesOnlyBlockReminders)
{
    const QDateTime start = local(2026, 9, 16, 16, 0, 30);
    const DaySchedule day(start, std::nullopt,
                          {BellBlock{"Period 9", start, start.addSecs(2700), "Band", "", "12"}});
    NotificationRequest foreign;
    foreign.identifier = "other.reminder";
    foreign.fireDate = local(2026, 9, 17, 9);
    NotificationRequest oldBlock = foreign;
    // The prefix is what marks a pending request as a block reminder; this copy differs from
    // foreign in its identifier alone.
    oldBlock.identifier = BlockReminders::idPrefix + "Period 1-1.0";
    center.pending = {foreign, oldBlock};

    // Block reminders off (the default): the old ones go, nothing is added.
    QCoro::waitFor(manager.rescheduleBlocks({day}));
    // One removal call, naming just the old block reminder; the foreign request must survive.
    EXPECT_EQ(center.removals, QList<QStringList>{{oldBlock.identifier}});
    EXPECT_EQ(center.pendingIds(), QStringList{"other.reminder"});

    AppSettings::setBool(settings(), AppSettings::Key::notifyBlocks, true);
    QCoro::waitFor(manager.rescheduleBlocks({day}));
    ASSERT_EQ(center.pending.size(), 2);
    // This reference points into center.pending, so it has to be read before the next reschedule
    // changes the list.
    const NotificationRequest &reminder = center.pending.last();
    EXPECT_EQ(reminder.identifier, BlockReminders::idPrefix + day.blocks.first().id());
    EXPECT_EQ(reminder.title, "Band in 2 minutes");
    EXPECT_EQ(reminder.body, QStringLiteral("Period 9 \u00B7 Room 12 \u00B7 starts at 4:00 PM"));
    // Two minutes before 16:00:30. The reminder keeps the seconds of its block, although the body
    // shows 4:00 PM.
    EXPECT_EQ(reminder.fireDate, local(2026, 9, 16, 15, 58, 30));
    EXPECT_EQ(reminder.level, Level::timeSensitive);
    EXPECT_TRUE(reminder.sound);

    // An empty list clears the block reminders, and the removal always happens.
    QCoro::waitFor(manager.rescheduleBlocks({}));
    EXPECT_EQ(center.pendingIds(), QStringList{"other.reminder"});
    QCoro::waitFor(manager.rescheduleBlocks({}));
    EXPECT_EQ(center.removals.last(), QStringList());
}

// New York sets its clocks back at 2:00 on 1 November 2026, so 1:00 to 1:59 comes twice:
// each block's reminder fires two minutes before its own start, not in the other hour.
TEST_F(NotificationManagerTest, RemindersInTheRepeatedHourKeepTheirMoment)
{
    wallClock.set(local(2026, 10, 31, 15, 0));
    AppSettings::setBool(settings(), AppSettings::Key::notifyBlocks, true);
    // Built from UTC because 1:30 local time is ambiguous on this night. New York is at UTC-4
    // before the change and UTC-5 after, so 5:30 and 6:30 UTC both read 1:30 on the wall, as the
    // two ASSERTs confirm.
    const QDateTime daylightTime = QDateTime(QDate(2026, 11, 1), QTime(5, 30), QTimeZone::utc()).toLocalTime();
    const QDateTime standardTime = daylightTime.addSecs(3600);
    ASSERT_EQ(daylightTime.time(), QTime(1, 30));
    ASSERT_EQ(standardTime.time(), QTime(1, 30));
    const DaySchedule day(local(2026, 11, 1), std::nullopt,
                          {BellBlock{"Early", daylightTime, daylightTime.addSecs(1800), "Band", "", ""},
                           BellBlock{"Late", standardTime, standardTime.addSecs(1800), "Choir", "", ""}});

    QCoro::waitFor(manager.rescheduleBlocks({day}));

    ASSERT_EQ(center.pending.size(), 2);
    // The expected moments are 5:28 and 6:28 UTC. As local wall times both would read 1:28, which
    // could not tell the two hours apart.
    EXPECT_EQ(center.pending.at(0).fireDate->toUTC(), daylightTime.addSecs(-120).toUTC());
    EXPECT_EQ(center.pending.at(1).fireDate->toUTC(), standardTime.addSecs(-120).toUTC());
}

TEST_F(NotificationManagerTest, WithoutACenterNothingHappens)
{
    // Set before idle is built; the fixture's own manager has already seen an available center in
    // SetUp.
    center.isAvailable = false;
    NotificationManager idle(appSettings, &center, wallClock.source());
    // With a working center the reschedule below would remove this leftover block reminder, so an
    // empty removals list proves the center was left alone.
    center.pending = {NotificationRequest{BlockReminders::idPrefix + "x", "", "", true, Level::active,
                                          local(2026, 9, 17)}};
    QCoro::waitFor(idle.refreshPermission());
    QCoro::waitFor(idle.deliver(alerts(2, 0)));
    QCoro::waitFor(idle.sendTest());
    QCoro::waitFor(idle.deliverWeeklyRecapIfDue(recap(1), local(2026, 9, 20, 16, 0)));
    QCoro::waitFor(idle.rescheduleBlocks({}));
    EXPECT_EQ(idle.permission(), NotificationManager::Permission::unknown);
    EXPECT_TRUE(center.posted.isEmpty());
    EXPECT_TRUE(center.removals.isEmpty());
    EXPECT_EQ(center.authorizationRequests, 0);
    EXPECT_FALSE(settings().contains(AppSettings::Key::lastRecapWeek));

    NotificationManager none(appSettings, nullptr, wallClock.source());
    QCoro::waitFor(none.deliver(alerts(2, 0)));
    none.openSystemSettings();
}

TEST(NotificationRecap, SentenceCapitalisesTheFirstLetter)
{
    EXPECT_EQ(NotificationManager::recapSentence("weighted GPA up 0.05"), "Weighted GPA up 0.05.");
    // Capitalising must work beyond ASCII too, and the second accented letter stays small because
    // just the first character is raised.
    EXPECT_EQ(NotificationManager::recapSentence(QStringLiteral("\u00e9t\u00e9 ok")), QStringLiteral("\u00c9t\u00e9 ok."));
}

TEST(NotificationPermission, FromAuthorizationStatus)
{
    using P = NotificationManager::Permission;
    EXPECT_EQ(NotificationManager::permissionFrom(Auth::authorized), P::allowed);
    EXPECT_EQ(NotificationManager::permissionFrom(Auth::provisional), P::allowed);
    EXPECT_EQ(NotificationManager::permissionFrom(Auth::denied), P::denied);
    EXPECT_EQ(NotificationManager::permissionFrom(Auth::notDetermined), P::unknown);
}

// A sync's plan waits for the permission answer when the account is signed out
// (which removes the block reminders): once the answer comes, the plan adds no
// reminder for the classes of the account that is gone. The next plan schedules.
TEST_F(NotificationManagerTest, APlanWaitingForPermissionAddsNothingOnceTheBlocksWereRemoved)
{
    const QDateTime start = local(2026, 9, 16, 16, 0, 30);
    const DaySchedule day(start, std::nullopt,
                          {BellBlock{"Period 9", start, start.addSecs(2700), "Band", "", "12"}});
    AppSettings::setBool(settings(), AppSettings::Key::notifyBlocks, true);
    center.status = Auth::notDetermined;
    center.statusAfterRequest = Auth::authorized;
    // A fresh manager, since the one in the fixture already knows it is authorized; this one
    // starts out unknown and has to ask.
    NotificationManager asking(appSettings, &center, wallClock.source());
    QObject answer;
    // The request stays suspended until answer changes its name, which lets the test choose when
    // the user replies.
    center.holdRequest = [&answer]() -> QCoro::Task<> { co_await qCoro(&answer, &QObject::objectNameChanged); };

    // QCoro tasks start at once and run to their first suspension, so the request is already
    // counted on the next line while the plan waits.
    QCoro::Task<> plan = asking.rescheduleBlocks({day});
    ASSERT_EQ(center.authorizationRequests, 1);
    // Must complete between the request and the answer; that interval is the one under test.
    QCoro::waitFor(asking.forgetAccount());
    answer.setObjectName(QStringLiteral("allowed"));
    QCoro::waitFor(std::move(plan));
    // Permission did arrive, so the empty pending list comes from the forgotten account and not
    // from a refusal.
    EXPECT_EQ(asking.permission(), NotificationManager::Permission::allowed);
    EXPECT_TRUE(center.pending.isEmpty()) << center.pendingIds().join(u' ').toStdString();

    center.holdRequest = nullptr;
    // Same manager and same day: forgetting the account cancels the waiting plan, not later ones.
    QCoro::waitFor(asking.rescheduleBlocks({day}));
    EXPECT_EQ(center.pendingIds(), QStringList{BlockReminders::idPrefix + day.blocks.first().id()});
}

// A sync's grade alerts, summary and weekly recap wait for the permission answer
// when the account goes (a sign-out, or another account saved): once the answer
// comes, none of them posts the grades of the account that is gone, and the recap
// leaves its week for the next account. The next account's own post goes out.
TEST_F(NotificationManagerTest, AlertsWaitingForPermissionPostNothingOnceTheAccountWent)
{
    const QDateTime sunday = local(2026, 9, 20, 16, 30);
    // One case for each route to a post: five alerts singly, six as a summary, and the recap,
    // which is due at 16:30 on a Sunday.
    const struct {
        const char *name;
        std::function<QCoro::Task<>(NotificationManager &)> post;
    } cases[] = {
        {"grade alerts", [](NotificationManager &m) { return m.deliver(alerts(3, 2)); }},
        {"a summary", [](NotificationManager &m) { return m.deliver(alerts(1, 5)); }},
        {"the weekly recap", [sunday](NotificationManager &m) { return m.deliverWeeklyRecapIfDue(recap(3), sunday); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AppSettings::removeAllBrevantKeys(settings());
        // The closing post of the previous case is still recorded here and would break the
        // emptiness check.
        center.posted.clear();
        center.status = Auth::notDetermined;
        center.statusAfterRequest = Auth::authorized;
        // Each case needs a new manager, because the earlier one already has its answer and would
        // not wait.
        NotificationManager asking(appSettings, &center, wallClock.source());
        QObject answer;
        center.holdRequest = [&answer]() -> QCoro::Task<> { co_await qCoro(&answer, &QObject::objectNameChanged); };

        QCoro::Task<> waiting = c.post(asking);
        QCoro::waitFor(asking.forgetAccount());
        answer.setObjectName(QStringLiteral("allowed"));
        QCoro::waitFor(std::move(waiting));
        EXPECT_EQ(asking.permission(), NotificationManager::Permission::allowed);
        EXPECT_TRUE(center.posted.isEmpty()) << center.posted.first().body.toStdString();
        EXPECT_EQ(AppSettings::intValue(settings(), AppSettings::Key::lastRecapWeek, 0), 0);

        // The stored closure refers to answer, which ends with this iteration while center lives
        // on, so it is dropped here.
        center.holdRequest = nullptr;
        QCoro::waitFor(c.post(asking));
        EXPECT_FALSE(center.posted.isEmpty());
    }
}
