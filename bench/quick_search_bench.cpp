// Quick Search on a whole school year: 12 courses, 2,000 assignments and 120
// homework notes, reached by the store the way a sync leaves them. Times what
// the sheet's model runs: preparing its index when the data changes, and each
// keystroke of a query typed letter by letter (filtering the index and moving
// the rows of the list), against the 16 ms a key may cost. Google Benchmark
// prints the machine's load beside the figures.
//
//   build-test/bench/bench_quick_search_bench
#include "data/Credentials.h"
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "store/BrevantStore.h"
#include "support/AppRun.h"
#include "support/GradeBuilders.h"
#include "support/TestEnvironment.h"
#include "support/TestProfile.h"
#include "views/search/QuickSearchModel.h"

#include <QCoro/QCoroTask>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const char *const kCourseNames[] = {
    "Algebra 2 Honors", "AP Biology",      "English 10",  "US History",     "Spanish III",   "Chemistry Honors",
    "Studio Art",       "Physical Education 10", "Computer Science", "Music Theory", "Health", "Economics",
};
const char *const kCategories[] = {"Tests", "Quizzes", "Homework", "Labs", "Projects"};
const char *const kWords[] = {"Chapter", "Review", "Worksheet", "Essay", "Lab", "Quiz", "Unit", "Reading",
                              "Problem Set", "Presentation", "Notes", "Practice"};

AppData largeStudent()
{
    AppData data;
    data.studentName = QStringLiteral("Maya");
    for (const char *name : kCourseNames)
        data.courses.append(TestData::course(QString::fromLatin1(name)).average(87.5));
    for (int i = 0; i < 2000; ++i) {
        const QString course = QString::fromLatin1(kCourseNames[i % 12]);
        const QString title = QString::fromLatin1(kWords[i % 12]) + QLatin1Char(' ') + QString::number(i / 12 + 1)
            + QStringLiteral(": ") + QString::fromLatin1(kWords[(i / 7) % 12]);
        data.assignments.append(TestData::assignment(title)
                                    .course(course)
                                    .category(QString::fromLatin1(kCategories[i % 5]))
                                    .graded(8 + i % 3, 10));
    }
    return data;
}

QList<HomeworkEntry> largeHomework()
{
    QList<HomeworkEntry> notes;
    for (int i = 0; i < 120; ++i) {
        HomeworkEntry note;
        note.id = QUuid::createUuid();
        note.course = QString::fromLatin1(kCourseNames[i % 12]);
        note.raw = QStringLiteral("Read pages %1 to %2 and answer the questions").arg(i * 3).arg(i * 3 + 12);
        note.bullets = {note.raw, QStringLiteral("Bring the worksheet")};
        notes.append(note);
    }
    return notes;
}

// The store as the app holds it after a sync of the large student.
struct LargeStore {
    TestProfile profile{TestEnvironment::local(2025, 10, 15, 12, 0)};
    MemorySecretStore keyring;
    ManualClock clock;
    std::unique_ptr<BrevantStore> store;

    LargeStore()
    {
        BrevantStore::Services services;
        services.fetchAppData = [](QString, QString, QString) -> QCoro::Task<AppData> { co_return largeStudent(); };
        services.fetchSchedule = [](QString, QString, QString, QList<QDateTime>) -> QCoro::Task<QList<DaySchedule>> {
            co_return QList<DaySchedule>();
        };
        services.sleepContinuous = AppRun::sleepForever;
        store = std::make_unique<BrevantStore>(profile.profile(), keyring, clock, services);
        Credentials::saveAccount(profile.profile().settings(), keyring,
                                 QStringLiteral("maya@example.org"), QStringLiteral("secret"));
        store->useGenesis();
        QCoro::waitFor(store->syncGenesis());
        store->homeworkStore().setEntries(largeHomework());
    }
};

LargeStore &large()
{
    static LargeStore instance;
    return instance;
}

// Preparing the index, as a change of the data does.
void prepareIndex(benchmark::State &state)
{
    const AppData &data = large().store->data();
    const QList<HomeworkEntry> &homework = large().store->homeworkStore().entries();
    for (auto _ : state)
        benchmark::DoNotOptimize(QuickSearchIndex(data, homework));
    state.counters["assignments"] = double(data.assignments.size());
}
BENCHMARK(prepareIndex)->Unit(benchmark::kMillisecond);

// One keystroke in the open sheet: the query grows by a letter, or a letter
// goes (Backspace), and the model's rows follow. Each iteration types the
// whole query and clears it again; the time per key is reported.
void keystroke(benchmark::State &state, const QString &query)
{
    QuickSearchModel model;
    model.setStore(large().store.get());
    qint64 keys = 0;
    int hits = 0;
    for (auto _ : state) {
        for (qsizetype n = 1; n <= query.size(); ++n)
            model.setQuery(query.left(n));
        hits = model.count();
        for (qsizetype n = query.size() - 1; n >= 0; --n)
            model.setQuery(query.left(n));
        keys += 2 * query.size();
    }
    state.SetItemsProcessed(keys);
    state.counters["hits"] = hits;
    state.counters["per key"] =
        benchmark::Counter(double(keys), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(keystroke, commonWords, QStringLiteral("review"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystroke, courseName, QStringLiteral("chemistry"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystroke, rareText, QStringLiteral("problem set 166"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystroke, noMatch, QStringLiteral("zzqx"))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    TestEnvironment::pinBeforeQt();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
