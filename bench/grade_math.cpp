#include "school/GradeMath.h"

#include <benchmark/benchmark.h>

// The course page redraws the what-do-I-need card with a fresh requirements answer
// (up to 162 sandboxes) and asks for the impact of every row (two sandboxes each).
namespace {

Course course()
{
    Course c;
    c.name = QStringLiteral("AP Chemistry");
    c.categories = {{"Tests", 50}, {"Labs", 30}, {"Homework", 20}};
    return c;
}

QList<Assignment> items(int count)
{
    const QStringList categories{"Tests", "Labs", "Homework"};
    QList<Assignment> list;
    for (int i = 0; i < count; ++i) {
        Assignment a;
        a.id = QUuid::createUuid();
        a.title = QStringLiteral("Work %1").arg(i);
        a.course = QStringLiteral("AP Chemistry");
        a.category = categories.at(i % 3);
        a.status = i % 11 == 0 ? AssignmentStatus::missing : AssignmentStatus::graded;
        a.pointsEarned = 7 + i % 4;
        a.pointsPossible = 10;
        list.append(a);
    }
    return list;
}

void requirements(benchmark::State &state)
{
    const QList<Assignment> list = items(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(GradeMath::requirements(course(), list, QStringLiteral("Tests"), 100));
}
BENCHMARK(requirements)->Arg(20)->Arg(60)->Arg(200);

void impactOfEveryRow(benchmark::State &state)
{
    const QList<Assignment> list = items(int(state.range(0)));
    for (auto _ : state) {
        for (const Assignment &a : list)
            benchmark::DoNotOptimize(GradeMath::impact(a, course(), list));
    }
}
BENCHMARK(impactOfEveryRow)->Arg(20)->Arg(60);

} // namespace

BENCHMARK_MAIN();
