/*
 * Pins the built-in demo student: its figures, texts and dates, and how they shift with the moment
 * passed in. DemoStudent builds a fresh AppData from one DemoDay before each test, and its tests
 * compare courses, assignments, schedule, history, homework and marking period against that same
 * moment. SampleData::snapshots and SampleData::homework work on finished data, so they run after
 * SampleData::make, or on a hand-built AppData where an empty or zero case is wanted. Expected
 * values are partly literals and partly recomputed through GradeMath, GenesisParser and
 * CVRGrading, so a change to the demo records or to the grade rules shows up here.
 */
#include "data/SampleData.h"

#include "data/Goals.h"
#include "data/History.h"
#include "data/GenesisParser.h"
#include "school/CVRGrading.h"
#include "school/GradeMath.h"
#include "support/QtPrinting.h"
#include "support/TestEnvironment.h"
#include "support/TestProfile.h"

#include <QSet>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using TestEnvironment::local;

// Qt numbers the days from Monday = 1 to Sunday = 7, so one comparison with Saturday (6) covers
// both weekend days. The moment is turned to local time first, because a local midnight can fall
// on another date in UTC.
bool isWeekend(const QDateTime &moment)
{
    return moment.toLocalTime().date().dayOfWeek() >= Qt::Saturday;
}

// The offset counts calendar days and the weekend is dealt with afterwards: Monday - 2 lands on
// Saturday and moves back to Friday, where counting school days would give Thursday. A negative
// offset moves back; zero and positive ones move forward.
TEST(DemoSchoolDay, WeekendsMoveToTheNearestSchoolDayInTheOffsetsDirection)
{
    struct Case {
        QDate base;
        int offset;
        QDate expected;
    };
    const QList<Case> cases{
        {{2026, 3, 13}, 1, {2026, 3, 16}},  // Friday + 1: Monday
        {{2026, 3, 16}, -1, {2026, 3, 13}}, // Monday - 1: Friday
        {{2026, 3, 14}, 0, {2026, 3, 16}},  // Saturday + 0: Monday
        {{2026, 3, 15}, 0, {2026, 3, 16}},  // Sunday + 0: Monday
        {{2026, 3, 16}, -2, {2026, 3, 13}}, // Monday - 2 is a Saturday: Friday
        {{2026, 3, 11}, 2, {2026, 3, 13}},  // Wednesday + 2: Friday
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SampleData::schoolDay(c.base.startOfDay(), c.offset), c.expected.startOfDay())
            << c.base.toString(Qt::ISODate).toStdString() << " " << c.offset;
    }
}

// The demo's figures do not depend on the day: every assignment falls inside
// the marking period, so each course average is the same all year round.
const QMap<QString, double> kAverages{
    {QStringLiteral("Honors Geometry"), 92.25},
    {QStringLiteral("Biology Honors"), 90.62},
    {QStringLiteral("English 9"), 89.46},
    {QStringLiteral("World History"), 92.2},
    {QStringLiteral("Spanish 2"), 84.58},
    {QStringLiteral("Intro to Computer Science"), 96.87},
    {QStringLiteral("Physical Education 9"), 95},
};

struct DemoDay {
    // Also becomes the suffix of the test name, so it must be unique and free of spaces and
    // punctuation.
    const char *name;
    QDateTime now;
    // UTF-8 text with an en dash between the years, hence QString::fromUtf8 where it is compared.
    const char *schoolYear;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of DemoDay. With it, a failure names the day instead of dumping the struct's bytes.
void PrintTo(const DemoDay &day, std::ostream *os)
{
    *os << day.name;
}

class DemoStudent : public ::testing::TestWithParam<DemoDay> {
protected:
    // The moment is set first, since both the demo data and today derive from it. today is local
    // midnight, the form that schedule days and period bounds are compared in below.
    void SetUp() override
    {
        now = GetParam().now;
        data = SampleData::make(now, {});
        today = now.toLocalTime().date().startOfDay();
    }

