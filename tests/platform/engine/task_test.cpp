/*
 * Checks how tasks pass on values, faults and cancellation, and on which frame their continuations
 * run. Results that are set or computed reach a waiting coroutine or a Then callback only when the
 * engine steps, so the tests look at the state before and after a step. Most of them run in the
 * fixture's virtual time; the last one relaunches the engine in real time to see real threads.
 */
#include "platform/engine/async/workers.h"
#include "platform/engine/probe.h"

namespace varelon {
namespace {

using Tasks = ProbeTest;

Task<int> PlusOne(Task<int> task) {
    // The await comes before the addition. A fault or cancellation leaves the coroutine here, so
    // it passes through unchanged, while a value grows by one per link: 1 becomes 4 after three.
    co_return co_await task + 1;
}

TEST_F(Tasks, AChainUnwindsInOneFrameWithItsValueFaultOrCancellation) {
    const auto chainOf = [](const TaskSource<int>& source) {
        return PlusOne(PlusOne(PlusOne(source.GetTask())));
    };
    const TaskSource<int> succeeding;
    const TaskSource<int> failing;
    const auto succeeded = chainOf(succeeding);
    const auto faulted = chainOf(failing);
    // The temporary source dies at the end of this statement without a result, which cancels the
    // chain.
    const auto abandoned = chainOf(TaskSource<int>());

    succeeding.SetResult(1);
    // The first result stands: the chain below gives 4, not 53.
    succeeding.SetResult(50);
    failing.SetFault(std::make_exception_ptr(std::runtime_error("refused")));
    EXPECT_FALSE(succeeded.IsDone());
    Step();

    EXPECT_EQ(succeeded.Result(), 4);
    EXPECT_EQ(MessageOf(faulted.Fault()), "refused");
    EXPECT_EQ(abandoned.Status(), TaskStatus::Cancelled);
}

TEST_F(Tasks, ADroppedTaskRunsOnAndItsFaultIsLogged) {
    // The coroutine takes over the worker's fault, and nobody awaits the coroutine, so exactly one
    // error is logged.
    PlusOne(RunOnWorker([]() -> int { throw std::runtime_error("disk full"); }));
    Step();
    EXPECT_THAT(log.TakeErrors(), ElementsAre("disk full"));
}

TEST_F(Tasks, ATaskIsCancelledWithItsOwnerButOutlastsDeactivation) {
    struct Fetcher final : Component {
        Task<int> Fetch(double seconds) {
            co_await Delay(seconds);
            co_return answer;
        }

        int answer = 42;
    };

    Node& node = AddNode();
    auto& fetcher = node.Add<Fetcher>();
    const auto quick = fetcher.Fetch(0.1);
    const auto slow = fetcher.Fetch(1);
    quick.Then(fetcher, [&](const Task<int>& done) { Note(std::to_string(done.Result())); });
    slow.Then(fetcher, [&] { Note("too late"); });
    // This sequence has another owner, so it is the cancellation of slow that keeps it from going
    // on, not the loss of the fetcher.
    StartSequence(owner, AsSequence([&]() -> Sequence {
                      co_await slow;
                      Note("too late");
                  }));

    // The quick task ends at 0.1 seconds on an inactive node and is still delivered. The slow one
    // is due at 1 second, after the node goes at 0.5.
    node.SetActive(false);
    node.Destroy(0.5);
    StepSeconds(2);

    EXPECT_THAT(Notes(), ElementsAre("42"));
    EXPECT_EQ(slow.Status(), TaskStatus::Cancelled);
}

TEST_F(Tasks, AContinuationNeverRunsInsideTheCallThatAskedForIt) {
    // The task is already done, yet the callback waits for a step, so the caller can finish its
    // own work first.
    TaskFromResult(1).Then(owner, [&] { Note("called"); });
    EXPECT_THAT(Notes(), IsEmpty());
    Step();
    EXPECT_THAT(Notes(), ElementsAre("called"));
}

TEST_F(Tasks, WhenAllWaitsForEveryTaskEvenAfterAFault) {
    const auto all = WhenAll<void>({RunOnWorker([] { throw std::runtime_error("first"); }), Delay(0.5)});
    // The fault is there early, but the delay needs 30 frames. After 10 the whole is still open,
    // after 40 it is done.
    Step(10);
    EXPECT_FALSE(all.IsDone());
    Step(30);
    EXPECT_EQ(MessageOf(all.Fault()), "first");
}

TEST_F(Tasks, WhatAJobPostsArrivesBeforeItsResultInVirtualTimeToo) {
    RunOnWorker([&] { Workers::Current().PostToMain([&] { Note("posted"); }); }).Then(owner, [&] {
        Note("done");
    });
    Step(2);
    EXPECT_THAT(Notes(), ElementsAre("posted", "done"));
}

TEST_F(Tasks, JobsRunOffTheMainThreadAndAreCancelledAtExit) {
    Relaunch([](EngineOptions& options) { options.virtualTime = false; });

    const auto thread = RunOnWorker([&] {
        Workers::Current().PostToMain([&] { Note("posted"); });
        return std::this_thread::get_id();
    });
    ASSERT_TRUE(StepUntil([&] { return thread.IsDone(); }));
    EXPECT_NE(thread.Result(), std::this_thread::get_id());
    EXPECT_THAT(Notes(), ElementsAre("posted"));

    std::vector<Task<int>> endless;
    for (int job = 0; job < 20; ++job) {
        endless.push_back(PlusOne(RunOnWorker([](const std::stop_token& stop) {
            while (!stop.stop_requested()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            // Reached only after a stop request. The task still counts as cancelled and does not
            // take this 0 as its result.
            return 0;
        })));
    }
    // Has to end jobs that are running as well as those still queued. The tasks keep their state
    // after the engine is gone, and the cancellation passes through PlusOne without another step.
    engine.reset();

    for (const Task<int>& task : endless) {
        EXPECT_EQ(task.Status(), TaskStatus::Cancelled);
    }
}

} // namespace
} // namespace varelon
