/*
 * Makes up one student's portal data in memory from fixed tables, most of them laid out as offsets
 * from a given moment, so that the data looks current whenever it is built. make turns the tables
 * into assignments, computes the course averages from those, then derives the overall average, the
 * trend and the GPAs from the courses, so each step needs the ones before it. snapshots and
 * homework work on the AppData that make returned and need the same `now` to agree with it. Ids
 * are random, so two builds from the same arguments differ in them.
 */
#include "data/SampleData.h"

#include "data/History.h"
#include "data/GenesisParser.h"
#include "school/CVRGrading.h"
#include "school/GradeMath.h"
#include "util/DayText.h"

#include <QLocale>

#include <array>
#include <cmath>

namespace {

struct SampleCourse {
    QString name;
    QString teacher;
    double credits;
    QMap<QString, double> categories;
    QString room;
    QString symbol;
    Tint tint;
};

// A course's position in this list is its number in the tables below: kTemplates, kDayA and kDayB
// store it, while kChanges, kDrift and kWiggle are indexed by it. A course inserted in the middle
// shifts them all. Where a course has category weights they sum to 100, and its kTemplates rows
// use the same category names; the last course has none. The list is built on the first call and
// shared afterwards.
const QList<SampleCourse> &sampleCourses()
{
    static const QList<SampleCourse> courses{
        {QStringLiteral("Honors Geometry"), QStringLiteral("Okafor, Grace"), 5,
         {{QStringLiteral("Tests"), 50}, {QStringLiteral("Quizzes"), 30}, {QStringLiteral("Homework"), 20}},
         QStringLiteral("214"), QStringLiteral("triangle"), Tint::blue},
        {QStringLiteral("Biology Honors"), QStringLiteral("Lindqvist, Peter"), 5.5,
         {{QStringLiteral("Major Assessments"), 60}, {QStringLiteral("Minor Assessments"), 30},
          {QStringLiteral("Homework"), 10}},
         QStringLiteral("B108"), QStringLiteral("leaf.fill"), Tint::green},
        {QStringLiteral("English 9"), QStringLiteral("Marchetti, Laura"), 5,
         {{QStringLiteral("Writing"), 40}, {QStringLiteral("Assessments"), 35}, {QStringLiteral("Classwork"), 25}},
         QStringLiteral("131"), QStringLiteral("text.book.closed.fill"), Tint::orange},
        {QStringLiteral("World History"), QStringLiteral("Brennan, Thomas"), 5,
         {{QStringLiteral("Tests"), 45}, {QStringLiteral("Projects"), 35}, {QStringLiteral("Classwork"), 20}},
         QStringLiteral("122"), QStringLiteral("building.columns.fill"), Tint::brown},
        {QStringLiteral("Spanish 2"), QStringLiteral("Herrera, Lucia"), 5,
         {{QStringLiteral("Assessments"), 50}, {QStringLiteral("Participation"), 25},
          {QStringLiteral("Homework"), 25}},
         QStringLiteral("305"), QStringLiteral("globe.americas.fill"), Tint::pink},
        {QStringLiteral("Intro to Computer Science"), QStringLiteral("Nakamura, Ken"), 5,
         {{QStringLiteral("Projects"), 60}, {QStringLiteral("Labs"), 40}}, QStringLiteral("Lab 2"),
         QStringLiteral("chevron.left.forwardslash.chevron.right"), Tint::purple},
        {QStringLiteral("Physical Education 9"), QStringLiteral("Doyle, Sean"), 3.75, {},
         QStringLiteral("Gym"), QStringLiteral("figure.run"), Tint::teal},
    };
    return courses;
}

enum class TemplateState { graded, notGraded, missing };

// `offset` counts days from today, before schoolDay moves the date off a weekend. `earned` is read
// for graded rows only, so the other rows leave it out.
struct AssignmentTemplate {
    int course;
    const char *title;
    const char *category;
    double possible;
    int offset;
    TemplateState state;
    double earned = 0;
};

constexpr TemplateState G = TemplateState::graded;
constexpr TemplateState N = TemplateState::notGraded;
constexpr TemplateState M = TemplateState::missing;

// Graded and missing rows have negative offsets and ungraded ones positive, so after the weekend
// shift finished work still lies in the past and open work ahead. The outermost offsets, -24 and
// 6, lie well inside the marking period that make sets up.
const std::array<AssignmentTemplate, 38> kTemplates{{
    {0, "Unit 1 Test: Reasoning and Proof", "Tests", 100, -24, G, 94},
    {0, "Quiz 1.3: Conditional Statements", "Quizzes", 20, -19, G, 19},
    {0, "HW 2.1 Parallel Lines", "Homework", 10, -12, G, 10},
    {0, "Quiz 2.2: Angle Pairs", "Quizzes", 20, -6, G, 16},
    {0, "HW 2.4 Proofs Practice", "Homework", 10, -2, G, 9},
    {0, "Unit 2 Test: Parallel and Perpendicular Lines", "Tests", 100, 2, N},
    {0, "HW 3.1 Triangle Sums", "Homework", 10, 4, N},
    {1, "Lab: Microscope Basics", "Minor Assessments", 25, -22, G, 23},
    {1, "Unit 1 Exam: Chemistry of Life", "Major Assessments", 100, -16, G, 88},
    {1, "Reading Notes 2.1", "Homework", 10, -9, G, 10},
    {1, "Cell Organelle Model", "Minor Assessments", 30, -4, G, 28},
    {1, "Cell Structure Quiz", "Minor Assessments", 30, 4, N},
    {1, "Reading Notes 2.3", "Homework", 10, 1, N},
    {2, "Personal Narrative Final Draft", "Writing", 100, -20, G, 86},
    {2, "Short Story Vocabulary Quiz", "Assessments", 25, -13, G, 23},
    {2, "Annotation Check: The Most Dangerous Game", "Classwork", 15, -8, G, 15},
    {2, "Socratic Seminar Prep", "Classwork", 20, -3, G, 17},
    {2, "Literary Analysis Paragraph", "Writing", 50, 3, N},
    {3, "Geography Skills Test", "Tests", 100, -21, G, 91},
    {3, "Mesopotamia Primary Source Analysis", "Classwork", 20, -14, G, 20},
    {3, "Unit 1 Test: Early Civilizations", "Tests", 100, -7, G, 89},
    {3, "Map Activity: Ancient Greece", "Classwork", 15, -1, G, 14},
    {3, "Unit Project: Ancient Rome", "Projects", 100, 5, N},
    {4, "Vocabulario 1A Quiz", "Assessments", 30, -18, G, 27},
    {4, "Speaking Participation Week 3", "Participation", 10, -10, G, 10},
    {4, "Workbook p. 18-19", "Homework", 10, -12, G, 10},
    {4, "Workbook p. 20-21", "Homework", 10, -8, G, 9},
    {4, "Workbook p. 24-25", "Homework", 10, -5, M},
    {4, "Speaking Participation Week 5", "Participation", 10, -2, G, 9},
    {4, "Capitulo 1B Prueba", "Assessments", 50, 3, N},
    {5, "Lab 1: Hello, Python", "Labs", 20, -23, G, 20},
    {5, "Lab 2: Variables and Input", "Labs", 20, -15, G, 20},
    {5, "Project 1: Number Guessing Game", "Projects", 100, -8, G, 97},
    {5, "Lab 3: Loops", "Labs", 20, -3, G, 18},
    {5, "Project 2: Text Adventure", "Projects", 100, 6, N},
    {6, "Fitness Pre-Test", "Fitness", 20, -20, G, 18},
    {6, "Weekly Participation 3", "Participation", 10, -11, G, 10},
    {6, "Weekly Participation 5", "Participation", 10, -1, G, 10},
}};

struct Bell {
    const char *name;
    int startHour, startMinute, endHour, endMinute;
};

constexpr std::array<Bell, 4> kBells{{
    {"Block 1", 7, 20, 8, 42},
    {"Block 2", 8, 49, 10, 11},
    {"Block 3", 10, 18, 11, 40},
    {"Block 4", 12, 22, 13, 44},
}};

// Each entry is the number of the course that meets in the bell at the same position, so both
// tables need as many entries as kBells. Course 1 meets on both days, the other six on one.
constexpr std::array<int, 4> kDayA{0, 1, 2, 3};
constexpr std::array<int, 4> kDayB{4, 5, 6, 1};

// One change for each of the first six courses; the seventh keeps its default. make indexes the
// courses by this table, so it must not be longer than the course list.
constexpr std::array<double, 6> kChanges{0.6, -0.3, 0.4, -0.2, 0.9, -0.1};

// Days before now, oldest first: historyOf keeps this order, and a history is read oldest first.
constexpr std::array<int, 5> kSnapshotAges{35, 28, 21, 14, 7};
// How far a past average lies from the present one per week of age, before historyOf scales it by
// 0.6. A positive drift puts the past higher, so that course appears to have fallen; 0.0 leaves
// only the wiggle.
constexpr std::array<double, 7> kDrift{1.4, -0.8, 0.9, -0.6, 2.1, -0.4, 0.0};
constexpr std::array<double, 7> kWiggle{0.3, -0.5, 0.6, -0.2, 0.4, -0.3, 0.2};

struct FeedRow {
    const char *title;
    qint64 secondsBefore;
    const char *symbol;
    Tint tint;
};

// These rows are fixed text, not the result of History::diff, and repeat scores from kTemplates (9
// / 10, 14 / 15, 18 / 20 and the missing workbook page), so a change there needs one here. Newest
// first, at 5, 10, 15 and 20 hours before now, because make appends them in table order.
const std::array<FeedRow, 4> kFeed{{
    {"New Genesis grade: HW 2.4 Proofs Practice \u2014 9 / 10", 18000, "star.fill", Tint::green},
    {"New Genesis grade: Map Activity: Ancient Greece \u2014 14 / 15", 36000, "star.fill", Tint::green},
    {"Workbook p. 24-25 marked missing in Genesis", 54000, "exclamationmark.triangle.fill", Tint::pink},
    {"New Genesis grade: Lab 3: Loops \u2014 18 / 20", 72000, "star.fill", Tint::green},
}};

struct NoteRow {
    const char *course;
    const char *raw;
    QStringList bullets;
    bool done;
};

// `scale` is 10 for one decimal and 100 for two: 93.456 at 100 becomes 9345.6, then 9346, then
// 93.46.
double roundedTo(double value, double scale)
{
    return std::round(value * scale) / scale;
}

// The day is taken in local time first, so a moment given in UTC yields the local day it falls on.
QDateTime startOfDay(const QDateTime &moment)
{
    return moment.toLocalTime().date().startOfDay();
}

// The due line as the portal writes it ("Mon 9/8"). Around the summer turn of the
// school year a month and day alone would be read into the wrong year (a July date
// seen in August counts as next July), so there the year is written too.
QString dueText(const QDateTime &day, const QDateTime &now)
{
    // The C locale keeps the day names English whatever language the system uses.
    const QLocale posix = QLocale::c();
    const QString text = posix.toString(day.date(), QStringLiteral("ddd M/d"));
    Assignment probe;
    probe.due = text;
    // The short form is kept only when dueDate, given the same `now`, reads it back as exactly
    // `day`. `day` therefore has to be a start of day, not a moment within it.
    if (probe.dueDate(now) == day)
        return text;
    return posix.toString(day.date(), QStringLiteral("ddd M/d/yy"));
}

Assignment makeAssignment(const AssignmentTemplate &row, const QDateTime &today, const QDateTime &now)
{
    const SampleCourse &course = sampleCourses().at(row.course);
    Assignment a;
    a.id = QUuid::createUuid();
    a.title = QString::fromUtf8(row.title);
    a.course = course.name;
    a.category = QString::fromUtf8(row.category);
    a.teacher = course.teacher;
    a.pointsPossible = row.possible;
    a.due = dueText(SampleData::schoolDay(today, row.offset), now);
    switch (row.state) {
    case TemplateState::graded:
        a.status = AssignmentStatus::graded;
        a.pointsEarned = row.earned;
        break;
    case TemplateState::notGraded:
        a.status = AssignmentStatus::notGraded;
        break;
    case TemplateState::missing:
        a.status = AssignmentStatus::missing;
        a.pastDue = true;
        break;
    }
    return a;
}

QList<DaySchedule> makeSchedule(const QDateTime &today)
{
    QList<DaySchedule> days;
    QString letter = QStringLiteral("A");
    const QDate first = today.date();
    // Fifteen days up to today and nine ahead hold at least five weekdays on either side, so both
    // letters, and with them every course, occur before and after today. homework relies on this
    // to find a last and a next class.
    for (int offset = -14; offset <= 9; ++offset) {
        const QDate date = first.addDays(offset);
        if (!date.isValid() || date.dayOfWeek() >= Qt::Saturday)
            continue;
        const auto &numbers = letter == QLatin1String("A") ? kDayA : kDayB;
        QList<BellBlock> blocks;
        for (size_t b = 0; b < kBells.size(); ++b) {
            const Bell &bell = kBells[b];
            const QDateTime start(date, QTime(bell.startHour, bell.startMinute));
            const QDateTime end(date, QTime(bell.endHour, bell.endMinute));
            // A block without a valid start or end is dropped, but the day itself stays in the
            // schedule.
            if (!start.isValid() || !end.isValid())
                continue;
            const SampleCourse &course = sampleCourses().at(numbers[b]);
            blocks.append(BellBlock{QString::fromUtf8(bell.name), start, end, course.name,
                                    course.teacher, course.room});
        }
        days.append(DaySchedule(date.startOfDay(), letter, blocks));
        // The letter turns only after a school day was added, so weekends do not count: an A
        // Friday is followed by a B Monday.
        letter = letter == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
    }
    return days;
}

// January to July belong to the school year that began the autumn before: July 2025 gives 2024–25,
// August 2025 gives 2025–26. The second year is padded to two digits, so 2099 gives 2099–00.
QString schoolYear(const QDateTime &now)
{
    const QDate date = now.toLocalTime().date();
    const int start = date.month() <= 7 ? date.year() - 1 : date.year();
    return QStringLiteral("%1\u2013%2").arg(start).arg((start + 1) % 100, 2, 10, QLatin1Char('0'));
}

QList<Snapshot> historyOf(const QList<Course> &courses, const QList<Assignment> &assignments,
                          const QDateTime &now)
{
    QList<Snapshot> history;
    for (int i = 0; i < int(kSnapshotAges.size()); ++i) {
        const int age = kSnapshotAges[size_t(i)];
        const double sign = i % 2 == 1 ? 1.0 : -1.0;
        Snapshot snapshot;
        // The age is widened to 64 bits before it is multiplied, and counts days of exactly 86400
        // seconds, so the local time of day can differ by an hour across a clock change.
        snapshot.takenAt = now.addSecs(-qint64(age) * 86400);

        double sum = 0;
        int counted = 0;
        for (int k = 0; k < courses.size(); ++k) {
            // Present average, plus the drift for the age in weeks, plus a wiggle whose sign
            // alternates between snapshots so that the line is not straight. For the first course
            // in the oldest snapshot: 35 / 7 * 1.4 * 0.6 = 4.2, less a wiggle of 0.3, puts it 3.9
            // above today's average.
            const double value = courses[k].average + (age / 7.0) * kDrift[size_t(k % 7)] * 0.6
                + sign * kWiggle[size_t((k + i) % 7)];
            const double kept = roundedTo(value, 100);
            snapshot.courseAverages.insert(courses[k].name, kept);
            // An average of 0 stands for a course without grades, as make sets it, and must not
            // pull the overall mean down.
            if (kept > 0) {
                sum += kept;
                ++counted;
            }
        }
        snapshot.overallAverage = counted > 0 ? roundedTo(sum / counted, 10) : 0;

        // Work counts as graded one day after it was due: a snapshot holds the results of graded
        // assignments due more than a day before it. Older snapshots thus hold fewer results, and
        // work with no readable due date is left out.
        const QDateTime gradedBefore = snapshot.takenAt.addSecs(-86400);
        for (const Assignment &a : assignments) {
            if (a.status != AssignmentStatus::graded)
                continue;
            const auto due = a.dueDate(now);
            if (due && *due < gradedBefore)
                snapshot.assignmentResults.insert(Snapshot::key(a), Snapshot::resultValue(a));
        }
        history.append(snapshot);
    }
    return history;
}

} // namespace

