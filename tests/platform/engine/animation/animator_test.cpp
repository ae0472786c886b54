/*
 * Drives an Animator through clips, triggers, parameters and jumps, and checks the pose of one
 * child node, the current state and a list of noted events. The fixture builds a node with the
 * animator and that child; a test adds states, steps the engine by a set time and compares. The
 * first state added is entered at once, so the order of AddState calls matters, and a state has to
 * exist before Play names it or a transition leaves it.
 */
#include "platform/engine/animation/animator.h"
#include "platform/engine/clock.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class OnEnabled final : public Component {
public:
    // Assigned after Add returns, so an OnEnable that comes earlier finds it empty and must not
    // call it.
    std::function<void()> action;

private:
    void OnEnable() override {
        if (action) action();
    }
};

class AnimatorTest : public EngineTest {
public:
    Callback<> Note(std::string event) {
        return {owner, [this, event] { events.push_back(event); }};
    }

    /// Moves the child along x at one unit a second.
    AnimationClip Slide(float from, float to) {
        // The second key sits at to - from seconds, so the length follows from the distance:
        // Slide(0, 2) lasts two seconds and Slide(5, 6) one.
        return AnimationClip().Position(child, {{0, {from, 0}}, {to - from, {to, 0}, Ease::Linear}});
    }

    void AddPanelStates() {
        animator.AddState("Hidden", AnimationClip().Hide(child));
        animator.AddState("Open", Slide(0, 1).Show(child));
        animator.AddState("Close", Slide(5, 6));
        animator.AddTransition({.to = "Open", .trigger = "Present"});
        animator.AddTransition({.to = "Close", .trigger = "Dismiss"});
        animator.AddTransition({.from = "Close", .to = "Hidden", .atEnd = true});
    }

    Node& node = AddNode();
    Node& child = node.AddChild("Child");
    Animator& animator = node.Add<Animator>();
    std::vector<std::string> events;
};

TEST_F(AnimatorTest, TracksPoseTheirTargetsAndLetGoAtTheEnd) {
    Color tint;
    animator.AddState("Only",
                      Slide(0, 1)
                          .Scale(child, {{0, 2}, {1, 4}})
                          .Rotation(child, {{0.5f, 10}, {1, 90}})
                          .Tint({owner, [&](Color color) { tint = color; }}, {{0, kBlack}, {1, kWhite}}));
    EXPECT_EQ(child.Scale().x, 2);

    engine->Step(0.25);
    EXPECT_FLOAT_EQ(child.Position().x, 0.25f);
    // The default ease is smooth at both ends: at 0.25 it gives 3 * 0.0625 - 2 * 0.015625 =
    // 0.15625, so the scale is 2 + 2 * 0.15625 = 2.3125. The tint moves by the same share.
    EXPECT_FLOAT_EQ(child.Scale().y, 2.3125f);
    EXPECT_FLOAT_EQ(child.Rotation().z, 10);
    EXPECT_FLOAT_EQ(tint.r, 0.15625f);

    engine->Step(2);
    EXPECT_EQ(child.Scale().x, 4);
    EXPECT_EQ(animator.Progress(), 1);

    // The clip is over, so its last pose must not be written again over a value set by other code.
    child.SetScale(7);
    Step();
    EXPECT_EQ(child.Scale().x, 7);
}

TEST_F(AnimatorTest, TriggersOpenAndCloseAPanel) {
    AddPanelStates();
    EXPECT_FALSE(child.IsActive());

    animator.SetTrigger("Present");
    engine->Step(0.25);
    EXPECT_TRUE(child.IsActive());

    // Presenting what is open neither restarts it nor lingers to open it again.
    animator.SetTrigger("Present");
    engine->Step(0.25);
    EXPECT_FLOAT_EQ(animator.Progress(), 0.5f);

    animator.SetTrigger("Dismiss");
    // Close lasts one second and then moves on to Hidden by itself. A Present still pending from
    // above would reopen the panel here.
    StepSeconds(1.1);
    EXPECT_EQ(animator.CurrentState(), "Hidden");
    EXPECT_FALSE(child.IsActive());

    animator.SetTrigger("Present");
    animator.ResetTrigger("Present");
    Step();
    EXPECT_EQ(animator.CurrentState(), "Hidden");
}

