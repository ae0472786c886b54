#pragma once

#include "platform/engine/async/task.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <type_traits>
#include <vector>

namespace varelon {

/// The threads that do I/O and decoding, and the way back from any thread to the main one.
/// In virtual time there are no threads: a job runs on the main thread early in the next frame, so a run
/// repeats.
class Workers {
public:
    struct Job {
        virtual ~Job() = default;
        virtual void Run(std::stop_token stop) noexcept = 0;
        /// On the main thread, where the job is also destroyed.
        virtual void Finish() = 0;
    };

    static Workers& Current();
    ~Workers();

    void UseThreads(bool use);
    void Submit(std::unique_ptr<Job> job);

    /// From any thread: has the function called on the main thread, early in the next frame.
    void PostToMain(std::function<void()> function);

    /// Called by the engine, once a frame.
    void Deliver();

    /// Asks running jobs to stop, waits for them, and cancels the tasks of all jobs. Later jobs are cancelled
    /// too.
    void Close();

private:
    void Work(std::stop_token stop);
    void RunWaitingJobsHere();

    std::mutex mutex;
    std::condition_variable_any jobArrived;
    std::deque<std::unique_ptr<Job>> waiting;
    std::vector<std::unique_ptr<Job>> finished;
    std::vector<std::function<void()>> posted;
    std::vector<std::jthread> threads;
    std::size_t idleThreads = 0;
    bool useThreads = false;
    bool closed = false;
};

namespace detail {

template <class Function>
decltype(auto) CallJob(Function& function, const std::stop_token& stop) {
    if constexpr (std::is_invocable_v<Function&, std::stop_token>) {
        return function(stop);
    } else {
        return function();
    }
}

template <class Function, class T = decltype(CallJob(std::declval<Function&>(), {}))>
struct FunctionJob final : Workers::Job {
    explicit FunctionJob(Function function) : function(std::move(function)) {}

    void Run(std::stop_token stop) noexcept override {
        try {
            if constexpr (std::is_void_v<T>) {
                CallJob(function, stop);
                result.value.emplace();
            } else {
                result.value.emplace(CallJob(function, stop));
            }
        } catch (...) {
            result.fault = std::current_exception();
        }
    }

    void Finish() override {
        if (result.fault) return source.SetFault(result.fault);
        source.SetResult(std::move(*result.value));
    }

    Function function;
    TaskState<T> result;
    TaskSource<T> source;
};

} // namespace detail

/// Runs the function off the main thread; its result or exception completes the task in a later frame.
/// It must touch no game object. A slow one takes a `std::stop_token`, which is set when the game quits.
template <class Function>
auto RunOnWorker(Function function) {
    auto job = std::make_unique<detail::FunctionJob<Function>>(std::move(function));
    auto task = job->source.GetTask();
    Workers::Current().Submit(std::move(job));
    return task;
}

} // namespace varelon
