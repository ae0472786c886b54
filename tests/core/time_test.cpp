/*
 * Drives the time code frame by frame and checks what fires, when, and what outlives what.
 * Callbacks are tied to an owner, and messages are recorded through the bus fixture, so a test
 * steps the engine and then compares counts or recorded payloads. Several results appear one frame
 * after their cause, which is why steps of zero seconds occur. The server clock tests replace the
 * backend with a fake that answers on demand.
 */
#include "core/bus_test.h"
#include "core/time/coroutine_helper.h"
#include "core/time/pause_manager.h"
#include "core/time/ticker.h"
#include "core/time/time_manager.h"
#include "core/time/time_profiler.h"
#include "core/time/timer.h"
#include "core/time/wait_for_task.h"
#include "platform/engine/clock.h"

#include <gmock/gmock.h>

namespace varelon {

// A stand-in for the backend's record, which this program does not link.
struct User {};

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

class Timers : public BusTest {
public:
    int calls = 0;
    const Callback<> count{owner, [this] { ++calls; }};
};

TEST_F(Timers, ATimerFiresOnceInTheFrameAfterItsTimeIsUsedUp) {
    const Handle timer = Timer::CreateTimer(0.5f, count);
    engine->Step(0.25);
    engine->Step(0.25);
    EXPECT_EQ(calls, 0);

    // The two quarter seconds used up the time; a further frame, even one of no length, is what
    // fires the timer.
    engine->Step(0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timer);
}

TEST_F(Timers, HoweverATimerEndsItsNodeGoesAndItFiresAtMostOnce) {
    Timer& stopped = Timer::CreateTimer(0, count);
    stopped.StopTimer();
    stopped.FlushTimer();
    // Both this timer and the stopped one above share the counter, so the total of one below shows
    // that a stopped timer ignores a later flush.
    Timer::CreateTimer(9, count).FlushTimer();
    Timer::CreateTimer(0, {owner, [] { throw std::runtime_error("broken"); }});
    Callback<> orphaned;
    {
        Owner gone;
        Timer::CreateTimer(0, {gone, [] { FAIL(); }});
        orphaned = {gone, [] { FAIL(); }};
    }
    // The callback's owner is already destroyed here, so the timer must end without calling it.
    Timer::CreatePersistentTimer(0, orphaned);
    Step(3);

    EXPECT_EQ(calls, 1);
    // The single error comes from the callback that throws; the exception does not escape the
    // step.
    EXPECT_EQ(log.TakeErrors().size(), 1u);
    EXPECT_EQ(RunLong().Root().Find("Timer"), nullptr);
}

TEST_F(Timers, OnlyPersistentTimersAndTheUpdaterSurviveASceneLoad) {
    engine->Scenes().Define("Map", [](Scene&) {});
    // The first load gives the plain timer a scene to be lost with when the map is loaded again.
    engine->Scenes().Load("Map");
    Step();
    int frames = 0;
    Timer::CreateTimer(0.1f, {owner, [] { FAIL(); }});
    Timer::CreatePersistentTimer(0.1f, count);
    Timer::AttachToUpdate({owner, [&] { frames += 1; }});
    Timer::AttachToLateUpdate({owner, [&] { frames += 100; }});

    engine->Scenes().Load("Map");
    Step(20);
    Timer::UnAttach(owner);
    Step();

    EXPECT_EQ(calls, 1);
    // Twenty frames give 20*1 from the update and 20*100 from the late update. The frame after
    // UnAttach adds nothing.
    EXPECT_EQ(frames, 2020);
}

TEST_F(Timers, ATimerStandsStillWhileTimeIsPausedOrItsLastConditionHolds) {
    const auto& masks = Record<MessageID::PauseChanged>();
    Timer& timer = Timer::CreateTimer(0, count);
    timer.pauseOnTime = true;
    PauseManager::PauseEntities(EntityMask::Time | EntityMask::PlayerInput);
    Step();
    PauseManager::UnpauseEntities(EntityMask::Time);
    timer.AddSpecialPauseCondition({owner, [] { return true; }});
    Step();
    EXPECT_EQ(calls, 0);

    // This condition replaces the previous one; if the two were combined, the timer would still be
    // held.
    timer.AddSpecialPauseCondition({owner, [] { return false; }});
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(PauseManager::IsPaused(EntityMask::Player));
    // Each message carries the whole mask left after the change, not the bits that changed.
    EXPECT_THAT(masks, ElementsAre(EntityMask::Time | EntityMask::PlayerInput, EntityMask::PlayerInput));
}

TEST_F(Timers, TheTickerCatchesUpOneTickAFrame) {
    const auto& ticks = Record<MessageID::Tick>();
    const auto& halfTicks = Record<MessageID::HalfTick>();
    AddNode().Add<Ticker>();
    for (int frame = 0; frame < 10; ++frame) {
        engine->Step(0.25);
    }
    engine->Step(0);
    // Ten frames of 0.25 s make 2.5 s, enough for two whole ticks and five half ticks.
    EXPECT_THAT(ticks, ElementsAre(1, 2));
    EXPECT_EQ(halfTicks.size(), 5u);

    Clock::SetTimeScale(25);
    // At a scale of 25 this frame is worth 2.5 s, yet the ticks arrive singly: the third after the
    // next empty frame, the fourth after another.
    engine->Step(0.1);
    engine->Step(0);
    EXPECT_EQ(ticks.size(), 3u);
    EXPECT_EQ(halfTicks.size(), 6u);
    engine->Step(0);
    EXPECT_EQ(ticks.size(), 4u);
}

TEST_F(Timers, ASequenceRunByTheHelperOutlivesItsWaiter) {
    auto& helper = AddNode().Add<CoroutineHelper>();
    const TaskSource<> gate;
    SequenceHandle waiter = StartSequence(owner, helper.RunCoroutineImmediate(AsSequence([&]() -> Sequence {
        co_await WaitForTask(Task<>());
        ++calls;
        co_await WaitForTask(gate.GetTask());
        ++calls;
    })));
    // No frame has run yet, so the finished task did not suspend the sequence; it now waits at the
    // gate.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(waiter.IsRunning());

    waiter.Stop();
    // A cancelled task ends the wait like a finished one, and the second increment runs although
    // the waiter was stopped.
    gate.Cancel();
    Step();
    EXPECT_EQ(calls, 2);
}

TEST_F(Timers, TheProfilerReportsFinishedAndRunningStopwatches) {
    TimeProfiler profiler;
    for (const char* name : {"load", "fill", "draw"}) {
        profiler.StartProfiling(name);
    }
    EXPECT_THROW(profiler.StartProfiling("load"), std::logic_error);
    const auto milliseconds = profiler.StopProfiling("fill");
    EXPECT_EQ(profiler.StopProfiling("unknown"), 0);
    profiler.LogProfileTimes();

    // Running names are listed in the order they were started.
    EXPECT_EQ(log.Count("Profilers still running: load,draw"), 1);
    EXPECT_EQ(log.Count(fmt::format("== Profiled Times ==\nfill: {}ms", milliseconds)), 1);
}

// Keeps a task source per request, so a test chooses when and how the request with a given index
// is answered, and can count the requests made.
struct ServerClock : IServerClock {
    Task<DateTime> GetTime() override {
        return requests.emplace_back().GetTask();
    }

