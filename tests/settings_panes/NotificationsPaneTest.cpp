/*
 * Exercises the notifications pane against a recording notification center, so permission
 * requests, posted notifications and reschedules can be counted instead of shown. A change in the
 * pane goes to the settings, and the manager then asks for permission or rebuilds the block
 * reminders, partly through the event loop; that is why the tests settle before they count. The
 * store supplies the courses and the schedule, and the profile's fixed clock makes the times
 * repeatable. Muting is checked through the stored list as well as through the switches.
 */
#include "PaneTestClock.h"
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "fakes/RecordingNotificationCenter.h"
#include "services/NotificationManager.h"
#include "data/ScheduleCache.h"
#include "notifications/CourseMute.h"
#include "settings/AppSettings.h"
#include "store/BrevantStore.h"
#include "support/QtPrinting.h"
#include "support/TestProfile.h"
#include "views/settings/NotificationsPaneModel.h"
#include "design/ViewTint.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

using Authorization = NotificationCenter::Authorization;

class NotificationsPaneTest : public ::testing::Test
{
protected:
    // Settling before the pane is returned lets work queued while it was being connected finish,
    // so a test starts from a pane that has already read the permission.
    std::unique_ptr<NotificationsPaneModel> makePane()
    {
        auto pane = std::make_unique<NotificationsPaneModel>();
        pane->setStore(&store);
        pane->setSettings(&appSettings);
        pane->setNotifications(&manager);
        settle();
        return pane;
    }

    // Several rounds are run because handling one event can queue another, and a single pass might
    // end before the last of them.
    static void settle()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    // How often the block reminders were rescheduled: each one clears the pending ones first.
    qsizetype reschedules() const { return center.removals.size(); }

    // Finds a course's row by its name. A missing course records a failure and gives -1, so the
    // cause shows up in the test output.
    int row(const NotificationsPaneModel &pane, const QString &course) const
    {
        // The cast is there only to call courses() on a const pane; the rows are just read.
        const auto &rows = const_cast<NotificationsPaneModel &>(pane).courses()->rows();
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i].name == course)
                return i;
        }
        ADD_FAILURE() << "no course " << course.toStdString();
        return -1;
    }

    AppSettingsStore &settings() { return profile.profile().settings(); }

    // The profile comes first because the settings, the manager and the store are all built from
    // it. The manager also needs the settings and the center, so they stand before it.
    PaneTestProfile profile;
    Settings appSettings{settings()};
    RecordingNotificationCenter center;
    // The manager gets its time from the profile, so which blocks still lie ahead depends on the
    // fixed test time and not on the day the tests run.
    NotificationManager manager{appSettings, &center, profile.profile().nowSource()};
    MemorySecretStore keyring;
    ManualClock clock;
    BrevantStore store{profile.profile(), keyring, clock};
};

TEST_F(NotificationsPaneTest, PermissionRowFollowsTheSystemAndOffersItsAction)
{
    struct Case {
        Authorization status;
        const char *text, *symbol;
        ViewTint::Value tint;
        const char *button;
    };
    const Case cases[] = {
        {Authorization::notDetermined, "Brevant needs permission to send notifications", "bell.fill", ViewTint::Label,
         "Allow Notifications"},
        {Authorization::authorized, "Notifications are allowed", "checkmark.circle.fill", ViewTint::Green, "Send Test"},
        {Authorization::denied, "Notifications are turned off for Brevant in system settings", "bell.slash.fill",
         ViewTint::Orange, "Open system settings"},
    };
    for (const Case &c : cases) {
        // The status is set before the pane is made, since it is read as the pane is shown.
        center.status = c.status;
        auto pane = makePane(); // showing the pane reads the permission again
        EXPECT_EQ(pane->permissionText(), QString::fromUtf8(c.text));
        EXPECT_EQ(pane->permissionSymbol(), QString::fromUtf8(c.symbol));
        EXPECT_EQ(pane->permissionTint(), c.tint);
        EXPECT_EQ(pane->permissionButton(), QString::fromUtf8(c.button));
        // The button stands out only while the user has not yet decided; sending a test or opening
        // the system settings is an ordinary button.
        EXPECT_EQ(pane->permissionButtonProminent(), c.status == Authorization::notDetermined);
        pane->permissionAction();
        settle();
    }
    // The loop pressed the button once in each of the three states. One request, one posted test
    // and one opening of the system settings therefore mean that each state did its own action and
    // no other.
    EXPECT_EQ(center.authorizationRequests, 1);
    ASSERT_EQ(center.posted.size(), 1);
    EXPECT_EQ(center.posted[0].identifier, QStringLiteral("brevant.test"));
    EXPECT_EQ(center.settingsOpened, 1);

    // Allowing in the prompt turns the row green at once.
    center.status = Authorization::notDetermined;
    // The fake answers the next request with this status, so the text can turn only if the pane
    // takes up the new status after asking.
    center.statusAfterRequest = Authorization::authorized;
    auto pane = makePane();
    pane->permissionAction();
    settle();
    EXPECT_EQ(pane->permissionText(), QStringLiteral("Notifications are allowed"));
}

