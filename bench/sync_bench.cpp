// Times one whole grade sync against the fake portal with the real 0.6 s pacing and
// reports how far the wall time exceeds the pacing floor (0.6 s for every request
// after the first).
#include "data/GenesisClient.h"
#include "data/GenesisSession.h"
#include "data/History.h"
#include "fakes/FakeGenesis.h"
#include "support/AwaitTask.h"
#include "support/TestEnvironment.h"
#include "util/Clock.h"

#include <QCoreApplication>
#include <QDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void BM_FullSync(benchmark::State &state)
{
    FakeGenesis portal;
    if (!portal.start()) {
        state.SkipWithError("the fake portal cannot listen");
        return;
    }
    // A Wednesday: five school days ahead, so the sync makes all its requests.
    Clock::setFixedNow(TestEnvironment::local(2026, 12, 16, 15, 5));
    const QString username = QString::fromStdString(portal.username());
    const QString password = QString::fromStdString(portal.password());
    const double delay = std::chrono::duration<double>(GenesisSession::requestDelay()).count();
    double overhead = 0;
    size_t requests = 0;
    for (auto _ : state) {
        portal.clearRequests();
        const auto started = std::chrono::steady_clock::now();
        const AppData data = AwaitTask::run(Genesis::fetchAppData(portal.host(), username, password));
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        benchmark::DoNotOptimize(data.overallAverage);
        requests = portal.requests().size();
        overhead += wall - delay * double(requests - 1);
    }
    state.counters["requests"] = double(requests);
    state.counters["pacing_floor_s"] = delay * double(requests - 1);
    state.counters["over_floor_s"] = overhead / double(state.iterations());
    History::clear();
    Clock::setNowFunction({});
}

BENCHMARK(BM_FullSync)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    TestEnvironment::pinBeforeQt();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir(TestEnvironment::home()).removeRecursively();
    return 0;
}
