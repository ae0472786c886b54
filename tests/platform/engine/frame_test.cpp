/*
 * Runs the engine frame by frame and checks its order of work, its handling of exceptions, launch,
 * pause and quit, repeatable runs and the spreading of touches over frames. Components, systems
 * and callbacks write notes to one journal; reading Notes also empties it, so a bare call drops
 * what the setup wrote. The journal and the log outlast the engine, which lets tests read them
 * after a shutdown.
 */
#include "platform/engine/async/workers.h"
#include "platform/engine/clock.h"
#include "platform/engine/input/input.h"
#include "platform/engine/probe.h"
#include "platform/library/random.h"
#include "platform/library/run_state.h"

namespace varelon {
namespace {

using Frame = ProbeTest;

TEST_F(Frame, RunsItsStepsInOrder) {
    struct System final : FrameSystem {
        explicit System(ProbeTest& test) : test(test) {}

        void HandleInput() override {
            test.Note("input");
        }

        void Layout() override {
            test.Note("layout");
        }

        void Present() override {
            test.Note("present");
        }

        ProbeTest& test;
    };

    engine->AddSystem<System>(*this);
    Probe& probe = AddProbe("a");
    probe.notesFrames = true;
    probe.StartSequence(AsSequence([&]() -> Sequence {
        // Waits even for zero seconds, so what follows runs in the next step and not during
        // StartSequence.
        co_await Seconds(0);
        Note("sequence");
        // Destruction is put off: the node still gets its animate and late calls, and its sequence
        // goes on past EndOfFrame before the probe is disabled.
        probe.GetNode().Destroy();
        co_await EndOfFrame();
        Note("end of frame");
    }));
    RunOnWorker([] {}).Then(owner, [&] { Note("task"); });
    Notes();

    Step();
    EXPECT_THAT(Notes(),
                ElementsAre("input", "task", "a start", "a early", "a update", "sequence", "a animate",
                            "a late", "end of frame", "a disabled", "a destroyed", "layout", "present"));
}

TEST_F(Frame, GoesOnAfterAnException) {
    AddProbe("a").on["update"] = [] { throw std::runtime_error("broken update"); };
    AddProbe("b").on["late"] = [&] { Note("b went on"); };
    StartSequence(owner, AsSequence([]() -> Sequence {
                      co_await NextFrame();
                      throw std::runtime_error("broken sequence");
                  }));
    StartSequence(owner, AsSequence([]() -> Sequence {
                      // The predicate throws only after frame 0, so the failure comes in the step
                      // and not in StartSequence. The throw takes the type of the other branch,
                      // whose 0 means to go on waiting.
                      co_await Until(
                          [] { return Clock::Frame() > 0 ? throw std::runtime_error("broken wait") : 0; });
                  }));

    Step();
    EXPECT_THAT(log.TakeErrors(), ElementsAre("broken update", "broken sequence", "broken wait"));
    EXPECT_EQ(Notes().back(), "b went on");
}

TEST_F(Frame, AListenerThatThrowsDoesNotSilenceTheOthers) {
    engine->quitting.Add(owner, [] { throw std::runtime_error("broken listener"); });
    engine->quitting.Add(owner, [&] { Note("saved"); });
    engine.reset();

    EXPECT_THAT(log.TakeErrors(), ElementsAre("broken listener"));
    EXPECT_THAT(Notes(), ElementsAre("saved"));
}

TEST_F(Frame, ComponentsHearOneResumeAtLaunchEachPauseAndTheQuit) {
    engine->Scenes().Define("Title", [&](Scene& scene) { scene.Root().AddChild("a").Add<Probe>(journal); });
    engine->Scenes().Load("Title");
    Step(3);
    engine->SetPaused(true);
    engine->SetPaused(true);
    engine->SetPaused(false);
    engine.reset();

    EXPECT_THAT(Notes(), ElementsAre("a created", "a enabled", "a start", "a resumed", "a paused",
                                     "a resumed", "a quit", "a disabled", "a destroyed"));
}

TEST_F(Frame, ARelaunchStartsFromNothingAndASeedRepeatsIt) {
    struct Counter {
        int value = 0;
    };
    const auto play = [&](std::uint64_t seed) {
        Relaunch([&](EngineOptions& options) { options.seed = seed; });
        Step(5);
        // A state kept over the relaunch would make the counter 2 on the second run and the tuples
        // unequal.
        return std::tuple(++RunState<Counter>().value, Clock::UtcNow(), NextSeed());
    };

    const auto first = play(7);
    EXPECT_EQ(play(7), first);
    EXPECT_NE(play(8), first);
}

TEST_F(Frame, AStallOfTheRealClockIsNotPlayedThrough) {
    Relaunch([](EngineOptions& options) { options.virtualTime = false; });
    engine->Step(5);
    // The frame gets a limited delta, so play does not leap ahead, while RealTime still shows the
    // full 5 seconds.
    EXPECT_LT(Clock::Delta(), 0.5);
    EXPECT_EQ(Clock::RealTime(), 5);
}

TEST_F(Frame, EveryPhaseOfAQuickTouchGetsAFrame) {
    using enum PointerEvent::Kind;
    // Down at 10 begins the touch, the moves to 12 and 15 join into one delta of 5, and Up ends
    // it. Down at 11 begins a second tap, which its Up ends. The first Move has no touch to act
    // on, and pointer 1 is ignored while multi-touch is off, so the sixth frame has no touch.
    const PointerEvent events[] = {{Move, {1, 1}}, {Down, {10, 10}}, {Move, {12, 10}},    {Move, {15, 10}},
                                   {Up, {15, 10}}, {Down, {11, 10}}, {Down, {90, 90}, 1}, {Up, {11, 10}}};
    Input::SetMultiTouch(false);
    for (const PointerEvent& event : events) {
        Input::Push(event);
    }

    using Seen = std::tuple<TouchPhase, float, int>;
    std::vector<Seen> seen;
    for (int frame = 0; frame < 6; ++frame) {
        Step();
        for (const Touch& touch : Input::Touches()) {
            seen.emplace_back(touch.phase, touch.delta.x, touch.tapCount);
        }
    }

    using enum TouchPhase;
    EXPECT_THAT(seen, ElementsAre(Seen(Began, 0, 1), Seen(Moved, 5, 1), Seen(Ended, 0, 1), Seen(Began, 0, 2),
                                  Seen(Ended, 0, 2)));
}

} // namespace
} // namespace varelon
