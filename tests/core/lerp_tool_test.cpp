/*
 * Checks a tween tool that moves chosen components of a node between start and end values. Begin
 * plays a pass over engine steps and takes an end action and an update action, while SetAnimLerp
 * and SetAnimTime apply a single moment without playing. Much of the rest concerns callbacks that
 * end or restart the tool from inside its own update.
 */
#include "core/tween/lerp_tool.h"
#include "platform/engine/clock.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/ui_group.h"
#include "support/engine_test.h"

namespace varelon {
namespace {

using Property = LerpToolProperty;

/// A tool whose pass lasts four steps.
class Tween : public EngineTest {
public:
    Tween() {
        tool.animDuration = 0.25f;
    }

    void StepQuarters(double quarters) {
        // A quarter of the 0.25 second pass is 1/16 second. Such binary fractions are exact, which
        // lets the tests compare floats for equality.
        engine->Step(quarters / 16);
    }

    LerpToolItem& Slide() {
        LerpToolItem& item = tool.items.emplace_back(target, Property::PositionX, Ease::Linear);
        item.animEndPosition = {100, 100, 100};
        return item;
    }

    void AddTrigger(float time, const Callback<>& action) {
        LerpToolItem& item = tool.items.emplace_back(target, Property::Trigger);
        item.triggerTime = time;
        item.triggerAction.Add(action);
    }