TEST_F(AnimatorTest, OfTwoTriggersInOneFrameTheLaterWins) {
    AddPanelStates();

    animator.SetTrigger("Dismiss");
    animator.SetTrigger("Present");
    Step();
    EXPECT_EQ(animator.CurrentState(), "Open");

    // The Present transition was added first, yet Dismiss wins here: the order of the SetTrigger
    // calls decides, not that of the transitions.
    animator.SetTrigger("Present");
    animator.SetTrigger("Dismiss");
    Step();
    EXPECT_EQ(animator.CurrentState(), "Close");
}

TEST_F(AnimatorTest, ATriggerWaitsForAStateThatCanUseIt) {
    animator.AddState("Land", Slide(0, 1));
    animator.AddState("Wait");
    animator.AddState("Collected");
    animator.AddTransition({.from = "Land", .to = "Wait", .atEnd = true});
    animator.AddTransition({.from = "Wait", .to = "Collected", .trigger = "Collect"});

    // Set while Land is playing, which has no transition for it. The trigger stays pending, and
    // once Land ends after one second, Wait uses it to go straight on to Collected.
    animator.SetTrigger("Collect");
    StepSeconds(0.9);
    EXPECT_EQ(animator.CurrentState(), "Land");
    StepSeconds(0.2);
    EXPECT_EQ(animator.CurrentState(), "Collected");
}

TEST_F(AnimatorTest, ParametersChooseTheStateAndItsNodeIsActiveOnlyThen) {
    child.SetActive(false);
    int entries = 0;
    child.Add<OnEnabled>().action = [&] { ++entries; };
    animator.AddState("Idle");
    animator.AddState("Cheer", AnimationClip().ShowUntilLeft(child).Lasting(1));
    animator.AddTransition({.to = "Cheer", .when = {"State", 2}, .unless = {"FadeOut", true}});
    animator.AddTransition({.from = "Cheer", .to = "Idle", .unless = {"State", 2}, .atEnd = true});

    animator.SetInt("State", 2);
    animator.SetBool("FadeOut", true);
    Step();
    EXPECT_EQ(entries, 0);

    animator.SetBool("FadeOut", false);
    StepSeconds(2);
    // Two seconds is longer than the clip, but State is still 2, so the way back to Idle stays
    // shut and Cheer is neither left nor entered again.
    EXPECT_EQ(entries, 1);

    // Leaving by Play hides the child without a step. The parameters still ask for Cheer, so the
    // next step enters it a second time.
    animator.Play("Idle");
    EXPECT_FALSE(child.IsActive());
    Step();
    EXPECT_EQ(entries, 2);

    animator.SetInt("State", 0);
    StepSeconds(0.5);
    EXPECT_TRUE(child.IsActive());
    StepSeconds(0.6);
    EXPECT_FALSE(child.IsActive());
}

TEST_F(AnimatorTest, EventsFireOnceALapWhateverTheFrameLength) {
    animator.AddState("Intro", AnimationClip().Call(0.5f, Note("intro")));
    animator.AddState("Loop",
                      Slide(0, 1).Call(1, Note("end")).Call(0, Note("start")).Call(0.5f, Note("mid")).Loop());
    animator.AddTransition({.from = "Intro", .to = "Loop", .atEnd = true});

    // Intro takes 0.5 of the 2.75 seconds and leaves 2.25 for the loop: two whole laps and a
    // quarter, hence the x of 0.25. A single frame spans several laps, and eleven frames of 0.25
    // land right on the event times; neither may drop or repeat an event. At the seam, the end at
    // 1 comes before the start at 0 of the next lap.
    for (const int frames : {1, 4, 11, 200}) {
        events.clear();
        animator.Play("Intro");
        for (int frame = 0; frame < frames; ++frame) {
            engine->Step(2.75 / frames);
        }

        EXPECT_THAT(events, ElementsAre("intro", "start", "mid", "end", "start", "mid", "end", "start"))
            << frames;
        EXPECT_NEAR(child.Position().x, 0.25f, 1e-3) << frames;
    }
}

