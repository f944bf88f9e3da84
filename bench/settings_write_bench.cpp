// What a screen switch asks of the disk. The window remembers the screen it shows in
// the settings file (Settings::rememberScreen) on its own thread, inside the switch's
// first frame; the end of a sync saves the bell schedule the same way. Times that call
// as the window's thread pays for it, two screens in turn so that every call is a
// change, and beside it the same call waited on until the file is on disk (the
// flushes of the file and its folder), which the writer's thread now pays instead.
//
//   build-test/bench/bench_settings_write_bench
#include "services/Settings.h"
#include "settings/AppSettings.h"
#include "support/TestEnvironment.h"
#include "util/FileIO.h"

#include <QCoreApplication>
#include <QDir>

#include <benchmark/benchmark.h>

namespace {

QString settingsFile()
{
    return TestEnvironment::freshFolder("settings-bench") + QStringLiteral("/settings.json");
}

void rememberScreen(benchmark::State &state)
{
    AppSettingsStore store(settingsFile());
    Settings settings(store);
    bool dashboard = false;
    for (auto _ : state) {
        dashboard = !dashboard;
        settings.rememberScreen(dashboard ? QStringLiteral("dashboard") : QStringLiteral("courses"));
    }
    FileIO::waitForWrites();
}
BENCHMARK(rememberScreen)->Unit(benchmark::kMicrosecond);

void rememberScreenUntilOnDisk(benchmark::State &state)
{
    AppSettingsStore store(settingsFile());
    Settings settings(store);
    bool dashboard = false;
    for (auto _ : state) {
        dashboard = !dashboard;
        settings.rememberScreen(dashboard ? QStringLiteral("dashboard") : QStringLiteral("courses"));
        FileIO::waitForWrites();
    }
}
BENCHMARK(rememberScreenUntilOnDisk)->Unit(benchmark::kMicrosecond);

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
