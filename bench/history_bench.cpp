// The grade history at its full length (90 snapshots) for a student with 200 and with
// 2,000 assignments (about 1.3 and 12.9 MB): decoding the file, and the history work of
// one sync once the file is in memory (on the history's worker, the window's thread waiting).
#include "BenchmarkMain.h"
#include "data/History.h"
#include "school/GradeMath.h"
#include "support/AwaitTask.h"
#include "support/TestEnvironment.h"
#include "util/FileIO.h"

#include <QFileInfo>
#include <QHash>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

QList<Course> courses()
{
    QList<Course> list;
    for (int i = 0; i < 8; ++i) {
        Course c;
        c.name = QStringLiteral("Course %1").arg(i);
        c.average = 80 + i;
        list.append(c);
    }
    return list;
}

QList<Assignment> assignments(int count, int sync)
{
    QList<Assignment> list;
    for (int i = 0; i < count; ++i) {
        Assignment a;
        a.id = QUuid::createUuid();
        a.course = QStringLiteral("Course %1").arg(i % 8);
        a.title = QStringLiteral("Assignment number %1").arg(i);
        // A few grades change from sync to sync.
        a.status = (i + sync) % 17 == 0 ? AssignmentStatus::notGraded : AssignmentStatus::graded;
        if (a.status == AssignmentStatus::graded)
            a.pointsEarned = 5 + (i + sync) % 6;
        a.pointsPossible = 10;
        list.append(a);
    }
    return list;
}

const QDateTime kStart = TestEnvironment::local(2026, 9, 1, 7, 0);

// The data folder the benchmarks keep their history in.
const QString &folder()
{
    static const QString path = TestEnvironment::freshFolder(QStringLiteral("history"));
    return path;
}

// A history of 90 syncs, twelve hours apart, as the program writes it.
QByteArray historyFile(int count)
{
    QList<Snapshot> snapshots;
    for (int sync = 0; sync < History::maxSnapshots; ++sync)
        snapshots.append(Snapshot::build(85, courses(), assignments(count, sync), kStart.addSecs(sync * 43'200)));
    History::clear(folder());
    History::save(folder(), snapshots, snapshots.last().takenAt);
    return FileIO::readAll(History::snapshotsFile(folder()));
}

// Decoding the whole file, as the first read of a process does (on a worker thread).
void decode(benchmark::State &state)
{
    const QByteArray file = historyFile(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // A file written by someone else just now is never served from memory.
        FileIO::writeAtomically(History::snapshotsFile(folder()), file, true);
        state.ResumeTiming();
        benchmark::DoNotOptimize(History::loadSnapshots(folder()).size());
    }
    state.counters["file_MB"] = double(file.size()) / 1e6;
    History::clear(folder());
}
BENCHMARK(decode)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// Reading the file ahead on the history's worker, as a sync or the week and trend cards do
// at start. kept_MB is the heap that the copy kept afterwards holds, as the heap counts it:
// what the program keeps of its history between syncs.
void readAhead(benchmark::State &state)
{
    const QByteArray file = historyFile(int(state.range(0)));
    const auto inUse = [] {
        const struct mallinfo2 heap = mallinfo2();
        return double(heap.uordblks + heap.hblkhd);
    };
    double kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        History::clear(folder());
        FileIO::writeAtomically(History::snapshotsFile(folder()), file, true);
        const double before = inUse();
        state.ResumeTiming();
        AwaitTask::run(History::preload(folder()));
        state.PauseTiming();
        kept = inUse() - before;
        state.ResumeTiming();
    }
    state.counters["file_MB"] = double(file.size()) / 1e6;
    state.counters["kept_MB"] = kept / 1e6;
    History::clear(folder());
}
BENCHMARK(readAhead)->Arg(200)->Arg(2000)->UseRealTime()->Unit(benchmark::kMillisecond);

// What one sync does with the history, as the app runs it: the store asks for the last
// results (read on the history's worker, in turn), the pipeline hands the deltas, the
// snapshot, the change feed, both writes and the trend to that worker (recordSync), and the
// store reads the snapshots for the weekly recap. The history was read by an earlier sync.
// The CPU column is the window thread's time; the wall time includes the worker's.
void syncWork(benchmark::State &state)
{
    const int count = int(state.range(0));
    historyFile(count);
    AwaitTask::run(History::preload(folder()));
    const QList<Assignment> fresh = assignments(count, 1000);
    int sync = History::maxSnapshots;
    for (auto _ : state) {
        const QDateTime now = kStart.addSecs(++sync * 43'200);
        QFuture<std::optional<Snapshot>> stored = History::latestInTurn(folder());
        QCoro::Task<History::SyncRecord> recording = History::recordSync(folder(), courses(), 85, fresh, now, true);
        const History::SyncRecord recorded = AwaitTask::run(std::move(recording));
        stored.waitForFinished();
        QHash<QString, QString> previous;
        const std::optional<Snapshot> before = stored.result();
        for (auto it = before->assignmentResults.cbegin(); it != before->assignmentResults.cend(); ++it)
            previous.insert(it.key(), it.value());
        benchmark::DoNotOptimize(recorded.changes.size());
        benchmark::DoNotOptimize(
            GradeMath::weeklyRecap(recorded.courses, fresh, History::loadSnapshots(folder()), now, {}).newGrades.size());
    }
    state.counters["file_MB"] = double(QFileInfo(History::snapshotsFile(folder())).size()) / 1e6;
    History::clear(folder());
}
BENCHMARK(syncWork)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// What the week and trend cards cost the window's thread at start, when the file is not
// in memory yet: asking for the history and starting its read (the decode runs on a worker
// thread; it is waited for outside the timing). Compare with `decode`, which the cards did
// on the window's thread before.
void cardsAtStart(benchmark::State &state)
{
    const QByteArray file = historyFile(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        FileIO::writeAtomically(History::snapshotsFile(folder()), file, true);
        state.ResumeTiming();
        std::optional<QList<Snapshot>> atHand = History::snapshotsAtHand(folder());
        QFuture<void> read;
        if (!atHand)
            read = History::startPreload(folder());
        benchmark::DoNotOptimize(atHand.has_value());
        state.PauseTiming();
        read.waitForFinished();
        state.ResumeTiming();
    }
    state.counters["file_MB"] = double(file.size()) / 1e6;
    History::clear(folder());
}
// The timed part is tiny beside the untimed read: a fixed count keeps the run short.
BENCHMARK(cardsAtStart)->Arg(200)->Arg(2000)->Iterations(5)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
