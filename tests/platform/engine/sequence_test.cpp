/*
 * Pins down when sequences resume, how long their waits last and what ends them. The tests start
 * sequences that write to the journal, step the engine and compare what was noted. The "unwound"
 * notes come from locals of the coroutine, so they show when its frame is destroyed, whether it
 * finished or was stopped. The expected counts rest on 60 steps to the second: a wait of 0.1
 * seconds is 6 frames.
 */
#include "platform/engine/clock.h"
#include "platform/engine/probe.h"

namespace varelon {
namespace {

class Sequences : public ProbeTest {
public:
    Sequence NoteAround(double seconds, std::string name) {
        const auto local = NoteAtEnd(name + " unwound");
        Note(name + " began");
        co_await Seconds(seconds);
        Note(name + " ended");
    }

    /// How many frames a sequence that waits for this lasts.
    template <class MakeWait>
    int FramesOf(MakeWait makeWait) {
        // The sequence runs up to its first unfinished wait inside StartSequence, so a wait that
        // is already over counts 0 frames.
        const auto handle = StartSequence(owner, AsSequence([=]() -> Sequence { co_await makeWait(); }));
        int frames = 0;
        // The cap turns a wait that never ends into a result of 100 instead of a hang.
        for (; handle.IsRunning() && frames < 100; ++frames) {
            Step();
        }
        return frames;
    }
};

TEST_F(Sequences, AWaitOfNoTimeOutlastsTheNextFlushWhereverItBegan) {
    for (const char* hook : {"start", "early", "update", "late"}) {
        SCOPED_TRACE(hook);
        Relaunch();
        Probe& probe = AddProbe("a");
        probe.on[hook] = [&] {
            // Relaunch has set the frame count back, so this is true once per round. Without the
            // check, the hooks that come round each frame would start another wait in the second
            // step.
            if (Clock::Frame() == 1) probe.StartSequence(NoteAround(0, "wait"));
        };
        Step();
        // Even a wait of zero seconds is still open at the end of the frame it began in. Taking
        // the notes also empties the journal for the next comparison.
        EXPECT_EQ(Notes().back(), "wait began");

        probe.notesFrames = true;
        Step();
        EXPECT_THAT(Notes(),
                    ElementsAre("a early", "a update", "wait ended", "wait unwound", "a animate", "a late"));
    }
}

TEST_F(Sequences, OneThatATaskAwaitsStillOutlastsTheFlush) {
    AddProbe("a").notesFrames = true;
    Step();
    // The lambda is gone after this statement, but it captures nothing, and its parameter lives in
    // the coroutine's own frame.
    [](Sequence sequence) -> Task<> { co_await sequence; }(NoteAround(0, "wait"));
    Notes();

    Step();
    EXPECT_THAT(Notes(),
                ElementsAre("a early", "a update", "wait ended", "wait unwound", "a animate", "a late"));
}

TEST_F(Sequences, EachWaitLastsAsLongAsItSays) {
    EXPECT_EQ(FramesOf([] { return NextFrame(); }), 1);
    EXPECT_EQ(FramesOf([] { return Seconds(0.5); }), 30);
    EXPECT_EQ(FramesOf([] { return Until([] { return true; }); }), 0);
    // The end is fixed when the wait is made, in the sequence's first step, so the condition holds
    // 3 frames later.
    EXPECT_EQ(FramesOf([] { return Until([end = Clock::Frame() + 3] { return Clock::Frame() == end; }); }),
              3);
    EXPECT_EQ(FramesOf([] { return AsSequence([]() -> Sequence { co_return; }); }), 0);
    EXPECT_EQ(FramesOf([this] { return NoteAround(0.1, "nested"); }), 6);
    // Waiting on the handle of a sequence that runs by itself takes one frame more than awaiting
    // the sequence directly: 7 against 6.
    EXPECT_EQ(FramesOf([this] { return StartSequence(owner, NoteAround(0.1, "beside")); }), 7);

    // At half speed 0.5 scaled seconds take 60 frames, while RealSeconds and Delay ignore the
    // scale and still take 30.
    Clock::SetTimeScale(0.5);
    EXPECT_EQ(FramesOf([] { return Seconds(0.5); }), 60);
    EXPECT_EQ(FramesOf([] { return RealSeconds(0.5); }), 30);
    EXPECT_EQ(FramesOf([] { return Delay(0.5); }), 30);
}

TEST_F(Sequences, OneThatStopsItselfRunsToItsNextWaitAndNoFurther) {
    SequenceHandle slot;
    const auto inner = [&]() -> Sequence {
        const auto local = NoteAtEnd("inner unwound");
        co_await NextFrame();
        // Stops the outer sequence from within its own step. The running code goes on until inner
        // ends, then both frames unwind, the inner one first, and the outer never continues past
        // its co_await.
        slot.Stop();
        Note("after the stop");
    };
    RestartSequence(owner, slot, AsSequence([&]() -> Sequence {
                        const auto local = NoteAtEnd("outer unwound");
                        co_await inner();
                        Note("outer went on");
                    }));

    Step(2);
    EXPECT_THAT(Notes(), ElementsAre("after the stop", "inner unwound", "outer unwound"));
    EXPECT_FALSE(slot.IsRunning());
}

TEST_F(Sequences, OneMayReplaceItselfInItsFirstStep) {
    SequenceHandle slot;
    RestartSequence(owner, slot, AsSequence([&]() -> Sequence {
                        // Runs while the outer RestartSequence is still at work. That call must
                        // not put the first sequence into the slot on its way out, or the Stop
                        // below would miss the second.
                        RestartSequence(owner, slot, NoteAround(1, "second"));
                        // The condition is true at once, yet a sequence that has been replaced
                        // gets no further than this await.
                        co_await Until([] { return true; });
                        Note("first went on");
                    }));

    EXPECT_TRUE(slot.IsRunning());
    slot.Stop();
    EXPECT_THAT(Notes(), ElementsAre("second began", "second unwound"));
}

TEST_F(Sequences, AnExceptionReachesTheSequenceThatWaits) {
    const auto failing = []() -> Sequence {
        co_await NextFrame();
        throw std::runtime_error("no luck");
    };
    StartSequence(owner, AsSequence([&]() -> Sequence {
                      try {
                          co_await failing();
                      } catch (const std::exception& error) {
                          Note(error.what());
                      }
                  }));

    Step();
    EXPECT_THAT(Notes(), ElementsAre("no luck"));
}

TEST_F(Sequences, TheyEndWithTheirOwner) {
    struct Case {
        const char* name;
        std::function<void(Probe&)> act;
        bool ends;
    };
    const Case cases[] = {
        {"disabled", [](Probe& probe) { probe.SetEnabled(false); }, false},
        {"stopped", [](Probe& probe) { probe.StopAllSequences(); }, true},
        {"removed", [](Probe& probe) { probe.Remove(); }, true},
        {"parent deactivated", [](Probe& probe) { probe.GetNode().Parent()->SetActive(false); }, true},
        {"parent destroyed", [](Probe& probe) { probe.GetNode().Parent()->Destroy(); }, true},
        {"quit", [this](Probe&) { Relaunch(); }, true},
    };

    for (const Case& test : cases) {
        // The probe writes to a journal of its own, so its hooks do not mix with the sequence's
        // notes.
        Probe& probe = AddNode().AddChild("a").Add<Probe>(std::make_shared<Journal>());
        probe.StartSequence(NoteAround(0.1, "it"));
        test.act(probe);
        // Ten frames outlast the 6 of the wait. The probe may be gone by now, so nothing from here
        // on uses the reference.
        Step(10);

        const auto expected =
            test.ends ? Journal{"it began", "it unwound"} : Journal{"it began", "it ended", "it unwound"};
        EXPECT_EQ(Notes(), expected) << test.name;
    }
}

TEST_F(Sequences, AMemberFunctionEndsWithItsObjectWhoeverRunsIt) {
    struct Panel final : Component {
        Sequence Fade(double seconds) {
            co_await Seconds(seconds);
            // Writes through this, so the coroutine must not resume once the panel is gone, even
            // when another owner runs it.
            alpha = 0;
        }

        float alpha = 1;
    };

    auto& panel = AddNode().Add<Panel>();
    const auto fadeThenNote = [&](double seconds, std::string name) -> Sequence {
        co_await panel.Fade(seconds);
        co_await Seconds(1);
        Note(name);
    };
    const auto started = StartSequence(owner, panel.Fade(1));
    StartSequence(owner, fadeThenNote(1, "too late"));
    // This fade is over at 0.1 seconds, before the panel goes at 0.5. What remains does not touch
    // the panel and notes its name at about 1.1 seconds.
    StartSequence(owner, fadeThenNote(0.1, "outlived the panel"));

    panel.GetNode().Destroy(0.5);
    StepSeconds(0.6);
    EXPECT_FALSE(started.IsRunning());
    StepSeconds(2);
    EXPECT_THAT(Notes(), ElementsAre("outlived the panel"));
}

TEST_F(Sequences, AConditionMayStopTheSequenceThatWaitsForIt) {
    SequenceHandle slot;
    RestartSequence(owner, slot, AsSequence([&]() -> Sequence {
                        co_await Until([&, text = std::string("a text that lives on the heap")] {
                            // The first check happens in frame 0, as the sequence starts. The stop
                            // comes from the check in frame 1.
                            if (Clock::Frame() == 0) return false;
                            slot.Stop();
                            // Reads a capture after the stop, so the condition must outlive the
                            // call that ends its sequence. The text is too long for the usual
                            // small-string buffer, so it needs heap memory that is still held.
                            Note(text);
                            return true;
                        });
                        Note("went on");
                    }));

    Step();
    EXPECT_THAT(Notes(), ElementsAre("a text that lives on the heap"));
}

TEST_F(Sequences, AnOwnerMayBeDeletedInsideItsOwnSequenceOrCallback) {
    auto doomed = std::make_unique<Owner>();
    StartSequence(*doomed, AsSequence([&]() -> Sequence {
        co_await NextFrame();
        doomed.reset();
        // With its owner gone, the sequence goes no further. The nested one does not even begin,
        // or "too late began" would be in the journal.
        co_await NoteAround(0, "too late");
    }));
    Step(3);

    doomed = std::make_unique<Owner>();
    auto event = std::make_unique<Event<>>();
    event->Add(*doomed, [&, text = std::string("a text that lives on the heap")] {
        doomed.reset();
        // Deletes the event during its own Raise. The running callback must keep its captures, the
        // next one is skipped because its owner is gone, and the last one is still called.
        event.reset();
        Note(text);
    });
    event->Add(*doomed, [&] { Note("too late"); });
    event->Add(owner, [&] { Note("still heard"); });
    event->Raise();

    EXPECT_THAT(Notes(), ElementsAre("a text that lives on the heap", "still heard"));
}

} // namespace
} // namespace varelon