TEST_F(NotificationsPaneTest, FreshInstallChoicesAndHourLabels)
{
    auto pane = makePane();
    EXPECT_EQ(pane->leadChoices(), (QStringList{QStringLiteral("1 minute before"), QStringLiteral("2 minutes before"),
                                                QStringLiteral("5 minutes before")}));
    // Index 1 of 1, 2 and 5 minutes: a fresh install reminds two minutes before.
    EXPECT_EQ(pane->leadIndex(), 1);
    QStringList labels = pane->hourLabels();
    ASSERT_EQ(labels.size(), 24);
    // The position in the list is the hour itself, so entry 22 is 10:00 PM and entry 0 is
    // midnight.
    EXPECT_EQ(labels[22], QStringLiteral("10:00 PM"));
    EXPECT_EQ(labels[7], QStringLiteral("7:00 AM"));
    AppSettings::setBool(settings(), AppSettings::Key::use24Hour, true);
    labels = pane->hourLabels();
    EXPECT_EQ(labels[22], QStringLiteral("22:00"));
    EXPECT_EQ(labels[0], QStringLiteral("00:00"));
    // A stored lead that is none of the choices matches no choice.
    AppSettings::setInt(settings(), AppSettings::Key::notifyBlockLead, 10);
    EXPECT_EQ(pane->leadIndex(), -1);
}

TEST_F(NotificationsPaneTest, TurningAlertsOnAsksAndReminderChangesReschedule)
{
    auto pane = makePane();
    // Later counts are compared with this number, so a request made while the pane was opening
    // does not disturb them.
    const int asked = center.authorizationRequests;

    pane->setNewGrades(true); // already on: no change, nothing happens
    pane->setNewGrades(false);
    EXPECT_FALSE(AppSettings::notifyNewGrades(settings()));
    settle();
    EXPECT_EQ(center.authorizationRequests, asked);
    pane->setNewGrades(true);
    pane->setMissing(false);
    pane->setMissing(true);
    settle();
    // Two alerts were switched on, new grades and missing work, and each asked once. Switching
    // them off asked nothing.
    EXPECT_EQ(center.authorizationRequests, asked + 2);
    // These alerts have no pending block reminders to rebuild, so nothing was cleared.
    EXPECT_EQ(reschedules(), 0);

    pane->setBlocks(true);
    settle();
    EXPECT_TRUE(AppSettings::notifyBlocks(settings()));
    EXPECT_EQ(reschedules(), 1);
    // Only a rise is required here, not an exact number of requests.
    EXPECT_GT(center.authorizationRequests, asked + 2);

    pane->setLeadChoice(2);
    pane->setQuiet(true);
    pane->setQuietStart(21);
    pane->setQuietEnd(6);
    pane->setSkipWeekends(true);
    pane->setBlocks(false);
    settle();
    // One reschedule from switching blocks on, plus one for each of the six calls above: lead,
    // quiet, start, end, weekends and blocks off. That makes 7, so changes made in a row are not
    // merged into one.
    EXPECT_EQ(reschedules(), 7);
    // Choice 2 is the third entry, "5 minutes before", and it is the minutes that are stored, not
    // the index.
    EXPECT_EQ(AppSettings::blockLeadMinutes(settings()), 5);
    EXPECT_EQ(AppSettings::quietHours(settings()).startHour, 21);
    EXPECT_EQ(AppSettings::quietHours(settings()).endHour, 6);
    EXPECT_TRUE(AppSettings::quietHours(settings()).skipWeekends);

    // In the demo the switches still store, but nothing is rescheduled.
    store.startDemo();
    // Blocks were switched off before the demo began, so reading true below proves that this write
    // was stored.
    pane->setBlocks(true);
    pane->setQuietStart(20);
    settle();
    EXPECT_TRUE(AppSettings::notifyBlocks(settings()));
    EXPECT_EQ(AppSettings::quietHours(settings()).startHour, 20);
    EXPECT_EQ(reschedules(), 7);
}