    std::vector<TaskSource<DateTime>> requests;
};

using ServerTime = BusTest;

TEST_F(ServerTime, TheDeviceClockCountsOnlyUntilTheServerHasAnswered) {
    constexpr DateTime kAnswer = kUnixEpoch + 1000h;
    ServerClock server;
    RunLong().Services().BindInstance<IServerClock>(server);
    const auto& time = AddNode().Add<TimeManager>();
    const auto resume = [this] {
        engine->SetPaused(true);
        engine->SetPaused(false);
    };

    resume();
    Clock::ShiftUtc(5h);
    MessageCenter::QueueMessage<MessageID::UserLoginSuccess>({});
    StepSeconds(3);
    EXPECT_EQ(time.CurrentTime(), Clock::UtcNow());
    // The resume before the login and the login itself lead to one request between them.
    ASSERT_EQ(server.requests.size(), 1u);

    server.requests[0].SetResult(kAnswer);
    // Once an answer is in, moving the device clock has no effect; time runs on from the answer
    // with the engine's frames.
    Clock::ShiftUtc(24h);
    StepSeconds(2);
    EXPECT_NEAR(ToSeconds(time.CurrentTime() - kAnswer), 2, 0.05);

    resume();
    // The index check of at() also proves that the resume sent a new request. A failed one keeps
    // the earlier answer running.
    server.requests.at(1).SetFault(std::make_exception_ptr(std::runtime_error("offline")));
    StepSeconds(1);
    EXPECT_NEAR(ToSeconds(time.CurrentTime() - kAnswer), 3, 0.05);
    EXPECT_EQ(log.Count("[TimeManager] Server time failed to update: offline"), 1);

    resume();
    server.requests.at(2).SetResult(kAnswer + 1h);
    Step();
    EXPECT_EQ(time.CurrentTime(), kAnswer + 1h);
}

} // namespace
} // namespace varelon