TEST_F(AnimatorTest, AJumpPosesAtOnceAndSkipsTheEventsBehindIt) {
    animator.AddState("Idle");
    animator.AddState("Open", Slide(0, 2).Call(0, Note("start")).Call(1, Note("mid")).Call(2, Note("end")));

    // The second argument is a share of the clip, not seconds: 1 is the end of this two-second
    // clip, where x is 2. The event lying exactly there is skipped as well.
    animator.Play("Open", 1);
    EXPECT_EQ(child.Position().x, 2);
    StepSeconds(1);
    EXPECT_THAT(events, IsEmpty());

    animator.Play("Open", 0.25f);
    StepSeconds(3);
    EXPECT_THAT(events, ElementsAre("mid", "end"));

    EXPECT_THROW(animator.Play("Opne"), std::invalid_argument);
    EXPECT_THROW(animator.AddTransition({.from = "Opne", .to = "Idle"}), std::invalid_argument);
}

TEST_F(AnimatorTest, AJumpFromAnEventOrAnActivatedNodeEndsTheOldClip) {
    const auto jump = [this] { animator.Play("Rest"); };
    child.SetActive(false);
    child.Add<OnEnabled>().action = jump;
    animator.AddState("Rest", AnimationClip().Position(child, {{0, {-1, 0}}}));
    animator.AddState("ByEvent", Slide(0, 1).Call(0.5f, {owner, jump}).Call(0.5f, Note("too late")));
    // Activating the child runs its OnEnable, which calls Play in the middle of the old clip. The
    // child has to be hidden again as that state is left, and the event after it must not fire.
    animator.AddState("ByNode", Slide(0, 1).ShowUntilLeft(child, 0.5f).Call(0.5f, Note("too late")));

    for (const char* state : {"ByEvent", "ByNode"}) {
        animator.Play(state);
        engine->Step(1);

        EXPECT_EQ(animator.CurrentState(), "Rest");
        EXPECT_EQ(child.Position().x, -1);
        EXPECT_FALSE(child.IsActive());
        EXPECT_THAT(events, IsEmpty());
    }
}

TEST_F(AnimatorTest, MayHideItsOwnNodeAndStartsOverWhenEnabled) {
    animator.AddState("Once", Slide(3, 4).Hide(node, 1).Call(1, Note("done")));
    animator.AddState("Other", Slide(8, 9));
    StepSeconds(2);
    EXPECT_FALSE(node.IsActive());
    EXPECT_THAT(events, ElementsAre("done"));

    node.SetActive(true);
    EXPECT_EQ(child.Position().x, 3);

    node.SetActive(false);
    // A state chosen while disabled is kept on enabling: 8 + 0.5 = 8.5, where starting over would
    // give 3 or 8.
    animator.Play("Other", 0.5f);
    node.SetActive(true);
    EXPECT_EQ(child.Position().x, 8.5f);
}

TEST_F(AnimatorTest, FollowsItsSpeedAndTheTimeScaleUnlessUnscaled) {
    animator.AddState("Only", Slide(0, 10));
    animator.speed = 2;
    Clock::SetTimeScale(0.25f);

    engine->Step(1);
    // One second * 0.25 * speed 2 = 0.5. Unscaled, the next second adds 1 * 2 and gives 2.5.
    EXPECT_FLOAT_EQ(child.Position().x, 0.5f);

    animator.unscaledTime = true;
    engine->Step(1);
    EXPECT_FLOAT_EQ(child.Position().x, 2.5f);
}

TEST_F(AnimatorTest, OutlivesItsTargetsAThrowingEventAndACircleOfTransitions) {
    const Callback<> fail(owner, [] { throw std::runtime_error("broken"); });
    animator.AddState("Main", Slide(0, 1).Hide(child, 0.9f).Call(0.5f, fail).Call(0.5f, Note("after")));
    // Empty clips end at once, so Ping and Pong pass control back and forth with no resting point.
    // The step must still return, and which of the two it stops at is left open.
    animator.AddState("Ping");
    animator.AddState("Pong");
    animator.AddTransition({.from = "Main", .to = "Ping", .atEnd = true});
    animator.AddTransition({.from = "Ping", .to = "Pong"});
    animator.AddTransition({.from = "Pong", .to = "Ping", .atEnd = true});

    child.Destroy();
    StepSeconds(2);

    EXPECT_THAT(log.TakeErrors(), ElementsAre("broken"));
    EXPECT_THAT(events, ElementsAre("after"));
    EXPECT_NE(animator.CurrentState(), "Main");
}

} // namespace
} // namespace varelon
