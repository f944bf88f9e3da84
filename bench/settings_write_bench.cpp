// What a screen switch asks of the disk. The window remembers the screen it shows in
// the settings file (Settings::rememberScreen) on its own thread, inside the switch's
// first frame; the end of a sync saves the bell schedule the same way. Times that call
// as the window's thread pays for it, two screens in turn so that every call is a
// change (/0), and the same call waited on until the file is on disk (/1): the flushes
// of the file and its folder, which the writer's thread pays instead.
//
//   build-test/bench/bench_settings_write_bench
#include "BenchmarkMain.h"
#include "services/Settings.h"
#include "settings/AppSettings.h"
#include "support/TestEnvironment.h"
#include "util/FileIO.h"

namespace {

void rememberScreen(benchmark::State &state)
{
    const bool untilOnDisk = state.range(0) != 0;
    AppSettingsStore store(TestEnvironment::freshFolder("settings-bench") + QStringLiteral("/settings.json"));
    Settings settings(store);
    bool dashboard = false;
    for (auto _ : state) {
        dashboard = !dashboard;
        settings.rememberScreen(dashboard ? QStringLiteral("dashboard") : QStringLiteral("courses"));
        if (untilOnDisk)
            FileIO::waitForWrites();
    }
}
BENCHMARK(rememberScreen)->ArgName("untilOnDisk")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
