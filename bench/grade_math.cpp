#include "BenchmarkMain.h"
#include "data/Credentials.h"
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "school/CVRGrading.h"
#include "school/GradeMath.h"
#include "store/BrevantStore.h"
#include "support/AppRun.h"
#include "support/TestEnvironment.h"
#include "support/TestProfile.h"
#include "views/course/CourseAssignmentsModel.h"

#include <QCoro/QCoroTask>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

// The grade math as the grade screens run it: every course average and both GPAs after
// a sync, the what-do-I-need card of a course page, and the course page's assignment
// table through its own model (CourseAssignmentsModel) with the impact of every row.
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
        benchmark::DoNotOptimize(CVRGrading::gpa(list2, {}));
        benchmark::DoNotOptimize(CVRGrading::weightedGPA(list2, {}));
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

// A store that has just synced one course of `rows` assignments over the whole school
// year (its marking period holds every row), as the course page reads it.
class SyncedCourse
{
public:
    explicit SyncedCourse(int rows)
    {
        BrevantStore::Services services;
        services.fetchAppData = [this](QString, QString, QString) -> QCoro::Task<AppData> { co_return m_data; };
        services.fetchSchedule = [](QString, QString, QString, QList<QDateTime>) -> QCoro::Task<QList<DaySchedule>> {
            co_return QList<DaySchedule>();
        };
        services.sleepContinuous = AppRun::sleepForever;
        m_store = std::make_unique<BrevantStore>(m_profile.profile(), m_keyring, m_clock, services);

        m_data.courses = {course(kCourses.at(0))};
        m_data.currentPeriod = MarkingPeriodRange{QStringLiteral("Year"), QDateTime(QDate(2026, 9, 1), QTime(0, 0)),
                                                  QDateTime(QDate(2027, 6, 30), QTime(0, 0))};
        m_data.assignments = assignments(rows, true);
        for (int i = 0; i < rows; ++i) {
            // September to June, every day of the month once.
            const int month = 1 + (8 + i / 28 % 10) % 12;
            m_data.assignments[i].due = QStringLiteral("Mon %1/%2").arg(month).arg(1 + i % 28);
            // The table lists the course's own name as the portal wrote it.
            m_data.assignments[i].course = kCourses.at(0);
        }
        Credentials::saveAccount(m_profile.profile().settings(), m_keyring,
                                 QStringLiteral("student@example.org"), QStringLiteral("secret"));
        m_store->useGenesis();
        if (!QCoro::waitFor(m_store->syncGenesis()))
            qFatal("the synthetic course did not sync");
    }

    BrevantStore *store() const { return m_store.get(); }

private:
    AppData m_data;
    TestProfile m_profile{kNow};
    MemorySecretStore m_keyring;
    ManualClock m_clock;
    std::unique_ptr<BrevantStore> m_store;
};

// The course page's table after a sync: its model takes the new data and works out
// every row again, the impact column in one pass over the course. This is what a
// student waits for; it must stay within 5 ms at 2,000 rows.
void coursePageAfterSync(benchmark::State &state)
{
    SyncedCourse synced(int(state.range(0)));
    CourseAssignmentsModel model;
    model.setStore(synced.store());
    model.setCourseName(kCourses.at(0));
    if (model.rows()->rowCount() != state.range(0))
        state.SkipWithError("the table does not show every row");
    for (auto _ : state)
        Q_EMIT synced.store()->dataChanged();
    state.counters["rows"] = double(model.rows()->rowCount());
}
BENCHMARK(coursePageAfterSync)->Arg(250)->Arg(2000)->Unit(benchmark::kMillisecond);

// Opening the course page: the table fills from nothing.
void coursePageOpen(benchmark::State &state)
{
    SyncedCourse synced(int(state.range(0)));
    CourseAssignmentsModel model;
    model.setStore(synced.store());
    for (auto _ : state) {
        model.setCourseName(kCourses.at(0));
        state.PauseTiming();
        model.setCourseName(QString());
        state.ResumeTiming();
    }
}
BENCHMARK(coursePageOpen)->Arg(250)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [] {
        double load[3] = {};
        if (getloadavg(load, 3) == 3)
            std::printf("machine load (1, 5, 15 min): %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    });
}