    QDateTime now;
    QDateTime today;
    AppData data;
};

TEST_P(DemoStudent, CoursesCarryWeightsAndTheGradeMathAverages)
{
    // Fatal on a wrong count, because courses are indexed up to 6 further down.
    ASSERT_EQ(data.courses.size(), 7);
    for (const Course &course : data.courses) {
        EXPECT_EQ(course.average, kAverages.value(course.name)) << course.name.toStdString();
        EXPECT_EQ(course.isWeighted(), course.name != QLatin1String("Physical Education 9"));
        EXPECT_TRUE(course.credits.has_value());
        EXPECT_TRUE(course.period.startsWith(QLatin1String("Room ")));
        EXPECT_FALSE(course.letter.has_value());

        // Recomputed from the demo's own records through the grade math.
        const auto recomputed = GradeMath::average(
            course, GradeMath::items(course, data.assignments, data.currentPeriod, now));
        ASSERT_TRUE(recomputed.has_value()) << course.name.toStdString();
        // Stored averages have two decimals, so the recomputed one is rounded the same way. Exact
        // equality works here: 9062 / 100 gives the same double as the literal 90.62.
        EXPECT_EQ(std::round(*recomputed * 100) / 100, course.average);
    }
    EXPECT_EQ(data.courses[0].period, QStringLiteral("Room 214"));
    EXPECT_EQ(data.courses[0].change, 0.6);
    EXPECT_EQ(data.courses[6].change, std::nullopt);

    // The seven averages add up to 640.98; divided by 7 that is 91.57, kept to one decimal as
    // 91.6.
    EXPECT_EQ(data.overallAverage, 91.6);
    EXPECT_EQ(data.estimatedGPA, 3.71);
    EXPECT_EQ(data.weightedGPA, 4.02);
    EXPECT_EQ(data.overallAverage, GenesisParser::overallAverage(data.courses));
    EXPECT_EQ(data.estimatedGPA, CVRGrading::gpa(data.courses, {}));
    EXPECT_EQ(data.weightedGPA, CVRGrading::weightedGPA(data.courses, {}));
}

TEST_P(DemoStudent, AssignmentsSurroundTodayOnSchoolDays)
{
    ASSERT_EQ(data.assignments.size(), 38);
    EXPECT_EQ(data.missingCount(), 1);
    EXPECT_EQ(data.ungradedCount(), 8);

    // On a weekend this is the coming Monday: for Saturday 2026-03-14 it is 2026-03-16, so
    // ungraded work may not fall on the 14th or 15th.
    const QDateTime firstSchoolDay = SampleData::schoolDay(today, 0);
    // Starts in January 2038, later than any due date here, so the first assignment passes the
    // order check. Equal dates are allowed after that.
    QDateTime previous = QDateTime::fromSecsSinceEpoch(std::numeric_limits<qint32>::max());
    for (const Assignment &a : data.assignments) {
        // The due text can lack a year, as in "Mon 9/14", so reading it as a date needs the
        // current moment.
        const auto due = a.dueDate(now);
        ASSERT_TRUE(due.has_value()) << a.title.toStdString();
        EXPECT_FALSE(isWeekend(*due)) << a.title.toStdString();
        EXPECT_LE(*due, previous) << "latest first";
        previous = *due;
        EXPECT_TRUE(data.currentPeriod->contains(*due)) << a.title.toStdString();
        // Today splits the list: ungraded work is due on the first school day or later, while
        // graded and missing work was due before today.
        if (a.status == AssignmentStatus::notGraded)
            EXPECT_GE(*due, firstSchoolDay) << a.title.toStdString();
        else
            EXPECT_LT(*due, today) << a.title.toStdString();
    }

    const auto missing = std::find_if(data.assignments.cbegin(), data.assignments.cend(),
                                      [](const Assignment &a) { return a.status == AssignmentStatus::missing; });
    EXPECT_EQ(missing->title, QStringLiteral("Workbook p. 24-25"));
    EXPECT_TRUE(missing->pastDue);
    // Missing work has no points at all, which is not the same as having earned zero.
    EXPECT_EQ(missing->pointsEarned, std::nullopt);
}

TEST_P(DemoStudent, ScheduleCoversTheSurroundingSchoolDaysInAbRotation)
{
    int weekdays = 0;
    // The range spans 24 days: three full weeks with 15 weekdays, plus three more days of which at
    // least one is a weekday. That gives 16 to 18 entries depending on the day, hence the lower
    // bound of 16 below.
    for (int offset = -14; offset <= 9; ++offset)
        weekdays += today.date().addDays(offset).dayOfWeek() < Qt::Saturday ? 1 : 0;
    ASSERT_EQ(data.schedule.size(), weekdays);
    ASSERT_GE(weekdays, 16);

    for (int i = 0; i < data.schedule.size(); ++i) {
        const DaySchedule &day = data.schedule[i];
        EXPECT_FALSE(isWeekend(day.date));
        EXPECT_EQ(day.date, day.date.toLocalTime().date().startOfDay());
        // Letters follow the position in the list and not the date: the first listed day is A, and
        // a weekend does not interrupt the alternation, so a Friday A is followed by a Monday B.
        EXPECT_EQ(day.letter, i % 2 == 0 ? QStringLiteral("A") : QStringLiteral("B"));
        ASSERT_EQ(day.blocks.size(), 4);
        EXPECT_EQ(day.blocks[0].start, QDateTime(day.date.date(), QTime(7, 20)));
        EXPECT_EQ(day.blocks[3].end, QDateTime(day.date.date(), QTime(13, 44)));
        // The same course sits in the second block on A days and in the fourth on B days.
        EXPECT_EQ(day.blocks[i % 2 == 0 ? 1 : 3].course, QStringLiteral("Biology Honors"));
    }
    EXPECT_EQ(data.schedule[0].blocks[0].room, QStringLiteral("214"));
    EXPECT_EQ(data.schedule[1].blocks[2].course, QStringLiteral("Physical Education 9"));
}

TEST_P(DemoStudent, HistoryTrendAndFeed)
{
    const QList<Snapshot> history = SampleData::snapshots(data, now);
    ASSERT_EQ(history.size(), 5);
    for (int i = 0; i < history.size(); ++i) {
        // Snapshots lie 35, 28, 21, 14 and 7 days back, oldest first. Days are counted as 86400
        // seconds, so a clock change in between shifts the local hour but not this comparison.
        EXPECT_EQ(history[i].takenAt, now.addSecs(-qint64(35 - 7 * i) * 86400));
        EXPECT_EQ(history[i].courseAverages.size(), 7);
    }
    // Oldest snapshot: Honors Geometry 92.25 + 5 × 1.4 × 0.6 - 0.3.
    EXPECT_DOUBLE_EQ(history[0].courseAverages.value(QStringLiteral("Honors Geometry")), 96.15);
    // Graded work due more than a day before the snapshot is in it, later work is not.
    EXPECT_TRUE(history[0].assignmentResults.contains(
        QStringLiteral("Honors Geometry|Unit 1 Test: Reasoning and Proof")) == false);
    // Keys join course and title with a bar; values join the status and the score in the same way.
    EXPECT_EQ(history[4].assignmentResults.value(QStringLiteral("Honors Geometry|Unit 1 Test: Reasoning and Proof")),
              QStringLiteral("Graded|94 / 100"));
    // Absent even from the newest snapshot, which is a week old; the feed below announces this
    // same homework as a new grade.
    EXPECT_FALSE(history[4].assignmentResults.contains(QStringLiteral("Honors Geometry|HW 2.4 Proofs Practice")));

    // One point per snapshot plus a closing one that carries the present overall average.
    ASSERT_EQ(data.trend.size(), 6);
    EXPECT_EQ(data.trend.last().value, data.overallAverage);
    EXPECT_EQ(data.trend.first().date, history.first().takenAt);

    ASSERT_EQ(data.changes.size(), 4);
    EXPECT_EQ(data.changes[2].title, QStringLiteral("Workbook p. 24-25 marked missing in Genesis"));
    EXPECT_EQ(data.changes[0].title, QStringLiteral("New Genesis grade: HW 2.4 Proofs Practice \u2014 9 / 10"));
    // 18000 seconds is five hours. The C locale keeps the month and AM/PM in English whatever the
    // machine's language.
    EXPECT_EQ(data.changes[0].timestamp, QLocale::c().toString(now.addSecs(-18000), QStringLiteral("MMM d, h:mm AP")));
}

TEST_P(DemoStudent, HomeworkNotesSitOnClassDays)
{
    const QList<HomeworkEntry> notes = SampleData::homework(data, now);
    ASSERT_EQ(notes.size(), 4);
    EXPECT_EQ(notes[0].course, QStringLiteral("Honors Geometry"));
    EXPECT_EQ(notes[3].bullets, QStringList{QStringLiteral("Complete workbook pages 26\u201327")});
    EXPECT_TRUE(notes[3].done);
    for (const HomeworkEntry &note : notes) {
        EXPECT_EQ(note.created, note.date);
        EXPECT_LE(note.date, today);
        ASSERT_TRUE(note.due.has_value()) << note.course.toStdString();
        EXPECT_GT(*note.due, note.date);
        // Both the day of the note and its due day must be in the schedule and hold a block of
        // that course. Comparing with == works because these dates are all local midnights.
        for (const QDateTime &day : {note.date, *note.due}) {
            const auto scheduled = std::find_if(data.schedule.cbegin(), data.schedule.cend(),
                                                [&](const DaySchedule &d) { return d.date == day; });
            ASSERT_NE(scheduled, data.schedule.cend()) << note.course.toStdString();
            EXPECT_TRUE(std::any_of(scheduled->blocks.cbegin(), scheduled->blocks.cend(),
                                    [&](const BellBlock &b) { return b.course == note.course; }));
        }
    }
}

TEST_P(DemoStudent, NamesTheSchoolYearAndLastSync)
{
    EXPECT_EQ(data.schoolYear, QString::fromUtf8(GetParam().schoolYear));
    EXPECT_EQ(data.markingPeriod, QStringLiteral("Marking Period 1"));
    // The last sync is 240 seconds, or four minutes, before the moment: at 12:00 it reads 11:56
    // AM.
    EXPECT_EQ(data.lastSync, QStringLiteral("Today, ") + QLocale::c().toString(now.addSecs(-240), QStringLiteral("h:mm AP")));
    EXPECT_EQ(data.currentPeriod->start, today.addDays(-40));
    EXPECT_EQ(data.currentPeriod->end, today.addDays(30));
    EXPECT_FALSE(data.studentName.isEmpty());
}

// The school year turns on August 1, so July 31 and August 1 stand on either side of it, and New
// Year shows that January stays in the year begun in August. The Saturdays exercise the weekend
// shift, while 23:50 and 0:30 lie close to midnight.
INSTANTIATE_TEST_SUITE_P(
    AroundTheYear, DemoStudent,
    ::testing::Values(DemoDay{"Saturday", local(2026, 3, 14, 10, 30), "2025\u201326"},
                      DemoDay{"FirstOfAugust", local(2026, 8, 1, 9, 0), "2026\u201327"},
                      DemoDay{"LastOfJuly", local(2026, 7, 31, 23, 50), "2025\u201326"},
                      DemoDay{"MondayInAugust", local(2026, 8, 10, 8, 15), "2026\u201327"},
                      DemoDay{"December", local(2026, 12, 15, 16, 5), "2026\u201327"},
                      DemoDay{"NewYear", local(2027, 1, 1, 0, 30), "2026\u201327"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DemoStudentBuild, TwoBuildsDifferOnlyInIdentifiers)
{
    const QDateTime now = local(2026, 9, 16, 12, 0);
    AppData first = SampleData::make(now, {});
    AppData second = SampleData::make(now, {});
    ASSERT_EQ(first.assignments.size(), second.assignments.size());
    // Has to come before the loop below, which blanks the identifiers so that the remaining fields
    // can be compared with ==.
    EXPECT_NE(first.assignments[0].id, second.assignments[0].id);
    for (AppData *data : {&first, &second}) {
        for (Assignment &a : data->assignments)
            a.id = QUuid();
        for (ChangeEvent &e : data->changes)
            e.id = QUuid();
        for (TrendPoint &p : data->trend)
            p.id = QUuid();
    }
    EXPECT_EQ(first.assignments, second.assignments);
    EXPECT_EQ(first.courses, second.courses);
    EXPECT_EQ(first.changes, second.changes);
    EXPECT_EQ(first.trend, second.trend);
    EXPECT_EQ(first.schedule, second.schedule);
    EXPECT_EQ(first.overallAverage, second.overallAverage);
}

TEST(DemoStudentBuild, DueTextsAndTimesUseFixedPatterns)
{
    const QDateTime now = local(2026, 9, 16, 12, 0); // Wednesday
    const AppData data = SampleData::make(now, {});
    const auto proofs = std::find_if(data.assignments.cbegin(), data.assignments.cend(), [](const Assignment &a) {
        return a.title == QLatin1String("HW 2.4 Proofs Practice");
    });
    // Two days before the Wednesday, in the short form without a year.
    EXPECT_EQ(proofs->due, QStringLiteral("Mon 9/14"));
    EXPECT_EQ(data.changes[0].timestamp, QStringLiteral("Sep 16, 7:00 AM"));
    EXPECT_EQ(data.changes[3].timestamp, QStringLiteral("Sep 15, 4:00 PM"));
    EXPECT_EQ(data.lastSync, QStringLiteral("Today, 11:56 AM"));

    // In August a July date without its year would be read as next July.
    const AppData august = SampleData::make(local(2026, 8, 10, 8, 0), {});
    const auto unitTest = std::find_if(august.assignments.cbegin(), august.assignments.cend(),
                                       [](const Assignment &a) { return a.title.startsWith(QLatin1String("Unit 1 Test: R")); });
    EXPECT_EQ(unitTest->due, QStringLiteral("Fri 7/17/26"));
}

TEST(DemoSnapshots, ACourseAtZeroIsListedButLeftOutOfTheOverall)
{
    AppData data;
    data.courses = {Course{}, Course{}};
    data.courses[0].name = QStringLiteral("Art");
    data.courses[0].average = 90;
    data.courses[1].name = QStringLiteral("Band");
    const QList<Snapshot> history = SampleData::snapshots(data, local(2026, 9, 16, 12, 0));
    ASSERT_EQ(history.size(), 5);
    // i = 0, 35 days: Art 90 + 5 × 1.4 × 0.6 - 0.3 = 93.9; Band 0 - 5 × 0.8 × 0.6 + 0.5 = -1.9.
    EXPECT_DOUBLE_EQ(history[0].courseAverages.value(QStringLiteral("Band")), -1.9);
    // Art alone; counting Band as well would give (93.9 - 1.9) / 2 = 46.
    EXPECT_DOUBLE_EQ(history[0].overallAverage, 93.9);
    EXPECT_TRUE(history[0].assignmentResults.isEmpty());
}

// An empty AppData has no schedule to look for class days in. The four notes are still made, dated
// at today's midnight and without a due date.
TEST(DemoHomework, ACourseWithoutBlocksGetsTodayAndNoDueDate)
{
    const QDateTime now = local(2026, 9, 16, 12, 0);
    const QList<HomeworkEntry> notes = SampleData::homework(AppData{}, now);
    ASSERT_EQ(notes.size(), 4);
    for (const HomeworkEntry &note : notes) {
        EXPECT_EQ(note.date, QDate(2026, 9, 16).startOfDay());
        EXPECT_EQ(note.due, std::nullopt);
    }
}

TEST(DemoGoals, GoalsKeyOnTheDemoCourseNames)
{
    const AppData data = SampleData::make(local(2026, 9, 16, 12, 0), {});
    TestProfile profile;
    AppSettingsStore &settings = profile.profile().settings();
    Goals::set(settings, QStringLiteral("A"), data.courses[0].name);
    Goals::set(settings, QStringLiteral("A"), data.courses[4].name);
    // Goals are written under names taken from the data and read back under literal names, which
    // ties the two spellings together. The cutoff for an A must lie above 84.58 and at or below
    // 92.25, so one course meets its goal and the other does not.
    EXPECT_LE(*Goals::cutoffFor(settings, QStringLiteral("Honors Geometry")), data.courses[0].average);
    EXPECT_GT(*Goals::cutoffFor(settings, QStringLiteral("Spanish 2")), data.courses[4].average);
    Goals::setAll(settings, {});
}

TEST(DemoSignIn, PairIsFixed)
{
    // The password is compared in full, the username only for its at sign.
    EXPECT_EQ(SampleData::password, QStringLiteral("tessfal-pond"));
    EXPECT_TRUE(SampleData::username.contains(QLatin1Char('@')));
}

} // namespace