namespace SampleData {

const QString username = QStringLiteral("maya.demo@student.example.org");
const QString password = QStringLiteral("tessfal-pond");

// Moves a weekend date to a weekday, away from today: a negative offset goes back to Friday, zero
// or a positive one on to Monday. From a Monday, -2 is a Saturday and becomes Friday, while 5 is a
// Saturday and becomes the Monday after. Different offsets can therefore land on the same day. A
// date out of range falls back to `base`.
QDateTime schoolDay(const QDateTime &base, int offset)
{
    QDateTime day = base.addDays(offset);
    if (!day.isValid())
        day = base;
    switch (day.toLocalTime().date().dayOfWeek()) {
    case Qt::Sunday:
        return day.addDays(offset < 0 ? -2 : 1);
    case Qt::Saturday:
        return day.addDays(offset < 0 ? -1 : 2);
    default:
        return day;
    }
}

AppData make(const QDateTime &now, const CVRGrading::Overrides &overrides)
{
    const QDateTime today = startOfDay(now);

    QList<Assignment> assignments;
    for (const AssignmentTemplate &row : kTemplates)
        assignments.append(makeAssignment(row, today, now));
    // Stands in for a missing due date and lies in 1901, so undated work sorts last in this
    // newest-first order. The stable sort keeps table order among assignments due on the same day.
    const QDateTime distantPast = QDateTime::fromSecsSinceEpoch(std::numeric_limits<qint32>::min());
    std::stable_sort(assignments.begin(), assignments.end(), [&](const Assignment &a, const Assignment &b) {
        return a.dueDate(now).value_or(distantPast) > b.dueDate(now).value_or(distantPast);
    });

    auto bound = [&](int days) {
        const QDateTime moved = today.addDays(days);
        return moved.isValid() ? moved : today;
    };
    // Must exist before the course loop, which passes it to GradeMath to pick the items that make
    // up each average.
    const MarkingPeriodRange period{QStringLiteral("MP1"), bound(-40), bound(30)};

    const AssignmentIndex index(assignments);
    QList<Course> courses;
    for (const SampleCourse &sample : sampleCourses()) {
        Course course;
        course.name = sample.name;
        course.symbol = sample.symbol;
        course.tint = sample.tint;
        course.teacher = sample.teacher;
        course.categories = sample.categories;
        course.credits = sample.credits;
        course.period = QStringLiteral("Room ") + sample.room;
        const auto average = GradeMath::average(course, GradeMath::items(course, index, period, now));
        // Without an average the course gets 0, the value historyOf leaves out of its mean.
        course.average = average ? roundedTo(*average, 100) : 0;
        courses.append(course);
    }

    AppData data;
    data.schedule = makeSchedule(today);
    for (size_t k = 0; k < kChanges.size(); ++k)
        courses[qsizetype(k)].change = kChanges[k];
    data.overallAverage = GenesisParser::overallAverage(courses);

    QList<Snapshot> history = historyOf(courses, assignments, now);
    // The sync at `now` goes last, after the five older snapshots, so the trend has six points,
    // within the seven that trendSeries keeps.
    history.append(Snapshot::build(data.overallAverage, courses, assignments, now));
    data.trend = History::trendSeries(history);

    for (const FeedRow &row : kFeed) {
        data.changes.append(ChangeEvent{
            QUuid::createUuid(), QString::fromUtf8(row.title),
            DayText::dayAndTime(now.addSecs(-row.secondsBefore)),
            QString::fromUtf8(row.symbol), row.tint});
    }

    data.studentName = QStringLiteral("Maya");
    data.schoolYear = schoolYear(now);
    data.markingPeriod = QStringLiteral("Marking Period 1");
    data.estimatedGPA = CVRGrading::gpa(courses, overrides);
    data.weightedGPA = CVRGrading::weightedGPA(courses, overrides);
    // The made-up sync ran four minutes ago; its text is the one its own day reads,
    // and the screens name it again against the clock as days pass.
    data.lastSyncAt = now.addSecs(-240);
    data.lastSync = QStringLiteral("Today, ") + DayText::timeOfDay(data.lastSyncAt);
    data.courses = courses;
    data.assignments = assignments;
    data.currentPeriod = period;
    return data;
}

// Gives the five older snapshots only, without the one make adds for `now`. With make's own data
// and `now` they equal the ones behind its trend, since nothing in historyOf is random.
QList<Snapshot> snapshots(const AppData &data, const QDateTime &now)
{
    return historyOf(data.courses, data.assignments, now);
}

QList<HomeworkEntry> homework(const AppData &data, const QDateTime &now)
{
    const QList<NoteRow> notes{
        {"Honors Geometry", "pg 112 #1-15 odd, show work. study for unit 2 test fri",
         {QStringLiteral("Finish page 112, problems 1\u201315 odd, and show your work"),
          QStringLiteral("Study for the Unit 2 test on Friday")},
         false},
        {"English 9", "read the most dangerous game pages 40-55 and annotate 3 quotes about rainsford",
         {QStringLiteral("Read The Most Dangerous Game, pages 40\u201355"),
          QStringLiteral("Annotate 3 quotes about Rainsford")},
         false},
        {"Biology Honors", "reading notes 2.3 on the cell membrane due next class",
         {QStringLiteral("Write reading notes for section 2.3 on the cell membrane")}, false},
        {"Spanish 2", "workbook pages 26 and 27", {QStringLiteral("Complete workbook pages 26\u201327")}, true},
    };
    QList<HomeworkEntry> entries;
    for (const NoteRow &note : notes) {
        const QString course = QString::fromUtf8(note.course);
        // The note is given on the latest class day up to today, and the due day is searched from
        // there. No class lies between that day and today, so the due day found is always after
        // today. The course names in the notes must match the schedule's, or the note would be
        // given today with no due day.
        const QDateTime given = Homework::lastClassDate(course, data.schedule, now);
        entries.append(HomeworkEntry{QUuid::createUuid(), course, given,
                                     Homework::nextClassDate(course, data.schedule, given),
                                     QString::fromUtf8(note.raw), note.bullets, note.done, given});
    }
    return entries;
}

} // namespace SampleData
