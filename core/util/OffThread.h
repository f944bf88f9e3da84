#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QPromise>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

// Work too long for the window's thread, such as parsing a large page: it runs on a
// worker and the calling coroutine resumes on its own thread with the result. What
// the work throws is thrown again to the caller unchanged, type and message.
namespace OffThread {

namespace detail {

template<typename Result>
struct Outcome {
    std::optional<Result> value;
    std::exception_ptr error;
};

// Queues `job` on the worker, which runs queued jobs one at a time in order.
void start(std::function<void()> job);

template<typename Result>
QCoro::Task<Result> resultOf(QFuture<Outcome<Result>> done)
{
    Outcome<Result> outcome = co_await done;
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    co_return std::move(*outcome.value);
}

} // namespace detail

// Callers keep the task in a variable and co_await it on a later line: GCC 12 destroys a
// lambda temporary of a co_await expression twice.
template<typename F>
QCoro::Task<std::invoke_result_t<F>> run(F work)
{
    using Result = std::invoke_result_t<F>;
    auto promise = std::make_shared<QPromise<detail::Outcome<Result>>>();
    QFuture<detail::Outcome<Result>> done = promise->future();
    promise->start();
    detail::start([promise, work = std::move(work)]() mutable {
        detail::Outcome<Result> outcome;
        try {
            outcome.value.emplace(work());
        } catch (...) {
            outcome.error = std::current_exception();
        }
        promise->addResult(std::move(outcome));
        promise->finish();
    });
    return detail::resultOf<Result>(std::move(done));
}

} // namespace OffThread
