/*
 * Checks the two ways to fetch bell schedules from the fake portal. One takes a signed-in session
 * and a moment, asks for the school days of the week that starts there, and leaves out days that
 * fail. The other signs in by itself, fetches exactly the days it is given, and throws if any step
 * fails. The tests compare the returned days with the dates found in the portal's request log.
 */
#include "PortalTestSupport.h"

#include "data/GenesisClient.h"
#include "support/TestEnvironment.h"

namespace {

class ScheduleFetchTest : public FakePortalTest
{
protected:
    // Keeps only the bell schedule requests, in the order they arrived, so sign-in and landing
    // pages do not disturb the comparison.
    std::vector<std::string> scheduleDates() const
    {
        std::vector<std::string> dates;
        for (const FakeGenesis::Request &request : portal.requests()) {
            if (request.page == "bell")
                dates.push_back(request.param("scheduleDate"));
        }
        return dates;
    }

    // The seven days from `now`'s.
    QList<DaySchedule> comingWeek(const QDateTime &now)
    {
        // Signs in anew on each call, so the log also gains the sign-in requests.
        GenesisSession session(portal.host(), unpaced());
        AwaitTask::run(session.login(username(), password()));
        return AwaitTask::run(
            Genesis::fetchSchedule(session, portal.host(), QString::fromLatin1(FakeGenesis::studentID), now));
    }
};

TEST_F(ScheduleFetchTest, ComingWeekAsksForTheSchoolDaysAhead)
{
    struct Case {
        QDateTime now;
        std::vector<std::string> dates;
    };
    // December 16, 2026 is a Wednesday: seven days run to Tuesday the 22nd, and without the
    // weekend five remain. One minute before midnight still counts as the 16th. From Saturday the
    // 19th the week gives Monday to Friday, and the 25th is asked for although it is a holiday.
    const QList<Case> cases = {
        {TestEnvironment::local(2026, 12, 16, 23, 59), {"12/16/2026", "12/17/2026", "12/18/2026", "12/21/2026", "12/22/2026"}},
        {TestEnvironment::local(2026, 12, 19, 9), {"12/21/2026", "12/22/2026", "12/23/2026", "12/24/2026", "12/25/2026"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
        // Without this the dates of the first case would show up again in the second.
        portal.clearRequests();
        const QList<DaySchedule> days = comingWeek(c.now);
        EXPECT_EQ(scheduleDates(), c.dates);
        ASSERT_EQ(days.size(), 5);
        // The day carries its own midnight, not the time of day in `now`.
        EXPECT_EQ(days[0].date, QDate::fromString(QString::fromStdString(c.dates[0]), "MM/dd/yyyy").startOfDay());
        EXPECT_TRUE(days[0].isSchoolDay());
    }
    // The last request of the second case, hence the 25th. The slashes of the date go out
    // unencoded.
    const FakeGenesis::Request last = portal.requests().back();
    EXPECT_EQ(last.path, "/genesis/parents");
    EXPECT_EQ(last.query, "tab1=studentdata&tab2=studentsummary&action=ajaxGetBellScheduleForDateJsp"
                          "&studentid=123456&scheduleDate=12/25/2026&schedView=daily&mpToView=");
}

TEST_F(ScheduleFetchTest, ComingWeekLeavesOutDaysThatFail)
{
    portal.setScenario({.expireSessionOn = "bell"});
    // The first day meets an expired session; every later day is "Not signed in." without a request.
    EXPECT_TRUE(comingWeek(TestEnvironment::local(2026, 12, 16, 8)).isEmpty());
    // One date in the log shows that the later days never reached the portal.
    EXPECT_EQ(scheduleDates(), std::vector<std::string>{"12/16/2026"});
}

TEST_F(ScheduleFetchTest, GivenDaysAreFetchedUnderTheirOwnCalendarDay)
{
    const QList<DaySchedule> days = AwaitTask::run(Genesis::fetchSchedule(
        portal.host(), username(), password(),
        {TestEnvironment::local(2026, 12, 21, 23, 30), TestEnvironment::local(2026, 12, 19, 10)}, unpaced()));
    // Given days are fetched in the order given, and the Saturday is not filtered out.
    EXPECT_EQ(scheduleDates(), (std::vector<std::string>{"12/21/2026", "12/19/2026"}));
    ASSERT_EQ(days.size(), 2);
    // 23:30 must not slip into the next day.
    EXPECT_EQ(days[0].date, TestEnvironment::local(2026, 12, 21));
    EXPECT_EQ(days[0].letter, std::optional<QString>(QStringLiteral("A")));
    EXPECT_EQ(days[1].date, TestEnvironment::local(2026, 12, 19));
    EXPECT_FALSE(days[1].isSchoolDay());

    portal.clearRequests();
    // An empty list still signs in and loads the landing page, but asks for no schedule.
    EXPECT_TRUE(AwaitTask::run(Genesis::fetchSchedule(portal.host(), username(), password(), {}, unpaced())).isEmpty());
    EXPECT_EQ(portal.requests().size(), 3u); // sign-in GET and POST, landing page
}

TEST_F(ScheduleFetchTest, GivenDaysFailAsAWhole)
{
    const QList<QDateTime> days = {TestEnvironment::local(2026, 12, 21)};
    EXPECT_EQ(errorOf(Genesis::fetchSchedule(portal.host(), username(), QStringLiteral("wrong"), days, unpaced())),
              GenesisError::auth(QStringLiteral("Genesis rejected the username or password.")));
    // The sign-in works here, but without a student id no schedule address can be built, so the
    // fetch ends with a parse error.
    portal.setScenario({.landingWithoutStudentID = true});
    EXPECT_EQ(errorOf(Genesis::fetchSchedule(portal.host(), username(), password(), days, unpaced())),
              GenesisError::parse(QStringLiteral("Signed in, but no student id appeared in the landing page.")));
    portal.setScenario({.dropConnectionOn = "bell"});
    // The same kind of page failure that the coming week skips is passed on to the caller here.
    const std::optional<GenesisError> dropped =
        errorOf(Genesis::fetchSchedule(portal.host(), username(), password(), days, unpaced()));
    ASSERT_TRUE(dropped);
    EXPECT_TRUE(dropped->message().startsWith(QLatin1String("Request failed: "))) << *dropped;
}

} // namespace
