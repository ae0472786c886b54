/*
 * Runs jobs on up to eight threads and hands them back through Deliver. Submit queues a job, a
 * thread runs it and moves it to `finished`, and Deliver calls Finish on it, after the functions
 * posted meanwhile. With threads turned off, Deliver first runs the queued jobs itself.
 */
#include "platform/engine/async/workers.h"

#include "platform/library/log.h"
#include "platform/library/run_state.h"

namespace varelon {
namespace {

// Jobs mostly wait for the disk or the network, so the number of cores is not the limit.
constexpr std::size_t kMostThreads = 8;

} // namespace

Workers& Workers::Current() {
    return RunState<Workers>();
}

Workers::~Workers() {
    Close();
}

void Workers::UseThreads(bool use) {
    useThreads = use;
}

void Workers::Submit(std::unique_ptr<Job> job) {
    const std::scoped_lock lock(mutex);
    if (closed) return;

    waiting.push_back(std::move(job));
    // A notified thread counts as idle until it wakes: with one idle, a first job adds no thread,
    // but a second one before it wakes makes two waiting and adds one.
    if (useThreads && idleThreads < waiting.size() && threads.size() < kMostThreads) {
        threads.emplace_back([this](std::stop_token stop) { Work(std::move(stop)); });
    }
    jobArrived.notify_one();
}

void Workers::PostToMain(std::function<void()> function) {
    const std::scoped_lock lock(mutex);
    if (!closed) posted.push_back(std::move(function));
}

void Workers::Deliver() {
    if (!useThreads) RunWaitingJobsHere();

    std::unique_lock lock(mutex);
    // Both lists are taken under the lock but run without it, so a callback can call Submit or
    // PostToMain without deadlock.
    const auto jobs = std::exchange(finished, {});
    const auto functions = std::exchange(posted, {});
    lock.unlock();

    for (const auto& function : functions) {
        Log::CatchAll("a call from another thread", function);
    }
    for (const auto& job : jobs) {
        job->Finish();
    }
}

void Workers::RunWaitingJobsHere() {
    while (!waiting.empty()) {
        Job& job = *finished.emplace_back(std::move(waiting.front()));
        waiting.pop_front();
        job.Run({});
    }
}

void Workers::Close() {
    {
        const std::scoped_lock lock(mutex);
        closed = true;
    }
    for (std::jthread& thread : threads) {
        thread.request_stop();
    }
    // Clearing joins the threads, so the lock must be free by now: each needs it to leave its
    // wait.
    threads.clear();
    waiting.clear();
    finished.clear();
    posted.clear();
}

void Workers::Work(std::stop_token stop) {
    std::unique_lock lock(mutex);
    while (true) {
        ++idleThreads;
        jobArrived.wait(lock, stop, [this] { return !waiting.empty(); });
        --idleThreads;
        // A stop can end the wait with the queue empty, so this test comes before front(). Jobs
        // still queued are dropped by Close without being run.
        if (stop.stop_requested()) return;

        auto job = std::move(waiting.front());
        waiting.pop_front();
        lock.unlock();
        job->Run(stop);
        lock.lock();
        finished.push_back(std::move(job));
    }
}

} // namespace varelon
