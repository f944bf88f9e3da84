/*
 * Checks History's two trend readers against snapshots built by hand. trendSeries turns overall
 * grades into points, skipping those at 0 and keeping the last seven, while courseTrend follows
 * one course, with one point per calendar day and the current average on today's. The first test
 * goes through a folder on disk with append and loadSnapshots; the others pass lists held in
 * memory.
 */
#include "data/History.h"

#include "support/TestEnvironment.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using TestEnvironment::local;

// The zone courseTrend cuts its days by; the last test also passes UTC to show that this argument
// decides.
const QTimeZone kNewYork("America/New_York");

Snapshot overallAt(const QDateTime &takenAt, double overall)
{
    return Snapshot{takenAt, overall, {}, {}};
}

// The overall grade stays 0, so courseTrend has to find its points in the course averages alone.
Snapshot courseAt(const QDateTime &takenAt, const QString &course, double average)
{
    return Snapshot{takenAt, 0, {{course, average}}, {}};
}

// Comparing whole lists checks the count, the order and the values of the points in one
// expectation.
QList<double> values(const QList<TrendPoint> &points)
{
    QList<double> out;
    for (const TrendPoint &p : points)
        out.append(p.value);
    return out;
}

} // namespace

TEST(TrendSeries, FollowsTheStoredSnapshots)
{
    const QString folder = TestEnvironment::freshFolder(QStringLiteral("data"));
    EXPECT_TRUE(History::trendSeries(History::loadSnapshots(folder)).isEmpty());

    for (int i = 0; i < 3; ++i)
        History::append(folder, overallAt(local(2026, 3, 5 + i, 9), 90 + i), local(2026, 3, 5 + i, 9));
    const auto points = History::trendSeries(History::loadSnapshots(folder));
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(values(points), (QList<double>{90, 91, 92}));
    EXPECT_EQ(points[0].label, QStringLiteral("Mar 5"));
    EXPECT_EQ(points[0].date, local(2026, 3, 5, 9));
    History::clear(folder);
}

TEST(TrendSeries, SyncsWithoutAnyGradeAreNoPoints)
{
    // June's syncs, then the first syncs of the next school year before any grade.
    QList<Snapshot> snapshots;
    // Seven graded syncs, 88 to 94, fill the limit exactly: if the two zeros below took up places,
    // 88 and 89 would drop out.
    for (int i = 0; i < 7; ++i)
        snapshots.append(overallAt(local(2026, 6, 10 + i, 9), 88 + i));
    snapshots.append(overallAt(local(2026, 9, 8, 7), 0));
    snapshots.append(overallAt(local(2026, 9, 9, 7), 0));
    const auto points = History::trendSeries(snapshots);
    EXPECT_EQ(values(points), (QList<double>{88, 89, 90, 91, 92, 93, 94}));
    EXPECT_EQ(points.last().date, local(2026, 6, 16, 9));

    // The first grade of the year joins the line.
    snapshots.append(overallAt(local(2026, 9, 14, 7), 95));
    // An eighth graded snapshot pushes out the oldest, 88.
    EXPECT_EQ(values(History::trendSeries(snapshots)), (QList<double>{89, 90, 91, 92, 93, 94, 95}));
    EXPECT_TRUE(History::trendSeries(QList<Snapshot>{overallAt(local(2026, 9, 8, 7), 0)}).isEmpty());
}

TEST(TrendSeries, KeepsTheLastSevenRoundedToOneDecimal)
{
    QList<Snapshot> snapshots;
    // Stores 80 to 91; the last seven of these twelve start at 80 + 5 = 85.
    for (int i = 0; i < 12; ++i)
        snapshots.append(overallAt(local(2026, 3, 1 + i, 9), 80 + i));
    EXPECT_EQ(values(History::trendSeries(snapshots)), (QList<double>{85, 86, 87, 88, 89, 90, 91}));

    // Half away from zero on the product with 10: 88.25 gives 88.3, not printf's 88.2.
    const auto rounded = History::trendSeries(QList<Snapshot>{overallAt(local(2026, 3, 5, 9), 92.349),
                                                              overallAt(local(2026, 3, 5, 10), 88.25)});
    // 92.349 times 10 is 923.49, which rounds to 923 and gives 92.3; 88.25 gives 882.5, then 883.
    EXPECT_EQ(values(rounded), (QList<double>{92.3, 88.3}));
    EXPECT_EQ(rounded[0].label, rounded[1].label); // same day: two points, not merged
    EXPECT_NE(rounded[0].id, rounded[1].id);
}

