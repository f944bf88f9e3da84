#include "school/CVRGrading.h"
#include "school/GradeMath.h"

#include <QTimeZone>

#include <benchmark/benchmark.h>

// The grade math as the grade screens run it: every course average and both GPAs after
// a sync, the what-do-I-need card of a course page, and the impact column of its table.
// Sizes: a student's year (250 assignments, or 250 rows in one course) and eight times
// that (2,000).
namespace {

const QStringList kCourses{"AP Chemistry", "English 11 Honors", "Algebra II", "US History",
                           "Spanish III", "Physics", "Art Studio", "Physical Education"};
// The assignment list words categories its own way; the weight keys are shorter.
const QStringList kPortalCategories{"Tests & Quizzes", "Labs", "Homework", "Projects"};

Course course(const QString &name)
{
    Course c;
    c.name = name;
    c.average = 88;
    c.categories = {{"Tests", 50}, {"Labs", 20}, {"Homework", 20}, {"Projects", 10}};
    return c;
}

QList<Course> courses()
{
    QList<Course> list;
    for (const QString &name : kCourses)
        list.append(course(name));
    return list;
}

// `count` assignments spread over the courses (or all in the first one), due over the
// school year, with the portal's spacing and case in the course names.
QList<Assignment> assignments(int count, bool oneCourse)
{
    QList<Assignment> list;
    for (int i = 0; i < count; ++i) {
        Assignment a;
        a.id = QUuid::createUuid();
        a.title = QStringLiteral("Work %1").arg(i);
        const QString name = kCourses.at(oneCourse ? 0 : i % kCourses.size());
        a.course = i % 5 == 0 ? name.toUpper() : name;
        a.category = kPortalCategories.at(i % kPortalCategories.size());
        a.status = i % 11 == 0 ? AssignmentStatus::missing
            : i % 13 == 0      ? AssignmentStatus::notGraded
                               : AssignmentStatus::graded;
        if (a.status == AssignmentStatus::graded)
            a.pointsEarned = 7 + i % 4 + (i % 3 == 0 ? 0.5 : 0);
        a.pointsPossible = 10;
        a.due = QStringLiteral("Mon %1/%2").arg(1 + (i / 28) % 12).arg(1 + i % 28);
        list.append(a);
    }
    return list;
}

const QDateTime kNow(QDate(2026, 11, 20), QTime(12, 0));
const MarkingPeriodRange kPeriod{QStringLiteral("MP2"), QDateTime(QDate(2026, 11, 5), QTime(0, 0)),
                                 QDateTime(QDate(2027, 1, 29), QTime(0, 0))};

// Every course's average over its items of the marking period, then both GPAs, from a
// data set that has just arrived (its index included).
void allAveragesAndGPAs(benchmark::State &state)
{
    const QList<Assignment> list = assignments(int(state.range(0)), false);
    QList<Course> list2 = courses();
    for (auto _ : state) {
        const AssignmentIndex index(list);
        for (Course &c : list2) {
            const auto average = GradeMath::average(c, GradeMath::items(c, index, kPeriod, kNow));
            c.average = average.value_or(0);
        }
        benchmark::DoNotOptimize(CVRGrading::gpa(list2));
        benchmark::DoNotOptimize(CVRGrading::weightedGPA(list2));
    }
}
BENCHMARK(allAveragesAndGPAs)->Arg(250)->Arg(2000)->Unit(benchmark::kMicrosecond);

void requirements(benchmark::State &state)
{
    const Course c = course(kCourses.at(0));
    const QList<Assignment> items = GradeMath::items(c, assignments(int(state.range(0)), true), std::nullopt, kNow);
    for (auto _ : state)
        benchmark::DoNotOptimize(GradeMath::requirements(c, items, QStringLiteral("Tests"), 100));
}
BENCHMARK(requirements)->Arg(250)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The course page's impact column: every row at once.
void impactOfEveryRow(benchmark::State &state)
{
    const Course c = course(kCourses.at(0));
    const QList<Assignment> items = GradeMath::items(c, assignments(int(state.range(0)), true), std::nullopt, kNow);
    for (auto _ : state)
        benchmark::DoNotOptimize(GradeMath::impacts(c, items));
}
BENCHMARK(impactOfEveryRow)->Arg(250)->Arg(2000)->Unit(benchmark::kMicrosecond);

// One row's impact asked on its own, which has to add up the course first.
void impactOfOneRow(benchmark::State &state)
{
    const Course c = course(kCourses.at(0));
    const QList<Assignment> items = GradeMath::items(c, assignments(int(state.range(0)), true), std::nullopt, kNow);
    for (auto _ : state)
        benchmark::DoNotOptimize(GradeMath::impact(items.at(items.size() / 2), c, items));
}
BENCHMARK(impactOfOneRow)->Arg(250)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