    Node& target = AddNode();
    LerpTool& tool = AddNode().Add<LerpTool>();
    int calls = 0;
    const Callback<> count{owner, [this] { ++calls; }};
};

TEST_F(Tween, ItMovesOnlyTheNamedComponentsInEitherDirection) {
    target.SetPosition(Vec3(7, 8, 9));
    LerpToolItem& item = Slide();
    item.property |= Property::ScaleY | Property::RotationZ;
    item.animEndScale = Vec3(5);
    item.initialRotation = Vec3(10);
    item.animEndRotation = Vec3(80);

    float reported = -1;
    tool.Begin(count, {owner, [&](float time) { reported = time; }});
    StepQuarters(1);
    EXPECT_EQ(target.Position(), Vec3(25, 8, 9));
    EXPECT_EQ(target.Scale(), Vec3(1, 2, 1));
    // The end value counts from the initial rotation: 10 + 0.25 × 80 = 30. The scale runs from 1
    // to 5, so a quarter gives 2.
    EXPECT_EQ(target.Rotation(), Vec3(0, 0, 30));
    EXPECT_EQ(reported, 0.25f);

    tool.mode = LerpTool::LerpMode::Reverse;
    // With the time scale at zero, the pass can advance only on unscaled time.
    tool.useUnscaledTime = true;
    Clock::SetTimeScale(0);
    tool.Begin(count);
    EXPECT_EQ(calls, 1) << "beginning again ends the pass before";
    StepQuarters(1);
    EXPECT_EQ(target.Position().x, 75);
    // Four steps would finish the pass; the extra ones show that the end action does not run
    // again.
    for (int step = 0; step < 5; ++step) {
        StepQuarters(1);
    }
    EXPECT_EQ(target.Position().x, 0);
    EXPECT_EQ(calls, 2);
}

TEST_F(Tween, ItAnimatesSizeAndColourAndClampsOnlyTheGroupsAlpha) {
    const auto& image = target.Add<Image>();
    const auto& group = target.Add<UiGroup>();
    auto& item = tool.items.emplace_back(
        target, Property::SizeDeltaY | Property::ColorGreen | Property::CanvasGroupAlpha, Curve::Constant(2));
    item.animEndSizeDelta = {10, 10};
    item.animStartColor = kClear;
    item.animEndColor = {0.25f, 0.25f, 0.25f, 0.25f};
    item.animEndAlpha = 0.5f;
    tool.SetAnimLerp(0.5f);

    // The constant curve turns any factor into 2, so the height becomes 2 × 10 and green 2 × 0.25.
    // For alpha the factor is cut to 1, which gives the end value 0.5.
    EXPECT_EQ(UiRect::Of(target).SizeDelta(), Vec2(100, 20));
    EXPECT_EQ(image.color, (Color{1, 0.5f, 1, 1}));
    EXPECT_EQ(group.alpha, 0.5f);
    EXPECT_FALSE(tool.isPlaying);
}

TEST_F(Tween, AStretchedRectangleMovesByTheSquareOfTheFactor) {
    const UiRect& rect = UiRect::Of(target).Stretch(10);
    LerpToolItem& item = Slide();
    item.initialOffsetMin = rect.OffsetMin();
    item.initialOffsetMax = rect.OffsetMax();
    tool.SetAnimTime(0.125f);

    // Time 0.125 is half the pass, and 100 × 0.5² = 25 is added to both horizontal offsets: 10
    // becomes 35 and -10 becomes 15.
    EXPECT_EQ(rect.OffsetMin(), Vec2(35, 10));
    EXPECT_EQ(rect.OffsetMax(), Vec2(15, -10));
}

TEST_F(Tween, ALoopKeepsItsOvershootAndFiresATriggerOncePerPass) {
    for (const auto mode : {LerpTool::LerpMode::Forward, LerpTool::LerpMode::Reverse}) {
        const bool forward = mode == LerpTool::LerpMode::Forward;
        calls = 0;
        tool.mode = mode;
        tool.isLooping = true;
        tool.items.clear();
        // The trigger sits where the pass starts, which is 1 when playing in reverse.
        AddTrigger(forward ? 0 : 1, count);

        tool.Begin();
        StepQuarters(1.5);
        StepQuarters(1.5);
        EXPECT_EQ(calls, 1);
        // Now 4.5 quarters have passed: the second pass has begun and keeps the extra half
        // quarter, 0.125.
        StepQuarters(1.5);
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(tool.animLerp, forward ? 0.125f : 0.875f);
        tool.End(true, true);
    }
}

TEST_F(Tween, AnEndActionMayEndTheToolOrChainAnother) {
    const auto chain = [&] {
        // The end action must already be used up when it runs, or this End would call it again.
        tool.End();
        tool.Begin(count);
    };
    tool.Begin({owner, chain});
    StepSeconds(1);

    EXPECT_EQ(calls, 1);
}

TEST_F(Tween, ATriggerMayEndTheTool) {
    AddTrigger(0.2f, {owner, [&] { tool.End(); }});
    Slide();
    tool.Begin(count);
    StepQuarters(1);

    // The trigger at 0.2 is passed in the first step, to 0.25. End puts the target at 100, and the
    // interrupted step must not write 25 over it.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(target.Position().x, 100);
}

TEST_F(Tween, AnUpdateActionMayEndTheToolAndLeaveAChainedPassPlaying) {
    const auto endFromHalfway = [&](float time) {
        // End runs the end action, which starts a new pass inside this update. The rest of the old
        // update must leave that pass alone.
        if (time >= 0.5f) tool.End();
    };
    tool.Begin({owner, [&] { tool.Begin(count); }}, {owner, endFromHalfway});
    StepQuarters(2);
    EXPECT_TRUE(tool.isPlaying);
    EXPECT_EQ(calls, 0);

    StepQuarters(4);
    EXPECT_EQ(calls, 1);
}

TEST_F(Tween, TheWaysOfEndingEarly) {
    Slide();
    tool.Begin(count);
    // These arguments skip the end action and put the target back at its start.
    tool.End(true, true);
    EXPECT_EQ(target.Position().x, 0);
    tool.End();
    EXPECT_EQ(calls, 0) << "the ignored action was used up";

    tool.Begin(count);
    tool.SetEnabled(false);
    EXPECT_EQ(calls, 1);

    tool.isLooping = true;
    tool.isPlayOnEnable = true;
    tool.SetEnabled(true);
    tool.SetEnabled(false);
    // A looping tool that plays on enable keeps its playing state while disabled.
    EXPECT_TRUE(tool.isPlaying);

    tool.animDuration = 0;
    // With no duration, the pass finishes inside Begin, without a step and although looping is
    // still on.
    tool.Begin(count);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(target.Position().x, 100);
}

} // namespace
} // namespace varelon