TEST(CourseTrend, LatestReadingPerDayAndCurrentAverageToday)
{
    const QString chem = QStringLiteral("Chemistry");
    const QList<Snapshot> sameDay{courseAt(local(2026, 3, 5, 8), chem, 88), courseAt(local(2026, 3, 5, 9), chem, 89),
                                  courseAt(local(2026, 3, 5, 10), chem, 90)};
    const QDateTime now = local(2026, 3, 5, 15);

    // The current average takes the place of all three readings of today and carries the time of
    // now.
    auto points = History::courseTrend(chem, sameDay, 91, now, kNewYork);
    // Stops the test here on a wrong count, since points[0] must not be read from an empty list.
    ASSERT_EQ(points.size(), 1);
    EXPECT_EQ(points[0].value, 91);
    EXPECT_EQ(points[0].date, now);
    EXPECT_EQ(points[0].label, QStringLiteral("Mar 5"));

    // A current average of 0 counts as none, so the day's latest stored reading, 90 at 10:00,
    // stands.
    points = History::courseTrend(chem, sameDay, 0, now, kNewYork);
    ASSERT_EQ(points.size(), 1);
    EXPECT_EQ(points[0].value, 90);
    EXPECT_EQ(points[0].date, local(2026, 3, 5, 10));
}

TEST(CourseTrend, OnlyTheExactCourseNameAndPositiveAverages)
{
    const QList<Snapshot> snapshots{courseAt(local(2026, 3, 3, 9), QStringLiteral("Chemistry "), 80),
                                    courseAt(local(2026, 3, 4, 9), QStringLiteral("Chemistry"), 0)};
    const QDateTime now = local(2026, 3, 5, 15);
    const auto points = History::courseTrend(QStringLiteral("Chemistry"), snapshots, 87.54, now, kNewYork);
    // The stored readings both drop out, one for the trailing space in its name and one for its 0.
    // Unlike trendSeries, the value is not rounded to one decimal.
    EXPECT_EQ(values(points), QList<double>{87.54});
    EXPECT_TRUE(History::courseTrend(QStringLiteral("Chemistry"), snapshots, 0, now, kNewYork).isEmpty());
}

TEST(CourseTrend, KeepsTheLatestFortyDaysOldestFirst)
{
    QList<Snapshot> snapshots;
    for (int day = 44; day >= 0; --day) // stored out of order: the trend sorts by date
        snapshots.append(courseAt(local(2026, 1, 1, 12).addDays(day), QStringLiteral("Art"), 50 + day));
    const auto points = History::courseTrend(QStringLiteral("Art"), snapshots, 0, local(2026, 3, 1), kNewYork);
    // Days 0 to 44 hold 50 to 94, and the newest forty are days 5 to 44, from January 6 on. The
    // limit counts days with readings, not calendar days back from now: forty days before March 1
    // would start at January 20.
    ASSERT_EQ(points.size(), 40);
    EXPECT_EQ(points.first().value, 55);
    EXPECT_EQ(points.last().value, 94);
    EXPECT_EQ(points.first().date, local(2026, 1, 6, 12));
}

TEST(CourseTrend, DaysFollowTheGivenCalendarsTimeZone)
{
    const QString art = QStringLiteral("Art");
    // 23:30 and 00:30 in New York are two days there, but one day in UTC.
    const QList<Snapshot> snapshots{courseAt(local(2026, 3, 4, 23, 30), art, 80),
                                    courseAt(local(2026, 3, 5, 0, 30), art, 81)};
    const QDateTime now = local(2026, 3, 6, 12);
    EXPECT_EQ(values(History::courseTrend(art, snapshots, 0, now, kNewYork)), (QList<double>{80, 81}));
    // New York is five hours behind UTC on these dates, so the readings fall at 04:30 and 05:30
    // UTC on March 5, and the later one, 81, wins.
    EXPECT_EQ(values(History::courseTrend(art, snapshots, 0, now, QTimeZone::utc())), QList<double>{81});
}
