#pragma once

#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>

#include <benchmark/benchmark.h>

#include <functional>

// The main() of a benchmark program without a window: a throw-away HOME pinned
// before Qt starts, so nothing lands in the student's folders; the benchmarks;
// then `after` (what the program prints once they ran) and the HOME removed.
inline int runBenchmarks(int argc, char **argv, const std::function<void()> &after = {})
{
    TestEnvironment::pinBeforeQt();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (after)
        after();
    QDir(TestEnvironment::home()).removeRecursively();
    return 0;
}
