/*
 * Runs jobs on one shared single-thread pool, created at first use, so queued jobs never overlap.
 */
#include "util/OffThread.h"

#include <QThreadPool>

namespace OffThread::detail {

namespace {

struct Worker : QThreadPool {
    Worker() { setMaxThreadCount(1); }
};

} // namespace

void start(std::function<void()> job)
{
    static Worker worker;
    worker.start(std::move(job));
}

} // namespace OffThread::detail