TEST_F(NotificationsPaneTest, RemindersFollowTheSavedAccountsDaysNeverTheMadeUpStudents)
{
    // Permission is granted up front, so a missing reminder cannot be put down to a refusal.
    center.status = Authorization::authorized;
    auto pane = makePane();
    // No account yet: the made-up student is on screen, with classes later this week.
    ASSERT_FALSE(store.data().schedule.isEmpty());
    pane->setBlocks(true);
    settle();
    // The reminders were rebuilt, yet the pending list stays empty: the run took place and left
    // the sample classes out.
    EXPECT_EQ(reschedules(), 1);
    EXPECT_TRUE(center.pendingIds().isEmpty()) << "reminders for the made-up student's classes";

    // An account saved, its first sync still to come: its days kept from an earlier sync count.
    store.saveAccount(QStringLiteral("student@example.org"), QStringLiteral("secret"));
    const QDateTime tomorrow = profile.profile().now().addDays(1);
    // A 50 minute class that starts a day after the fixed time, so it still lies ahead whichever
    // lead is chosen.
    BellBlock band{QStringLiteral("Period 4"), tomorrow, tomorrow.addSecs(50 * 60), QStringLiteral("Band"),
                   QStringLiteral("Ms. Reyes"), QStringLiteral("12")};
    // Putting the day straight into the cache stands for an earlier sync; no sync runs here.
    store.scheduleCache().merge({DaySchedule(tomorrow.date().startOfDay(), std::nullopt, {band})});
    // Changing the lead is what triggers the reschedule that reads the cached day.
    pane->setLeadChoice(2);
    settle();
    EXPECT_EQ(center.pendingIds(), QStringList{QStringLiteral("brevant.block.") + band.id()});
}

TEST_F(NotificationsPaneTest, MutingKeepsTheStoredListSorted)
{
    // An entry for a course the student no longer has. It gets no row, and it must outlast every
    // change made to the other courses.
    AppSettings::setMutedCourses(settings(), {QStringLiteral("Gone Course")});
    auto pane = makePane();
    QAbstractItemModelTester tester(pane->courses(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(pane->hasCourses());
    EXPECT_EQ(pane->courses()->size(), store.data().courses.size());

    // Spanish is muted before Biology, so the alphabetical result below cannot come from simply
    // appending.
    pane->setCourseOn(row(*pane, QStringLiteral("Spanish 2")), false);
    pane->setCourseOn(row(*pane, QStringLiteral("Biology Honors")), false);
    const QStringList muted = AppSettings::stringListValue(settings(), QString(AppSettings::Key::mutedCourses));
    EXPECT_EQ(muted, (QStringList{QStringLiteral("Biology Honors"), QStringLiteral("Gone Course"),
                                  QStringLiteral("Spanish 2")}));
    EXPECT_FALSE(pane->courses()->rows().at(row(*pane, QStringLiteral("Spanish 2"))).on);

    pane->setCourseOn(row(*pane, QStringLiteral("Spanish 2")), true);
    pane->setCourseOn(row(*pane, QStringLiteral("Biology Honors")), true);
    EXPECT_EQ(AppSettings::stringListValue(settings(), QString(AppSettings::Key::mutedCourses)),
              QStringList{QStringLiteral("Gone Course")});
    settle();
    // Four switches were flipped and each rebuilt the reminders, although the event loop ran only
    // at the end.
    EXPECT_EQ(reschedules(), 4);

    // Without courses the section holds only its note.
    NotificationsPaneModel empty;
    EXPECT_FALSE(empty.hasCourses());
}

// Alerts and reminders silence a course by an entry of another name too ("Biology"
// mutes "Biology Honors"): its switch reads off, and turning it on lets it be heard.
TEST_F(NotificationsPaneTest, ACourseAnEntryOfAnotherNameMutesReadsOffAndCanBeTurnedOn)
{
    AppSettings::setMutedCourses(settings(), {QStringLiteral("Biology"), QStringLiteral("Gone Course")});
    auto pane = makePane();
    const int biology = row(*pane, QStringLiteral("Biology Honors"));
    // Confirms that the entry "Biology" really silences Biology Honors, so the switch that reads
    // off below is off for that reason.
    ASSERT_TRUE(CourseMute::isMuted(QStringLiteral("Biology Honors"), AppSettings::mutedCourses(settings())));
    EXPECT_FALSE(pane->courses()->rows().at(biology).on);
    EXPECT_TRUE(pane->courses()->rows().at(row(*pane, QStringLiteral("Spanish 2"))).on);

    // Turning the course on has to remove the entry that matches it, "Biology", even though the
    // names differ. Removing only an exact "Biology Honors" would change nothing and leave the
    // course muted.
    pane->setCourseOn(biology, true);
    EXPECT_EQ(AppSettings::stringListValue(settings(), QString(AppSettings::Key::mutedCourses)),
              QStringList{QStringLiteral("Gone Course")});
    EXPECT_TRUE(pane->courses()->rows().at(biology).on);
}

} // namespace
